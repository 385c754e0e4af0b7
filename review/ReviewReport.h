#pragma once
#include <QString>

// The report records of the review's user steps (".dinfo" files of the
// device-information library): exactly the keys "type", "id" (the phone's
// serial number), "ts" (milliseconds since 1970, UTC) and "data", written to
// the product data folder under a new braced UUID and sent to
// "urlDeviceInfoReport". False when the file could not be written.
bool writeReviewReport(const QString &type, const QString &serial, const QString &data);
