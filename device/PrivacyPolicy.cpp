#include "device/PrivacyPolicy.h"

#include "tessaron/YvProductInfo.h"

#include <QDesktopServices>
#include <QUrl>

void openPrivacyPolicy()
{
    QDesktopServices::openUrl(QUrl(YvProductInfo::extendParam(QStringLiteral("PrivacyPolicy"), QString())));
}
