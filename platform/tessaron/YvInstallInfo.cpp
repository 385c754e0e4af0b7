#include "tessaron/YvInstallInfo.h"

#include <QSettings>

QString YvInstallInfo::latestVersion(const QString &key)
{
    const QString k = key.trimmed();
    if (k.isEmpty() || k.contains(QLatin1Char('/')))
        return QString();
    // Only a product registered as installed counts: a program that merely
    // has the key's name on the search path is not started in its place.
    return QSettings().value(QStringLiteral("installed/") + k).toString();
}
