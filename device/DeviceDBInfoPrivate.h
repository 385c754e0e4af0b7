#pragma once
#include "net/DownloadStopFlag.h"

#include <QByteArray>
#include <QString>
#include <QThread>

// The device database's files and its updater thread. The working copy
// lives in the product data folder; "<working copy>.update" (the marker)
// holds the MD5 document of the server's newest database, and
// "<working copy>.<md5>" (the candidate) a downloaded database that
// replaces the working copy at the next start when its MD5 matches.
class DeviceDBInfoPrivate : public QThread
{
    Q_OBJECT
public:
    // Empty paths: the shipped copy in the resources and the working copy
    // in the product data folder. The working copy is made from the shipped
    // one when it is missing.
    explicit DeviceDBInfoPrivate(const QString &installedPath = QString(), const QString &workingPath = QString());
    ~DeviceDBInfoPrivate() override;

    QString installedPath() const { return m_installedPath; }
    QString workingPath() const { return m_workingPath; }
    QString markerPath() const { return m_markerPath; }
    // The working copy, or the shipped copy while there is none.
    QString dbPath() const;

    // Puts a candidate downloaded in an earlier run in place of the working
    // copy when its MD5 is the one in the marker.
    void applyPendingUpdate();
    // Ends a running transfer early; the thread then ends soon.
    void requestStop() { m_stop.set(); }

    static QByteArray fileMd5(const QString &path);
    // The MD5 text of a marker: its first 32 bytes when they are 32
    // hexadecimal digits, else empty.
    static QByteArray markerMd5(const QString &markerPath);

protected:
    void run() override;

private:
    QString candidatePath(const QByteArray &md5Text) const;

    QString m_installedPath;
    QString m_workingPath;
    QString m_markerPath;
    DownloadStopFlag m_stop;
};
