/*
 * Fills the labels from one of three sources: a backup's enciphered XML, the properties of a
 * connected device, or the text that adb shell commands print. loadFromDevice() chooses between
 * the last two by its throughAdb flag. The backup and property paths end in applyStorage(), which
 * takes megabyte figures, while the adb path lets parseDf() make the storage text and percentage.
 */
#include "review/DlgDetailInfo.h"
#include "ui_DlgDetailInfo.h"

#include "backup/BackupKeys.h"
#include "device/DeviceManger.h"
#include "druvel/AdbCommand.h"
#include "gendra/Utils.h"
#include "gendra/XmlDocument.h"
#include "tambrel/AdDevice.h"
#include "vantor/EncryptedFile.h"
#include "vantor/UniDevice.h"
#include "win/PlatformNames.h"

#include <QDir>
#include <QMap>

namespace {

// Both the element names looked up in the XML and the keys of the map that readDeviceInfo()
// returns, so a changed spelling here changes what is found and what callers must ask for.
const char *const kDeviceInfoElements[]
    = {"DeviceName", "DeviceModel", "AndroidVersion", "BuildNumber", "KernelVersion", "BaseVersion", "CPUVersion",
       "CPUCore",    "Language",    "StorageTotal",   "StorageAva",  "DeivceColor",   "DeviceVender"};

// The limit for the deciphered text; the file on disk is compared with the enciphered size of this
// amount, so a larger file is not read into memory.
constexpr qint64 kMaxDeviceInfoBytes = 1024 * 1024;

// The value after the first `key` up to the end of its line, or "N/A".
QString propertyValue(const QByteArray &output, const QByteArray &key, bool *found = nullptr)
{
    // The key is matched anywhere in the output, not only at a line start. Callers include the "="
    // so that a longer property name with the same beginning does not match.
    const int at = output.indexOf(key);
    if (found)
        *found = at >= 0;
    if (at < 0)
        return QStringLiteral("N/A");
    const int start = at + key.size();
    // A line may end in "\r\n", so either character stops the value; with neither, it runs to the
    // end of the output. "ro.build.display.id=ABC\r\n" gives "ABC".
    int end = output.size();
    for (int i = start; i < output.size(); ++i) {
        if (output.at(i) == '\n' || output.at(i) == '\r') {
            end = i;
            break;
        }
    }
    return QString::fromUtf8(output.mid(start, end - start));
}

} // namespace

DlgDetailInfo::DlgDetailInfo(QWidget *parent)
    : YvDialogBase(parent, Qt::WindowFlags(), false)
    , ui(new Ui::DlgDetailInfo)
{
    ui->setupUi(this);
    postCreateDerivedDialog(true, false, nullptr);
}

DlgDetailInfo::~DlgDetailInfo() { delete ui; }

QMap<QString, QString> DlgDetailInfo::readDeviceInfo(const QString &backupFolder, const QString &password)
{
    QMap<QString, QString> values;
    // Each name gets an empty text first, so the early return below still hands out the complete
    // set of keys.
    for (const char *name : kDeviceInfoElements)
        values.insert(QLatin1String(name), QString());
    const QString path = backupFolder + QDir::separator() + QStringLiteral("device.info");
    QByteArray bytes;
    // A missing file has size 0 and passes this test, so it is left to the parse below; a file
    // over the limit leaves bytes empty.
    if (QFileInfo(path).size() <= EncryptedFile::encipheredSize(kMaxDeviceInfoBytes)) {
        // Enciphered, like every file of the backup, with the folder's key.
        bytes = BackupKeys::readFile(path, BackupKeys::backupKey(password));
    }
    XmlDocument::Element root;
    if (!XmlDocument::readTree(bytes, &root))
        return values;
    for (const char *name : kDeviceInfoElements)
        values[QLatin1String(name)] = root.childText(QLatin1String(name));
    return values;
}

void DlgDetailInfo::loadDeviceInfoFile(const QString &backupFolder, const QString &password)
{
    const QMap<QString, QString> info = readDeviceInfo(backupFolder, password);
    Utils::setLabelText(ui->lblDeviceNameValue, info.value(QStringLiteral("DeviceName")).toUpper());
    Utils::setLabelText(ui->lblDeviceModelValue, info.value(QStringLiteral("DeviceModel")).toUpper());
    Utils::setLabelText(ui->lblAndriodVersionValue, info.value(QStringLiteral("AndroidVersion")));
    // No battery element is among the names read, so a backup has nothing to show in this row.
    Utils::setLabelText(ui->lblBatteryValue, QStringLiteral("N/A"));
    Utils::setLabelText(ui->lblBuildNumValue, info.value(QStringLiteral("BuildNumber")));
    Utils::setLabelText(ui->lblKernelVersionValue, info.value(QStringLiteral("KernelVersion")));
    Utils::setLabelText(ui->lblBaseVersionValue, info.value(QStringLiteral("BaseVersion")));
    Utils::setLabelText(ui->lblCPUVersionValue, info.value(QStringLiteral("CPUVersion")));
    Utils::setLabelText(ui->lblCPUCoreValue, info.value(QStringLiteral("CPUCore")));
    Utils::setLabelText(ui->lblLanguageValue, info.value(QStringLiteral("Language")));
    // Only the phone's own storage is among the elements; the SD card widgets are not touched.
    applyStorage(info.value(QStringLiteral("StorageTotal")), info.value(QStringLiteral("StorageAva")), false);
}

void DlgDetailInfo::loadFromDevice(UniDevice *device, bool throughAdb, const QString &brokenKey)
{
    // This branch comes before the null test because readDeviceProperties() accepts a null device
    // and looks for the current phone itself.
    if (throughAdb) {
        readDeviceProperties(device, brokenKey, false);
        return;
    }
    if (!device)
        return;
    Utils::setLabelText(ui->lblDeviceNameValue, DeviceManger::deviceDisplayName(device));
    Utils::setLabelText(ui->lblDeviceModelValue, device->model());
    Utils::setLabelText(ui->lblAndriodVersionValue, device->androidVersion());
    Utils::setLabelText(ui->lblBatteryValue, device->deviceProperty(3));
    Utils::setLabelText(ui->lblBuildNumValue, device->deviceProperty(21));
    Utils::setLabelText(ui->lblKernelVersionValue, device->deviceProperty(22));
    Utils::setLabelText(ui->lblBaseVersionValue, device->deviceProperty(0));
    Utils::setLabelText(ui->lblCPUVersionValue, device->deviceProperty(17));
    Utils::setLabelText(ui->lblCPUCoreValue, device->deviceProperty(18));
    Utils::setLabelText(ui->lblLanguageValue, device->deviceProperty(11));
    // applyStorage() takes the total first and the free amount second, hence 5 before 4 for the
    // phone and 9 before 8 for the SD card.
    applyStorage(device->deviceProperty(5), device->deviceProperty(4), false);
    applyStorage(device->deviceProperty(9), device->deviceProperty(8), true);
}

// Finds a serial number, then reads build.prop, cpuinfo and df one after the other and fills the
// labels from each output. When no serial is found, labels and m_androidVersion stay as they were.
void DlgDetailInfo::readDeviceProperties(UniDevice *device, const QString &brokenKey, bool versionOnly)
{
    // A phone lost on the way (null) or not an adb phone takes the rescan
    // path like one without a serial.
    auto *adbPhone = dynamic_cast<AdDevice *>(device);
    QString serial = adbPhone ? adbPhone->getSerialNum() : QString();
    if (serial.isEmpty()) {
        DeviceManger *manager = DeviceManger::instance();
        // The current device is asked for only after the rescan, and its serial takes the place of
        // the one the argument could not give.
        manager->rescanDevices();
        if (auto *current = dynamic_cast<AdDevice *>(manager->currentDevice()))
            serial = current->getSerialNum();
    }
    if (serial.isEmpty())
        return;

    const QByteArray build = runAdb({QStringLiteral("-s"), serial, QStringLiteral("shell"), QStringLiteral("cat"),
                                     QStringLiteral("/system/build.prop")});
    const QString version = propertyValue(build, "ro.build.version.release=");
    // Kept for androidVersion(). When the property is not in the output this is the text "N/A",
    // not an empty string.
    m_androidVersion = version.trimmed();
    // A caller that wants only the version leaves here, after one adb command and before a label
    // is changed.
    if (versionOnly)
        return;
    Utils::setLabelText(ui->lblAndriodVersionValue, version);
    Utils::setLabelText(ui->lblBuildNumValue, propertyValue(build, "ro.build.display.id=").trimmed());

    const QByteArray cpu = runAdb({QStringLiteral("-s"), serial, QStringLiteral("shell"), QStringLiteral("cat"),
                                   QStringLiteral("/proc/cpuinfo")});
    QString model = QStringLiteral("N/A");
    QString cores = QStringLiteral("N/A");
    // The search is case-sensitive: "Processor" is the line with the model, "processor" starts the
    // entry of one core. With "Processor : ARMv7 Processor rev 1" and "processor : 0" to
    // "processor : 3", the model is "ARMv7 Processor rev 1" and the count is 4. Without the
    // capitalised line both stay "N/A".
    const int processor = cpu.indexOf("Processor");
    if (processor >= 0) {
        const int colon = cpu.indexOf(':', processor);
        if (colon >= 0) {
            int end = cpu.indexOf('\n', colon);
            if (end < 0)
                end = cpu.size();
            model = QString::fromUtf8(cpu.mid(colon + 1, end - colon - 1)).trimmed();
        }
        cores = QString::number(cpu.count("processor"));
    }
    Utils::setLabelText(ui->lblCPUVersionValue, model);
    Utils::setLabelText(ui->lblCPUCoreValue, cores);

    QString name, type;
    // A key that is not of the form "name*model" is shown whole as the device name.
    if (splitBrokenKey(brokenKey, &name, &type)) {
        Utils::setLabelText(ui->lblDeviceNameValue, name);
        Utils::setLabelText(ui->lblDeviceModelValue, type);
    } else {
        Utils::setLabelText(ui->lblDeviceNameValue, brokenKey);
        Utils::setLabelText(ui->lblDeviceModelValue, QStringLiteral("N/A"));
    }
    for (QLabel *label :
         {ui->lblBatteryValue, ui->lblKernelVersionValue, ui->lblBaseVersionValue, ui->lblLanguageValue})
        Utils::setLabelText(label, QStringLiteral("N/A"));

    const QByteArray df = runAdb(
        {QStringLiteral("-s"), serial, QStringLiteral("shell"), QStringLiteral("df"), QStringLiteral("/data")});
    QString storage;
    int percent = 0;
    parseDf(QString::fromUtf8(df), &storage, &percent);
    Utils::setLabelText(ui->lblPhoneSpaceValue, storage);
    ui->PhoneSpaceProgressBar->setValue(percent);
}

// Reads the last line of the output and collects its first four numbers: total, used, free and
// percentage. "/dev/block/dm-0 52428800 20971520 31457280 40% /data" gives "30.00GB/50.00GB" and
// 40.
void DlgDetailInfo::parseDf(const QString &output, QString *text, int *percent)
{
    QString line = output;
    const QStringList lines = output.split(QLatin1Char('\n'));
    // Output that ends in a newline splits into one empty part more than it has lines, so the last
    // real line is the second from the end.
    if (lines.size() > 2)
        line = lines.at(lines.size() - 2).trimmed();
    qint64 values[4] = {0, 0, 0, 0};
    int found = 0;
    for (QString field : line.split(QLatin1Char(' '))) {
        // Only the fourth number carries a percent sign, which toInt() would refuse.
        if (found == 3)
            field.remove(QLatin1Char('%'));
        bool ok = false;
        const int value = field.toInt(&ok);
        // Runs of spaces give empty fields, and the device path is no number; such fields must not
        // take up a slot.
        if (!ok || value == 0)
            continue;
        values[found++] = value;
        if (found == 4)
            break;
    }
    // The figures count units of 1024 bytes, so two divisions by 1024 give GB.
    const double total = values[0] / 1024.0 / 1024.0;
    const double free = values[2] / 1024.0 / 1024.0;
    *text = QStringLiteral("%1GB/%2GB").arg(free, 0, 'f', 2).arg(total, 0, 'f', 2);
    *percent = int(values[3]);
}

// "abc*x1" gives "SAMSUNG ABC" and "X1". On false the two outputs are left untouched.
bool DlgDetailInfo::splitBrokenKey(const QString &key, QString *name, QString *model)
{
    const QStringList parts = key.split(QLatin1Char('*'));
    if (parts.size() != 2)
        return false;
    *name = (QStringLiteral("samsung ") + parts.at(0)).toUpper();
    *model = parts.at(1).toUpper();
    return true;
}

QByteArray DlgDetailInfo::runAdb(const QStringList &arguments)
{
    AdbCommand command(nullptr, platformAppFile(QStringLiteral("adb/adb.exe")), arguments);
    command.start(QString());
    // The result of the wait is not passed on, so callers must cope with output that is empty or
    // lacks the keys they search for.
    command.checkFinished(10000);
    return command.getOutput().toUtf8();
}

QString DlgDetailInfo::formatStorageText(const QString &megabytes)
{
    QString rest = megabytes;
    rest.remove(QStringLiteral("MB"));
    const double value = rest.trimmed().toDouble();
    if (value > 1024)
        return QString::number(value / 1024, 'f', 2) + QStringLiteral("GB");
    return megabytes;
}

void DlgDetailInfo::applyStorage(const QString &totalText, const QString &freeText, bool sdCard)
{
    QLabel *label = sdCard ? ui->lblSDSpaceValue : ui->lblPhoneSpaceValue;
    QProgressBar *bar = sdCard ? ui->SDSpaceProgressBar : ui->PhoneSpaceProgressBar;
    const double total = totalText.toDouble();
    const double free = freeText.toDouble();
    if (total <= 0) {
        bar->setValue(0);
        return;
    }
    const QString totalShown = formatStorageText(totalText + QStringLiteral("MB"));
    if (free > 0) {
        // The bar shows the used share: a total of 32000 and 8000 free give 75 and the text
        // "7.81GB/31.25GB".
        bar->setValue(int(100 - free * 100 / total));
        Utils::setLabelText(label, formatStorageText(freeText + QStringLiteral("MB")) + QLatin1Char('/') + totalShown);
    } else {
        // Without a positive free figure no used share is worked out, so only the total is shown.
        bar->setValue(0);
        Utils::setLabelText(label, totalShown);
    }
}
