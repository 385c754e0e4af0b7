#pragma once
#include <QMap>
#include <QString>

class UniDevice;

// The report records the start frame hands to the device-information
// library (DeviceReport.h): ".report" files for the maker's device-report
// server and ".dinfo" files for its device-information server, both written
// into the product data folder. GUI thread.
namespace StartupReports {

// "product_id", "product_version" and "os_info", built once per run.
QMap<QString, QString> makeReportInfo();

// A device report of `type` ("CANCEL", "ROOTMANUAL", "ROOTFAIL") for `phone`:
// the common fields, "type", "brand", "model", "version", "date_create".
// Nothing without a phone.
bool reportDevice(const QString &type, UniDevice *phone);
// "NEWVIDPID": as above with the phone's "vid" and "pid" first.
bool reportNewVidPid(UniDevice *phone);
// "kRootState": {"state": bits, "super": kind} of the phone `serial`.
bool reportRootState(const QString &serial, int state, int superKind);
// "kRootResult": the rooting result of the phone `serial` in decimal.
bool reportRootResult(const QString &serial, int result);

} // namespace StartupReports
