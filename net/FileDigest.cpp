/*
 * Hashes a file through one QCryptographicHash fed from the open device; an empty file still
 * yields 16 bytes, so only a failure returns none.
 */
#include "net/FileDigest.h"

#include <QCryptographicHash>
#include <QFile>

QByteArray fileMd5(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&f))
        return QByteArray();
    return hash.result();
}
