/*
 * Builds every report as a flat map of strings and passes it to reportInfo, whose answer goes back
 * to the caller unchanged. A record starts from the common fields of makeReportInfo; phoneRecord
 * then adds what a phone says of itself, while infoRecord adds a serial and one data text. The
 * only state kept between calls is the cached common map.
 */
#include "startup/StartupReports.h"

#include "platform/miravon/DeviceReport.h"
#include "platform/tambrel/AdDevice.h"
#include "platform/tessaron/ProductParams.h"
#include "platform/tessaron/YvProductInfo.h"
#include "platform/tessaron/YvResourceMgr.h"
#include "platform/vantor/UniDevice.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

namespace StartupReports {
namespace {

// The random identifier gives each report a name of its own, so a new one does not replace one
// still lying in the folder.
bool send(const QString &url, const char *suffix, const QMap<QString, QString> &record)
{
    return reportInfo(url, YvResourceMgr::productDataDir(),
                      QUuid::createUuid().toString() + QString::fromLatin1(suffix), record);
}

QMap<QString, QString> phoneRecord(const QString &type, UniDevice *phone)
{
    QMap<QString, QString> r = makeReportInfo();
    r.insert(QStringLiteral("type"), type);
    r.insert(QStringLiteral("brand"), phone->vendor());
    r.insert(QStringLiteral("model"), phone->model());
    r.insert(QStringLiteral("version"), phone->androidVersion());
    // Whole seconds here, whereas infoRecord stamps "ts" in milliseconds.
    r.insert(QStringLiteral("date_create"), QString::number(QDateTime::currentDateTime().toTime_t()));
    return r;
}

QMap<QString, QString> infoRecord(const QString &type, const QString &serial, const QString &data)
{
    QMap<QString, QString> r = makeReportInfo();
    r.insert(QStringLiteral("type"), type);
    r.insert(QStringLiteral("id"), serial);
    r.insert(QStringLiteral("ts"), QString::number(QDateTime::currentMSecsSinceEpoch()));
    r.insert(QStringLiteral("data"), data);
    return r;
}

} // namespace

QMap<QString, QString> makeReportInfo()
{
    static QMap<QString, QString> common;
    // The size tells whether the map has been filled. A fourth common field needs this number
    // raised too, or the map is rebuilt on every call. Callers get a copy, so their own fields
    // never enter the cache.
    if (common.size() != 3) {
        common.clear();
        common.insert(QStringLiteral("product_id"), YvProductInfo::productID());
        common.insert(QStringLiteral("product_version"), YvProductInfo::productVersion());
        common.insert(QStringLiteral("os_info"), reportBuildOSName());
    }
    return common;
}

bool reportDevice(const QString &type, UniDevice *phone)
{
    if (!phone)
        return false;
    return send(ProductParams::deviceReportUrl(), ".report", phoneRecord(type, phone));
}

bool reportNewVidPid(UniDevice *phone)
{
    // The cast gives null both for no phone and for a phone of another class, so one test covers
    // both.
    auto *ad = dynamic_cast<AdDevice *>(phone);
    if (!ad)
        return false;
    QMap<QString, QString> r = phoneRecord(QStringLiteral("NEWVIDPID"), phone);
    r.insert(QStringLiteral("vid"), ad->getVID());
    r.insert(QStringLiteral("pid"), ad->getPID());
    return send(ProductParams::deviceReportUrl(), ".report", r);
}

bool reportRootState(const QString &serial, int state, int superKind)
{
    QJsonObject o;
    o.insert(QStringLiteral("state"), state);
    o.insert(QStringLiteral("super"), superKind);
    // The object travels as text inside one field: state 3 and kind 1 become
    // {"state":3,"super":1}.
    const QString data = QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
    return send(ProductParams::deviceInfoReportUrl(), ".dinfo", infoRecord(QStringLiteral("kRootState"), serial, data));
}

bool reportRootResult(const QString &serial, int result)
{
    return send(ProductParams::deviceInfoReportUrl(), ".dinfo",
                infoRecord(QStringLiteral("kRootResult"), serial, QString::number(result)));
}

} // namespace StartupReports
