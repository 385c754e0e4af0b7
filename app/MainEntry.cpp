#include "app/MainEntry.h"

#include "gendra/AppOptions.h"
#include "pellith/Log.h"
#include "tessaron/Framework.h"
#include "tessaron/YvProductInfo.h"
#include "tessaron/YvResourceMgr.h"
#include "tessaron/YvSettings.h"

#include <QApplication>

int appMain(int argc, char **argv)
{
    Framework::init(2, argc, argv);
    if (Framework::isAppUsedToPopUrl())
        return 0;

    YvResourceMgr::setCurrentLanguage(YvSettings::currentLanguage(YvProductInfo::defaultLanguage()));
    AppOptions::setLogFilePath(AppOptions::logFilePath());
    Log("Selvarin", 1, "***************Application started version %s**************",
        YvProductInfo::productVersion().toLocal8Bit().constData());

    int result = 0;
    if (Framework::isShouldQuitApp())
        Log("Selvarin", 1, "app should quit before exec");
    else
        result = QApplication::exec();

    Log("Selvarin", 1, "app eventloop quite");
    Framework::uninit();
    Log("Selvarin", 1, "***************Application end**************");
    return result;
}
