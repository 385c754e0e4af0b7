/*
 * Logs that the running instance gives no answer and tells the user so in a warning box, after
 * switching to the language saved in the settings.
 */
#include "app/SecondStart.h"

#include "pellith/Log.h"
#include "tessaron/YvMessageBox.h"
#include "tessaron/YvProductInfo.h"
#include "tessaron/YvResourceMgr.h"
#include "tessaron/YvSettings.h"
#include "ui/UICommonUtils.h"

#include <QCoreApplication>

void reportUnansweredInstance()
{
    Log("MAIN", 1, "the running instance does not answer");
    // Comes first because translate() uses the language in force at the call; with no saved
    // language the product's default is used.
    YvResourceMgr::setCurrentLanguage(YvSettings::currentLanguage(YvProductInfo::defaultLanguage()));
    const QString product = UICommonUtils::instance()->productName();
    YvMessageBox::warning(nullptr, product,
                          QCoreApplication::translate("SecondStart",
                                                      "%1 is already running but does not respond. Close it (or "
                                                      "end it in the system monitor) and start %1 again.")
                              .arg(product));
}
