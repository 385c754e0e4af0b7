#pragma once
#include <QByteArray>
#include <QString>

#include <atomic>

// Enciphers a file of a backup in place, streaming it through EncryptedFile
// in 1 MiB blocks: the enciphered form goes into a file beside it that then
// replaces it, so the original stays whole until the new one is complete.
class BackupFileCipher
{
public:
    enum Result { Done, Failed, Cancelled };
    // `cancelled` (may be null) is polled between blocks; a cancelled or
    // failed run leaves the file as it was.
    static Result encipherInPlace(const QString &path, const QByteArray &key,
                                  const std::atomic<bool> *cancelled = nullptr);
};
