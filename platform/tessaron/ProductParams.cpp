/*
 * Gives each extended product parameter a named function, so callers don't handle raw keys. Every
 * function goes through param(), which asks YvProductInfo and returns text; the flag, the splash
 * time and the vendor list are then converted from that text. Nothing is cached here, so each call
 * looks its parameter up again.
 */
#include "tessaron/ProductParams.h"

#include "tessaron/YvProductInfo.h"

namespace ProductParams {
namespace {
QString param(const char *key, const QString &language = QString())
{
    return YvProductInfo::extendParam(QString::fromLatin1(key), language);
}
} // namespace

// Text that isn't a whole number converts to 0, so "2" turns the simple interface on while "yes"
// leaves it off. splashTimeMs converts the same way.
bool isSimpleUi() { return param("uiSimple").toInt() != 0; }
QString fontFamily(const QString &language) { return param("fontFamily", language); }
QString aboutIconShow() { return param("isAboutIconShow"); }
int splashTimeMs() { return param("splashTime").toInt(); }
QString apkName() { return param("apkName"); }
QString allowFaq() { return param("allowFAQ"); }
QString privacyPolicyUrl() { return param("PrivacyPolicy"); }

QString statisticsUrl() { return param("aboutCountStatisticsUrl"); }
QString ceipSubmitUrl() { return param("urlCEIPSubmit"); }
QString deviceReportUrl() { return param("urlDeviceReport"); }
QString deviceInfoReportUrl() { return param("urlDeviceInfoReport"); }
QString flashNoDeviceReportUrl() { return param("urlFlashNoDeviceReport"); }
QString feedbackUrl() { return param("feedbackUrl"); }
QString recommendServerUrl() { return param("recommendserverUrl"); }

// Empty parts are kept and spaces aren't trimmed: "a,,b" gives three entries, and an unset
// parameter gives a list holding one empty string rather than an empty list.
QStringList forceVids() { return param("forceVids").split(QLatin1Char(','), Qt::KeepEmptyParts); }
QString driverDownloadUrl() { return param("urlDriverDownload"); }
QString deviceDbUrl() { return param("urlDeviceDB"); }
QString rootSuggestUrl() { return param("urlRootSuggest"); }

QString installDriverHelpUrl(const QString &language) { return param("urlConnectInstallDriver", language); }
QString moreHelpUrl(const QString &language) { return param("urlConnectMoreHelp", language); }
QString usbDebuggingHelpUrl(const QString &language) { return param("urlConnectUSBDebugging", language); }
QString multiAdbHelpUrl() { return param("multiAdbHelpUrl"); }
QString aboutBrickedPhoneUrl(const QString &language) { return param("urlAboutBrickedPhone", language); }

QString flashPackageUrl() { return param("urlFlashPackage"); }
QString flashToolSha256() { return param("flashToolSha256"); }

} // namespace ProductParams
