/*
 * Sets up a temporary tree with a watched and a spare phones folder, fills it with phone folders
 * and passes plug, message and script requests to the DeviceCenter singleton. A phone folder holds
 * a JSON description, further JSON data files and a storage folder. New phones are built in a
 * staging folder and moved to their place by a rename; later changes go straight into the finished
 * folder. The tree is deleted with the object, so the object has to outlive the use of its phones.
 */
#include "common/VirtualPhoneFixture.h"

#include "ostrel/DeviceCenter.h"
#include "tambrel/AdDevice.h"
#include "tessaron/YvResourceMgr.h"
#include "tessaron/YvSettings.h"
#include "vantor/VirtualPhone.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

VirtualPhoneFixture::VirtualPhoneFixture()
{
    QDir().mkpath(phonesFolder());
    QDir().mkpath(spareFolder());
    YvSettings::setApplicationParam(QStringLiteral("Device/phonesFolder"), phonesFolder());
    YvSettings::setApplicationParam(QStringLiteral("Device/demoPhone"), false);
    YvSettings::setApplicationParam(QStringLiteral("Device/pollInterval"), 100);
}

QString VirtualPhoneFixture::phonesFolder() const { return m_root.path() + QStringLiteral("/phones"); }

QString VirtualPhoneFixture::spareFolder() const { return m_root.path() + QStringLiteral("/spare"); }

QJsonObject VirtualPhoneFixture::description(const QString &serial, int status, int message)
{
    return QJsonObject{{"serial", serial},
                       {"vid", "04E8"},
                       {"pid", "6860"},
                       {"maker", "SAMSUNG"},
                       {"model", "SM-N9005"},
                       {"color", "Black"},
                       {"description", "Test phone " + serial},
                       {"androidVersion", "5.0"},
                       {"status", status},
                       {"message", message},
                       {"adbInterfaceReady", false}};
}

// Creates missing parent folders, which is also how the staging folder of createPhone comes into
// being. QSaveFile writes to a temporary file and swaps it in on commit, so a reader sees the old
// file or the new one; a failed write makes commit return false.
static bool writeJsonFile(const QString &path, const QJsonDocument &doc)
{
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(doc.toJson());
    return f.commit();
}

QString VirtualPhoneFixture::createPhone(const QString &name, const QJsonObject &description, bool watched)
{
    // Written beside the watched folder first, so the centre never sees a
    // half-written phone.
    const QString staging = spareFolder() + QStringLiteral("/.staging-") + name;
    const QString target = (watched ? phonesFolder() : spareFolder()) + QLatin1Char('/') + name;
    QDir(staging).removeRecursively();
    // An old phone of this name goes first because the rename fails on an existing target.
    QDir(target).removeRecursively();
    if (!writeDescription(staging, description))
        return QString();
    QDir().mkpath(staging + QStringLiteral("/storage"));
    // Both folders lie under m_root, so the move is one rename within a file system and the phone
    // appears whole.
    if (!QDir().rename(staging, target))
        return QString();
    return target;
}

QString VirtualPhoneFixture::copyDemoPhone(const QString &name, bool watched)
{
    const QString shipped = YvResourceMgr::resourcesPath() + QStringLiteral("/phones/demo");
    const QString staging = spareFolder() + QStringLiteral("/.staging-") + name;
    const QString target = (watched ? phonesFolder() : spareFolder()) + QLatin1Char('/') + name;
    QDir(staging).removeRecursively();
    QDir(target).removeRecursively();
    // Lists files only, hidden ones included; a folder comes along through the files in it, so an
    // empty one is left out.
    QDirIterator it(shipped, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // Keeps the place below the demo folder: demo/storage/a.jpg becomes storage/a.jpg under
        // staging.
        const QString to = staging + QLatin1Char('/') + QDir(shipped).relativeFilePath(file);
        QDir().mkpath(QFileInfo(to).path());
        if (!QFile::copy(file, to))
            return QString();
    }
    return QDir().rename(staging, target) ? target : QString();
}

bool VirtualPhoneFixture::writeDescription(const QString &folder, const QJsonObject &description)
{
    return writeJsonFile(folder + QLatin1Char('/') + VirtualPhone::descriptionFileName(), QJsonDocument(description));
}

bool VirtualPhoneFixture::changeDescription(const QString &folder, const QJsonObject &changes)
{
    return VirtualPhone(folder).updateDescription(changes);
}

bool VirtualPhoneFixture::writeData(const QString &folder, const QString &fileName, const QJsonArray &records)
{
    return writeJsonFile(folder + QLatin1Char('/') + fileName, QJsonDocument(records));
}

// `relative` may name subfolders, which are created first. True means that write took all the
// bytes; a failed write returns -1 and so gives false.
bool VirtualPhoneFixture::writeStorageFile(const QString &folder, const QString &relative, const QByteArray &bytes)
{
    const QString path = folder + QStringLiteral("/storage/") + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A folder that is already gone counts as removed.
bool VirtualPhoneFixture::removePhone(const QString &folder) { return QDir(folder).removeRecursively(); }

AdDevice *VirtualPhoneFixture::plug(const QString &folder) { return DeviceCenter::getInstance()->plugPhone(folder); }

bool VirtualPhoneFixture::pull(const QString &folder) { return DeviceCenter::getInstance()->pullPhone(folder); }

void VirtualPhoneFixture::sendMessage(UniDevice *device, int message, int status)
{
    // A step holds only what is to change: message 13 with status -1 gives {"message": 13}, and
    // status 3 adds "status": 3.
    QJsonObject step{{"message", message}};
    if (status >= 0)
        step["status"] = status;
    DeviceCenter::getInstance()->runStep(device, step);
}

void VirtualPhoneFixture::reportConnected(UniDevice *device)
{
    DeviceCenter::getInstance()->runStep(device, QJsonObject{{"connected", true}});
}

void VirtualPhoneFixture::runScript(UniDevice *device, const QJsonArray &script)
{
    DeviceCenter::getInstance()->runScript(device, script);
}

void VirtualPhoneFixture::rescan() { DeviceCenter::getInstance()->rescanPhonesFolder(); }
