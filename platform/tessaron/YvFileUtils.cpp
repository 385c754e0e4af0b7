/*
 * Checks a folder by its attributes first and then by creating a file in it.
 */
#include "tessaron/YvFileUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

bool YvFileUtils::isFolderPathWritable(const QString &path)
{
    if (path.trimmed().isEmpty())
        return false;
    const QFileInfo info(QDir::fromNativeSeparators(path));
    if (!info.isDir() || !info.isWritable())
        return false;
    // Permission bits can allow what the file system refuses, such as on a read-only mount, so a
    // real file decides. QTemporaryFile removes it on return.
    QTemporaryFile probe(info.absoluteFilePath() + QStringLiteral("/.yvwrite-XXXXXX"));
    return probe.open();
}
