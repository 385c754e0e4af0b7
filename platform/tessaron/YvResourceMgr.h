#pragma once
#include <QString>
#include <QStringList>

// Folders of the product (data, temp, resources), the installed languages
// and skins, the current language and skin, and the zoom factor.
class YvResourceMgr
{
public:
    // <XDG data home>/<organisation>/<product id>; created on first use.
    static QString productDataDir();
    // <XDG cache home>/<organisation>/<product id>/temp; created on first use.
    static QString productTempDir();
    // The application folder's "resources" (APP_RESOURCES overrides it).
    static QString resourcesPath();
    // The product's own resources: companion packages, shipped lists.
    static QString productResourceRoot();
    static QString applicationIconPath();
    static QString applicationLargeIconPath();
    // A folder for test output of the framework's own diagnostics. Not
    // created: output goes there only while someone has made it.
    static QString testOutputDir();

    static QString currentLanguage();
    // Loads the translations of `language` from resources/translations.
    static void setCurrentLanguage(const QString &language);
    static QString currentSkin();
    // Applies resources/skins/<skin>/style.qss to the application.
    static void setCurrentSkin(const QString &skin);
    static QString skinDir(const QString &skin = QString());

    static QStringList installLanguages();
    static QStringList installSkins();

    // 1.0 unless APP_ZOOM gives another factor.
    static double getZoomDPI();
};
