#pragma once
#include <QString>
#include <QVariant>

// The framework's settings, stored with QSettings in the user's
// configuration folder.
class YvSettings
{
public:
    static QString currentLanguage(const QString &defaultLanguage);
    static void setCurrentLanguage(const QString &language);
    static QString currentSkin(const QString &defaultSkin);
    static void setCurrentSkin(const QString &skin);

    // Values kept under the product key (the product id).
    static QVariant readValueUnderGuid(const QString &key, const QVariant &defaultValue = QVariant());
    static void setValueUnderGuid(const QString &key, const QVariant &value);

    // Application parameters ("Recover/attachmentDir", ...).
    static QVariant applicationParam(const QString &key, const QVariant &defaultValue = QVariant());
    static void setApplicationParam(const QString &key, const QVariant &value);

    // The user's documents folder (or home when there is none).
    static QString defaultOutputRootDir();

    static bool appAutoUpdateEnabled();
    static void setAppAutoUpdateEnabled(bool enabled);
};
