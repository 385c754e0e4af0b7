#pragma once
#include <QString>

class DeviceDBInfoPrivate;

// Keeps the device database ("device.sqlite") current: applies a database
// downloaded in the previous run, then checks the server's MD5 on a worker
// thread and downloads a newer database for the next start. Created on the
// GUI thread on first use and kept until the process ends.
class DeviceDBInfo
{
public:
    static DeviceDBInfo *instance();

    // Applies a pending update on the calling thread, then starts the
    // updater thread (once).
    void start();
    // The working copy's path, or the shipped copy's while it is missing.
    QString dbPath() const;
    // Ends the updater's transfer and waits for its thread (shut-down).
    void stop();

private:
    DeviceDBInfo();
    DeviceDBInfoPrivate *d;
};
