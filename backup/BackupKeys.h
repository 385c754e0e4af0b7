#pragma once
#include <QByteArray>
#include <QString>

#include <future>

// The keys of backup folders. The default key is the lowercase hex text of
// SHA-256 over the product's key seed followed by the brand key; it is made
// once (at start-up through init(), else on first use) and only read after.
// A backup's key is its password in UTF-8 followed by the default key.
class BackupKeys
{
public:
    static void init();
    // Whether the product file gives both the key seed and a check.file
    // marker without a zero byte; without them no password could open a
    // backup, so none may be written.
    static bool isUsable();
    static QByteArray defaultKey();
    static QByteArray backupKey(const QString &password);
    // The 32-byte marker that check.file holds (no zero byte).
    static constexpr int kCheckMarkerSize = 32;
    static QByteArray checkMarker();

    // Every backup folder has its own random salt, kept in the clear in
    // saltFileName() beside check.file; its files are enciphered with the
    // key stretched once with that salt, so no table of guessed passwords
    // serves two backups. A folder without a salt is damaged: no key opens it.
    static QString saltFileName() { return QStringLiteral("key.salt"); }
    static constexpr int kSaltSize = 32;
    // Writes a new salt into the (new) folder; false when it cannot.
    static bool createFolderSalt(const QString &folder);
    // Writes `salt` into the (new) folder; false when it cannot.
    static bool writeFolderSalt(const QString &folder, const QByteArray &salt);
    // A new folder's salt and its two keys (the backup key of `password`
    // and the default key stretched with it), stretched side by side beside
    // other work before the folder exists.
    struct NewFolderKeys
    {
        QString password;
        QByteArray salt;
        std::shared_future<QByteArray> key;
        std::shared_future<QByteArray> defaultKey;
        bool isValid() const { return !salt.isEmpty() && key.valid() && defaultKey.valid(); }
    };
    static NewFolderKeys startNewFolderKeys(const QString &password);
    // The salt of `folder`, empty when it has none (or not a whole one).
    static QByteArray folderSalt(const QString &folder);
    static bool hasFolderSalt(const QString &folder) { return !folderSalt(folder).isEmpty(); }
    // `key` stretched with the salt of `folder`, the key every file of the
    // folder is enciphered with (a key stretched already is returned as it
    // is); empty for a folder without a salt.
    static QByteArray folderKey(const QString &folder, const QByteArray &key);

    // The deciphered content of an enciphered file of a backup, empty when
    // it cannot be opened or deciphered with `key`. A key not stretched yet
    // is stretched with the salt of the folder the file lies in.
    static QByteArray readFile(const QString &path, const QByteArray &key);
    // Whether check.file of `folder` deciphers to the marker with `key`
    // (stretched with the folder's salt).
    static bool isKeyRight(const QString &folder, const QByteArray &key);
    // A backup is protected when the default key alone does not open it.
    static bool isProtected(const QString &folder);

    static QString checkFileName() { return QStringLiteral("check.file"); }
};
