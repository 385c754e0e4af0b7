#pragma once
#include <QMap>
#include <QString>

class UniDevice;

// Every report record the program writes, in one place. A record is handed
// to the device-information library (platform/miravon/DeviceReport.h), which
// keeps it as a file in the product data folder, named by a new braced UUID
// and the family's suffix, and uploads it to the family's address:
//
//   ".report" to "urlDeviceReport": phones (NEWVIDPID, CANCEL, ROOTMANUAL,
//             ROOTFAIL), with the common fields of makeReportInfo.
//   ".dinfo"  to "urlDeviceInfoReport": steps, "type", "id" (the phone's
//             serial), "ts" (milliseconds since 1970) and "data"; the root
//             step's (kRootState, kRootResult) with the common fields, the
//             review's (kRecover, kDeepScan) with nothing else.
//   ".sndev"  to "urlFlashNoDeviceReport": broken phones (FLASHSUCCEED,
//             FLASHFAILED, NOMYDEVICE), "type", "product_id",
//             "product_version", the caller's fields and "date_create".
//
// "date_create" is seconds since 1970. Each writer answers false when the
// file could not be written; callers go on either way. GUI thread (the
// common fields are built once, unguarded).
namespace ReportRecords {

using Record = QMap<QString, QString>;

// "product_id", "product_version" and "os_info", built once per run (again
// whenever the kept map does not hold exactly those three).
Record makeReportInfo();

// A phone report of `type` for `phone`: the common fields, "type", "brand",
// "model", "version" and "date_create". Nothing without a phone.
bool writeDeviceReport(const QString &type, UniDevice *phone);
// "NEWVIDPID": as writeDeviceReport with the phone's "vid" and "pid". Nothing
// for a phone that is not an adb phone.
bool writeNewVidPid(UniDevice *phone);

// "kRootState": "data" the compact JSON {"state": bits, "super": kind}.
bool writeRootState(const QString &serial, int state, int superKind);
// "kRootResult": "data" the rooting result in decimal.
bool writeRootResult(const QString &serial, int result);
// A review step (kRecover, kDeepScan): exactly "type", "id", "ts", "data".
bool writeReviewStep(const QString &type, const QString &serial, const QString &data);

// A broken-phone record of `type` with `fields` (texts as given).
bool writeBrokenPhoneReport(const QString &type, const Record &fields);

} // namespace ReportRecords
