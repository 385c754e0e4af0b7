/*
 * Reads and writes the user's settings through a short-lived QSettings object in each call, so no
 * state is kept here. Language, skin and the update switch sit under "framework", the same for
 * each product id, while the other values go into a group named after the product id. The default
 * QSettings constructor takes its location from the application's organisation and application
 * names, so these must be set before the first call.
 */
#include "tessaron/YvSettings.h"

#include "tessaron/YvProductInfo.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {
// A changed product id selects another group, and values stored under the old one are no longer
// found.
QString productGroup()
{
    QString id = YvProductInfo::productID();
    return id.isEmpty() ? QStringLiteral("product") : id;
}
} // namespace

QString YvSettings::currentLanguage(const QString &defaultLanguage)
{
    QSettings s;
    const QString v = s.value(QStringLiteral("framework/language")).toString();
    // An empty stored value counts as not set, so storing an empty language brings back the
    // caller's default.
    return v.isEmpty() ? defaultLanguage : v;
}

void YvSettings::setCurrentLanguage(const QString &language)
{
    QSettings s;
    s.setValue(QStringLiteral("framework/language"), language);
}

QString YvSettings::currentSkin(const QString &defaultSkin)
{
    QSettings s;
    const QString v = s.value(QStringLiteral("framework/skin")).toString();
    return v.isEmpty() ? defaultSkin : v;
}

void YvSettings::setCurrentSkin(const QString &skin)
{
    QSettings s;
    s.setValue(QStringLiteral("framework/skin"), skin);
}

QVariant YvSettings::readValueUnderGuid(const QString &key, const QVariant &defaultValue)
{
    QSettings s;
    s.beginGroup(productGroup());
    return s.value(key, defaultValue);
}

void YvSettings::setValueUnderGuid(const QString &key, const QVariant &value)
{
    QSettings s;
    s.beginGroup(productGroup());
    s.setValue(key, value);
}

QVariant YvSettings::applicationParam(const QString &key, const QVariant &defaultValue)
{
    QSettings s;
    // A slash in the key opens further groups: with id "abc", "Recover/attachmentDir" is stored as
    // "abc/params/Recover/attachmentDir".
    s.beginGroup(productGroup() + QStringLiteral("/params"));
    return s.value(key, defaultValue);
}

void YvSettings::setApplicationParam(const QString &key, const QVariant &value)
{
    QSettings s;
    s.beginGroup(productGroup() + QStringLiteral("/params"));
    s.setValue(key, value);
}

QString YvSettings::defaultOutputRootDir()
{
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty())
        docs = QDir::homePath();
    return docs;
}

bool YvSettings::appAutoUpdateEnabled()
{
    QSettings s;
    return s.value(QStringLiteral("framework/autoUpdate"), true).toBool();
}

void YvSettings::setAppAutoUpdateEnabled(bool enabled)
{
    QSettings s;
    s.setValue(QStringLiteral("framework/autoUpdate"), enabled);
}
