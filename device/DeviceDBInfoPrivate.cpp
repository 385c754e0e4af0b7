#include "device/DeviceDBInfoPrivate.h"

#include "miravon/ANDeviceDB.h"
#include "net/CopyFileOverwrite.h"
#include "net/DownloadToFile.h"
#include "net/FileDigest.h"
#include "pellith/Log.h"
#include "tessaron/ProductParams.h"
#include "tessaron/YvProductInfo.h"
#include "tessaron/YvResourceMgr.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const char *const kCategory = "DeviceDBInfoPrivate";

bool isHexDigits(const QByteArray &text)
{
    for (const char c : text) {
        const bool digit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!digit)
            return false;
    }
    return !text.isEmpty();
}
} // namespace

DeviceDBInfoPrivate::DeviceDBInfoPrivate(const QString &installedPath, const QString &workingPath)
{
    Log(kCategory, 0, "Construct");
    m_installedPath = QDir::toNativeSeparators(installedPath.isEmpty() ? YvResourceMgr::resourcesPath()
                                                       + QStringLiteral("/data/device.sqlite")
                                                                       : installedPath);
    m_workingPath = QDir::toNativeSeparators(
        workingPath.isEmpty() ? YvResourceMgr::productDataDir() + QStringLiteral("/device.sqlite") : workingPath);
    m_markerPath = m_workingPath + QStringLiteral(".update");
    if (!QFileInfo::exists(m_workingPath)) {
        Log(kCategory, 0, "copy from app");
        if (!copyFileOverwrite(m_installedPath, m_workingPath))
            Log(kCategory, 0, "copy from app failed: %s", m_installedPath.toUtf8().constData());
    }
}

DeviceDBInfoPrivate::~DeviceDBInfoPrivate()
{
    Log(kCategory, 0, "Destruct");
    if (isRunning()) {
        Log(kCategory, 0, "terminate");
        requestStop();
        wait();
    }
}

QString DeviceDBInfoPrivate::dbPath() const
{
    if (QFileInfo::exists(m_workingPath))
        return m_workingPath;
    Log(kCategory, 0, "use db in app install");
    return m_installedPath;
}

QString DeviceDBInfoPrivate::candidatePath(const QByteArray &md5Text) const
{
    return m_workingPath + QLatin1Char('.') + QString::fromLatin1(md5Text);
}

QByteArray DeviceDBInfoPrivate::fileMd5(const QString &path) { return ::fileMd5(path); }

QByteArray DeviceDBInfoPrivate::markerMd5(const QString &markerPath)
{
    QFile f(markerPath);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray text = f.read(32);
    if (text.size() != 32 || !isHexDigits(text))
        return QByteArray();
    return text;
}

void DeviceDBInfoPrivate::applyPendingUpdate()
{
    if (!QFileInfo::exists(m_markerPath)) {
        Log(kCategory, 0, "no update");
        return;
    }
    const QByteArray md5Text = markerMd5(m_markerPath);
    if (md5Text.isEmpty()) {
        Log(kCategory, 0, "bad update marker");
        QFile::remove(m_markerPath);
        return;
    }
    const QString candidate = candidatePath(md5Text);
    if (QFileInfo::exists(candidate)) {
        Log(kCategory, 0, "update");
        // A matching MD5 only says the transfer was whole: the file must
        // also be a device database (not an error or sign-in page).
        const bool intact = fileMd5(candidate) == QByteArray::fromHex(md5Text);
        if (intact && !ANDeviceDB(candidate).isValid())
            Log(kCategory, 0, "update is no device database: %s", candidate.toUtf8().constData());
        else if (intact) {
            // The copy replaces the working copy only once it is complete.
            if (!copyFileOverwrite(candidate, m_workingPath)) {
                Log(kCategory, 0, "update failed, kept for the next start: %s", candidate.toUtf8().constData());
                return; // candidate and marker stay for another try
            }
            Log(kCategory, 0, "match");
        }
        QFile::remove(candidate);
    }
    QFile::remove(m_markerPath);
}

void DeviceDBInfoPrivate::run()
{
    const QString url = ProductParams::deviceDbUrl();
    if (url.isEmpty()) {
        Log(kCategory, 0, "no urlDeviceDB, device database not updated");
        return;
    }
    if (downloadToFile(url + QStringLiteral(".md5"), m_markerPath, DownloadWriteMode::Replace,
                       DownloadProfile::Document, &m_stop, kCategory, DocumentCap::Md5)
        != 0)
        return;

    const QByteArray md5Text = markerMd5(m_markerPath);
    if (md5Text.isEmpty()) {
        Log(kCategory, 0, "bad md5 document");
        QFile::remove(m_markerPath);
        return;
    }
    QString current = m_workingPath;
    if (!QFileInfo::exists(current)) {
        Log(kCategory, 0, "use db in app install");
        current = m_installedPath;
    }
    if (fileMd5(current) == QByteArray::fromHex(md5Text)) {
        Log(kCategory, 0, "up to date");
        QFile::remove(m_markerPath);
        return;
    }
    downloadToFile(url, candidatePath(md5Text), DownloadWriteMode::Replace, DownloadProfile::Document, &m_stop,
                   kCategory, DocumentCap::DeviceDatabase);
}
