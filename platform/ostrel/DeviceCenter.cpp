/*
 * Turns folders with phone descriptions into devices and signals. A poll timer runs
 * rescanPhonesFolder, which compares the folders with m_entries and leads to plugEntry,
 * descriptionChanged or pullPhone; later state changes go through applyStep, whether they come
 * from a description, a script or a reaction. While m_queueReports is set, steps and signals are
 * posted to the event loop instead of run at once. m_mutex guards changes of the entry list and
 * the lookups, s_instanceMutex the single instance. A pulled device moves to m_departed, so
 * pointers to it stay valid until the centre is destroyed.
 */
#include "ostrel/DeviceCenter.h"

#include "pellith/Log.h"
#include "tambrel/AdDevice.h"
#include "tambrel/AndroidDevicePool.h"
#include "tessaron/YvResourceMgr.h"
#include "tessaron/YvSettings.h"
#include "vantor/PhoneRestart.h"
#include "vantor/VirtualPhone.h"
#include "win/InstalledDrivers.h"
#include "win/WindowsProcess.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QSaveFile>
#include <QTextStream>

DeviceCenter *DeviceCenter::s_instance = nullptr;
QMutex DeviceCenter::s_instanceMutex;

namespace {

const char kLog[] = "DeviceCenter";

QJsonObject parseDescription(const QByteArray &bytes, bool *ok)
{
    // An unfinished file or a JSON array sets ok to false and gives an empty object.
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    *ok = err.error == QJsonParseError::NoError && doc.isObject();
    return doc.object();
}

QByteArray readDescription(const QString &folder)
{
    QFile f(folder + QLatin1Char('/') + VirtualPhone::descriptionFileName());
    // A missing, an unreadable and an empty file all give empty bytes; a caller that has to tell
    // them apart checks for the file itself.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool copyTree(const QString &from, const QString &to)
{
    QDir source(from);
    if (!source.exists() || !QDir().mkpath(to))
        return false;
    // Only files are walked, hidden ones included, so empty folders of the source do not appear in
    // the copy.
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        // QFile::copy does not overwrite: a target that exists ends the copy with false and leaves
        // the files copied so far.
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

QMap<int, bool> permissionsOf(const QJsonObject &description)
{
    QMap<int, bool> map;
    const QJsonObject p = description.value("permissions").toObject();
    // Each type from 0 to 3 gets an entry; one the description does not mention counts as granted.
    for (int type = 0; type <= 3; ++type)
        map.insert(type, p.value(QString::number(type)).toBool(true));
    return map;
}

int statusOf(const QJsonObject &d) { return d.value("status").toInt(3); }

int messageOf(const QJsonObject &d) { return d.value("message").toInt(13); }

// The driver state a phone reports instead of its message: "driver"
// "missing" or "failing" without its vendor id among the installed drivers
// is 19 (missing), "failing" with it 20 (installation failed); 0 when the
// driver is in place.
int driverMessageOf(const QJsonObject &d)
{
    const QString driver = d.value("driver").toString();
    if (driver != QLatin1String("missing") && driver != QLatin1String("failing"))
        return 0;
    // Asked anew at each call, which is how a later refreshDriverOrAuthorization can get another
    // answer than plugEntry did.
    const bool listed
        = readInstalledDrivers(installedDriversPath()).contains(d.value("vid").toString().trimmed().toLower());
    if (!listed)
        return 19;
    return driver == QLatin1String("failing") ? 20 : 0;
}

// The phone as its description has it once its driver is in place.
QJsonObject describedState(const QJsonObject &d)
{
    // Without an entry of its own, adbInterfaceReady follows the status: true at 3, false
    // otherwise.
    QJsonObject state{{"status", statusOf(d)},
                      {"message", messageOf(d)},
                      {"adbInterfaceReady", d.value("adbInterfaceReady").toBool(statusOf(d) == 3)}};
    if (d.value("connected").toBool())
        state["connected"] = true;
    return state;
}

} // namespace

DeviceCenter *DeviceCenter::getInstance()
{
    // The lock keeps two first callers from making two centres. The centre and its timer belong to
    // the thread of the call that creates it, which therefore needs an event loop.
    QMutexLocker lock(&s_instanceMutex);
    if (!s_instance)
        s_instance = new DeviceCenter;
    return s_instance;
}

void DeviceCenter::releaseInstance()
{
    // The pointer is cleared under the lock, but the delete runs after its release, so code
    // reached from the destructor can take the lock without a deadlock and finds no instance.
    DeviceCenter *center = nullptr;
    {
        QMutexLocker lock(&s_instanceMutex);
        center = s_instance;
        s_instance = nullptr;
    }
    delete center;
}

std::shared_ptr<VirtualPhone> DeviceCenter::connectedPhone(const QString &serial)
{
    // Held for the whole lookup, so releaseInstance cannot delete the centre in the middle of it.
    // The returned shared_ptr keeps the phone object alive afterwards.
    QMutexLocker lock(&s_instanceMutex);
    return s_instance ? s_instance->phoneForSerial(serial) : nullptr;
}

std::shared_ptr<VirtualPhone> DeviceCenter::connectedPhoneAtMessage(int message)
{
    QMutexLocker lock(&s_instanceMutex);
    if (!s_instance)
        return nullptr;
    // Same order as in connectedPhone: the instance lock first, then the entries. Taking them the
    // other way round elsewhere could deadlock.
    QMutexLocker entries(&s_instance->m_mutex);
    for (const Entry &e : s_instance->m_entries)
        if (e.device->curMessage() == message)
            return e.device->virtualPhone();
    return nullptr;
}

DeviceCenter::DeviceCenter()
{
    // Queued connections need the pointer type registered under this name.
    qRegisterMetaType<UniDevice *>("UniDevice*");
    m_poll.setInterval(pollInterval());
    connect(&m_poll, &QTimer::timeout, this, &DeviceCenter::lookFromPoll);
}

DeviceCenter::~DeviceCenter()
{
    m_poll.stop();
    QMutexLocker lock(&m_mutex);
    for (Entry &e : m_entries) {
        delete e.timers;
        if (const std::shared_ptr<VirtualPhone> phone = e.device->virtualPhone())
            phone->removeState();
        e.device->detach();
        m_departed.emplace_back(e.device);
    }
    m_entries.clear();
    // Released here because writeAdbDevices below takes the same lock itself.
    lock.unlock();
    m_departed.clear();
    // The entries are cleared by now, so this writes an empty list and readers of the file see no
    // phones. A centre without a pool leaves the file as it is.
    if (m_pool)
        writeAdbDevices();
}

void DeviceCenter::setResourcePath(const QString &folder) { m_resourcePath = folder; }

AbDevicePool *DeviceCenter::init(const QString &poolModule, const QString &appFolder)
{
    Q_UNUSED(appFolder);
    if (poolModule != QLatin1String("Tambrel")) {
        Log(kLog, 1, "Unknown device pool %s", qPrintable(poolModule));
        return nullptr;
    }
    // A second call keeps the pool, so pointers returned earlier stay valid.
    if (!m_pool)
        m_pool = std::make_unique<AndroidDevicePool>(this);
    QDir().mkpath(phonesFolder());
    Log(kLog, 1, "Watching %s for phones", qPrintable(phonesFolder()));
    // The log and the read offset are reset together: an old log would replay its commands, and an
    // old offset would skip the start of the new log.
    QFile::remove(QFileInfo(adbDevicesFile()).path() + QStringLiteral("/commands.log"));
    m_adbCommandsRead = 0;
    writeAdbDevices();
    // Programs started later from this process inherit the variable and can find the devices file
    // through it.
    qputenv(adbDevicesVariable(), QFile::encodeName(adbDevicesFile()));
    // Runs once the event loop is reached, so the caller has its pool and can connect to the
    // signals before the first phone is reported.
    QTimer::singleShot(0, this, [this]() {
        m_poll.start();
        m_queueReports = true;
        if (demoPhoneEnabled())
            installDemoPhone();
        rescanPhonesFolder();
        m_queueReports = false;
    });
    return m_pool.get();
}

QString DeviceCenter::phonesFolder()
{
    const QString folder = YvSettings::applicationParam(QStringLiteral("Device/phonesFolder")).toString();
    return folder.isEmpty() ? YvResourceMgr::productDataDir() + QStringLiteral("/phones") : folder;
}

bool DeviceCenter::demoPhoneEnabled()
{
    return YvSettings::applicationParam(QStringLiteral("Device/demoPhone"), true).toBool();
}

int DeviceCenter::pollInterval()
{
    const int ms = YvSettings::applicationParam(QStringLiteral("Device/pollInterval"), 500).toInt();
    // Zero, a negative number or text that is no number falls back to 500 ms; an interval of 0
    // would fire on every pass of the event loop.
    return ms > 0 ? ms : 500;
}

// The demo phone is a copy of the shipped one in the product data folder,
// so that restores into it never touch the shipped files.
void DeviceCenter::installDemoPhone()
{
    const QString shipped = YvResourceMgr::resourcesPath() + QStringLiteral("/phones/demo");
    const QString copy = YvResourceMgr::productDataDir() + QStringLiteral("/demo-phone");
    // A copy without its description counts as incomplete. It is removed whole before copying,
    // since copyTree stops at the first file that already exists.
    if (!QFileInfo::exists(copy + QLatin1Char('/') + VirtualPhone::descriptionFileName())) {
        QDir(copy).removeRecursively();
        if (!copyTree(shipped, copy)) {
            Log(kLog, 1, "The demo phone could not be copied from %s", qPrintable(shipped));
            return;
        }
    }
    // The copy lies beside the default phones folder, not in it, so the search for new folders
    // there does not find it. Once plugged, it is followed by the rescan like the other entries.
    if (!deviceByFolder(copy))
        plugPhone(copy);
}

// The result points into m_entries, so plugging or pulling a phone may leave it dangling: look the
// entry up again after anything that can emit a signal. No lock is taken here, unlike in the const
// lookups.
DeviceCenter::Entry *DeviceCenter::entryOf(const UniDevice *device)
{
    for (Entry &e : m_entries)
        if (e.device == device)
            return &e;
    return nullptr;
}

// The poll's reports reach their receivers once the look has returned: a
// receiver that opens a dialog with a nested event loop would otherwise hold
// the poll's slot, and Qt fires no timer again while its own slot runs, so
// no phone would be seen until the dialog closed.
void DeviceCenter::lookFromPoll()
{
    m_queueReports = true;
    rescanPhonesFolder();
    m_queueReports = false;
}

template<typename Emit> void DeviceCenter::report(Emit emitSignal)
{
    // A queued report is dropped if the centre is destroyed first. A direct one runs its receivers
    // inside this call, and they may plug or pull phones before it returns.
    if (m_queueReports)
        QMetaObject::invokeMethod(this, emitSignal, Qt::QueuedConnection);
    else
        emitSignal();
}

void DeviceCenter::rescanPhonesFolder()
{
    readAdbCommands();
    // Phones already known: gone, or changed.
    QList<UniDevice *> known;
    // Goes through a copy, because pullPhone and descriptionChanged can erase entries during the
    // loop; entryOf then skips devices that have gone.
    for (const Entry &e : m_entries)
        known << e.device;
    for (UniDevice *device : known) {
        Entry *e = entryOf(device);
        if (!e)
            continue;
        const QByteArray bytes = readDescription(e->folder);
        // Empty bytes alone may mean a file just being written, so only a description that no
        // longer exists counts as a phone pulled out.
        if (bytes.isEmpty() && !QFileInfo::exists(e->folder + QLatin1Char('/') + VirtualPhone::descriptionFileName())) {
            pullPhone(device);
            continue;
        }
        if (bytes == e->descriptionBytes)
            continue;
        bool ok = false;
        const QJsonObject description = parseDescription(bytes, &ok);
        // A half-written description is passed over and the old bytes are kept, so the next look
        // finds a difference again and retries.
        if (ok)
            descriptionChanged(*e, bytes, description);
    }
    // New folders.
    QDir dir(phonesFolder());
    // Name order gives several new phones their ids in a repeatable order.
    const QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        const QString folder = QDir::cleanPath(dir.absoluteFilePath(name));
        // m_unplugged holds folders whose phone was taken away while the description stayed.
        // Without this check the same look would plug the phone straight back in.
        if (!deviceByFolder(folder) && !m_unplugged.contains(folder))
            plugEntry(folder);
    }
    // A folder that went away may come again as a new phone.
    for (auto it = m_unplugged.begin(); it != m_unplugged.end();) {
        if (QFileInfo::exists(*it + QLatin1Char('/') + VirtualPhone::descriptionFileName()))
            ++it;
        else
            it = m_unplugged.erase(it);
    }
}

AdDevice *DeviceCenter::plugPhone(const QString &folder)
{
    // deviceByFolder compares plain strings, so the path is made absolute and clean first:
    // "phones/../phones/a" has to find the entry of "phones/a".
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    if (AdDevice *existing = deviceByFolder(clean))
        return existing;
    // An explicit plug overrides an earlier unplug and also cancels a waiting replugAfter, which
    // gives up once the folder has left the set.
    m_unplugged.remove(clean);
    plugEntry(clean);
    // Null when the description could not be read or has no serial.
    return deviceByFolder(clean);
}

void DeviceCenter::plugEntry(const QString &folder, bool withScript)
{
    const QByteArray bytes = readDescription(folder);
    bool ok = false;
    const QJsonObject description = parseDescription(bytes, &ok);
    if (!ok || description.value("serial").toString().isEmpty()) {
        // A folder still being copied, or not a phone: looked at again later.
        if (!m_failedFolders.contains(folder))
            Log(kLog, 1, "No readable phone description in %s", qPrintable(folder));
        // Remembered so that the failure is logged once and not at each poll; a later success
        // clears it.
        m_failedFolders.insert(folder, 1);
        return;
    }
    m_failedFolders.remove(folder);
    auto phone = std::make_shared<VirtualPhone>(folder);
    auto *device = new AdDevice(m_nextId++, phone);
    device->setDescription(description);
    // The phone starts with status 1 and message 1, and its described state follows as a step, so
    // receivers hear of the arrival before anything else.
    device->setStatus(1);
    device->setCurMessage(1);
    device->setPermissions(permissionsOf(description));
    device->setAdbInterfaceReady(description.value("adbInterfaceReady").toBool(statusOf(description) == 3));
    Entry e;
    e.device = device;
    e.folder = folder;
    e.descriptionBytes = bytes;
    e.description = description;
    // Serves as the context of the phone's script timers: deleting it cancels the steps still
    // waiting.
    e.timers = new QObject(this);
    {
        // Only the insertion is locked. The reports below may run receivers that call the lookups,
        // which take the same lock.
        QMutexLocker lock(&m_mutex);
        m_entries.push_back(e);
    }
    Log(kLog, 1, "Phone %s plugged in from %s, device id = %d", qPrintable(device->getSerialNum()), qPrintable(folder),
        device->id());
    writeAdbDevices();

    // A phone that is not seen over adb (download mode) does not announce
    // its arrival.
    if (description.value("arrival").toBool(true))
        report([this, device] { emit deviceStatusChanged(device, 1); });
    // The device already carries message 1, so only a different one goes into the step: applyStep
    // emits deviceStatusChanged for each step that has a message.
    QJsonObject state;
    state["status"] = statusOf(description);
    if (messageOf(description) != 1)
        state["message"] = messageOf(description);
    if (description.value("connected").toBool())
        state["connected"] = true;
    // A driver problem replaces the whole described state: the status stays 1, and the phone is
    // not reported connected until a later step does so.
    if (const int driverMessage = driverMessageOf(description))
        state = QJsonObject{{"message", driverMessage}, {"adbInterfaceReady", false}};
    applyStep(device, state);
    const QJsonArray script = description.value("script").toArray();
    if (withScript && !script.isEmpty())
        runScript(device, script);
}

bool DeviceCenter::pullPhone(const QString &folder)
{
    AdDevice *device = deviceByFolder(QDir::cleanPath(QDir(folder).absolutePath()));
    return device && pullPhone(device);
}

bool DeviceCenter::pullPhone(UniDevice *device)
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].device == device) {
            pullEntry(int(i));
            return true;
        }
    }
    return false;
}

void DeviceCenter::pullEntry(int index)
{
    // Copied out because the erase destroys the entry while its folder, device and timers are
    // still needed.
    Entry e;
    {
        QMutexLocker lock(&m_mutex);
        e = m_entries[size_t(index)];
        m_entries.erase(m_entries.begin() + index);
    }
    delete e.timers;
    Log(kLog, 1, "Phone %s pulled out, device id = %d", qPrintable(e.device->getSerialNum()), e.device->id());
    if (const std::shared_ptr<VirtualPhone> phone = e.device->virtualPhone())
        phone->removeState();
    // Written after the erase, so the file no longer lists the phone when receivers hear that it
    // is gone.
    writeAdbDevices();
    AdDevice *gone = e.device;
    // Kept instead of deleted, because receivers and queued calls may still hold the pointer.
    m_departed.emplace_back(gone);
    // Gone at once for its users, also when the report comes after the look.
    if (m_queueReports)
        gone->detach();
    // In direct mode the receivers run before detach; in queued mode detach has already happened,
    // so a receiver must not count on an attached device.
    report([this, gone] {
        emit deviceDisconnected(gone);
        gone->detach();
    });
}

void DeviceCenter::descriptionChanged(Entry &entry, const QByteArray &bytes, const QJsonObject &description)
{
    // Copied before the entry is overwritten: the comparisons below need both states.
    const QJsonObject old = entry.description;
    entry.descriptionBytes = bytes;
    entry.description = description;
    AdDevice *device = entry.device;
    const QString restart = PhoneRestart::restartId(description);
    // Only a new, non-empty restart id restarts the phone; other edits that keep the id do not
    // repeat it. The return is needed because the pull has erased `entry`, and plugEntry reads the
    // description afresh when the phone comes back.
    if (!restart.isEmpty() && restart != PhoneRestart::restartId(old)) {
        restartPhone(device, PhoneRestart::restartDelay(description));
        return;
    }
    device->setDescription(description);
    if (description.value("permissions") != old.value("permissions"))
        device->setPermissions(permissionsOf(description));

    QJsonObject state;
    if (description.value("adbInterfaceReady") != old.value("adbInterfaceReady"))
        state["adbInterfaceReady"] = description.value("adbInterfaceReady").toBool(statusOf(description) == 3);
    // A change of either sends both: a status going from 2 to 3 repeats an unchanged message,
    // which makes applyStep emit the signal.
    if (statusOf(description) != statusOf(old) || messageOf(description) != messageOf(old)) {
        state["status"] = statusOf(description);
        state["message"] = messageOf(description);
    }
    // Reported only on the turn from false to true, so other edits of a connected phone do not
    // announce it again.
    if (description.value("connected").toBool() && !old.value("connected").toBool())
        state["connected"] = true;
    const QJsonArray script = description.value("script").toArray();
    const bool newScript = !script.isEmpty() && script != old.value("script").toArray();
    if (newScript) {
        // Drops the steps still waiting from the old script, and those of reactions under way,
        // before the new script starts.
        delete entry.timers;
        entry.timers = new QObject(this);
    }
    // `entry` may be gone once a signal has been handled.
    applyStep(device, state);
    if (newScript)
        runScript(device, script);
}

void DeviceCenter::runScript(UniDevice *device, const QJsonArray &script)
{
    Entry *e = entryOf(device);
    if (!e)
        return;
    // Delays add up, each counting from the step before: 300, 200 and 200 are due at 300, 500 and
    // 700 ms. A negative delay counts as 0.
    int at = 0;
    for (const QJsonValue &v : script) {
        const QJsonObject step = v.toObject();
        at += qMax(0, step.value("afterMs").toInt());
        // With the entry's timers object as context, a step still waiting is dropped when the
        // phone is pulled.
        QTimer::singleShot(at, e->timers, [this, device, step]() { applyStep(device, step); });
    }
}

void DeviceCenter::applyStep(UniDevice *device, const QJsonObject &step)
{
    // A step the poll found changes the phone when it is reported.
    if (m_queueReports) {
        // The posted call comes back through this method, where entryOf checks the pointer again,
        // so a step for a phone pulled in the meantime does nothing.
        QMetaObject::invokeMethod(
            this, [this, device, step] { applyStep(device, step); }, Qt::QueuedConnection);
        return;
    }
    Entry *e = entryOf(device);
    if (!e)
        return;
    AdDevice *ad = e->device;
    // Readiness and status are set before the signals, so receivers already read the new values.
    if (step.contains("adbInterfaceReady"))
        ad->setAdbInterfaceReady(step.value("adbInterfaceReady").toBool());
    if (step.contains("status")) {
        ad->setStatus(step.value("status").toInt());
        if (ad->status() == DEV_STATUS::Ready)
            ad->setSocketLost(false); // connected again
    }
    // The adb socket drops with the phone still plugged in.
    if (step.value("socketError").toBool() && isConnected(ad)) {
        // Message 26 is also what the rescanDevices reaction looks for to bring the phone back. A
        // message in the same step replaces it right after.
        ad->setSocketLost(true);
        ad->setStatus(2);
        ad->setCurMessage(26);
        emit deviceStatusChanged(ad, 26);
    }
    if (step.contains("message")) {
        const int message = step.value("message").toInt();
        ad->setCurMessage(message);
        // Published before the signal, so a receiver that starts a separate program finds the new
        // state already written.
        publishState(ad);
        emit deviceStatusChanged(ad, message);
    } else if (step.contains("status") || step.value("socketError").toBool()) {
        publishState(ad);
    }
    // A receiver of an earlier signal may have pulled the phone, so each further part asks again
    // whether it is still listed. `ad` itself stays valid through m_departed.
    if (step.value("connected").toBool() && isConnected(ad))
        emit deviceConnected(ad);
    if (step.contains("permission") && isConnected(ad)) {
        const QJsonObject p = step.value("permission").toObject();
        const int type = p.value("type").toInt();
        const bool granted = p.value("granted").toBool();
        ad->setPermission(type, granted);
        emit devicePermissionUpdated(ad, type, granted);
    }
    if (step.value("unplug").toBool() && isConnected(ad)) {
        Entry *entry = entryOf(ad);
        // Copied now, since pullPhone erases the entry that holds it.
        const QString folder = entry ? entry->folder : QString();
        pullPhone(ad);
        m_unplugged.insert(folder);
        // Without replugAfterMs this is -1 and the phone stays away until plugPhone is called or
        // its description disappears and returns; 0 brings it back on a following pass of the
        // event loop.
        const int back = step.value("replugAfterMs").toInt(-1);
        if (back >= 0 && !folder.isEmpty())
            replugAfter(folder, back);
    }
}

// The separate programs (adb, dino) see the phone as the centre does.
void DeviceCenter::publishState(AdDevice *device)
{
    if (const std::shared_ptr<VirtualPhone> phone = device->virtualPhone())
        phone->writeState(device->status(), device->curMessage());
}

void DeviceCenter::replugAfter(const QString &folder, int ms)
{
    // Gives up when the folder has left the set in the meantime, through plugPhone or because its
    // description disappeared.
    QTimer::singleShot(ms, this, [this, folder]() {
        // Back after a restart: its script is not run again.
        if (!m_unplugged.remove(folder) || deviceByFolder(folder))
            return;
        plugEntry(folder, false);
    });
}

void DeviceCenter::restartPhone(UniDevice *device, int afterMs)
{
    Entry *e = entryOf(device);
    if (!e)
        return;
    // Copied before the pull, which erases the entry.
    const QString folder = e->folder;
    Log(kLog, 1, "Phone %s restarts, back in %d ms", qPrintable(e->device->getSerialNum()), afterMs);
    // Reported gone with the message it had (33 or 32 tell which mode it left).
    pullPhone(device);
    // A restart found by rescanPhonesFolder is followed by its search for new folders, which would
    // plug the phone back at once without this mark.
    m_unplugged.insert(folder);
    replugAfter(folder, afterMs);
}

void DeviceCenter::runReaction(UniDevice *device, const QString &name)
{
    Entry *e = entryOf(device);
    if (!e)
        return;
    logPoolOperation(*e, name);
    // Calls are counted for each reaction name, starting at 0.
    const int call = e->reactionCalls.value(name);
    e->reactionCalls.insert(name, call + 1);
    const QJsonObject reactions = e->description.value("reactions").toObject();
    // A reaction in the description replaces the built-in one below completely; an empty list
    // makes the call do nothing.
    if (reactions.contains(name)) {
        // A list of step lists: the n-th call runs the n-th list, later
        // calls the last one.
        const QJsonArray steps = reactions.value(name).toArray();
        // With two step lists, calls 0, 1 and 2 run lists 0, 1 and 1. A flat list of steps runs
        // the same way at each call.
        if (!steps.isEmpty() && steps.first().isArray())
            runScript(device, steps.at(qMin(call, steps.size() - 1)).toArray());
        else
            runScript(device, steps);
        return;
    }
    // Stays empty for a name or a state without a built-in reaction, and an empty script does
    // nothing.
    QJsonArray script;
    if (name == QLatin1String("prepareConnecting")) {
        // Installs and starts the companion app, then reports the phone connected.
        script << QJsonObject{{"afterMs", 300}, {"status", 3}, {"connected", true}};
    } else if (name == QLatin1String("refreshDriverOrAuthorization")) {
        const int message = device->curMessage();
        if (message == 19 || message == 20) {
            // The pool looks for the driver again: installed now, or not.
            if (const int driverMessage = driverMessageOf(e->description)) {
                script << QJsonObject{{"afterMs", 200}, {"message", driverMessage}};
            } else {
                // The delays add up: message 21 is due at 200 ms, 23 at 400 ms and the described
                // state at 600 ms.
                QJsonObject ready = describedState(e->description);
                ready["afterMs"] = 200;
                script << QJsonObject{{"afterMs", 200}, {"message", 21}}
                       << QJsonObject{{"afterMs", 200}, {"message", 23}} << ready;
            }
        }
    } else if (name == QLatin1String("rescanDevices")) {
        const int message = device->curMessage();
        if (message == 26 || message == 34)
            script << QJsonObject{
                {"afterMs", 200}, {"status", statusOf(e->description)}, {"message", messageOf(e->description)}};
    } else if (name == QLatin1String("restartAdb") && e->description.value("arrival").toBool(true)) {
        // The phone is seen again by the new adb server (a phone that adb
        // does not see, in download mode, is not).
        script << QJsonObject{
            {"afterMs", 300}, {"status", statusOf(e->description)}, {"message", messageOf(e->description)}};
    }
    runScript(device, script);
}

void DeviceCenter::restartAdb()
{
    // Looks at the folder first, so a phone that has just come takes part and one that has gone
    // does not.
    rescanPhonesFolder();
    for (UniDevice *device : devices())
        runReaction(device, QStringLiteral("restartAdb"));
}

void DeviceCenter::logPoolOperation(const Entry &entry, const QString &line)
{
    VirtualPhone::appendLogLine(entry.folder + QStringLiteral("/pool.log"), line);
}

QString DeviceCenter::adbDevicesFile() { return YvResourceMgr::productDataDir() + QStringLiteral("/adb/devices.json"); }

void DeviceCenter::writeAdbDevices()
{
    QJsonArray list;
    {
        // Held only while the list is read, not during the file work below.
        QMutexLocker lock(&m_mutex);
        for (const Entry &e : m_entries)
            list << QJsonObject{{"serial", e.device->getSerialNum()}, {"folder", e.folder}};
    }
    const QString path = adbDevicesFile();
    QDir().mkpath(QFileInfo(path).path());
    // QSaveFile replaces the file only at commit, so a program reading it meanwhile gets the old
    // list or the new one, not a part.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(QJsonDocument(QJsonObject{{"devices", list}}).toJson());
    f.commit();
}

void DeviceCenter::readAdbCommands()
{
    QFile f(QFileInfo(adbDevicesFile()).path() + QStringLiteral("/commands.log"));
    if (!f.open(QIODevice::ReadOnly) || f.size() <= m_adbCommandsRead)
        return;
    f.seek(m_adbCommandsRead);
    const QByteArray added = f.readAll();
    // A line still being written is read at the next look.
    const int end = added.lastIndexOf('\n');
    if (end < 0)
        return;
    // If "start-server", a line end and "kill" were added, end is 12: the offset moves on by 13
    // and "kill" is read again with the rest of its line.
    m_adbCommandsRead += end + 1;
    for (const QByteArray &line : added.left(end).split('\n')) {
        const QString command = QString::fromUtf8(line).trimmed();
        const QString reaction = command == QLatin1String("kill-server") ? QStringLiteral("killServer")
            : command == QLatin1String("start-server")                   ? QStringLiteral("startServer")
                                                                         : QString();
        if (reaction.isEmpty())
            continue;
        // Only phones whose description defines the reaction get it, as killServer and startServer
        // have no built-in one.
        for (UniDevice *device : devices()) {
            Entry *e = entryOf(device);
            if (e && e->description.value("reactions").toObject().contains(reaction))
                runReaction(device, reaction);
        }
    }
}

void DeviceCenter::answerPermissionRequest(UniDevice *device, int type)
{
    Entry *e = entryOf(device);
    if (!e)
        return;
    logPoolOperation(*e, QStringLiteral("requestPermission %1").arg(type));
    // The n-th request of a type gets the n-th answer of a list (the last
    // one repeats); "types" holds answers of single types.
    const QJsonObject request = e->description.value("permissionRequest").toObject();
    const QJsonObject ofType = request.value("types").toObject();
    const QString typeKey = QString::number(type);
    // Counted for each type from 0, also when no answer follows.
    const int n = e->permissionRequests[type]++;
    // An answer given for this type wins over the general one.
    const QJsonValue answers = ofType.contains(typeKey) ? ofType.value(typeKey) : request.value("answer");
    const QString answer = VirtualPhone::nthAnswer(answers, n).toString(QStringLiteral("grant"));
    if (answer != QLatin1String("grant") && answer != QLatin1String("deny"))
        return; // the user never answers on the phone
    // The answer returns as a step, 300 ms later unless delayMs is set; applyStep then stores the
    // permission and emits devicePermissionUpdated.
    QJsonObject step{{"afterMs", request.value("delayMs").toInt(300)},
                     {"permission", QJsonObject{{"type", type}, {"granted", answer == QLatin1String("grant")}}}};
    runScript(device, QJsonArray{step});
}

void DeviceCenter::writeLogcat(UniDevice *device, const QString &path)
{
    Entry *e = entryOf(device);
    if (!e || path.isEmpty())
        return;
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    // The file is opened for appending, so each call adds another heading and the lines once more.
    f.write("--------- beginning of main\n");
    for (const QJsonValue &line : e->description.value("logcat").toArray())
        f.write(line.toString().toUtf8() + '\n');
}

QList<UniDevice *> DeviceCenter::devices() const
{
    // The caller gets a copy and can go through it while phones come and go.
    QMutexLocker lock(&m_mutex);
    QList<UniDevice *> list;
    for (const Entry &e : m_entries)
        list << e.device;
    return list;
}

AdDevice *DeviceCenter::deviceByFolder(const QString &folder) const
{
    QMutexLocker lock(&m_mutex);
    for (const Entry &e : m_entries)
        if (e.folder == folder)
            return e.device;
    return nullptr;
}

// Compares pointers without following them, so it can be asked about a device that has already
// gone.
bool DeviceCenter::isConnected(const UniDevice *device) const
{
    QMutexLocker lock(&m_mutex);
    for (const Entry &e : m_entries)
        if (e.device == device)
            return true;
    return false;
}

AdDevice *DeviceCenter::deviceBySerial(const QString &serial) const
{
    // If two folders carry the same serial, the phone plugged in first is found.
    QMutexLocker lock(&m_mutex);
    for (const Entry &e : m_entries)
        if (e.device->getSerialNum() == serial)
            return e.device;
    return nullptr;
}

AdDevice *DeviceCenter::deviceByDeviceId(const QString &deviceId) const
{
    QMutexLocker lock(&m_mutex);
    for (const Entry &e : m_entries)
        if (e.device->getDeviceID() == deviceId)
            return e.device;
    return nullptr;
}

// Each plugging takes a new id, so a phone that was pulled and came back is not found under its
// old one.
AdDevice *DeviceCenter::deviceById(int id) const
{
    QMutexLocker lock(&m_mutex);
    for (const Entry &e : m_entries)
        if (e.device->id() == id)
            return e.device;
    return nullptr;
}

std::shared_ptr<VirtualPhone> DeviceCenter::phoneForSerial(const QString &serial) const
{
    // The shared_ptr is copied under the lock, so the phone object outlives a pull that follows.
    QMutexLocker lock(&m_mutex);
    for (const Entry &e : m_entries)
        if (e.device->getSerialNum() == serial)
            return e.device->virtualPhone();
    return nullptr;
}
