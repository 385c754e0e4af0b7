#include "tessaron/YvInstallInfo.h"

#include <QSettings>
#include <QStandardPaths>

QString YvInstallInfo::latestVersion(const QString &key)
{
    const QString k = key.trimmed();
    if (k.isEmpty() || k.contains(QLatin1Char('/')))
        return QString();
    QSettings s;
    const QString stored = s.value(QStringLiteral("installed/") + k).toString();
    if (!stored.isEmpty())
        return stored;
    return QStandardPaths::findExecutable(k);
}
