#include "app/MainEntry.h"

#include "backup/BackupKeys.h"
#include "backup/BackupLeftovers.h"

#include "app/CeipClient.h"
#include "app/MainWindowBase.h"
#include "app/SecondStart.h"
#include "device/DeviceDBInfo.h"
#include "app/CrashHandler.h"
#include "gendra/AppOptions.h"
#include "gendra/LocalTimeZone.h"
#include "miravon/ANDeviceDB.h"
#include "miravon/DeviceReport.h"
#include "pellith/Log.h"
#include "tessaron/ProductParams.h"
#include "tessaron/Framework.h"
#include "tessaron/YvMainWindowBase.h"
#include "tessaron/YvProductInfo.h"
#include "tessaron/YvResourceMgr.h"
#include "tessaron/YvSettings.h"
#include "tessaron/YvSingleInstance.h"
#include "tessaron/YvSplashScreen.h"
#include "win/ExceptionFilter.h"
#include "win/PlatformNames.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <QThread>
#include <QUuid>
#include <curl/curl.h>
#include <memory>

namespace {
const char *const kSplashContext = "Dravelin_Main";

QString splashText(const char *text) { return QCoreApplication::translate(kSplashContext, text); }

QString messageLine(const YvSplashScreen &colors, const char *text)
{
    return QStringLiteral("<font color = %1>%2</font>").arg(colors.MessageColor(), splashText(text));
}

// The statistics identifier of this installation, created on first use.
QString ceipIdentifier()
{
    const QString key = QStringLiteral("CEIPIdentifier");
    QString id = YvSettings::readValueUnderGuid(key, QString()).toString();
    if (id.isEmpty()) {
        id = QUuid::createUuid().toString();
        YvSettings::setValueUnderGuid(key, id);
    }
    return id;
}

// The font of the product parameter "fontFamily" (else the one given for
// "en") becomes the application font. Returns whether the family may be
// handed to the splash program; `family` is the one chosen.
bool applyProductFont(QString &family)
{
    family = ProductParams::fontFamily();
    if (family.isEmpty())
        return true;
    if (!isFontInstalled(family)) {
        family = ProductParams::fontFamily(QStringLiteral("en"));
        if (!isFontInstalled(family)) {
            Log("MAIN", 1, "config font not exit, use sys font!!!");
            return false;
        }
    }
    QFont font(family, -1, -1, false);
    font.setPointSize(QApplication::font().pointSize());
    QApplication::setFont(font);
    return true;
}

void hideAboutIconUnlessShown(bool onlyWhenSet)
{
    const QString value = ProductParams::aboutIconShow();
    if (onlyWhenSet && value.isEmpty())
        return;
    if (value.toInt() == 0)
        Framework::setAboutIcnShow(false);
}
} // namespace

void frameworkLogCallback(const char *text) { Log("Framework", 1, "%s", text ? text : ""); }

bool isFontInstalled(const QString &family)
{
    if (family.isEmpty())
        return false;
    return QFontDatabase().families(QFontDatabase::Any).contains(family, Qt::CaseInsensitive);
}

// The company's full name without its closing full stop ("Ltd."), which the
// copyright pattern brings itself.
static QString companyWithoutStop()
{
    QString company = YvProductInfo::companyFullName();
    while (company.endsWith(QLatin1Char('.')))
        company.chop(1);
    return company;
}

QStringList buildSplashArguments(const QString &language, const QString &fontFamily, bool passFontFamily,
                                 const YvSplashScreen &colors)
{
    QStringList args;
    args << QStringLiteral("-l") << language;
    args << QStringLiteral("-m1") << messageLine(colors, "Loading language...");
    args << QStringLiteral("-c")
         << QStringLiteral("<font color = %1>%2 %3</font>")
                .arg(colors.CopyRightColor(),
                     splashText("Copyright © %1 %2.").arg(YvProductInfo::foundToYear(), companyWithoutStop()),
                     splashText("All rights reserved."));
    args << QStringLiteral("-v")
         << QStringLiteral("<b><font color = %1>%2 %3</font>")
                .arg(colors.VersionColor(), splashText("Version:"), YvProductInfo::productVersion());
    args << QStringLiteral("-m2") << messageLine(colors, "Framework initializing...");
    args << QStringLiteral("-m3") << messageLine(colors, "Loading skin...");
    args << QStringLiteral("-m4") << messageLine(colors, "Preparing main window...");
    if (passFontFamily)
        args << QStringLiteral("-f") << fontFamily;
    for (int i = 1; i < args.size(); i += 2)
        args[i] = QString::fromLatin1(args.at(i).toUtf8().toBase64());
    return args;
}

int appMain(int argc, char **argv)
{
    // Before any thread: local times without a look at the zone file each.
    LocalTimeZone::keepSystemZone();

    // 1-2. The framework; a start that only opens a web page ends here.
    Framework::init(2, argc, argv);
    if (Framework::isAppUsedToPopUrl())
        return 0;

    // 3-4. Crash handler, then the single-instance guard.
    SetUnhandledExceptionFilter(crashHandler);
    YvSingleInstance *single = YvSingleInstance::instance();
    if (!single->isAppRunnabled()) {
        if (!single->runningInstanceAnswered())
            reportUnansweredInstance();
        YvSingleInstance::release();
        Framework::uninit();
        return 0;
    }

    // 5-8. Usage statistics.
    ceipStarted.store(true);
    const QString identifier = ceipIdentifier();
    char machineId[33] = {0};
    Framework::getMachineID(machineId, sizeof machineId, false);
    QJsonObject x;
    x.insert(QStringLiteral("m"), QString::fromLatin1(machineId));
    ceipStart(platformAppFile(QStringLiteral("/CEIP/CEIP.dll")), YvProductInfo::productID(),
              YvProductInfo::productVersion(), x, identifier);

    // 9-13. About icon, window icon, language, forced update.
    hideAboutIconUnlessShown(false);
    QApplication::setWindowIcon(QIcon(YvResourceMgr::applicationIconPath()));
    const QString language = YvSettings::currentLanguage(YvProductInfo::defaultLanguage());
    YvResourceMgr::setCurrentLanguage(language);
    if (!Framework::forceUpdatedCheck()) {
        YvSingleInstance::release();
        Framework::uninit();
        return 0;
    }
    hideAboutIconUnlessShown(true);

    // 14-16. Logging.
    AppOptions::setLogFilePath(AppOptions::logFilePath());
    Log("Selvarin", 1, "***************Application started version %s**************",
        YvProductInfo::productVersion().toLocal8Bit().constData());
    Framework::m_pLog = frameworkLogCallback;

    // 17. Device-information library and the reports left by earlier runs.
    // libcurl is set up once, here on the GUI thread, before any transfer.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const QString appFolder = applicationFolder();
    ANDeviceDB::initialize(appFolder + QStringLiteral("/sqlite3.dll"));
    reportInitialize(appFolder + QStringLiteral("/libcurl.dll"));
    const QString dataDir = YvResourceMgr::productDataDir();
    static const struct
    {
        const char *pattern;
        QString (*url)();
    } reports[] = {
        {"*.report", &ProductParams::deviceReportUrl},
        {"*.sndev", &ProductParams::flashNoDeviceReportUrl},
        {"*.dinfo", &ProductParams::deviceInfoReportUrl},
    };
    for (const auto &row : reports)
        reportStartup(row.url(), dataDir, QLatin1String(row.pattern));

    // 18. Device database: a database downloaded earlier, then the updater.
    DeviceDBInfo::instance()->start();

    // The default backup key, built once from the product's seed before any
    // worker can back up or restore.
    BackupKeys::init();
    // Backups and worker folders that a killed run left behind.
    removeBackupLeftovers();

    // 19. Font.
    QString fontFamily;
    const bool passFontFamily = applyProductFont(fontFamily);

    // 20. Splash program.
    auto splashColors = std::make_unique<YvSplashScreen>();
    const QStringList splashArgs = buildSplashArguments(language, fontFamily, passFontFamily, *splashColors);
    const QString splashPath = platformAppFile(QStringLiteral("/splashScreen.exe"));
    QPointer<QProcess> splash = new QProcess();
    splash->start(splashPath, splashArgs, QIODevice::ReadWrite);
    QElapsedTimer splashTime;
    splashTime.start();

    // 21-22. Skin, framework service.
    YvResourceMgr::setCurrentSkin(YvSettings::currentSkin(YvProductInfo::defaultSkin()));
    QCoreApplication::processEvents();
    Framework::startService();

    // 23-24. The frame with the main window and its pages; device monitoring.
    std::unique_ptr<MainWindowBase> frame(new MainWindowBase(nullptr));
    frame->selectAgentPackage();
    frame->setLargeIcon(YvResourceMgr::applicationLargeIconPath());
    frame->loadDefaultWindowPos(0, 0, true);
    frame->show();
    single->setTopLevelWidget(frame.get());
    frame->startDeviceMonitoring();

    // 25. The splash stays at least "splashTime" ms (4000 when not set).
    int minimum = ProductParams::splashTimeMs();
    if (minimum == 0)
        minimum = 4000;
    const qint64 rest = qint64(minimum) - splashTime.elapsed();
    if (rest > 0)
        QThread::msleep(static_cast<unsigned long>(rest));
    splash->kill();
    splash->waitForFinished(1000);
    splash->deleteLater();
    QCoreApplication::processEvents();

    // 26.
    frame->setStartupDone(true);

    // 27. The event loop.
    int result = 0;
    if (Framework::isShouldQuitApp()) {
        Log("Selvarin", 1, "app should quit before exec");
    } else {
        YvMainWindowBase::setAppEventLoopStarted(true);
        result = QApplication::exec();
    }

    // Shut-down.
    Log("Selvarin", 1, "app eventloop quite");
    frame.reset();
    // The updater's thread must not outlive the application object.
    DeviceDBInfo::instance()->stop();
    ceipSubmit();
    // Widgets and processes go before the application object does.
    delete splash.data();
    splashColors.reset();
    YvSingleInstance::release();
    Framework::uninit();
    Log("Selvarin", 1, "***************Application end**************");
    return result;
}
