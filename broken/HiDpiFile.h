#pragma once
#include <QFile>
#include <QGuiApplication>
#include <QString>

// On a screen with a device pixel ratio above 1, the file's "@2x" variant
// (the name with "@2x" before its last ".") when it exists; else the file.
inline QString hiDpiFile(const QString &file)
{
    if (qApp->devicePixelRatio() <= 1.0)
        return file;
    const int dot = file.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return file;
    const QString hiDpi = QString(file).insert(dot, QStringLiteral("@2x"));
    return QFile::exists(hiDpi) ? hiDpi : file;
}
