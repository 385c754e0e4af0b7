#pragma once
#include <QByteArray>
#include <QString>

class QImage;

// A picture file loaded unturned, then turned by `rotation` degrees (when
// above 0) and scaled to fit width x height times its device pixel ratio,
// never enlarged; a new image the caller owns, or null. `format` receives
// the picture format read when given. Large pictures are decoded at a
// reduced size that gives the same result size.
QImage *loadScaledImage(const QString &path, int width, int height, int rotation, QString *format = nullptr);
// The same for picture bytes already read (a deciphered backup file).
QImage *loadScaledImageData(const QByteArray &bytes, int width, int height, int rotation, QString *format = nullptr);
// The same for an image already decoded.
QImage *scaledImage(const QImage &image, int width, int height, int rotation);

// The file of a backup record: its relative path inside the backup folder,
// empty when the path would leave the folder.
QString backupRecordPath(const QString &folder, const QString &relative);

// The key every file of the backup in `folder` is enciphered with: the
// backup key of `password` stretched with the folder's salt (empty for a
// folder without one).
QByteArray backupFolderKey(const QString &folder, const QString &password);
// The deciphered bytes of a backup file read with its folder's key (see
// backupFolderKey); empty when the file is missing, does not decipher, or
// is larger than kMaxPictureFileBytes.
QByteArray readBackupPicture(const QString &path, const QByteArray &folderKey);
constexpr qint64 kMaxPictureFileBytes = 64LL * 1024 * 1024;
