/*
 * Builds report records as text maps and hands each to reportInfo with its family's address and
 * suffix. The public writers differ in the map they start from: phone reports and root steps begin
 * with the common product fields, review steps with an empty map, broken-phone records with the
 * caller's fields. All of them end in write, whose result they return.
 */
#include "device/ReportRecords.h"

#include "miravon/DeviceReport.h"
#include "tambrel/AdDevice.h"
#include "tessaron/ProductParams.h"
#include "tessaron/YvProductInfo.h"
#include "tessaron/YvResourceMgr.h"
#include "vantor/UniDevice.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

namespace ReportRecords {
namespace {

// A new UUID per call gives each record its own file name, so that records written within the same
// second do not overwrite one another.
bool write(const QString &url, const char *suffix, const Record &record)
{
    return reportInfo(url, YvResourceMgr::productDataDir(),
                      QUuid::createUuid().toString() + QString::fromLatin1(suffix), record);
}

QString secondsNow() { return QString::number(QDateTime::currentSecsSinceEpoch()); }

// Needs a non-null phone; both callers check before they come here.
Record phoneRecord(const QString &type, UniDevice *phone)
{
    Record r = makeReportInfo();
    r.insert(QStringLiteral("type"), type);
    r.insert(QStringLiteral("brand"), phone->vendor());
    r.insert(QStringLiteral("model"), phone->model());
    r.insert(QStringLiteral("version"), phone->androidVersion());
    r.insert(QStringLiteral("date_create"), secondsNow());
    return r;
}

// Takes the record by value and adds to the copy, so the caller chooses the starting fields: the
// common ones or none.
Record stepRecord(Record r, const QString &type, const QString &serial, const QString &data)
{
    r.insert(QStringLiteral("type"), type);
    r.insert(QStringLiteral("id"), serial);
    r.insert(QStringLiteral("ts"), QString::number(QDateTime::currentMSecsSinceEpoch()));
    r.insert(QStringLiteral("data"), data);
    return r;
}

bool writeRootStep(const QString &type, const QString &serial, const QString &data)
{
    return write(ProductParams::deviceInfoReportUrl(), ".dinfo", stepRecord(makeReportInfo(), type, serial, data));
}

} // namespace

Record makeReportInfo()
{
    // Built on the first call and returned as a copy, so callers can add their own fields without
    // changing the kept map.
    static Record common;
    if (common.size() != 3) {
        common.clear();
        common.insert(QStringLiteral("product_id"), YvProductInfo::productID());
        common.insert(QStringLiteral("product_version"), YvProductInfo::productVersion());
        common.insert(QStringLiteral("os_info"), reportBuildOSName());
    }
    return common;
}

bool writeDeviceReport(const QString &type, UniDevice *phone)
{
    if (!phone)
        return false;
    return write(ProductParams::deviceReportUrl(), ".report", phoneRecord(type, phone));
}

bool writeNewVidPid(UniDevice *phone)
{
    // The cast gives null for a null phone as well as for one of another kind, so this one test
    // covers both.
    auto *ad = dynamic_cast<AdDevice *>(phone);
    if (!ad)
        return false;
    Record r = phoneRecord(QStringLiteral("NEWVIDPID"), phone);
    r.insert(QStringLiteral("vid"), ad->getVID());
    r.insert(QStringLiteral("pid"), ad->getPID());
    return write(ProductParams::deviceReportUrl(), ".report", r);
}

bool writeRootState(const QString &serial, int state, int superKind)
{
    // State 3 with kind 1 becomes the text {"state":3,"super":1}, stored as a string inside the
    // record.
    QJsonObject o;
    o.insert(QStringLiteral("state"), state);
    o.insert(QStringLiteral("super"), superKind);
    return writeRootStep(QStringLiteral("kRootState"), serial,
                         QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
}

bool writeRootResult(const QString &serial, int result)
{
    return writeRootStep(QStringLiteral("kRootResult"), serial, QString::number(result));
}

bool writeReviewStep(const QString &type, const QString &serial, const QString &data)
{
    return write(ProductParams::deviceInfoReportUrl(), ".dinfo", stepRecord(Record(), type, serial, data));
}

bool writeBrokenPhoneReport(const QString &type, const Record &fields)
{
    // The fixed fields go in after the caller's, and insert replaces an existing key, so a "type"
    // or "product_id" in `fields` does not survive.
    Record r = fields;
    r.insert(QStringLiteral("type"), type);
    r.insert(QStringLiteral("product_id"), YvProductInfo::productID());
    r.insert(QStringLiteral("product_version"), YvProductInfo::productVersion());
    r.insert(QStringLiteral("date_create"), secondsNow());
    return write(ProductParams::flashNoDeviceReportUrl(), ".sndev", r);
}

} // namespace ReportRecords
