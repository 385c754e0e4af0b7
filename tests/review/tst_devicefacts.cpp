/*
 * Drives DlgDetailInfo against virtual phones and compares the labels, progress bars and stored
 * Android version it ends up with. A test builds a phone description, plugs it in or backs it up,
 * hands the result to one of the dialog's loaders, and reads the widgets back through form().
 * Slots ending in _data supply rows to the slot of the same name. The phones live in m_phones,
 * which init() must fill before a test body uses plug() or createPhone().
 */
#include "common/TestEnvironment.h"
#include "common/ManagedPhones.h"
#include "common/BackupFixture.h"

#include "device/DeviceManger.h"
#include "review/DlgDetailInfo.h"
#include "tambrel/AdDevice.h"
#include "ui_DlgDetailInfo.h"

#include <QApplication>
#include <QDomDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The device information dialog: its three sources (a backup's
// "device.info", the live phone, the application's adb for a broken phone)
// and the storage rule.
class TestDeviceFacts : public QObject
{
    Q_OBJECT

    std::unique_ptr<ManagedPhones> m_phones;

    // Creates and plugs in a virtual phone whose default description is overlaid with extra. The
    // overlay works on top-level keys only, so a "properties" object in extra replaces the default
    // one whole; a row must list each property it relies on. m_phones must be set, as it is
    // dereferenced unchecked.
    AdDevice *plug(const QString &serial, const QJsonObject &extra)
    {
        QJsonObject d = VirtualPhoneFixture::description(serial);
        for (auto it = extra.begin(); it != extra.end(); ++it)
            d[it.key()] = it.value();
        return VirtualPhoneFixture::plug((*m_phones)->createPhone(serial, d));
    }

    // Shapes a canned shell reply: exit code 0 plus the given output. An empty output therefore
    // stands for a command that succeeded but printed nothing, not for a failed one.
    static QJsonObject answer(const QString &output) { return QJsonObject{{"code", 0}, {"output", output}}; }

private slots:
    // Qt Test runs init() and cleanup() around each data row, not just each slot, so rows can
    // reuse a serial such as "LIVE1" without meeting the previous row's phone.
    void init() { m_phones = std::make_unique<ManagedPhones>(); }
    void cleanup() { m_phones.reset(); }

    // The switch to GB happens strictly above 1024: 2048MB becomes 2048 / 1024 = 2.00GB, while
    // exactly 1024MB stays in MB. Text without a number comes back unchanged.
    void formatStorageText_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::newRow("2048") << "2048MB"
                              << "2.00GB";
        QTest::newRow("512") << "512MB"
                             << "512MB";
        QTest::newRow("1024") << "1024MB"
                              << "1024MB";
        QTest::newRow("no number") << "xMB"
                                   << "xMB";
    }
    void formatStorageText()
    {
        QFETCH(QString, input);
        QFETCH(QString, output);
        QCOMPARE(DlgDetailInfo::formatStorageText(input), output);
    }

    // The storage rule on the live phone's properties.
    void liveStorage_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("free");
        QTest::addColumn<int>("bar");
        QTest::addColumn<QString>("text");
        // Values are in MB: 8000 / 1024 = 7.81 and 32000 / 1024 = 31.25. The bar shows the used
        // share, (32000 - 8000) / 32000 = 75 percent, while the text puts free before total.
        QTest::newRow("a quarter free") << "32000"
                                        << "8000" << 75 << "7.81GB/31.25GB";
        // With zero free, the text drops the free part and shows the total alone, 20000 / 1024 =
        // 19.53, and the bar stays at 0.
        QTest::newRow("nothing free") << "20000"
                                      << "0" << 0 << "19.53GB";
        // Without a usable total there is nothing to divide by, so the text stays empty and the
        // bar is 0 even though a free value is present. The non-numeric row below must end the
        // same way.
        QTest::newRow("no total") << "0"
                                  << "500" << 0 << "";
        QTest::newRow("not numbers") << "lots"
                                     << "some" << 0 << "";
        // Both values stay in MB because neither exceeds 1024. Used is 600 of 900, or 66.67
        // percent, and the expected 66 pins down that the live path truncates instead of rounding.
        QTest::newRow("small") << "900"
                               << "300" << 66 << "300MB/900MB";
    }
    void liveStorage()
    {
        QFETCH(QString, total);
        QFETCH(QString, free);
        QFETCH(int, bar);
        QFETCH(QString, text);
        // Keys "5" and "4" carry the row's total and free phone space. "9" and "8" do the same for
        // the SD card and are fixed, so its result must not vary with the row: 4096 free of 16384
        // leaves 75 percent used.
        AdDevice *phone = plug(
            "LIVE1",
            {{"model", "SM-N9005"},
             {"androidVersion", "5.0"},
             {"properties",
              QJsonObject{{"5", total}, {"4", free}, {"17", "Octa"}, {"3", "85"}, {"9", "16384"}, {"8", "4096"}}}});
        QVERIFY(phone);
        DlgDetailInfo dialog;
        // False selects the live phone's properties; the broken-phone key is then left empty.
        dialog.loadFromDevice(phone, false, QString());
        Ui::DlgDetailInfo *ui = dialog.form();
        QCOMPARE(ui->PhoneSpaceProgressBar->value(), bar);
        QCOMPARE(ui->lblPhoneSpaceValue->text(), text);
        QCOMPARE(ui->lblSDSpaceValue->text(), QStringLiteral("4.00GB/16.00GB"));
        QCOMPARE(ui->SDSpaceProgressBar->value(), 75);
        QCOMPARE(ui->lblDeviceModelValue->text(), QStringLiteral("SM-N9005"));
        QCOMPARE(ui->lblAndriodVersionValue->text(), QStringLiteral("5.0"));
        QCOMPARE(ui->lblCPUVersionValue->text(), QStringLiteral("Octa"));
        QCOMPARE(ui->lblBatteryValue->text(), QStringLiteral("85"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Device Information"));
    }

    // The adb reader over the application's adb: the phone's own answers
    // (a last line without line end, a cpuinfo without "Processor", a df
    // line), and silence.
    void adbReader_data()
    {
        QTest::addColumn<QJsonObject>("shell");
        QTest::addColumn<QStringList>("values"); // version, build, CPU model, cores, storage
        QTest::addColumn<int>("bar");
        QTest::addColumn<QString>("storedVersion");
        // df counts 1K blocks, so sizes are divided by 1024 twice: 26000000 gives 24.80GB and
        // 13000000 gives 12.40GB. The build number is trimmed, but the version label keeps its
        // trailing space while the stored version loses it. The two lowercase "processor" lines
        // alone yield neither a CPU model nor a core count.
        QTest::newRow("answers") << QJsonObject{{"cat /system/build.prop",
                                                 answer(
                                                     "ro.build.display.id= KOT49H \nro.build.version.release=4.4.2 ")},
                                                {"cat /proc/cpuinfo", answer("processor\t: 0\nprocessor\t: 1\n")},
                                                {"df /data",
                                                 answer("Filesystem 1K-blocks Used Available Use% Mounted on\n"
                                                        "/dev/block/dm-0 26000000 13000000 13000000 50% /data\n")}}
                                 << QStringList{"4.4.2 ", "KOT49H", "N/A", "N/A", "12.40GB/24.80GB"} << 50 << "4.4.2";
        // The capitalised "Processor" line supplies the model, and the three lowercase "processor"
        // lines are counted as cores. The final "Hardware" line has no line end, which must not
        // disturb the parsing.
        QTest::newRow("Processor line")
            << QJsonObject{{"cat /proc/cpuinfo",
                            answer("Processor : ARMv7 rev 0 (v7l)\nprocessor : 0\nprocessor : 1\n"
                                   "processor : 2\nHardware : X")},
                           {"cat /system/build.prop", answer("")},
                           {"df /data", answer("")}}
            << QStringList{"N/A", "N/A", "ARMv7 rev 0 (v7l)", "3", "0.00GB/0.00GB"} << 0 << "N/A";
        QTest::newRow("silence") << QJsonObject{{"cat /system/build.prop", answer("")},
                                                {"cat /proc/cpuinfo", answer("")},
                                                {"df /data", answer("")}}
                                 << QStringList{"N/A", "N/A", "N/A", "N/A", "0.00GB/0.00GB"} << 0 << "N/A";
        // No canned replies here, so the facts come from the properties set in adbReader(): 32768
        // and 10240 MB give 32.00GB and 10.00GB. Used is 22528 of 32768, or 68.75 percent, and 69
        // is expected, unlike the truncation on the live path.
        QTest::newRow("from the description")
            << QJsonObject() << QStringList{"5.0", "LRX21V", "Qualcomm MSM8974", "4", "10.00GB/32.00GB"} << 69 << "5.0";
    }
    void adbReader()
    {
        QFETCH(QJsonObject, shell);
        QFETCH(QStringList, values);
        QFETCH(int, bar);
        QFETCH(QString, storedVersion);
        QJsonObject extra{
            {"androidVersion", "5.0"},
            {"properties",
             QJsonObject{{"21", "LRX21V"}, {"17", "Qualcomm MSM8974"}, {"18", "4"}, {"5", "32768"}, {"4", "10240"}}}};
        // The "shell" key is added only when a row has replies; an empty object would otherwise
        // replace whatever the default description holds under that key.
        if (!shell.isEmpty())
            extra["shell"] = shell;
        AdDevice *phone = plug("ADB1", extra);
        QVERIFY(phone);
        DlgDetailInfo dialog;
        // True selects the adb reader, which takes the name and model from the key instead of
        // asking the phone.
        dialog.loadFromDevice(phone, true, QStringLiteral("galaxy s5*g9008w"));
        Ui::DlgDetailInfo *ui = dialog.form();
        QCOMPARE(ui->lblAndriodVersionValue->text(), values.at(0));
        QCOMPARE(ui->lblBuildNumValue->text(), values.at(1));
        QCOMPARE(ui->lblCPUVersionValue->text(), values.at(2));
        QCOMPARE(ui->lblCPUCoreValue->text(), values.at(3));
        QCOMPARE(ui->lblPhoneSpaceValue->text(), values.at(4));
        QCOMPARE(ui->PhoneSpaceProgressBar->value(), bar);
        QCOMPARE(dialog.androidVersion(), storedVersion);
        QCOMPARE(ui->lblDeviceNameValue->text(), QStringLiteral("SAMSUNG GALAXY S5"));
        QCOMPARE(ui->lblDeviceModelValue->text(), QStringLiteral("G9008W"));
        // The adb reader marks battery and language as "N/A" but leaves the SD card text empty.
        QCOMPARE(ui->lblBatteryValue->text(), QStringLiteral("N/A"));
        QCOMPARE(ui->lblLanguageValue->text(), QStringLiteral("N/A"));
        QCOMPARE(ui->lblSDSpaceValue->text(), QString());

        // Version only: nothing but the stored version changes.
        DlgDetailInfo versionOnly;
        // The last argument limits the call to the version. The key "x*y" would split into a name
        // and a model, so the empty name label below proves it was not applied.
        versionOnly.readDeviceProperties(phone, QStringLiteral("x*y"), true);
        QCOMPARE(versionOnly.androidVersion(), storedVersion);
        QCOMPARE(versionOnly.form()->lblAndriodVersionValue->text(), QString());
        QCOMPARE(versionOnly.form()->lblDeviceNameValue->text(), QString());
    }

    void brokenPhoneKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("split");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("model");
        // A key splits only when it has exactly one star. Both halves are then upper-cased and the
        // name gains the "SAMSUNG " prefix; otherwise the whole key is shown unaltered as the name
        // and the model is "N/A".
        QTest::newRow("name and model") << "galaxy s5*g9008w" << true << "SAMSUNG GALAXY S5"
                                        << "G9008W";
        QTest::newRow("no star") << "galaxy s5" << false << "galaxy s5"
                                 << "N/A";
        QTest::newRow("three parts") << "a*b*c" << false << "a*b*c"
                                     << "N/A";
        // Empty halves still count as a valid split, so only the prefix, with its trailing space,
        // remains as the name.
        QTest::newRow("empty parts") << "*" << true << "SAMSUNG "
                                     << "";
    }
    void brokenPhoneKeys()
    {
        QFETCH(QString, key);
        QFETCH(bool, split);
        QFETCH(QString, name);
        QFETCH(QString, model);
        QString n, m;
        // Only the return value is checked here; the two parts are checked through the labels
        // below.
        QCOMPARE(DlgDetailInfo::splitBrokenKey(key, &n, &m), split);
        // Empty replies keep the phone's own facts out of the way, so that the key alone decides
        // the labels compared here.
        AdDevice *phone = plug("KEY1",
                               {{"shell",
                                 QJsonObject{{"cat /system/build.prop", answer("")},
                                             {"cat /proc/cpuinfo", answer("")},
                                             {"df /data", answer("")}}}});
        DlgDetailInfo dialog;
        dialog.readDeviceProperties(phone, key, false);
        QCOMPARE(dialog.form()->lblDeviceNameValue->text(), name);
        QCOMPARE(dialog.form()->lblDeviceModelValue->text(), model);
    }

    // A backup's "device.info", as the backup worker writes it: read with
    // the right password, empty with a wrong one or when it is missing.
    void deviceInfoFile()
    {
        QJsonObject d = VirtualPhoneFixture::description("FACTS1");
        // Lower case on purpose: the label must show it upper-cased, while the stored
        // "DeviceModel" read at the end must still be lower case.
        d["model"] = "sm-n9005";
        d["androidVersion"] = "5.0";
        d["properties"]
            = QJsonObject{{"21", "LRX21V"}, {"17", "Qualcomm MSM8974"}, {"18", "4"}, {"5", "32000"}, {"4", "8000"}};
        const QString phone = (*m_phones)->createPhone("FACTS1", d);
        QTemporaryDir dir;
        const QString folder = BackupFixture::makeBackup(phone, {3}, "pw", dir.path());
        QVERIFY(!folder.isEmpty());
        const QString name = DlgDetailInfo::readDeviceInfo(folder, "pw").value("DeviceName");
        // Guards the name comparison below, which would otherwise also pass with both sides empty.
        QVERIFY(!name.isEmpty());

        DlgDetailInfo right;
        right.loadDeviceInfoFile(folder, "pw");
        Ui::DlgDetailInfo *ui = right.form();
        QCOMPARE(ui->lblDeviceNameValue->text(), name.toUpper());
        QCOMPARE(ui->lblDeviceModelValue->text(), QStringLiteral("SM-N9005"));
        QCOMPARE(ui->lblAndriodVersionValue->text(), QStringLiteral("5.0"));
        QCOMPARE(ui->lblBatteryValue->text(), QStringLiteral("N/A"));
        QCOMPARE(ui->lblCPUVersionValue->text(), QStringLiteral("Qualcomm MSM8974"));
        QCOMPARE(ui->lblPhoneSpaceValue->text(), QStringLiteral("7.81GB/31.25GB"));
        QCOMPARE(ui->PhoneSpaceProgressBar->value(), 75);
        QCOMPARE(ui->lblSDSpaceValue->text(), QString());
        QCOMPARE(DlgDetailInfo::readDeviceInfo(folder, "pw").value("DeviceModel"), QStringLiteral("sm-n9005"));

        // The first pass has a real backup but the wrong password, the second a folder that does
        // not exist. Both must look alike: empty texts and a zero bar, with the battery still
        // reading "N/A".
        for (const QString &where : {folder, dir.filePath("missing")}) {
            DlgDetailInfo wrong;
            wrong.loadDeviceInfoFile(where, "guess");
            QCOMPARE(wrong.form()->lblDeviceNameValue->text(), QString());
            QCOMPARE(wrong.form()->lblBatteryValue->text(), QStringLiteral("N/A"));
            QCOMPARE(wrong.form()->PhoneSpaceProgressBar->value(), 0);
            QCOMPARE(wrong.form()->lblPhoneSpaceValue->text(), QString());
        }
    }

    // No phone: the live loader does nothing, and the adb reader, with no
    // serial even after the rescan, changes nothing either.
    void noPhone()
    {
        DlgDetailInfo dialog;
        dialog.loadFromDevice(nullptr, false, QString());
        dialog.loadFromDevice(nullptr, true, QStringLiteral("galaxy s5*g9008w"));
        QCOMPARE(dialog.form()->lblDeviceNameValue->text(), QString());
        QCOMPARE(dialog.form()->lblAndriodVersionValue->text(), QString());
        // The stored version stays empty here, in contrast to a connected but silent phone, for
        // which adbReader() expects "N/A".
        QVERIFY(dialog.androidVersion().isEmpty());
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included below, after
// the full class definition.
APP_TEST_MAIN(TestDeviceFacts)
#include "tst_devicefacts.moc"
