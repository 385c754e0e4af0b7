#pragma once
#include "vantor/AbService.h"

#include <QDateTime>
#include <QIODevice>
#include <QStringList>

// Files of the phone's storage, by phone path ("/storage/emulated/0/...").
class AbFileService : public AbService
{
public:
    using AbService::AbService;

    // Copies `length` bytes (0: the whole file) from `offset` of a phone file
    // into `device`, which is open for writing. 0 when done, -1 otherwise.
    int pullFile(const QString &phonePath, QIODevice *device, qint64 offset = 0, qint64 length = 0);
    // Writes the rest of `device` (open for reading) into a phone file,
    // creating its folders. 0 when done, -1 otherwise.
    int pushFile(QIODevice *device, const QString &phonePath);
    bool exists(const QString &phonePath) const;
    qint64 fileSize(const QString &phonePath) const;
    // When a phone file was last changed; invalid when it is no file.
    QDateTime fileModified(const QString &phonePath) const;
    // Phone paths of the files below a phone folder.
    QStringList listFiles(const QString &phoneFolder, bool recursive = true) const;
};
