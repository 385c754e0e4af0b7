/*
 * Backs up three calls from one virtual phone, then restores that backup to a fresh phone for each
 * data row and compares the types that arrive. initTestCase runs first and leaves the backup
 * folder in m_backup, which the rows load. A row runs the same worker twice: mode 2 reads the
 * backup into a PRBackup, and mode 3 writes the marked calls to the phone that useOnly has made
 * current.
 */
#include "backup/AndroidDataBackup.h"
#include "backup/ThreadBackupAndRestore.h"
#include "common/TestEnvironment.h"
#include "common/VirtualPhoneFixture.h"
#include "device/DeviceManger.h"
#include "gendra/AppOptions.h"
#include "morvit/PRAbstractItem.h"
#include "morvit/PRBackup.h"
#include "morvit/PRData.h"
#include "ostrel/DeviceCenter.h"
#include "tambrel/AdDevice.h"
#include "vantor/VirtualPhone.h"

#include <QApplication>
#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The call types a restore writes: the vendor types 813 and 814 become
// 5 and 1 on every phone but one of vendor "1004", which keeps them.
class TestCallLogTypes : public QObject
{
    Q_OBJECT
    std::unique_ptr<VirtualPhoneFixture> m_phones;
    QTemporaryDir m_root;
    QString m_backup;

    static QJsonObject call(qint64 date, int type)
    {
        return QJsonObject{{"address", "+4930123"}, {"date", double(date)}, {"duration", 5},
                           {"type", type},          {"name", "Ann"},        {"contactId", 0},
                           {"countryCode", "DE"},   {"isNew", 1},           {"deleted", false}};
    }

    // Gives an empty string when no device is current or the current one is not an AdDevice, so
    // useOnly can poll it while a phone is still being attached.
    static QString currentSerial()
    {
        auto *ad = dynamic_cast<AdDevice *>(DeviceManger::instance()->currentDevice());
        return ad ? ad->getSerialNum() : QString();
    }

    static void useOnly(const QString &folder)
    {
        for (UniDevice *d : DeviceCenter::getInstance()->devices())
            DeviceCenter::getInstance()->pullPhone(d);
        // The old phone has to be gone before the next is plugged in, so that no earlier one is
        // left as the current device.
        QTRY_VERIFY_WITH_TIMEOUT(!DeviceManger::instance()->currentDevice(), 5000);
        QVERIFY(VirtualPhoneFixture::plug(folder));
        QTRY_COMPARE_WITH_TIMEOUT(currentSerial(), VirtualPhone(folder).serialNumber(), 5000);
    }

private slots:
    void initTestCase()
    {
        m_phones = std::make_unique<VirtualPhoneFixture>();
        AppOptions::setDefaultBackupFolder(m_root.filePath("backups"));
        DeviceManger::instance()->init();
        const QString source = m_phones->createPhone("source", VirtualPhoneFixture::description("SRC-1"));
        // Type 2 is the control: it is no vendor type and must come through unchanged in both
        // rows.
        QVERIFY(VirtualPhoneFixture::writeData(
            source, "calllogs.json",
            QJsonArray{call(1700000000000, 813), call(1700000100000, 814), call(1700000200000, 2)}));
        useOnly(source);
        ThreadBackupAndRestore callback;
        AndroidDataBackup engine;
        PRBackup data;
        engine.setTypes({3});
        engine.setDevice(DeviceManger::instance()->currentDevice());
        engine.startBackup(&data, &callback);
        m_backup = engine.backupFolder();
        QVERIFY(QFileInfo::exists(m_backup + "/calllog.info"));
    }

    void restoredTypes_data()
    {
        QTest::addColumn<QString>("vid");
        QTest::addColumn<QList<int>>("types");
        QTest::newRow("vendor 1004 keeps its types") << "1004" << QList<int>{813, 814, 2};
        QTest::newRow("other vendors get the standard ones") << "04E8" << QList<int>{5, 1, 2};
    }
    void restoredTypes()
    {
        QFETCH(QString, vid);
        QFETCH(QList<int>, types);
        QJsonObject description = VirtualPhoneFixture::description("DST-" + vid);
        description["vid"] = vid;
        const QString target = m_phones->createPhone("target-" + vid, description);
        // The target starts with an empty log, so callLogs later returns the restored calls alone.
        QVERIFY(VirtualPhoneFixture::writeData(target, "calllogs.json", QJsonArray()));

        ThreadBackupAndRestore worker;
        PRBackup data;
        worker.setMode(2);
        worker.setTypes({3});
        worker.setBackupPath(m_backup);
        worker.setBackupData(&data);
        worker.start();
        QVERIFY(worker.wait(20000));
        PRData *calls = data.getCallHistory();
        QCOMPARE(calls->allCount(), 3);
        for (PRAbstractItem *item : calls->allFilesList())
            calls->setRecover(item, true);

        useOnly(target);
        // Read only after useOnly, since until then the current device is still the phone of the
        // previous step.
        worker.setDevice(DeviceManger::instance()->currentDevice());
        // The spy must be connected before start, or a signal sent early in the run would be
        // missed.
        QSignalSpy restored(&worker, &ThreadBackupAndRestore::sgRestoreFinished);
        worker.setMode(3);
        worker.start();
        QVERIFY(worker.wait(20000));
        QTRY_COMPARE(restored.size(), 1);
        QList<int> written;
        for (const AbCallLog &e : VirtualPhone(target).callLogs(false))
            written << e.flagOrType;
        // The order counts too: for vid 04E8 the backed-up 813, 814, 2 have to read back as 5, 1,
        // 2.
        QCOMPARE(written, types);
    }
};

APP_TEST_MAIN(TestCallLogTypes)
#include "tst_calllogtypes.moc"
