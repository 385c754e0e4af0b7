#include "backup/BackupKeys.h"

#include "tessaron/YvProductInfo.h"
#include "vantor/EncryptedFile.h"

#include <QCryptographicHash>

void BackupKeys::init()
{
    defaultKey();
}

bool BackupKeys::isUsable()
{
    const QByteArray marker = YvProductInfo::backupCheckMarker().toUtf8();
    return !YvProductInfo::backupKeySeed().isEmpty() && !marker.isEmpty() && !marker.contains('\0');
}

QByteArray BackupKeys::defaultKey()
{
    static const QByteArray key =
        QCryptographicHash::hash((YvProductInfo::backupKeySeed() + YvProductInfo::brand()).toUtf8(),
                                 QCryptographicHash::Sha256)
            .toHex();
    return key;
}

QByteArray BackupKeys::backupKey(const QString &password)
{
    return password.toUtf8() + defaultKey();
}

QByteArray BackupKeys::checkMarker()
{
    // check.file holds exactly 32 bytes: the product's marker text, repeated
    // as often as needed and cut to that length.
    static const QByteArray marker = [] {
        const QByteArray text = YvProductInfo::backupCheckMarker().toUtf8();
        QByteArray bytes;
        while (!text.isEmpty() && bytes.size() < kCheckMarkerSize)
            bytes += text;
        return bytes.left(kCheckMarkerSize);
    }();
    return marker;
}

QByteArray BackupKeys::readFile(const QString &path, const QByteArray &key)
{
    EncryptedFile file(path);
    file.setPassword(key, EncryptedFile::DecipherOnly);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray bytes = file.readAll();
    file.close();
    return bytes;
}

bool BackupKeys::isKeyRight(const QString &folder, const QByteArray &key)
{
    const QByteArray content = readFile(folder + QLatin1Char('/') + checkFileName(), key);
    if (content.isEmpty())
        return false;
    // The marker is compared as a zero-terminated string.
    const int end = content.indexOf('\0');
    return (end < 0 ? content : content.left(end)) == checkMarker();
}

bool BackupKeys::isProtected(const QString &folder)
{
    return !isKeyRight(folder, defaultKey());
}
