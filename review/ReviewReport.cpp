/*
 * Builds one record for a user step of the review and hands it to reportInfo with the target
 * address and the folder and name of its file.
 */
#include "review/ReviewReport.h"

#include "miravon/DeviceReport.h"
#include "tessaron/ProductParams.h"
#include "tessaron/YvProductInfo.h"
#include "tessaron/YvResourceMgr.h"

#include <QDateTime>
#include <QMap>
#include <QUuid>

bool writeReviewReport(const QString &type, const QString &serial, const QString &data)
{
    QMap<QString, QString> record;
    record.insert(QStringLiteral("type"), type);
    record.insert(QStringLiteral("id"), serial);
    record.insert(QStringLiteral("ts"), QString::number(QDateTime::currentMSecsSinceEpoch()));
    record.insert(QStringLiteral("data"), data);
    // A new UUID per call keeps one report from overwriting another.
    return reportInfo(ProductParams::deviceInfoReportUrl(), YvResourceMgr::productDataDir(),
                      QUuid::createUuid().toString() + QStringLiteral(".dinfo"), record);
}
