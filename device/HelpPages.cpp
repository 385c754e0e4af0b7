#include "device/HelpPages.h"

#include "tessaron/YvProductInfo.h"
#include "tessaron/YvResourceMgr.h"
#include "ui/UICommonUtils.h"

#include <QLabel>
#include <QMap>

namespace {
QString languagePage(const char *key)
{
    return YvProductInfo::extendParam(QString::fromLatin1(key), YvResourceMgr::currentLanguage());
}
} // namespace

QString installDriverPageUrl()
{
    return languagePage("urlConnectInstallDriver");
}

QString moreHelpPageUrl()
{
    return languagePage("urlConnectMoreHelp");
}

QString usbDebuggingPageUrl()
{
    return languagePage("urlConnectUSBDebugging");
}

QString multiAdbHelpPageUrl()
{
    return YvProductInfo::extendParam(QStringLiteral("multiAdbHelpUrl"), QString());
}

void showUnsetConnectionHelpLinks(QLabel *label)
{
    UICommonUtils::showUnsetLinksAsText(
        label, {{QStringLiteral("#1"), installDriverPageUrl()}, {QStringLiteral("#2"), moreHelpPageUrl()}});
}
