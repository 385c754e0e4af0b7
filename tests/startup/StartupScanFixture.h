#pragma once
#include "common/VirtualPhoneFixture.h"

#include "device/DeviceManger.h"
#include "device/ThreadAdbConflict.h"
#include "device/ThreadPermission.h"
#include "nolvex/AdbProcesses.h"
#include "startup/FrmStartup.h"
#include "tessaron/YvResourceMgr.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSet>
#include <QtTest>

#include <memory>

// The start frame's road from the data-type choice to the scan request over
// virtual phones: a private phones folder, the device manager, short waits,
// the report records the frame wrote.
class StartupScanFixture
{
public:
    // One setTask as the frame emitted it.
    struct Task
    {
        QSet<int> types;
        bool rooted = false;
        bool broken = false;
        QString name;
    };

    StartupScanFixture()
        : m_phones(std::make_unique<VirtualPhoneFixture>())
    {
        YvResourceMgr::setCurrentLanguage("en");
        setAdbProcessRoot(QStringLiteral("/nonexistent/proc"));
        ThreadAdbConflict::setPollInterval(20);
        ThreadPermission::setWaitMs(20);
        FrmStartup::setScanDelays(300, 50);
        clearRecords();
        DeviceManger::instance()->init();
    }

    ~StartupScanFixture()
    {
        ThreadAdbConflict::stopAllAndWait();
        DeviceManger::release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_phones.reset();
        FrmStartup::setScanDelays(0, 0);
        ThreadPermission::setWaitMs(3000);
    }

    VirtualPhoneFixture &phones() { return *m_phones; }

    // A phone (the fixture's description with `changes` over it) plugged in
    // and made current; its folder in `folder` when asked.
    UniDevice *plug(const QString &serial, const QJsonObject &changes = QJsonObject(), QString *folder = nullptr)
    {
        QJsonObject d = VirtualPhoneFixture::description(serial, changes.value("status").toInt(3), 13);
        d["permissions"] = QJsonObject{{"0", true}, {"1", true}, {"2", true}, {"3", true}};
        for (auto it = changes.begin(); it != changes.end(); ++it)
            d[it.key()] = it.value();
        const QString path = m_phones->createPhone(serial, d);
        if (folder)
            *folder = path;
        if (!VirtualPhoneFixture::plug(path))
            return nullptr;
        for (int i = 0; i < 300 && !DeviceManger::instance()->currentDevice(); ++i)
            QTest::qWait(10);
        return DeviceManger::instance()->currentDevice();
    }

    // The skin's tip pictures, so that the step icons turn and stop.
    static void dressFrame(FrmStartup &frame)
    {
        const QString images = YvResourceMgr::resourcesPath() + QStringLiteral("/images/startup/");
        frame.setLabelTips(images + QStringLiteral("tip_%1.png"));
        frame.setLabelRight(images + QStringLiteral("tip_%1.png"));
        frame.setTipsGIF(images + QStringLiteral("tips.gif"));
    }

    // The recover function opened and its choice page shown; the frame's own
    // replay of the phone's message has run first.
    static void openChoice(FrmStartup &frame)
    {
        frame.showFunction(0);
        QTest::qWait(50);
        frame.onShowChooseFile();
    }

    // Records every setTask of the frame.
    static void recordTasks(FrmStartup *frame, QList<Task> *tasks)
    {
        QObject::connect(frame, &FrmStartup::setTask, frame,
                         [tasks](QSet<int> types, bool rooted, bool broken, QString name) {
                             tasks->append(Task{types, rooted, broken, name});
                         });
    }

    static QSet<int> allTypes()
    {
        QSet<int> all;
        for (int i = 0; i < 11; ++i)
            all.insert(i);
        return all;
    }

    // The records of the product data folder with the suffix (".report",
    // ".dinfo"), in no particular order.
    static QList<QJsonObject> records(const QString &suffix)
    {
        QList<QJsonObject> list;
        const QDir dir(YvResourceMgr::productDataDir());
        for (const QString &name : dir.entryList({QStringLiteral("*") + suffix}, QDir::Files)) {
            QFile f(dir.filePath(name));
            if (f.open(QIODevice::ReadOnly))
                list << QJsonDocument::fromJson(f.readAll()).object();
        }
        return list;
    }

    static QStringList recordTypes(const QString &suffix)
    {
        QStringList types;
        for (const QJsonObject &r : records(suffix))
            types << r.value("type").toString();
        types.sort();
        return types;
    }

    static void clearRecords()
    {
        QDir dir(YvResourceMgr::productDataDir());
        for (const QString &name : dir.entryList({"*.report", "*.dinfo"}, QDir::Files))
            dir.remove(name);
    }

private:
    std::unique_ptr<VirtualPhoneFixture> m_phones;
};
