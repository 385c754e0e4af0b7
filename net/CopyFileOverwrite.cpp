#include "net/CopyFileOverwrite.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool copyFileOverwrite(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;

    if (QFileInfo::exists(target))
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteUser);

    QSaveFile out(target);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly))
        return false;

    qint64 written = 0;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0) {
            out.cancelWriting();
            break;
        }
        if (n == 0)
            break;
        if (out.write(buffer, n) != n) {
            out.cancelWriting();
            break;
        }
        written += n;
    }
    if (written == 0 || in.error() != QFileDevice::NoError)
        out.cancelWriting();
    return out.commit() && written > 0;
}
