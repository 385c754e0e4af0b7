#pragma once
#include <QString>
#include <QStringList>

// The product file's extended parameters, one typed function each; the key
// of each is written once, in ProductParams.cpp. Functions taking a language
// answer the value given for it (empty: the current language), else the
// common one. Empty text for a parameter that is not set.
namespace ProductParams {

// Interface and start.
bool isSimpleUi();                                       // "uiSimple" not 0
QString fontFamily(const QString &language = QString()); // "fontFamily"
QString aboutIconShow();                                 // "isAboutIconShow"
int splashTimeMs();                                      // "splashTime" (0 when unset)
QString apkName();                                       // "apkName"
QString allowFaq();                                      // "allowFAQ"
QString privacyPolicyUrl();                              // "PrivacyPolicy"

// Statistics, reports and feedback.
QString statisticsUrl();          // "aboutCountStatisticsUrl"
QString ceipSubmitUrl();          // "urlCEIPSubmit"
QString deviceReportUrl();        // "urlDeviceReport"
QString deviceInfoReportUrl();    // "urlDeviceInfoReport"
QString flashNoDeviceReportUrl(); // "urlFlashNoDeviceReport"
QString feedbackUrl();            // "feedbackUrl"
QString recommendServerUrl();     // "recommendserverUrl"

// Phones, drivers and updaters.
QStringList forceVids();     // "forceVids", split at ","
QString driverDownloadUrl(); // "urlDriverDownload"
QString deviceDbUrl();       // "urlDeviceDB"
QString rootSuggestUrl();    // "urlRootSuggest"

// Help pages.
QString installDriverHelpUrl(const QString &language = QString()); // "urlConnectInstallDriver"
QString moreHelpUrl(const QString &language = QString());          // "urlConnectMoreHelp"
QString usbDebuggingHelpUrl(const QString &language = QString());  // "urlConnectUSBDebugging"
QString multiAdbHelpUrl();                                         // "multiAdbHelpUrl"
QString aboutBrickedPhoneUrl(const QString &language = QString()); // "urlAboutBrickedPhone"

// Broken phones.
QString flashPackageUrl(); // "urlFlashPackage"
QString flashToolSha256(); // "flashToolSha256"

} // namespace ProductParams
