/*
 * Runs jobs on a few threads of its own while their outcomes are taken in the order they were
 * added. add() enters each task twice: in m_window, used by the adding side and so not locked, and
 * in m_queue, which m_mutex guards. run() takes tasks from the queue and marks them done;
 * takeOldest() waits for the window's front task and then calls its `then`.
 */
#include "gendra/FilesInFlight.h"

FilesInFlight::FilesInFlight(int threads, int maxFiles, qint64 maxBytes)
    : m_threads(qMax(1, threads))
    , m_maxFiles(qMax(1, maxFiles))
    , m_maxBytes(qMax<qint64>(1, maxBytes))
{
}

FilesInFlight::~FilesInFlight()
{
    drop();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_work.notify_all();
    for (std::thread &worker : m_workers)
        worker.join();
}

void FilesInFlight::add(qint64 bytes, Job job, Then then)
{
    // An empty window accepts a job of any size, so one above m_maxBytes runs alone.
    while (!m_window.empty() && (int(m_window.size()) >= m_maxFiles || m_bytes + bytes > m_maxBytes))
        takeOldest();
    if (m_workers.empty()) {
        m_workers.reserve(size_t(m_threads));
        for (int i = 0; i < m_threads; ++i)
            m_workers.emplace_back([this] { run(); });
    }
    auto task = std::make_shared<Task>();
    task->job = std::move(job);
    m_window.push_back({task, std::move(then), bytes});
    m_bytes += bytes;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(std::move(task));
    }
    m_work.notify_one();
}

bool FilesInFlight::takeOldest()
{
    if (m_window.empty())
        return false;
    // The slot is out of the window and the byte count before `then` runs, so a `then` may add
    // jobs itself.
    Slot slot = std::move(m_window.front());
    m_window.pop_front();
    m_bytes -= slot.bytes;
    wait(*slot.task);
    if (slot.then)
        slot.then(slot.task->ok);
    return true;
}

void FilesInFlight::finish()
{
    while (takeOldest()) { }
}

void FilesInFlight::drop()
{
    while (!m_window.empty()) {
        wait(*m_window.front().task);
        m_window.pop_front();
    }
    m_bytes = 0;
}

void FilesInFlight::wait(Task &task)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, [&task] { return task.done; });
}

void FilesInFlight::run()
{
    for (;;) {
        std::shared_ptr<Task> task;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_work.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            // A stop alone does not end the thread: tasks still queued are run first.
            if (m_queue.empty())
                return;
            task = std::move(m_queue.front());
            m_queue.pop_front();
        }
        const bool ok = task->job();
        task->job = nullptr; // its captured bytes go now
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            task->ok = ok;
            task->done = true;
        }
        m_done.notify_all();
    }
}
