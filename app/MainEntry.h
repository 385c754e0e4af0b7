#pragma once
#include <QString>
#include <QStringList>

class YvSplashScreen;

// Runs the whole life of the application on the calling thread, which
// becomes the GUI thread; returns the event loop's exit code (0 on the
// early exits and when the loop is skipped).
int appMain(int argc, char **argv);

// The framework's log hook: one line in category "Framework".
void frameworkLogCallback(const char *text);

// True when a font family of that name is installed (any case).
bool isFontInstalled(const QString &family);

// The splash program's command line: every value Base64 of its UTF-8
// bytes; "-f" with `fontFamily` only while `passFontFamily` is set.
QStringList buildSplashArguments(const QString &language, const QString &fontFamily, bool passFontFamily,
                                 const YvSplashScreen &colors);
