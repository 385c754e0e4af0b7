/*
 * Derives the keys of backup folders and tells whether a key opens one. A password becomes a
 * backup key, which is stretched with the folder's salt before it deciphers a file; readFile()
 * gets this done by folderKey(), and isKeyRight() and isProtected() build on readFile(). With a
 * key not stretched yet, the salt file must therefore be in place before anything in the folder
 * can be read.
 */
#include "backup/BackupKeys.h"

#include "tessaron/YvProductInfo.h"
#include "vantor/EncryptedFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

void BackupKeys::init() { defaultKey(); }

bool BackupKeys::isUsable()
{
    // isKeyRight() cuts the deciphered text at its first zero byte, so a marker holding one could
    // never compare equal.
    const QByteArray marker = YvProductInfo::backupCheckMarker().toUtf8();
    return !YvProductInfo::backupKeySeed().isEmpty() && !marker.isEmpty() && !marker.contains('\0');
}

QByteArray BackupKeys::defaultKey()
{
    // Seed and brand are read on the first call only. The 32 hash bytes become 64 hex digits.
    static const QByteArray key
        = QCryptographicHash::hash((YvProductInfo::backupKeySeed() + YvProductInfo::brand()).toUtf8(),
                                   QCryptographicHash::Sha256)
              .toHex();
    return key;
}

// An empty password gives exactly the default key, which is why isProtected() can tell such a
// backup by trying that key.
QByteArray BackupKeys::backupKey(const QString &password) { return password.toUtf8() + defaultKey(); }

QByteArray BackupKeys::checkMarker()
{
    // check.file holds exactly 32 bytes: the product's marker text, repeated
    // as often as needed and cut to that length.
    static const QByteArray marker = [] {
        const QByteArray text = YvProductInfo::backupCheckMarker().toUtf8();
        QByteArray bytes;
        // An empty text would never fill `bytes`, so it ends the loop. A text of 10 bytes is added
        // four times, then cut from 40 bytes to 32.
        while (!text.isEmpty() && bytes.size() < kCheckMarkerSize)
            bytes += text;
        return bytes.left(kCheckMarkerSize);
    }();
    return marker;
}

namespace {
QByteArray newSalt()
{
    QByteArray salt(BackupKeys::kSaltSize, '\0');
    // fillRange counts 32-bit words, here 8 for 32 bytes. kSaltSize must stay a multiple of 4, or
    // the last bytes would remain zero.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), BackupKeys::kSaltSize / 4);
    return salt;
}
} // namespace

bool BackupKeys::createFolderSalt(const QString &folder) { return writeFolderSalt(folder, newSalt()); }

BackupKeys::NewFolderKeys BackupKeys::startNewFolderKeys(const QString &password)
{
    NewFolderKeys keys;
    keys.password = password;
    keys.salt = newSalt();
    const QByteArray salt = keys.salt;
    const QByteArray key = backupKey(password);
    const QByteArray plain = defaultKey();
    // The tasks can outlast this call, so they capture their byte arrays by value. Shared futures
    // let NewFolderKeys be copied; destroying the last copy waits for a task still running.
    keys.key = std::async(std::launch::async, [key, salt] { return EncryptedFile::stretchKey(key, salt); }).share();
    keys.defaultKey
        = std::async(std::launch::async, [plain, salt] { return EncryptedFile::stretchKey(plain, salt); }).share();
    return keys;
}

bool BackupKeys::writeFolderSalt(const QString &folder, const QByteArray &salt)
{
    if (salt.size() != kSaltSize)
        return false;
    const QString path = folder + QLatin1Char('/') + saltFileName();
    QFile file(path);
    // A new file only: never written through a link or over another salt.
    if (QFileInfo(path).isSymLink() || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    const bool ok = file.write(salt) == salt.size() && file.flush();
    file.close();
    // Closing can fail too, so the error is asked once more. A partial salt file has to go, as
    // NewOnly would refuse the next attempt while it exists.
    if (!ok || file.error() != QFileDevice::NoError) {
        file.remove();
        return false;
    }
    return true;
}

QByteArray BackupKeys::folderSalt(const QString &folder)
{
    const QString path = folder + QLatin1Char('/') + saltFileName();
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile() || info.size() != kSaltSize)
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    // Asking for one byte too many exposes a file that grew after the size check; it is refused
    // instead of cut to 32 bytes.
    const QByteArray salt = file.read(kSaltSize + 1);
    return salt.size() == kSaltSize ? salt : QByteArray();
}

QByteArray BackupKeys::folderKey(const QString &folder, const QByteArray &key)
{
    // Returned before the salt is looked at, so a stretched key is not checked against this
    // folder.
    if (EncryptedFile::isStretchedKey(key))
        return key;
    const QByteArray salt = folderSalt(folder);
    return salt.isEmpty() ? QByteArray() : EncryptedFile::stretchKey(key, salt);
}

QByteArray BackupKeys::readFile(const QString &path, const QByteArray &key)
{
    const QByteArray folderKey = BackupKeys::folderKey(QFileInfo(path).path(), key);
    if (folderKey.isEmpty())
        return QByteArray();
    EncryptedFile file(path);
    file.setPassword(folderKey, EncryptedFile::DecipherOnly);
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

// Also true when check.file or the salt cannot be read, since the default key then opens nothing.
bool BackupKeys::isProtected(const QString &folder) { return !isKeyRight(folder, defaultKey()); }
