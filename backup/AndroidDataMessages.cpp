// Text messages in backups: "sms.info", the conversations of the review and
// the restore through the companion app as default SMS app.
#include "backup/AndroidDataBackup.h"
#include "backup/AndroidDataRestore.h"

#include "backup/BackupProgressWeights.h"
#include "backup/BackupXml.h"
#include "gendra/CProgressCallback.h"
#include "morvit/PRBackup.h"
#include "morvit/PRSMSItem.h"
#include "pellith/Log.h"
#include "sarnet/SqliteRecover.h"
#include "tambrel/AdDevice.h"
#include "tessaron/YvProductInfo.h"
#include "vantor/AbSmsService.h"
#include "vantor/SmsDefaultAppRecord.h"
#include "vantor/UniDevice.h"

#include <QScopeGuard>
#include <QSet>
#include <QThread>
#include <QXmlStreamWriter>

namespace {
const char kCompanion[] = "com.tavo.kestro";
const char kVelmiraCompanion[] = "com.velmira.kestro";

// Milliseconds of a message as its seconds since 1970: the receive date,
// else the send date.
qint64 messageSeconds(const ARawMessage &record)
{
    // Whole seconds, the rest cut off: "1700000000999" gives 1700000000. The receive date is
    // passed over just when its text is empty, and a message with neither date gives 0.
    const QString &ms = record.dateReceived.isEmpty() ? record.dateSent : record.dateReceived;
    return ms.toLongLong() / 1000;
}
// A message as the phone would hold it twice: address, date, type, body.
QString messageKey(const ARawMessage &m)
{
    // The date goes in as its full text in milliseconds, so two equal texts a few hundredths of a
    // second apart stay two messages. The id is left out because a row written back to the phone
    // gets a new one. The line breaks keep neighbouring fields from running together: without them
    // "12" and "3" would look like "1" and "23".
    const QString date = m.dateReceived.isEmpty() ? m.dateSent : m.dateReceived;
    return m.address + QLatin1Char('\n') + date + QLatin1Char('\n') + QString::number(m.type) + QLatin1Char('\n')
        + m.body;
}

// A message's record, "Dict"; its attachments in "Parts" holding one
// "Part" each with "MimeType", "FileName" and the bytes in Base64 as "Data".
void writeMessage(QXmlStreamWriter &xml, const ARawMessage &m)
{
    xml.writeStartElement(QStringLiteral("Dict"));
    BackupXml::writeField(xml, QStringLiteral("Id"), QString::number(m.id));
    BackupXml::writeField(xml, QStringLiteral("ThreadId"), QString::number(m.threadId));
    BackupXml::writeField(xml, QStringLiteral("Address"), m.address);
    BackupXml::writeField(xml, QStringLiteral("DateReceived"), m.dateReceived);
    BackupXml::writeField(xml, QStringLiteral("DateSent"), m.dateSent);
    BackupXml::writeField(xml, QStringLiteral("Subject"), m.subject);
    BackupXml::writeField(xml, QStringLiteral("Body"), m.body);
    BackupXml::writeField(xml, QStringLiteral("Type"), QString::number(m.type));
    // Attachments may be any bytes, which XML text cannot hold, hence Base64: three bytes become
    // four characters. A message without attachments gets no "Parts" at all, and readParts takes
    // that as an empty list. The names written here are the ones loadSms and readParts ask for and
    // must change together with them.
    if (!m.parts.isEmpty()) {
        xml.writeStartElement(QStringLiteral("Parts"));
        for (const ARawMessage::Part &part : m.parts) {
            xml.writeStartElement(QStringLiteral("Part"));
            BackupXml::writeField(xml, QStringLiteral("MimeType"), part.mimeType);
            BackupXml::writeField(xml, QStringLiteral("FileName"), part.fileName);
            BackupXml::writeField(xml, QStringLiteral("Data"), QString::fromLatin1(part.data.toBase64()));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

QList<ARawMessage::Part> readParts(const XmlDocument::Element &dict)
{
    QList<ARawMessage::Part> parts;
    const XmlDocument::Element *element = dict.child(QStringLiteral("Parts"));
    if (!element)
        return parts;
    for (const XmlDocument::Element &one : element->children) {
        if (one.name != QLatin1String("Part"))
            continue;
        ARawMessage::Part part;
        part.mimeType = BackupXml::field(one, QStringLiteral("MimeType"));
        part.fileName = BackupXml::field(one, QStringLiteral("FileName"));
        part.data = QByteArray::fromBase64(BackupXml::field(one, QStringLiteral("Data")).toLatin1());
        parts << part;
    }
    return parts;
}
} // namespace

qint64 AndroidDataBackup::backupSms()
{
    if (m_cancel.load()) {
        clearOnCancel();
        return 0;
    }
    Log("sms backup", 1, "start sms backup");
    UniDevice *device = currentDevice();
    AbSmsService *service = device ? device->smsService() : nullptr;
    if (!service)
        return 0;
    const QList<ARawMessage *> messages = service->getMessages();
    const int count = messages.size();
    const double w = m_weights.value(1);
    const double step = recordShare(0.8 * w, count);

    // The phone gave its messages at once.
    const auto fetch = [](int) { return Record::Fetched; };
    // The phone may have gone and come back: this message again, from the
    // list it had, unless the phone now has another number of them.
    const auto again = [&] {
        // The count below has to come from the present connection, so a renewed service is taken
        // over first. The list itself is not fetched again, because the walk goes by index and
        // would lose its place in a different one.
        if (UniDevice *now = currentDevice())
            if (AbSmsService *fresh = now->smsService())
                service = fresh;
        return service->messageCount() == count;
    };
    const auto write = [&](QXmlStreamWriter &xml, int i) { writeMessage(xml, *messages.at(i)); };
    if (!walkIntoDataFile(1, QStringLiteral("Sms"), count, step, 0.2 * w, fetch, again, write))
        return 0;
    Log("sms backup", 1, "sms backup finished, total size is %d", count);
    return count;
}

void smsRecordToMessage(const ARawMessage &record, AbMsgSession &session, QMap<QString, int> &addressIndex)
{
    AbMsgContent content;
    content.id = record.id;
    // Addresses are numbered from 1 in the order they first appear: the first gets 1, a second one
    // 2, and the first met again keeps 1. buildSmsSession later turns this map round, so the
    // number is how a message finds its address.
    if (!addressIndex.contains(record.address))
        addressIndex.insert(record.address, addressIndex.size() + 1);
    content.identifierIndex = addressIndex.value(record.address);
    content.date = QDateTime::fromSecsSinceEpoch(qint64(quint32(messageSeconds(record))));
    content.subject = record.subject;
    // The text as its first piece (also an empty one, unless attachments
    // stand for the message), then the attachments as the phone listed them.
    if (!record.body.isEmpty() || record.parts.isEmpty()) {
        AbMsgPiece text;
        text.mimeType = QStringLiteral("text/plain");
        text.data = record.body.toUtf8();
        content.pieces << text;
    }
    for (const ARawMessage::Part &part : record.parts)
        content.pieces << AbMsgPiece{part.mimeType, part.data, part.fileName};
    // All but received messages count as outgoing, so the flags overlap: a draft has outgoing 1,
    // sent 0, pending 0 and draft 1, while a failed message has outgoing 1, sent 0 and pending 1.
    content.outgoing = record.type != ARawMessage::Received ? 1 : 0;
    content.read = 1;
    content.sent = record.type == ARawMessage::Sent ? 1 : 0;
    content.pending = (record.type == ARawMessage::Outbox || record.type == ARawMessage::Failed
                       || record.type == ARawMessage::Queued)
        ? 1
        : 0;
    content.draft = record.type == ARawMessage::Draft ? 1 : 0;
    session.contents << content;
}

void buildSmsSession(const QList<ARawMessage *> &messages, AbMsgSession *session)
{
    if (messages.isEmpty() || !session)
        return;
    *session = AbMsgSession();
    QMap<QString, int> addressIndex;
    for (const ARawMessage *m : messages) {
        smsRecordToMessage(*m, *session, addressIndex);
        // Both values are overwritten as the list goes by: the last message with a thread id gives
        // the thread and the last message of the list gives the date, by position and not by
        // comparing dates.
        if (m->threadId != 0)
            session->threadId = m->threadId;
        session->date = messageSeconds(*m);
    }
    for (auto it = addressIndex.cbegin(); it != addressIndex.cend(); ++it) {
        AbMsgIdentifier identifier;
        identifier.index = it.value();
        identifier.address = it.key();
        session->identifiers.insert(identifier.index, identifier);
    }
}

void AndroidDataRestore::loadSms()
{
    Log("restore review", 1, "start sms load");
    QHash<QString, int> counts;
    if (!checkDataFile(1, QStringLiteral("Sms"), &counts))
        return;
    const int n = counts.value(QStringLiteral("Dict"));
    const double w = m_weights.value(1);
    // Reading takes 0.8 of the weight and the rest is left for the conversations. With a weight of
    // 10 and 40 messages a step is 0.2. The test guards the division, as an empty file has no
    // messages to share it.
    const double step = n > 0 ? 0.8 * w / n : 0.0;
    if (n == 0)
        m_callback->addProgress(w);
    readDataFile(1, QStringLiteral("Sms"), [&](const XmlDocument::Element &dict) {
        if (dict.name != QLatin1String("Dict"))
            return true;
        if (m_cancel.load() || (m_paused.load() && !waitWhilePaused()))
            return false;
        auto record = std::make_unique<ARawMessage>();
        record->id = qint64(BackupXml::field(dict, QStringLiteral("Id")).toULongLong());
        record->threadId = BackupXml::field(dict, QStringLiteral("ThreadId")).toULongLong();
        record->address = BackupXml::field(dict, QStringLiteral("Address"));
        record->dateReceived = BackupXml::field(dict, QStringLiteral("DateReceived"));
        record->dateSent = BackupXml::field(dict, QStringLiteral("DateSent"));
        record->subject = BackupXml::field(dict, QStringLiteral("Subject"));
        record->body = BackupXml::field(dict, QStringLiteral("Body"));
        record->type = BackupXml::intField(dict, QStringLiteral("Type"));
        record->parts = readParts(dict);
        // m_smsRecords owns the records and m_smsByAddress points to them. The pointer is taken
        // before the move and stays good, since moving a unique_ptr leaves the object where it is.
        // This grouping by address makes the conversations of the review, and restoreSms uses it
        // again to find the messages to write.
        m_smsByAddress[record->address].append(record.get());
        m_smsRecords.push_back(std::move(record));
        m_callback->addProgress(step);
        return true;
    });
    for (auto it = m_smsByAddress.cbegin(); it != m_smsByAddress.cend(); ++it) {
        if (m_cancel.load() || (m_paused.load() && !waitWhilePaused()))
            break;
        PRSMSItem *item = PRSMSItem::createItem();
        buildSmsSession(it.value(), &item->detailContent());
        fillSmsContactNames(item);
        item->updateValues();
        item->setFlag(true, PRAbstractItem::FlagFromBackup);
        m_data->getMessaging()->addItem(item);
        // A quarter of a step, so 0.05 where a step is 0.2. There are no more conversations than
        // messages, so 40 messages add at most 40 times 0.05, or 2, to the 8 from reading, and a
        // weight of 10 is not exceeded.
        m_callback->addProgress(0.25 * step);
    }
    Log("restore review", 1, "sms load finished");
}

void AndroidDataRestore::fillSmsContactNames(PRSMSItem *item)
{
    if (!item || !m_data)
        return;
    for (AbMsgIdentifier &identifier : item->detailContent().identifiers)
        if (identifier.name.isEmpty())
            identifier.name = SqliteRecover::findContactName(m_data, identifier.address);
}

// Counts by the same route that restoreSms takes: marked conversations, their addresses, the
// messages stored under each. An address without messages adds 0. After a cancel the sum so far is
// returned.
qint64 AndroidDataRestore::messagesOfMarkedConversations()
{
    qint64 total = 0;
    if (!m_data)
        return 0;
    for (PRAbstractItem *entry : m_data->getMessaging()->recoverList()) {
        auto *item = dynamic_cast<PRSMSItem *>(entry);
        if (!item)
            continue;
        for (const AbMsgIdentifier &identifier : item->detailContent().identifiers) {
            if (m_cancel.load())
                return total;
            total += m_smsByAddress.value(identifier.address).size();
        }
    }
    return total;
}

QString AndroidDataRestore::companionSmsPackage()
{
    return YvProductInfo::brand() == QLatin1String("Velmira") ? QStringLiteral("com.velmira.app")
                                                              : QString::fromLatin1(kCompanion);
}

// Gives -1 when the wait fails or no phone is there, otherwise the service's own answer, of which
// restoreSms takes 0 as done. The service is fetched after the wait, because the phone may have
// come back with another one.
qint64 AndroidDataRestore::setDefaultSmsApp(const QString &package)
{
    if (m_paused.load() && !waitWhilePaused())
        return -1;
    UniDevice *device = currentDevice();
    AbSmsService *service = device ? device->smsService() : nullptr;
    if (!service)
        return -1;
    Log("sms restore", 1, "set %s as default app", qUtf8Printable(package));
    return service->setDefaultSmsApp(package);
}

// Android lets the default SMS app alone write messages, which sets the order here: note the
// present default app, make the companion the default, insert the messages, then give the old app
// its place back.
qint64 AndroidDataRestore::restoreSms(double step, bool previousComplete)
{
    const char *cat = "sms restore";
    UniDevice *device = currentDevice();
    AbSmsService *service = device ? device->smsService() : nullptr;
    if (!service)
        return 0;
    auto freshService = [&]() { service = serviceNow(service, &UniDevice::smsService); };
    const QList<PRAbstractItem *> items = m_data->getMessaging()->recoverList();
    const QString oldDefault = service->getDefaultSmsApp();
    Log(cat, 1, "get phone default app, %s", qUtf8Printable(oldDefault));
    const QString package = companionSmsPackage();
    // Kept on disk until it is set back, so that a run that is killed or
    // loses its phone has it set back at the phone's next connection.
    auto *adb = dynamic_cast<AdDevice *>(device);
    const QString serial = adb ? adb->getSerialNum() : QString();
    SmsDefaultAppRecord::setRestoring(serial, true);
    const auto restoring = qScopeGuard([&serial] { SmsDefaultAppRecord::setRestoring(serial, false); });
    // When the companion is already the default it is not remembered, or it would be noted as the
    // app to go back to.
    if (oldDefault != package)
        SmsDefaultAppRecord::remember(serial, oldDefault);

    // The companion app becomes the default SMS app, asked again as long as
    // the user chooses to try again on the computer.
    qint64 result = -1;
    do {
        // m_defaultAppAnswer carries the user's choice into this loop: 0 is no answer yet, 1 skips
        // the messages, 2 asks for another round. It is cleared first so that an answer from the
        // round before cannot decide this one.
        m_defaultAppAnswer.store(0);
        if (m_paused.load() && !m_cancel.load() && !waitWhilePaused())
            break;
        if (m_cancel.load())
            break;
        freshService();
        emit sgStartResotre(DataType::Messages, !oldDefault.isEmpty(), previousComplete);
        result = setDefaultSmsApp(package);
        Log(cat, 1, "set default application, get result from phone, result is %d", int(result));
        // An answer of -2 gets up to four waits of one second, cut short as soon as the run is
        // paused, so that a phone that went away in this time is handled by the branch for a pause
        // and not reported as a refusal.
        for (int i = 0; result == -2 && i < 4 && !(m_paused.load() && !m_cancel.load()); ++i)
            QThread::sleep(1);
        if (m_paused.load() && !m_cancel.load()) {
            // The page pauses a restore whose phone went away.
            Log(cat, 1, "device disconnect");
            waitWhilePaused();
            if (m_cancel.load()) {
                m_defaultAppAnswer.store(0);
                result = -1;
                break;
            }
            // Another round is assumed after a reconnect, and taken back when the phone already
            // names a companion as its default, since there is then nothing left to ask for.
            m_defaultAppAnswer.store(2);
            freshService();
            const QString now = service->getDefaultSmsApp();
            if (now == QLatin1String(kCompanion) || now == QLatin1String(kVelmiraCompanion) || now == package) {
                m_defaultAppAnswer.store(0);
                result = 0;
            }
        } else {
            emit sgSetDefaultAppResult(result == 0);
            while (result != 0 && m_defaultAppAnswer.load() == 0 && !m_cancel.load()) {
                Log(cat, 1, "waiting for result...");
                QThread::sleep(1);
            }
        }
    } while (m_defaultAppAnswer.load() == 2 && !m_cancel.load());
    const int answer = m_defaultAppAnswer.exchange(0);
    Log(cat, 1, "set default app finished, result is %d", answer);
    if (answer == 1) {
        // Skipped on the user's word: nothing is written, nothing counts.
        Log(cat, 1, "sms restore skipped");
        SmsDefaultAppRecord::forget(serial);
        return 0;
    }

    qint64 written = 0;
    bool full = false;
    if (result == 0 && !m_cancel.load()) {
        freshService();
        QSet<QString> onPhone;
        // Holds the keys of what the phone has now, and each inserted message joins them, so a
        // message already there, or held twice by the backup, is passed over.
        for (const ARawMessage *m : service->getMessages())
            onPhone.insert(messageKey(*m));
        for (PRAbstractItem *entry : items) {
            auto *item = dynamic_cast<PRSMSItem *>(entry);
            if (!item)
                continue;
            for (const AbMsgIdentifier &identifier : item->detailContent().identifiers) {
                for (const ARawMessage *message : m_smsByAddress.value(identifier.address)) {
                    // This leaves the innermost loop alone; the outer ones run on, but each
                    // further list stops at this same test before anything is written.
                    if (m_cancel.load() || full)
                        break;
                    if (m_paused.load()) {
                        if (!waitWhilePaused())
                            break;
                        freshService();
                    }
                    if (onPhone.contains(messageKey(*message))) {
                        skipHeldItem(step);
                        continue;
                    }
                    // The phone answers the new row's id: one message each.
                    qint64 answerId = service->insertMessage(message);
                    // An id of 0 or less means no row was made. The phone may have gone away, so
                    // after a pause the service is renewed and the message tried once more. A
                    // second failure is logged and the next message follows, unless the phone is
                    // full, which ends the inserting.
                    if (answerId <= 0) {
                        waitWhilePaused();
                        freshService();
                        answerId = service->insertMessage(message);
                    }
                    if (answerId > 0) {
                        ++written;
                        onPhone.insert(messageKey(*message));
                    } else {
                        Log(cat, 1, "restore failed, error is %d", int(answerId));
                        full = phoneIsFull();
                    }
                    if (!m_paused.load())
                        m_callback->addProgress(step);
                }
            }
        }
        written = settleInserts(service, written);
    }

    if (m_cancel.load() && !oldDefault.isEmpty()) {
        // A cancelled run asks once and waits for nobody; a phone that did
        // not take it has it set back at its next connection.
        Log(cat, 1, "set phone default app back");
        freshService();
        if (currentDevice()) {
            // Calls the service directly, because this class's own setDefaultSmsApp would first
            // wait out a pause. The remembered app is forgotten once the phone itself names it as
            // the default again.
            service->setDefaultSmsApp(oldDefault);
            if (service->getDefaultSmsApp() == oldDefault)
                SmsDefaultAppRecord::forget(serial);
        }
    } else if (!oldDefault.isEmpty()) {
        Log(cat, 1, "set phone default app back");
        emit sgResetDefaultApp();
        bool back = false;
        // There is no limit on tries here: the phone is asked again every second until it accepts,
        // reports the old app as its default, or the run is cancelled.
        while (!m_cancel.load()) {
            const qint64 r = setDefaultSmsApp(oldDefault);
            Log(cat, 1, "set phone default app back, result is %d", int(r));
            if (r == 0) {
                back = true;
                break;
            }
            QThread::sleep(1);
            // A phone that asked its user may have switched meanwhile.
            freshService();
            if (service->getDefaultSmsApp() == oldDefault) {
                back = true;
                break;
            }
        }
        // After a cancel in the loop above, back is still false, so the remembered app stays on
        // record for the next connection.
        if (back) {
            SmsDefaultAppRecord::forget(serial);
            emit sgSetDefaultAppResult(true);
        }
    }
    Log(cat, 1, "sms restore finished, total succeed is %d", int(written));
    return written;
}
