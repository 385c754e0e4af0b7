#include "app/MainEntry.h"

#include "app/MainWindowBase.h"

#include "gendra/AppOptions.h"
#include "pellith/Log.h"
#include "tessaron/Framework.h"
#include "tessaron/YvProductInfo.h"
#include "tessaron/YvResourceMgr.h"
#include "tessaron/YvSettings.h"

#include <QApplication>
#include <memory>

int appMain(int argc, char **argv)
{
    Framework::init(2, argc, argv);
    if (Framework::isAppUsedToPopUrl())
        return 0;

    YvResourceMgr::setCurrentLanguage(YvSettings::currentLanguage(YvProductInfo::defaultLanguage()));
    AppOptions::setLogFilePath(AppOptions::logFilePath());
    Log("Selvarin", 1, "***************Application started version %s**************",
        YvProductInfo::productVersion().toLocal8Bit().constData());

    // The frame with the main window and its pages.
    std::unique_ptr<MainWindowBase> frame(new MainWindowBase(nullptr));
    frame->selectAgentPackage();
    frame->setLargeIcon(YvResourceMgr::applicationLargeIconPath());
    frame->loadDefaultWindowPos(0, 0, true);
    frame->show();
    frame->startDeviceMonitoring();
    frame->setStartupDone(true);

    int result = 0;
    if (Framework::isShouldQuitApp())
        Log("Selvarin", 1, "app should quit before exec");
    else {
        YvMainWindowBase::setAppEventLoopStarted();
        result = QApplication::exec();
    }

    Log("Selvarin", 1, "app eventloop quite");
    frame.reset();
    Framework::uninit();
    Log("Selvarin", 1, "***************Application end**************");
    return result;
}
