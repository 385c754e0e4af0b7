#pragma once
// The backup page over virtual phones: phones with call logs plugged in and
// pulled out through the device centre, the page made active the way the
// main window does it, and the answers of its boxes and dialogs.
#include "common/VirtualPhoneFixture.h"

#include "backup/FrmBackupAndRestore.h"
#include "backup/ThreadBackupAndRestore.h"
#include "device/DeviceManger.h"
#include "gendra/AppOptions.h"
#include "ostrel/DeviceCenter.h"
#include "tambrel/AdDevice.h"
#include "tessaron/YvMessageBox.h"
#include "ui_frmBackupAndRestore.h"
#include "vantor/UniDevice.h"
#include "vantor/VirtualPhone.h"

#include <QDialog>
#include <QJsonArray>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace backuppage {

inline QJsonObject call(const QString &address, qint64 date, const QString &name)
{
    return QJsonObject{{"address", address},  {"date", double(date)}, {"duration", 30},
                       {"type", 1},           {"name", name},         {"contactId", 0},
                       {"countryCode", "DE"}, {"isNew", 1},           {"deleted", false}};
}

inline QJsonArray someCalls()
{
    return QJsonArray{call("+4930111", 1700000000000, "Ann"), call("+4930222", 1700000100000, "Bob"),
                      call("+4930333", 1700000200000, "Cid"), call("+4930444", 1700000300000, "Dan")};
}

inline QString serialOf(UniDevice *device)
{
    auto *ad = dynamic_cast<AdDevice *>(device);
    return ad ? ad->getSerialNum() : QString();
}

inline UniDevice *current() { return DeviceManger::instance()->currentDevice(); }

// What the page's pool calls left in a phone folder.
inline QStringList poolLog(const QString &folder)
{
    QFile f(folder + "/pool.log");
    if (!f.open(QIODevice::ReadOnly))
        return QStringList();
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

class Phones
{
public:
    Phones()
        : m_phones(std::make_unique<VirtualPhoneFixture>())
    {
    }

    // A ready phone (status 3, message 13) with `extra` merged into its
    // description; its call logs are `calls`.
    QString create(const QString &serial, const QJsonArray &calls, const QJsonObject &extra = QJsonObject())
    {
        QJsonObject d = VirtualPhoneFixture::description(serial);
        d["maker"] = "Samsung";
        d["model"] = "SM-N900";
        d["vid"] = "04e8";
        d["pid"] = "6860";
        d["properties"] = QJsonObject{{"4", "2000"}, {"5", "32000"}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            d[it.key()] = it.value();
        const QString folder = m_phones->createPhone(serial, d);
        VirtualPhoneFixture::writeData(folder, "calllogs.json", calls);
        return folder;
    }

    // Plugs the phone in and waits until it is the current one.
    bool plug(const QString &folder)
    {
        const QString serial = VirtualPhone(folder).serialNumber();
        if (!VirtualPhoneFixture::plug(folder))
            return false;
        for (int i = 0; i < 500 && serialOf(current()) != serial; ++i)
            QTest::qWait(10);
        QFile::remove(folder + "/pool.log");
        return serialOf(current()) == serial;
    }

    static bool pullAll()
    {
        for (UniDevice *d : DeviceCenter::getInstance()->devices())
            DeviceCenter::getInstance()->pullPhone(d);
        for (int i = 0; i < 500 && current(); ++i)
            QTest::qWait(10);
        return !current();
    }

private:
    std::unique_ptr<VirtualPhoneFixture> m_phones;
};

inline QStringList visibleTexts(const QList<QLabel *> &labels)
{
    QStringList out;
    for (QLabel *l : labels)
        out << (l->isHidden() ? QString() : l->text());
    return out;
}

} // namespace backuppage
