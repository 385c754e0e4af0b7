#pragma once
#include "tessaron/YvDialogBase.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class UniDevice;

namespace Ui {
class DlgDetailInfo;
}

// The device facts behind the review page's "More info" link: name,
// model, versions, CPU, battery, language and storage. Filled once before
// exec() from a backup's "device.info", the live phone, or (a broken
// phone) three shell commands through the application's adb, which block
// the GUI thread up to 10 s each.
class DlgDetailInfo : public YvDialogBase
{
    Q_OBJECT
public:
    explicit DlgDetailInfo(QWidget *parent = nullptr);
    ~DlgDetailInfo() override;

    void loadDeviceInfoFile(const QString &backupFolder, const QString &password);
    void loadFromDevice(UniDevice *device, bool throughAdb, const QString &brokenKey);
    void readDeviceProperties(UniDevice *device, const QString &brokenKey, bool versionOnly);
    QString androidVersion() const { return m_androidVersion; }
    QByteArray runAdb(const QStringList &arguments);
    static QString formatStorageText(const QString &megabytes);

    // The texts of a backup's "device.info" by element name; all empty when
    // it is missing or does not decipher with the password.
    static QMap<QString, QString> readDeviceInfo(const QString &backupFolder, const QString &password);
    // "samsung <name>" and the model, upper-cased, from a broken-phone key
    // ("name*model"); false unless it has exactly two parts.
    static bool splitBrokenKey(const QString &key, QString *name, QString *model);
    // The storage line "free/total" (in GB) and the percentage in use of
    // the output of "df /data".
    static void parseDf(const QString &output, QString *text, int *percent);

    Ui::DlgDetailInfo *form() const { return ui; }

private:
    void applyStorage(const QString &total, const QString &free, bool sdCard);

    Ui::DlgDetailInfo *ui;
    QString m_androidVersion;
};
