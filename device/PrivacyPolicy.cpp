/*
 * Asks for the policy address at each call; one that is empty or only blanks opens nothing.
 */
#include "device/PrivacyPolicy.h"

#include "tessaron/ProductParams.h"

#include <QDesktopServices>
#include <QUrl>

QString privacyPolicyUrl() { return ProductParams::privacyPolicyUrl(); }

void openPrivacyPolicy()
{
    const QString url = privacyPolicyUrl();
    if (!url.trimmed().isEmpty())
        QDesktopServices::openUrl(QUrl(url));
}
