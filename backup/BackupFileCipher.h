#pragma once
#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// Writes the files of a backup folder enciphered as they are written: the
// bytes go through EncryptedFile straight into the file, so no plain byte
// of phone data ever reaches the disk, and a file that could not be
// written whole (full disk, write error, cancel) is removed.
class BackupFileCipher
{
public:
    // Opens `path` for enciphered writing with `key`, lets `produce` write
    // the plain bytes into the device it is given, and commits the file.
    // True only when `produce` answered true and every byte reached the
    // file; otherwise nothing is left at `path`.
    static bool write(const QString &path, const QByteArray &key,
                      const std::function<bool(QIODevice *device)> &produce);
    static bool writeBytes(const QString &path, const QByteArray &key, const QByteArray &bytes);
};
