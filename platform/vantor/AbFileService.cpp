/*
 * Forwards file operations to the phone, fetched anew in each call, and turns its answers into the
 * service's result codes. Without a phone, transfers and sizes give -1, exists() gives false, and
 * lists and dates come back empty or invalid.
 */
#include "vantor/AbFileService.h"

#include "vantor/VirtualPhone.h"

#include <QFileInfo>

int AbFileService::pullFile(const QString &phonePath, QIODevice *device, qint64 offset, qint64 length)
{
    const auto p = phone();
    waitForRecords(p ? 1 : 0);
    // The comparison binds before the conditional, so 0 needs both a phone and a successful read.
    return p && p->readFile(phonePath, device, offset, length) ? 0 : -1;
}

int AbFileService::pushFile(QIODevice *device, const QString &phonePath)
{
    const auto p = phone();
    return p && p->writeFile(phonePath, device) ? 0 : -1;
}

bool AbFileService::exists(const QString &phonePath) const
{
    const auto p = phone();
    if (!p)
        return false;
    return p->exists(phonePath);
}

qint64 AbFileService::fileSize(const QString &phonePath) const
{
    const auto p = phone();
    if (!p)
        return -1;
    return p->fileSize(phonePath);
}

QDateTime AbFileService::fileModified(const QString &phonePath) const
{
    const auto p = phone();
    return p ? p->fileModified(phonePath) : QDateTime();
}

QStringList AbFileService::listFiles(const QString &phoneFolder, bool recursive) const
{
    const auto p = phone();
    return p ? p->listFiles(phoneFolder, recursive) : QStringList();
}
