/*
 * Works out the product's folders and switches the application's language and skin. Every resource
 * lookup starts at resourcesPath(), while the data and temp folders are built from the
 * organisation name and the product id. The current language, the current skin and the installed
 * translators are function-local statics guarded by one mutex that is not recursive. A language
 * change swaps the translators, and a skin change joins the skin's sheets into one and sets it on
 * the application.
 */
#include "tessaron/YvResourceMgr.h"

#include "tessaron/YvProductInfo.h"
#include "win/PlatformNames.h"

#include <QCoreApplication>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>
#include <vector>

#ifndef APP_BUILD_RESOURCES_DIR
#define APP_BUILD_RESOURCES_DIR ""
#endif

namespace {
QMutex &resMutex()
{
    static QMutex m;
    return m;
}
QString &curLanguage()
{
    static QString l;
    return l;
}
QString &curSkin()
{
    static QString s;
    return s;
}
std::vector<std::unique_ptr<QTranslator>> &translators()
{
    static std::vector<std::unique_ptr<QTranslator>> t;
    return t;
}

// Keeps the id to a single folder level: "a/b" becomes "a_b" instead of a folder within a folder.
// Products without an id share "default".
QString productFolderName()
{
    QString id = YvProductInfo::productID();
    if (id.isEmpty())
        id = QStringLiteral("default");
    id.replace(QLatin1Char('/'), QLatin1Char('_'));
    return id;
}

QString ensured(const QString &path)
{
    QDir().mkpath(path);
    return path;
}
} // namespace

QString YvResourceMgr::productDataDir()
{
    // The organisation name is part of the path, so it has to be set on the application before the
    // first call, or the data ends up under another folder.
    return ensured(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/')
                   + QCoreApplication::organizationName() + QLatin1Char('/') + productFolderName());
}

QString YvResourceMgr::productTempDir()
{
    return ensured(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QLatin1Char('/')
                   + QCoreApplication::organizationName() + QLatin1Char('/') + productFolderName()
                   + QStringLiteral("/temp"));
}

QString YvResourceMgr::resourcesPath()
{
    // The override is taken as given, without checking that the folder exists. The folder beside
    // the program is used only if it is there; otherwise the path fixed at build time applies.
    const QByteArray env = qgetenv("APP_RESOURCES");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    const QString beside = applicationFolder() + QStringLiteral("/resources");
    if (QFileInfo(beside).isDir())
        return beside;
    return QStringLiteral(APP_BUILD_RESOURCES_DIR);
}

QString YvResourceMgr::productResourceRoot() { return resourcesPath(); }

QString YvResourceMgr::applicationIconPath() { return resourcesPath() + QStringLiteral("/images/app_icon.png"); }

QString YvResourceMgr::applicationLargeIconPath()
{
    return resourcesPath() + QStringLiteral("/images/app_icon_large.png");
}

QString YvResourceMgr::testOutputDir() { return productTempDir() + QStringLiteral("/test"); }

QString YvResourceMgr::currentLanguage()
{
    QMutexLocker lock(&resMutex());
    return curLanguage().isEmpty() ? QStringLiteral("en") : curLanguage();
}

void YvResourceMgr::setCurrentLanguage(const QString &language)
{
    QMutexLocker lock(&resMutex());
    curLanguage() = language;
    // Dates and figures follow the chosen language.
    QLocale::setDefault(QLocale(language));
    // The old translators go first; otherwise texts missing from the new language would still
    // appear in the previous one.
    for (auto &t : translators())
        QCoreApplication::removeTranslator(t.get());
    translators().clear();
    // Without an application object the language and locale are kept, but no translations are
    // loaded; call again once the application exists.
    if (!QCoreApplication::instance())
        return;
    const auto install = [](const QString &file) {
        auto t = std::make_unique<QTranslator>();
        if (t->load(file)) {
            QCoreApplication::installTranslator(t.get());
            // The list owns the translators, because Qt keeps only a pointer to an installed one.
            // One that fails to load is destroyed here and never installed.
            translators().push_back(std::move(t));
        }
    };
    // Qt's own texts (standard buttons, file dialogs) first, so that the
    // program's translations, installed later, win where both have a text.
    const QDir qtDir(QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    if (qtDir.exists(QStringLiteral("qtbase_%1.qm").arg(language)))
        install(qtDir.filePath(QStringLiteral("qtbase_%1.qm").arg(language)));
    const QDir dir(resourcesPath() + QStringLiteral("/translations"));
    // For "de" this finds names such as "app_de.qm". Qt asks the translator installed last first,
    // so of two files with the same text the later name wins.
    const QStringList files = dir.entryList({QStringLiteral("*_%1.qm").arg(language)}, QDir::Files, QDir::Name);
    for (const QString &f : files)
        install(dir.filePath(f));
}

QString YvResourceMgr::currentSkin()
{
    QMutexLocker lock(&resMutex());
    // This takes the product mutex while holding the resource mutex. Code that runs under the
    // product mutex must therefore never take this one, or two threads could block each other.
    return curSkin().isEmpty() ? YvProductInfo::defaultSkin() : curSkin();
}

QString YvResourceMgr::skinDir(const QString &skin)
{
    return resourcesPath() + QStringLiteral("/skins/") + (skin.isEmpty() ? currentSkin() : skin);
}

void YvResourceMgr::setCurrentSkin(const QString &skin)
{
    {
        // The lock ends with this block because skinDir() below calls currentSkin() for an empty
        // name, and that locks the same mutex again.
        QMutexLocker lock(&resMutex());
        curSkin() = skin;
    }
    // A skin is every .qss file of its folder, in name order ("style.qss"
    // first), so each part of the program keeps its own sheet.
    const QDir dir(skinDir(skin));
    QStringList files = dir.entryList({QStringLiteral("*.qss")}, QDir::Files, QDir::Name);
    // Put first because later rules win at equal specificity, so the other sheets can refine the
    // base one.
    if (files.removeAll(QStringLiteral("style.qss")))
        files.prepend(QStringLiteral("style.qss"));
    // With no sheets found, the skin name is already stored but the application keeps the style it
    // had.
    if (files.isEmpty())
        return;
    QString sheet;
    for (const QString &name : files) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            sheet += QString::fromUtf8(f.readAll()) + QLatin1Char('\n');
    }
    // Style sheets name their images relative to the skin folder.
    sheet.replace(QStringLiteral("$SKIN"), skinDir(skin));
    sheet.replace(QStringLiteral("$RES"), resourcesPath());
    // The cast gives null without an application or with one that has no widgets, and the sheet is
    // then dropped.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        app->setStyleSheet(sheet);
}

QStringList YvResourceMgr::installLanguages()
{
    QStringList langs{QStringLiteral("en")};
    const QDir dir(resourcesPath() + QStringLiteral("/translations"));
    for (const QString &f : dir.entryList({QStringLiteral("*.qm")}, QDir::Files, QDir::Name)) {
        const QString base = QFileInfo(f).completeBaseName();
        // The language is all that follows the first underscore, so "app_pt_BR.qm" gives "pt_BR".
        // The part before it must have no underscore of its own: "my_app_de.qm" would be listed as
        // "app_de".
        const int us = base.indexOf(QLatin1Char('_'));
        if (us < 0)
            continue;
        const QString lang = base.mid(us + 1);
        if (!langs.contains(lang))
            langs << lang;
    }
    return langs;
}

QStringList YvResourceMgr::installSkins()
{
    const QDir dir(resourcesPath() + QStringLiteral("/skins"));
    return dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

double YvResourceMgr::getZoomDPI()
{
    // Text that is not a number, zero and negative values all give 1.0; "1.5" gives 1.5.
    bool ok = false;
    const double z = qEnvironmentVariable("APP_ZOOM").toDouble(&ok);
    return ok && z > 0 ? z : 1.0;
}
