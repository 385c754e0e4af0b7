/*
 * Turns the Windows-style names of companion files into this platform's files and places them in
 * the application folder. platformAppFile() joins the two steps: applicationFolder() gives the
 * folder and platformFileName() the name below it. Whether the resulting file exists is not
 * checked here.
 */
#include "win/PlatformNames.h"

#include <QCoreApplication>
#include <QHash>

QString platformFileName(const QString &windowsName)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("CEIP/CEIP.dll"), QStringLiteral("CEIP/libCEIP.so")},
        {QStringLiteral("CEIP/CEIP.exe"), QStringLiteral("CEIP/ceip-uploader")},
        {QStringLiteral("splashScreen.exe"), QStringLiteral("splashScreen")},
        {QStringLiteral("StackTrace.dll"), QStringLiteral("libStackTrace.so")},
        {QStringLiteral("adb/adb.exe"), QStringLiteral("adb/adb")},
        {QStringLiteral("sqlite3.dll"), QStringLiteral("libsqlite3.so.0")},
        {QStringLiteral("libcurl.dll"), QStringLiteral("libcurl.so.4")},
        {QStringLiteral("Feedback"), QStringLiteral("feedback-sender")},
        {QStringLiteral("Feedback.exe"), QStringLiteral("feedback-sender")},
        {QStringLiteral("CacheCleaner.exe"), QStringLiteral("cache-cleaner")},
    };
    // Leading slashes of either kind are dropped and backslashes become '/', the form of the
    // table's keys: "\CEIP\CEIP.dll" is looked up as "CEIP/CEIP.dll". The lookup itself is
    // case-sensitive.
    QString key = windowsName;
    while (key.startsWith(QLatin1Char('/')) || key.startsWith(QLatin1Char('\\')))
        key.remove(0, 1);
    key.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const auto it = names.constFind(key);
    if (it != names.constEnd())
        return it.value();
    // A name outside the table loses only an ".exe" ending, in any case: "Tool.EXE" has 8
    // characters and keeps the first 4, "Tool".
    if (key.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        return key.left(key.size() - 4);
    return key;
}

QString applicationFolder()
{
    const QByteArray env = qgetenv("APP_FOLDER");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QCoreApplication::applicationDirPath();
}

QString platformAppFile(const QString &windowsRelativeName)
{
    return applicationFolder() + QLatin1Char('/') + platformFileName(windowsRelativeName);
}
