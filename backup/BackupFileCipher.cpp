#include "backup/BackupFileCipher.h"

#include "vantor/EncryptedFile.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

BackupFileCipher::Result BackupFileCipher::encipherInPlace(const QString &path, const QByteArray &key,
                                                           const std::atomic<bool> *cancelled)
{
    EncryptedFile in(path);
    in.setPassword(key, EncryptedFile::EncipherOnly);
    if (!in.open(QIODevice::ReadOnly))
        return Failed;
    // Beside the file, so the rename below replaces it in one step.
    QTemporaryFile out(path + QStringLiteral(".part-XXXXXX"));
    if (!out.open())
        return Failed;
    out.setPermissions(QFileInfo(path).permissions());
    QByteArray block(1024 * 1024, Qt::Uninitialized);
    for (;;) {
        if (cancelled && cancelled->load())
            return Cancelled;
        const qint64 n = in.read(block.data(), block.size());
        if (n < 0)
            return Failed;
        if (n == 0)
            break;
        if (out.write(block.constData(), n) != n)
            return Failed;
    }
    in.close();
    if (!out.flush() || out.error() != QFileDevice::NoError)
        return Failed;
    out.close();
    if (std::rename(QFile::encodeName(out.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return Failed;
    out.setAutoRemove(false);
    return Done;
}
