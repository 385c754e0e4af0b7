#pragma once
#include <QString>

// Unpacking of the zip archives the program downloads.
class ZipArchive
{
public:
    // Unpacks `archive` into `folder`. Refuses, before anything is written,
    // an archive with an entry that would land outside the folder, is a
    // link, or announces more than `maxEntryBytes`; an entry that turns out
    // longer while it is written fails the unpacking too. Failures are
    // logged under `logCategory`.
    static bool unpack(const QString &archive, const QString &folder, qint64 maxEntryBytes, const char *logCategory);
    // The entry's path inside `folder`, empty when it would leave it.
    static QString entryTarget(const QString &folder, const QString &entry);
};
