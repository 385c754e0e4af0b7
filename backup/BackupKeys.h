#pragma once
#include <QByteArray>
#include <QString>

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

    // The deciphered content of an enciphered file of a backup, empty when
    // it cannot be opened or deciphered with `key`.
    static QByteArray readFile(const QString &path, const QByteArray &key);
    // Whether check.file of `folder` deciphers to the marker with `key`.
    static bool isKeyRight(const QString &folder, const QByteArray &key);
    // A backup is protected when the default key alone does not open it.
    static bool isProtected(const QString &folder);

    static QString checkFileName() { return QStringLiteral("check.file"); }
};
