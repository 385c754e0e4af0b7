/*
 * Loads pictures from plain files or enciphered backup files, then turns them and scales them down
 * to fit a box. Both loaders hand the decoder a callback that picks a reduced decode size from the
 * full one, and scaledImage then does the exact turning and scaling. A backup picture first goes
 * through backupRecordPath for its file, backupFolderKey for the key and readBackupPicture for the
 * bytes that loadScaledImageData takes.
 */
#include "review/ReviewImages.h"

#include "backup/BackupFolder.h"
#include "backup/BackupKeys.h"
#include "gendra/Utils.h"
#include "vantor/EncryptedFile.h"

#include <QFileInfo>
#include <QImage>
#include <QTransform>

namespace {

// The device pixel ratio Qt gives a picture read from `path` ("@2x" names).
qreal ratioOfName(const QString &path)
{
    const QString base = QFileInfo(path).completeBaseName();
    if (base.size() >= 3 && base.at(base.size() - 3) == QLatin1Char('@') && base.endsWith(QLatin1Char('x'))) {
        const QChar digit = base.at(base.size() - 2);
        if (digit >= QLatin1Char('2') && digit <= QLatin1Char('9'))
            return digit.digitValue();
    }
    return 1.0;
}

// The size a picture of `full` pixels (unturned) is decoded at so that
// turning and scaling it gives what scaledImage gives for the whole one;
// invalid (decode it whole) when it is not scaled down or the turn is not
// a quarter.
Utils::DecodeSize reducedSize(int width, int height, int rotation, qreal ratio)
{
    return [=](const QSize &full) {
        if (rotation > 0 && rotation % 90 != 0)
            return QSize();
        const bool quarter = rotation > 0 && (rotation / 90) % 2 == 1;
        const QSize turned = quarter ? full.transposed() : full;
        const int w = int(width * ratio);
        const int h = int(height * ratio);
        // Must stay the same test as in scaledImage, so that a picture left unscaled there is
        // decoded whole here.
        if (w > turned.width() && h > turned.height())
            return QSize();
        const QSize target = turned.scaled(w, h, Qt::KeepAspectRatio);
        // A very thin picture can round to nothing: 10000 x 1 in a 100 x 100 box gives 100 x 0, so
        // it is decoded whole.
        if (target.isEmpty())
            return QSize();
        // The decoder works on the unturned picture: 4000 x 3000 turned by 90 degrees for a 300 x
        // 300 box fits as 225 x 300, so 300 x 225 is asked for.
        return quarter ? target.transposed() : target;
    };
}

} // namespace

QImage *scaledImage(const QImage &source, int width, int height, int rotation)
{
    if (source.isNull())
        return nullptr;
    QImage image = source;
    if (rotation > 0) {
        QTransform matrix;
        matrix.rotate(rotation);
        image = image.transformed(matrix, Qt::SmoothTransformation);
    }
    const qreal ratio = image.devicePixelRatio();
    const int w = int(width * ratio);
    const int h = int(height * ratio);
    if (!(w > image.width() && h > image.height()))
        image = image.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (image.isNull())
        return nullptr;
    return new QImage(image);
}

QImage *loadScaledImage(const QString &path, int width, int height, int rotation, QString *format)
{
    QImage image;
    if (!Utils::imageSafeLoad(image, path, format, nullptr, false,
                              reducedSize(width, height, rotation, ratioOfName(path))))
        return nullptr;
    return scaledImage(image, width, height, rotation);
}

QImage *loadScaledImageData(const QByteArray &bytes, int width, int height, int rotation, QString *format)
{
    QImage image;
    // Bytes have no file name that could carry a ratio, hence 1.0.
    if (!Utils::imageSafeLoadData(image, bytes, format, nullptr, false, reducedSize(width, height, rotation, 1.0)))
        return nullptr;
    return scaledImage(image, width, height, rotation);
}

QString backupRecordPath(const QString &folder, const QString &relative)
{
    if (folder.isEmpty() || relative.isEmpty())
        return QString();
    return BackupFolder::resolveInside(folder, relative);
}

QByteArray backupFolderKey(const QString &folder, const QString &password)
{
    return BackupKeys::folderKey(folder, BackupKeys::backupKey(password));
}

QByteArray readBackupPicture(const QString &path, const QByteArray &folderKey)
{
    if (path.isEmpty() || folderKey.isEmpty() || !QFile::exists(path))
        return QByteArray();
    // Refuses a file too large by its size on disk, before anything is deciphered.
    if (QFileInfo(path).size() > EncryptedFile::encipheredSize(kMaxPictureFileBytes))
        return QByteArray();
    EncryptedFile file(path);
    file.setPassword(folderKey, EncryptedFile::DecipherOnly);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray bytes;
    QByteArray chunk(256 * 1024, Qt::Uninitialized);
    while (!file.atEnd()) {
        const qint64 n = file.read(chunk.data(), chunk.size());
        if (n <= 0)
            break;
        bytes.append(chunk.constData(), int(n));
        // The limit holds for the deciphered bytes as well; clearing them returns nothing instead
        // of a cut-off picture.
        if (bytes.size() > kMaxPictureFileBytes) {
            bytes.clear();
            break;
        }
    }
    // When the file reports a failure, the bytes already read are dropped too.
    const bool failed = file.hasFailed();
    file.close();
    return failed ? QByteArray() : bytes;
}
