/*
 * Reads, writes and lists files and builds deeply nested XML for tests, keeping no state between
 * calls.
 */
#include "common/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

QByteArray TestFiles::read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool TestFiles::write(const QString &path, const QByteArray &content)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}

QStringList TestFiles::filesBelow(const QString &root)
{
    QStringList out;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    // The iterator promises no order; sorting makes two lists comparable.
    out.sort();
    return out;
}

QByteArray TestFiles::nestedXml(const QByteArray &root, int depth)
{
    // A closing tag may not carry attributes, so the name ends at the first space: "doc v='1'"
    // closes as "doc".
    const int space = root.indexOf(' ');
    const QByteArray name = space < 0 ? root : root.left(space);
    return "<" + root + ">" + QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth) + "</" + name
        + ">";
}
