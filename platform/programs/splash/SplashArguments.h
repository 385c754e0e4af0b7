#pragma once
#include <QString>
#include <QStringList>

// The splash program's command line: switches each followed by a value in
// Base64 (UTF-8 text): "-l" language, "-m1" to "-m4" the progress messages,
// "-c" copyright, "-v" version, "-f" font family. "-f" may be left out
// (the system font is used) or carry an empty value.
class SplashArguments
{
public:
    // Reads `arguments` (without the program name). Unknown switches are
    // skipped with their value; a value that is not Base64 counts as empty.
    // False when a switch has no value after it.
    bool parse(const QStringList &arguments);

    QString language;
    QStringList messages = QStringList{QString(), QString(), QString(), QString()};
    QString copyright;
    QString version;
    bool hasFontFamily = false;
    QString fontFamily;
};
