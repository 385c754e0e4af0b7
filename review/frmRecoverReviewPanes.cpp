// The review page: the device strip and the device information dialog.
#include "review/frmRecoverReview.h"
#include "review/DlgDetailInfo.h"
#include "ui_frmRecoverReview.h"

#include "device/DeviceManger.h"
#include "ui/UICommonUtils.h"
#include "vantor/UniDevice.h"

#include <QApplication>

// Fills the device strip on the review page and opens the detail dialog behind its "More info"
// link. Both methods pick their source by mode: a backup is read from its folder with its
// password, a phone scan asks the connected device, and a broken phone scan works from the device
// together with its key. DlgDetailInfo does the reading for backups and broken phones, so strip
// and dialog share one reader.
void frmRecoverReview::updateDeviceInfo()
{
    // Names and versions come from the phone or the backup: plain text.
    for (QLabel *label : {ui->lblDeviceName, ui->lblDeviceType, ui->lblAndriodVersion})
        label->setTextFormat(Qt::PlainText);
    const double ratio = qApp->devicePixelRatio();
    QString name, type, version;
    if (mode == ReviewMode::Backup) {
        const QMap<QString, QString> info = DlgDetailInfo::readDeviceInfo(backupFolder, backupPassword);
        name = info.value(QStringLiteral("DeviceName")).toUpper();
        type = info.value(QStringLiteral("DeviceModel")).toUpper();
        version = info.value(QStringLiteral("AndroidVersion"));
        ui->lblDevicePicture->setPixmap(DeviceManger::instance()->devicePictureByColor(
            info.value(QStringLiteral("DeivceColor")), info.value(QStringLiteral("DeviceModel")),
            info.value(QStringLiteral("DeviceVender")), ratio));
    } else {
        // Without a device the pictures, texts and link all stay as they were.
        if (!device)
            return;
        ui->lblDevicePicture->setPixmap(DeviceManger::instance()->devicePixmap(device, ratio));
        if (mode == ReviewMode::PhoneScan) {
            name = DeviceManger::deviceDisplayName(device);
            type = device->model();
            version = device->androidVersion();
        } else if (DlgDetailInfo::splitBrokenKey(brokenKey, &name, &type)) {
            // This dialog is never shown; it serves only to read the Android version.
            DlgDetailInfo reader(window());
            reader.readDeviceProperties(device, brokenKey, true);
            version = reader.androidVersion();
        } else {
            // An empty name is the signal for the test below to leave the three labels alone. In
            // the other modes an empty value is still written.
            name = QString();
        }
    }
    if (mode != ReviewMode::BrokenPhoneScan || !name.isEmpty()) {
        ui->lblDeviceName->setText(tr("Device Name: %1").arg(name));
        ui->lblDeviceType->setText(tr("Device Type: %1").arg(type));
        ui->lblAndriodVersion->setText(tr("Andriod Version: %1").arg(version));
    }
    ui->lblMoreInfo->setTextFormat(Qt::RichText);
    ui->lblMoreInfo->setText(tr("<a href=\"#more-info\" style=\"color:%1\">More info</a>")
                                 .arg(UICommonUtils::instance()->linkColor().name()));
}

void frmRecoverReview::showMoreInfo()
{
    DlgDetailInfo dialog(window());
    // The dialog lives on the stack, so it is listed only while exec() runs and taken out before
    // it is destroyed; otherwise the list would keep a dangling pointer.
    openDialogs.append(&dialog);
    if (mode == ReviewMode::Backup)
        dialog.loadDeviceInfoFile(backupFolder, backupPassword);
    else
        dialog.loadFromDevice(device, mode == ReviewMode::BrokenPhoneScan, brokenKey);
    dialog.exec();
    openDialogs.removeAll(&dialog);
}
