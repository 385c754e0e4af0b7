/*
 * Runs one enciphered write as open, produce and commit, so callers supply only the code that
 * writes plain bytes and get one answer for the whole file.
 */
#include "backup/BackupFileCipher.h"

#include "vantor/EncryptedFile.h"

#include <QFile>

bool BackupFileCipher::write(const QString &path, const QByteArray &key,
                             const std::function<bool(QIODevice *device)> &produce)
{
    EncryptedFile out(path);
    out.setPassword(key, EncryptedFile::EncipherOnly);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // hasFailed() is asked even after a true answer, so a write error that `produce` missed still
    // stops the commit.
    if (!produce(&out) || out.hasFailed()) {
        out.close(); // removes what was written
        return false;
    }
    return out.commit();
}

bool BackupFileCipher::writeBytes(const QString &path, const QByteArray &key, const QByteArray &bytes)
{
    return write(path, key, [&bytes](QIODevice *device) { return device->write(bytes) == bytes.size(); });
}
