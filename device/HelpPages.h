#pragma once
#include <QString>

class QLabel;

// The web pages of the connection help (product parameters, asked for the
// current language): the links that open them, and their look when a page
// is not set.
QString installDriverPageUrl(); // "urlConnectInstallDriver"
QString moreHelpPageUrl();      // "urlConnectMoreHelp"
QString usbDebuggingPageUrl();  // "urlConnectUSBDebugging"
QString multiAdbHelpPageUrl();  // "multiAdbHelpUrl"

// A connection-failed hint with its two links, "#1" to the driver page and
// "#2" to more help: the links whose page is not set become plain text.
void showUnsetConnectionHelpLinks(QLabel *label);
