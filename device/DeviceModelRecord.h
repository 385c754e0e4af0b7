#pragma once
#include <QString>
#include <QVector>

// A known phone model: maker, display name, model code and a picture file
// per colour (empty: none).
struct DeviceModelRecord
{
    QString maker;
    QString name;
    QString model;
    QString black;
    QString white;
    QString pink;
    QString gold;
    QString red;
    QString purple;

    // The first record whose maker and model equal the given ones, ignoring
    // letter case; null when none does.
    static const DeviceModelRecord *find(const QString &maker, const QString &model);
};

// The known models, in table order.
extern const QVector<DeviceModelRecord> kDeviceModels;
