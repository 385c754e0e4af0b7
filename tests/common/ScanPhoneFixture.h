#pragma once
#include "gendra/CProgressCallback.h"

#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class AdDevice;
class VirtualPhone;

// A virtual phone for scan tests, written into `folder`: three contacts
// (one deleted), two conversations and a deleted one with a picture, two
// call-log entries (one deleted), two WhatsApp chats (one deleted, with a
// deleted message in the other), photos, a video, a song and documents,
// some of them deleted and some with hostile file names.
class ScanPhoneFixture
{
public:
    explicit ScanPhoneFixture(const QString &folder);
    ~ScanPhoneFixture();

    QString folder() const { return m_folder; }
    AdDevice *device() const { return m_device.get(); }
    std::shared_ptr<VirtualPhone> phone() const { return m_phone; }

    // Records of the phone: all of them, and those a scan without root sees.
    static const int kContacts = 3, kContactsLive = 2;
    static const int kSessions = 3, kSessionsLive = 2;
    static const int kCallLogs = 2, kCallLogsLive = 1;
    static const int kChats = 2, kChatsLive = 1;
    // photos: the camera's two, a deleted one, a message picture, a chat picture
    static const int kPhotos = 5, kPhotosLive = 4;
    static const int kAppPictures = 1; // a thumbnail cache
    static const int kVideos = 1, kAudio = 1;
    static const int kDocuments = 3, kDocumentsLive = 2;

private:
    QString m_folder;
    std::shared_ptr<VirtualPhone> m_phone;
    std::unique_ptr<AdDevice> m_device;
};

// A progress callback that records what a library reports; `onProgress`
// runs on every addProgress (after the step is added).
class RecordingCallback : public CProgressCallback
{
public:
    int state() override { return cancelled ? 2 : 0; }
    void setTotal(int t) override { totalValue = t; }
    int total() override { return totalValue; }
    bool addProgress(double step) override
    {
        progress += step;
        ++calls;
        if (onProgress)
            onProgress(calls);
        return !cancelled;
    }
    bool finish() override
    {
        finished = true;
        progress = totalValue;
        return true;
    }

    int totalValue = 0;
    double progress = 0;
    int calls = 0;
    bool finished = false;
    std::atomic<bool> cancelled{false};
    std::function<void(int)> onProgress;
};

// A disk that has room for `room` more bytes.
class LimitedDisk : public DiskSizeChecker
{
public:
    explicit LimitedDisk(quint64 room)
        : room(room)
    {
    }
    bool checkDiskSize(const QString &, quint64 size) override
    {
        ++checks;
        if (size > room)
            return false;
        room -= size;
        return true;
    }
    quint64 room;
    int checks = 0;
};
