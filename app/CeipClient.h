#pragma once
#include <QJsonObject>
#include <QString>
#include <atomic>

// The usage-statistics client: loads the statistics library from the
// application folder's "CEIP" folder, publishes its log and close functions
// as the application properties "CEIPLog" and "CEIPClose", opens a new
// data file with the start event, and at the end of the run closes the
// library and starts the uploader.

// Set once the single-instance check has passed; ceipSubmit does nothing
// before. Read by the crash handler on any thread.
extern std::atomic<bool> ceipStarted;

void ceipStart(const QString &libraryPath, const QString &productId, const QString &productVersion,
               const QJsonObject &x, const QString &identifier);

// Closes the statistics and starts their uploader, when ceipStarted is set.
void ceipSubmit();

// Calls the published close function (when there is one) and starts the
// uploader detached with the data folder and `submitUrl`.
void ceipCloseAndUpload(const QString &uploaderPath, const QString &submitUrl);

// <application data location>/CEIP: where the data files are written.
QString ceipDataFolder();
// The product parameter "urlCEIPSubmit" followed by "?p=" and the product id.
QString ceipSubmitUrl();
