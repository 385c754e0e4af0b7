#include "backup/AndroidDataRestore.h"

#include "backup/BackupFolder.h"
#include "backup/BackupKeys.h"
#include "backup/BackupProgressWeights.h"
#include "backup/BackupXml.h"
#include "gendra/CProgressCallback.h"
#include "gendra/Utils.h"
#include "gendra/XmlDocument.h"
#include "morvit/PRBackup.h"
#include "morvit/PRCallHistoryItem.h"
#include "pellith/Log.h"
#include "sarnet/SqliteRecover.h"
#include "tambrel/AdDevice.h"
#include "ui/UICommonUtils.h"
#include "vantor/AbCallLogService.h"
#include "vantor/UniDevice.h"

#include <QDateTime>
#include <QDomDocument>
#include <QThread>

AndroidDataRestore::AndroidDataRestore(QObject *parent)
    : QObject(parent)
{
}

AndroidDataRestore::~AndroidDataRestore() = default;

void AndroidDataRestore::setTypes(const QSet<int> &types) { m_types = types; }
void AndroidDataRestore::setPassword(const QString &password) { m_password = password; }
void AndroidDataRestore::setBackupPath(const QString &folder) { m_backupFolder = folder; }
void AndroidDataRestore::setPause(bool paused) { m_paused.store(paused); }
void AndroidDataRestore::cancel() { m_cancel.store(true); }

void AndroidDataRestore::setDefaultAppResult(bool skip)
{
    const int answer = skip ? 1 : 2;
    m_defaultAppAnswer.store(answer);
    Log("sms restore", 1, "reject on phone, get result from dialog, result is %d", answer);
}

UniDevice *AndroidDataRestore::currentDevice() const
{
    // A phone that went away stays a valid object; it counts as none.
    UniDevice *device = m_device.load();
    return device && device->isAttached() ? device : nullptr;
}

bool AndroidDataRestore::waitWhilePaused()
{
    if (m_callback)
        m_callback->addProgress(0.0);
    return !m_cancel.load();
}

QByteArray AndroidDataRestore::readEncryptedFile(const QString &path) const
{
    if (!BackupFolder::isInside(m_backupFolder, path)) {
        Log("restore review", 1, "refused a path outside the backup folder");
        return QByteArray();
    }
    return BackupKeys::readFile(path, BackupKeys::backupKey(m_password));
}

void AndroidDataRestore::initProgressWeights()
{
    m_weights = BackupProgressWeights::weights(m_types, m_callback->total());
}

bool AndroidDataRestore::startRestoreReview(PRBackup *data, CProgressCallback *callback)
{
    if (!data || !callback)
        return false;
    Log("restore review", 1, "start restore review");
    m_data = data;
    m_callback = callback;
    initProgressWeights();
    for (int type : BackupProgressWeights::backupOrder()) {
        if (!m_types.contains(type))
            continue;
        switch (type) {
        case 0: loadContacts(); break;
        case 1: loadSms(); break;
        case 3: loadCallLogs(); break;
        case 6: loadPhotos(); break;
        default: loadMedia(type); break;
        }
    }
    return true;
}

void AndroidDataRestore::skipLoad(int type)
{
    if (m_cancel.load())
        return;
    Log("restore review", 1, "load of data type %d is not available, skipped", type);
    m_callback->addProgress(m_weights.value(type));
}

void AndroidDataRestore::loadContacts() { skipLoad(0); }
void AndroidDataRestore::loadSms() { skipLoad(1); }
void AndroidDataRestore::loadPhotos() { skipLoad(6); }
void AndroidDataRestore::loadMedia(int type) { skipLoad(type); }

void AndroidDataRestore::loadCallLogs()
{
    Log("restore review", 1, "start calllog load");
    const QString path = m_backupFolder + BackupProgressWeights::dataFileName(3);
    QDomDocument document;
    if (!XmlDocument::parse(readEncryptedFile(path), &document))
        return;
    const QDomNodeList entries = document.documentElement().elementsByTagName(QStringLiteral("Dict"));
    const int m = entries.size();
    const double w = m_weights.value(3);
    if (m == 0)
        m_callback->addProgress(w);
    for (int i = 0; i < m; ++i) {
        if (m_cancel.load())
            break;
        if (m_paused.load() && !waitWhilePaused())
            break;
        const QDomElement element = entries.at(i).toElement();
        if (element.isNull())
            continue;
        AbCallLog entry;
        entry.address = BackupXml::field(element, QStringLiteral("Address"));
        entry.date = BackupXml::longField(element, QStringLiteral("Date"));
        entry.duration = BackupXml::intField(element, QStringLiteral("Duration"));
        entry.flagOrType = BackupXml::intField(element, QStringLiteral("FlagOrType"));
        entry.name = BackupXml::field(element, QStringLiteral("Name"));
        entry.contactId = BackupXml::longField(element, QStringLiteral("ContactId"));
        entry.countryCode = BackupXml::field(element, QStringLiteral("CountryCode"));
        entry.isNew = BackupXml::intField(element, QStringLiteral("IsNew"));
        m_callLogs.append(entry);
        QMap<int, QString> names;
        PRCallHistoryItem *item = SqliteRecover::toCallLogItem(m_data, entry, names);
        item->setFlag(true, PRAbstractItem::FlagFromBackup);
        m_callLogOfItem.insert(item, m_callLogs.size() - 1);
        m_data->getCallHistory()->addItem(item);
        m_callback->addProgress(w / m);
    }
    Log("restore review", 1, "calllog load finished");
}

int AndroidDataRestore::countToRestore(int type)
{
    if (!m_types.contains(type) || !m_data)
        return 0;
    PRData *data = m_data->getPRData(type);
    const int n = data ? data->recoverList().size() : 0;
    if (n == 0)
        m_types.remove(type);
    return n;
}

int AndroidDataRestore::countSmsToRestore()
{
    // Messages count as the messages the marked conversations hold; this
    // build loads no messages from a backup, so there are none to restore.
    const int total = 0;
    if (total == 0)
        m_types.remove(1);
    return total;
}

QString AndroidDataRestore::restoreSizeText() const
{
    return Utils::size2string(m_data ? m_data->recoverItemSize() : 0, 'f', 2);
}

void AndroidDataRestore::startRestore()
{
    m_cancel.store(false);
    UniDevice *device = currentDevice();
    if (!device || !m_data || !m_callback) {
        Log("restore", 1, "no phone or no loaded backup to restore");
        emit sgRestoreFinished(QString(), 0, 0, false);
        return;
    }
    m_phoneFolder = device->deviceProperty(10)
        + QStringLiteral("/%1/restore_%2")
              .arg(UICommonUtils::instance()->productNativeName(),
                   QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")));
    QString sizeText = restoreSizeText();
    qint64 total = 0;
    for (int type : {10, 9, 8, 6, 3, 0})
        total += countToRestore(type);
    total += countSmsToRestore();
    Log("restore", 1, "start restore, total items is %d", int(total));
    const double step = total > 0 ? 100.0 / double(total) : 0.0;

    bool complete = true;
    qint64 written = 0;
    for (int type : BackupProgressWeights::restoreOrder()) {
        if (!m_types.contains(type) || m_cancel.load())
            continue;
        const qint64 n = type == 1 ? countSmsToRestore() : countToRestore(type);
        qint64 r = 0;
        switch (type) {
        case 1: r = restoreSms(step, true); break;
        case 0: r = restoreContacts(step, complete); break;
        case 3: r = restoreCallLogs(step, complete); break;
        case 6: r = restorePhotos(step, complete); break;
        default: r = restoreMedia(type, step, complete); break;
        }
        written += r;
        complete = n == r;
    }
    if (m_cancel.load()) {
        sizeText.clear();
        total = -2;
    }
    emit sgRestoreFinished(sizeText, total, written, complete);
    if (!m_cancel.load())
        m_callback->finish();
}

qint64 AndroidDataRestore::settleInserts(AbService *service, qint64 written)
{
    const int lost = service ? service->flushInserts() : 0;
    if (lost > 0)
        Log("restore", 1, "%d inserted record(s) could not be stored on the phone", lost);
    return qMax<qint64>(0, written - lost);
}

qint64 AndroidDataRestore::skipRestore(int type)
{
    Log("restore", 1, "restore of data type %d is not available, skipped", type);
    return 0;
}

qint64 AndroidDataRestore::restoreSms(double, bool) { return skipRestore(1); }
qint64 AndroidDataRestore::restoreContacts(double, bool) { return skipRestore(0); }
qint64 AndroidDataRestore::restorePhotos(double, bool) { return skipRestore(6); }
qint64 AndroidDataRestore::restoreMedia(int type, double, bool) { return skipRestore(type); }

qint64 AndroidDataRestore::restoreCallLogs(double step, bool previousComplete)
{
    const QList<PRAbstractItem *> items = m_data->getCallHistory()->recoverList();
    UniDevice *device = currentDevice();
    AbCallLogService *service = device ? device->callLogService() : nullptr;
    if (!service)
        return 0;
    auto vendorId = [](UniDevice *phone) {
        auto *adb = dynamic_cast<AdDevice *>(phone);
        return adb ? adb->getVID() : QString();
    };
    QString vid = vendorId(device);
    if (!items.isEmpty()) {
        Log("calllog restore", 1, "start calllog restore, total size is %d", int(items.size()));
        emit sgStartResotre(3, false, previousComplete);
    }
    qint64 written = 0;
    QSet<int> used;
    for (PRAbstractItem *item : items) {
        if (m_cancel.load())
            break;
        if (m_paused.load()) {
            if (!waitWhilePaused())
                break;
            if (UniDevice *now = currentDevice()) {
                if (AbCallLogService *fresh = now->callLogService()) {
                    if (fresh != service)
                        written = settleInserts(service, written);
                    service = fresh;
                    vid = vendorId(now);
                }
            }
        }
        // Each loaded item restores the entry it was built from; an item of
        // another origin takes the first equal entry not restored yet.
        int index = m_callLogOfItem.value(item, -1);
        for (int i = 0; index < 0 && i < m_callLogs.size(); ++i) {
            const AbCallLog &e = m_callLogs.at(i);
            if (!used.contains(i) && item->sortValue(2).toLongLong() == e.date
                && item->sortValue(4).toLongLong() == e.duration && item->value(1) == e.address)
                index = i;
        }
        if (index < 0 || index >= m_callLogs.size())
            continue;
        used.insert(index);
        AbCallLog copy = m_callLogs.at(index);
        if (vid != QLatin1String("1004")) {
            if (copy.flagOrType == 813)
                copy.flagOrType = 5;
            else if (copy.flagOrType == 814)
                copy.flagOrType = 1;
        }
        if (service->insertCallLog(&copy) == 1) {
            ++written;
        } else {
            Log("calllog restore", 1, "restore failed");
            QThread::msleep(500);
        }
        if (!m_paused.load())
            m_callback->addProgress(step);
    }
    written = settleInserts(service, written);
    Log("calllog restore", 1, "calllog restore finished, total succeed is %d", int(written));
    return written;
}
