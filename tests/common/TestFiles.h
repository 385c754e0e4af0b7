#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Small file helpers for tests.
class TestFiles
{
public:
    // The whole content; empty when the file cannot be read.
    static QByteArray read(const QString &path);
    // Writes `content` as the file's whole content; true when all was written.
    static bool write(const QString &path, const QByteArray &content);
    // Every file below `root` (hidden ones too), relative to it, sorted.
    static QStringList filesBelow(const QString &root);
    // A well-formed document: `root` (with its attributes) holding
    // `depth` elements nested inside each other.
    static QByteArray nestedXml(const QByteArray &root, int depth);
};
