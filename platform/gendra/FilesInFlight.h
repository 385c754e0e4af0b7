#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QtGlobal>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// A bounded window of small files handled beside a worker's thread (the
// backup and restore engines, the exporter): the worker adds jobs (each a
// file to encipher and write, to read and decipher, or to copy), a few
// threads of the window's own run them, and the worker takes their outcomes
// in the order it added them, each `then` running on the worker's own
// thread. At most `maxFiles` jobs and `maxBytes` of their bytes are in
// flight; adding to a full window first takes the oldest. The jobs touch
// nothing of the phone: the phone's services stay on the worker's thread.
class FilesInFlight
{
public:
    // The job's work, run on one of the window's threads; its answer goes to
    // `then`.
    using Job = std::function<bool()>;
    using Then = std::function<void(bool ok)>;

    static constexpr qint64 kSmallFileBytes = 1 << 20; // smaller files go through a window

    explicit FilesInFlight(int threads = 3, int maxFiles = 64, qint64 maxBytes = 8 << 20);
    // Waits for the jobs in flight, without their `then`s.
    ~FilesInFlight();
    FilesInFlight(const FilesInFlight &) = delete;
    FilesInFlight &operator=(const FilesInFlight &) = delete;

    // Adds `job`, holding `bytes` until it is taken; a full window first
    // takes its oldest jobs.
    void add(qint64 bytes, Job job, Then then);
    // Takes the oldest job: waits for it and runs its `then`. False when the
    // window is empty.
    bool takeOldest();
    // Takes every job in order.
    void finish();
    // Waits for every job and drops their `then`s (the run was cut: what
    // they wrote is removed with it).
    void drop();
    bool isEmpty() const { return m_window.empty(); }
    int size() const { return int(m_window.size()); }

private:
    struct Task
    {
        Job job;
        bool ok = false;
        bool done = false;
    };
    struct Slot
    {
        std::shared_ptr<Task> task;
        Then then;
        qint64 bytes = 0;
    };
    void run();
    void wait(Task &task);

    const int m_threads;
    const int m_maxFiles;
    const qint64 m_maxBytes;
    // The engine's side: the jobs in the order added, and their bytes.
    std::deque<Slot> m_window;
    qint64 m_bytes = 0;
    // Shared with the window's threads.
    std::mutex m_mutex;
    std::condition_variable m_work;
    std::condition_variable m_done;
    std::deque<std::shared_ptr<Task>> m_queue;
    bool m_stop = false;
    std::vector<std::thread> m_workers; // started with the first job
};

// Receives a small file's bytes in memory, up to `cap` bytes: a write past
// it fails (and overflowed() tells so), so a file larger than it claimed
// never grows the memory.
class SmallFileBuffer : public QIODevice
{
public:
    // `expected` bytes (under the cap) are reserved at once.
    explicit SmallFileBuffer(qint64 expected = 0, qint64 cap = FilesInFlight::kSmallFileBytes)
        : m_cap(cap)
    {
        if (expected > 0 && expected < cap)
            m_bytes.reserve(int(expected));
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool overflowed() const { return m_overflowed; }
    QByteArray take() { return std::move(m_bytes); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override
    {
        if (qint64(m_bytes.size()) + len >= m_cap) {
            m_overflowed = true;
            return -1;
        }
        m_bytes.append(data, int(len));
        return len;
    }

private:
    const qint64 m_cap;
    QByteArray m_bytes;
    bool m_overflowed = false;
};
