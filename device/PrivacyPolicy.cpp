#include "device/PrivacyPolicy.h"

#include "tessaron/YvProductInfo.h"

#include <QDesktopServices>
#include <QUrl>

QString privacyPolicyUrl()
{
    return YvProductInfo::extendParam(QStringLiteral("PrivacyPolicy"), QString());
}

void openPrivacyPolicy()
{
    const QString url = privacyPolicyUrl();
    if (!url.trimmed().isEmpty())
        QDesktopServices::openUrl(QUrl(url));
}
