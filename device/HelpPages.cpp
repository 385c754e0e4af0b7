/*
 * Reads each help address from the product parameters at every call, keeping none, so a later call
 * can follow a change of language. The link helper pairs the placeholders of the hint with the
 * same addresses.
 */
#include "device/HelpPages.h"

#include "tessaron/ProductParams.h"
#include "ui/UICommonUtils.h"

#include <QLabel>
#include <QMap>

QString installDriverPageUrl() { return ProductParams::installDriverHelpUrl(); }

QString moreHelpPageUrl() { return ProductParams::moreHelpUrl(); }

QString usbDebuggingPageUrl() { return ProductParams::usbDebuggingHelpUrl(); }

QString multiAdbHelpPageUrl() { return ProductParams::multiAdbHelpUrl(); }

void showUnsetConnectionHelpLinks(QLabel *label)
{
    UICommonUtils::showUnsetLinksAsText(
        label, {{QStringLiteral("#1"), installDriverPageUrl()}, {QStringLiteral("#2"), moreHelpPageUrl()}});
}
