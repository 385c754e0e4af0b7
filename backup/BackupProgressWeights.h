#pragma once
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

// What backup and restore share about data types: the order in which
// they are handled, their data files and their progress weights.
class BackupProgressWeights
{
public:
    // 0, 1, 3, 6, 8, 9, 10: backups and loads.
    static const QList<int> &backupOrder();
    // 1, 0, 3, 6, 8, 9, 10: restores to a phone.
    static const QList<int> &restoreOrder();
    // "/calllog.info" and the like; empty for a type without a data file.
    static QString dataFileName(int type);
    // 95 % of `total` (truncated) split over the chosen types by their base
    // weights (0.1 contacts, messages and call logs, 0.15 photos and
    // documents, 0.2 videos and audio); every other type gets 0.
    static QMap<int, double> weights(const QSet<int> &types, int total);
};
