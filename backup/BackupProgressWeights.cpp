#include "backup/BackupProgressWeights.h"

namespace {
double baseWeight(int type)
{
    switch (type) {
    case 0:
    case 1:
    case 3:
        return 0.1;
    case 6:
    case 10:
        return 0.15;
    case 8:
    case 9:
        return 0.2;
    default:
        return 0.0;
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
    case 0:
        return QStringLiteral("/contact.info");
    case 1:
        return QStringLiteral("/sms.info");
    case 3:
        return QStringLiteral("/calllog.info");
    case 6:
        return QStringLiteral("/photo.info");
    case 8:
        return QStringLiteral("/video.info");
    case 9:
        return QStringLiteral("/audio.info");
    case 10:
        return QStringLiteral("/document.info");
    default:
        return QString();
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
    for (int type : backupOrder())
        result.insert(type, (types.contains(type) && sum > 0.0) ? baseWeight(type) / sum * budget : 0.0);
    return result;
}
