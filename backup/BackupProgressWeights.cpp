/*
 * Holds the orders, file names and base weights of the data types, and turns a set of chosen types
 * into shares of a progress total. weights() walks backupOrder() twice, first to add up the base
 * weights, then to scale them, so a type outside that list gets no entry.
 */
#include "backup/BackupProgressWeights.h"

#include "morvit/PRBackup.h"

namespace {
double baseWeight(int type)
{
    switch (type) {
    case DataType::Contacts:
    case DataType::Messages:
    case DataType::CallLogs: return 0.1;
    case DataType::Photos:
    case DataType::Documents: return 0.15;
    case DataType::Videos:
    case DataType::Audio: return 0.2;
    default: return 0.0;
    }
}
} // namespace

const QList<int> &BackupProgressWeights::backupOrder()
{
    static const QList<int> order{0, 1, 3, 6, 8, 9, 10};
    return order;
}

const QList<int> &BackupProgressWeights::restoreOrder()
{
    static const QList<int> order{1, 0, 3, 6, 8, 9, 10};
    return order;
}

QString BackupProgressWeights::dataFileName(int type)
{
    switch (type) {
    case DataType::Contacts: return QStringLiteral("/contact.info");
    case DataType::Messages: return QStringLiteral("/sms.info");
    case DataType::CallLogs: return QStringLiteral("/calllog.info");
    case DataType::Photos: return QStringLiteral("/photo.info");
    case DataType::Videos: return QStringLiteral("/video.info");
    case DataType::Audio: return QStringLiteral("/audio.info");
    case DataType::Documents: return QStringLiteral("/document.info");
    default: return QString();
    }
}

QMap<int, double> BackupProgressWeights::weights(const QSet<int> &types, int total)
{
    const int budget = int(total * 0.95);
    double sum = 0.0;
    for (int type : backupOrder())
        if (types.contains(type))
            sum += baseWeight(type);
    QMap<int, double> result;
    // With a total of 100 the budget is 95, and two chosen types of weight 0.1 and 0.15 get 38 and
    // 57. The test of `sum` avoids dividing by zero when nothing is chosen.
    for (int type : backupOrder())
        result.insert(type, (types.contains(type) && sum > 0.0) ? baseWeight(type) / sum * budget : 0.0);
    return result;
}
