/*
 * Holds one process-wide set of listing rules: path fragments to leave out and a minimum size for
 * pictures. A load replaces both under the mutex that the queries also take, so a query sees
 * either the old rules or the new ones.
 */
#include "sarnet/FileFilterConfiguration.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <QSettings>

FileFilterConfiguration *FileFilterConfiguration::instance()
{
    static FileFilterConfiguration config;
    return &config;
}

bool FileFilterConfiguration::init(const QString &iniPath)
{
    QMutexLocker lock(&m_lock);
    // Cleared before the file check, so a missing file also drops the rules of an earlier load.
    m_minPictureSize = 0;
    m_excludePaths.clear();
    if (!QFileInfo(iniPath).isFile())
        return false;
    QSettings ini(iniPath, QSettings::IniFormat);
    m_minPictureSize = ini.value(QStringLiteral("Filter/MinPictureSize"), 0).toULongLong();
    for (const QString &p : ini.value(QStringLiteral("Filter/ExcludePaths")).toStringList()) {
        const QString t = p.trimmed();
        if (!t.isEmpty())
            m_excludePaths << t;
    }
    return true;
}

bool FileFilterConfiguration::accepts(int dataType, const QString &phonePath, quint64 size) const
{
    QMutexLocker lock(&m_lock);
    for (const QString &p : m_excludePaths)
        if (phonePath.contains(p, Qt::CaseInsensitive))
            return false;
    // Other types ignore the size; with a minimum of 1024, a picture of 1023 bytes is refused and
    // one of 1024 passes.
    const bool picture = dataType == 2 || dataType == 5 || dataType == 6 || dataType == 7;
    return !(picture && size < m_minPictureSize);
}

quint64 FileFilterConfiguration::minPictureSize() const
{
    QMutexLocker lock(&m_lock);
    return m_minPictureSize;
}

QStringList FileFilterConfiguration::excludePaths() const
{
    QMutexLocker lock(&m_lock);
    return m_excludePaths;
}
