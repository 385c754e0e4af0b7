// Contacts in backups: "contact.info" and the photos in "contact_image".
#include "backup/AndroidDataBackup.h"
#include "backup/AndroidDataRestore.h"

#include "backup/BackupFileCipher.h"
#include "backup/BackupFolder.h"
#include "backup/BackupKeys.h"
#include "backup/BackupProgressWeights.h"
#include "backup/BackupXml.h"
#include "gendra/CProgressCallback.h"
#include "morvit/PRBackup.h"
#include "morvit/PRContactItem.h"
#include "pellith/Log.h"
#include "vantor/AbContactService.h"
#include "vantor/EncryptedFile.h"
#include "vantor/UniDevice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <QXmlStreamWriter>

namespace {
// Used by both dateText and dateValue, so what the backup writes is what the restore can parse,
// for example "2024-03-05 07:08:09". It keeps whole seconds and no time zone. A changed format
// would make the dates in existing backups parse as invalid.
const char kDateFormat[] = "yyyy-MM-dd hh:mm:ss";

// An invalid date becomes an empty text, which dateValue turns back into an invalid QDateTime, so
// "no date" survives the round trip.
QString dateText(const QDateTime &value)
{
    return value.isValid() ? value.toString(QLatin1String(kDateFormat)) : QString();
}

// Text that doesn't fit the format gives an invalid QDateTime too, just as an empty text does, so
// callers get no separate sign of a damaged date.
QDateTime dateValue(const QString &text)
{
    if (text.isEmpty())
        return QDateTime();
    return QDateTime::fromString(text, QLatin1String(kDateFormat));
}

// loadContacts compares with exactly "true"; any other text is read as false.
QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// Writes the fields that every list entry starts with into the element the caller has just opened.
// The caller adds the fields of its own kind and closes the element.
void writeCommon(QXmlStreamWriter &xml, const ContactProperty &p)
{
    BackupXml::writeField(xml, QStringLiteral("Id"), QString::number(p.id));
    BackupXml::writeField(xml, QStringLiteral("Type"), p.type);
    BackupXml::writeField(xml, QStringLiteral("Label"), p.label);
    BackupXml::writeField(xml, QStringLiteral("Cate"), QString::number(p.category));
}

// The counterpart of writeCommon for one entry; the element names here have to match the ones
// written there.
void readCommon(const XmlDocument::Element &entry, ContactProperty &p, int category)
{
    p.id = BackupXml::longField(entry, QStringLiteral("Id"));
    p.type = BackupXml::field(entry, QStringLiteral("Type"));
    p.label = BackupXml::field(entry, QStringLiteral("Label"));
    // The category follows from the list, whatever the file says.
    p.category = category;
}

// The seven lists of a contact: element names, entry names and category.
struct ContactList
{
    // The element around all entries of one kind, a direct child of the contact's "Dict".
    const char *list;
    // The element of one entry inside that list.
    const char *entry;
    // Chooses, in the switches of both the backup and the load, which member list of ContactItem
    // is meant and which fields an entry has.
    int category;
};
// The backup and the load both walk this table, so their element names agree. A new row also needs
// a case in both switches: without one, the backup writes an empty list element and the load puts
// the entries into the relateds.
const ContactList kLists[] = {
    {"Phones", "PhoneDict", ContactProperty::CatPhone},
    {"Emails", "EmailDict", ContactProperty::CatEmail},
    {"Addresses", "AddressDict", ContactProperty::CatAddress},
    {"Dates", "DateDict", ContactProperty::CatDate},
    {"IMs", "IMDict", ContactProperty::CatIM},
    {"URLs", "UrlDict", ContactProperty::CatUrl},
    {"Relateds", "RelatedDict", ContactProperty::CatRelated},
};

// The text members 2 to 14 with their elements.
QList<QPair<QString, QString ContactItem::*>> textMembers()
{
    // One table of member pointers serves both directions, so a text field added here is written
    // and read without further code. The element names are the file format: renaming one,
    // "JboTitle" included, would leave that field unread in backups already made.
    return {
        {QStringLiteral("DisplayName"), &ContactItem::displayName},
        {QStringLiteral("Prefix"), &ContactItem::prefix},
        {QStringLiteral("FirstName"), &ContactItem::firstName},
        {QStringLiteral("FirstNameYomi"), &ContactItem::firstNameYomi},
        {QStringLiteral("MiddleName"), &ContactItem::middleName},
        {QStringLiteral("MiddleNameYomi"), &ContactItem::middleNameYomi},
        {QStringLiteral("LastName"), &ContactItem::lastName},
        {QStringLiteral("LastNameYomi"), &ContactItem::lastNameYomi},
        {QStringLiteral("Suffix"), &ContactItem::suffix},
        {QStringLiteral("NickName"), &ContactItem::nickName},
        {QStringLiteral("Company"), &ContactItem::company},
        {QStringLiteral("Department"), &ContactItem::department},
        {QStringLiteral("JboTitle"), &ContactItem::jobTitle},
    };
}
// A contact as the phone would hold it twice: its name and its numbers.
QString contactKey(const ContactItem &c)
{
    // simplified() trims the ends and collapses inner whitespace, so "Ann  Lee" and "Ann Lee" give
    // the same key. Upper and lower case still differ.
    QString name = c.displayName.simplified();
    // Without a display name, the name is built from its parts. Empty parts leave extra spaces,
    // which simplified() removes: "", "Ann", "", "Lee", "" joins to " Ann  Lee " and ends as "Ann
    // Lee".
    if (name.isEmpty())
        name = QStringList{c.prefix, c.firstName, c.middleName, c.lastName, c.suffix}
                   .join(QLatin1Char(' '))
                   .simplified();
    QStringList numbers;
    for (const ContactSimpleProperty &phone : c.phones) {
        // Keeps digits and plus signs, so formatting doesn't matter: "+1 (555) 010-2" becomes
        // "+15550102". A number with its country prefix and the same one without it stay
        // different.
        QString digits;
        for (const QChar ch : phone.value)
            if (ch.isDigit() || ch == QLatin1Char('+'))
                digits += ch;
        // A phone entry without a digit or plus sign adds nothing to the key, rather than an empty
        // number.
        if (!digits.isEmpty())
            numbers << digits;
    }
    // Makes the key independent of the order of the phone entries: "222", "111" and "111", "222"
    // both end as "111,222". Duplicates stay, so a number held twice gives another key than one
    // held once.
    numbers.sort();
    // The line break can't occur in the simplified name, so name and numbers can't run into each
    // other. Emails, addresses and the other lists play no part in the comparison.
    return name + QLatin1Char('\n') + numbers.join(QLatin1Char(','));
}
} // namespace

// Backs up the contacts by handing three lambdas to walkIntoDataFile: fetch copies a record and
// stores its photo, again checks the list after a hold, write puts the record into the stream.
// Returns the number of contacts in the list, or 0 when the run was cut.
qint64 AndroidDataBackup::backupContacts()
{
    if (m_cancel.load()) {
        clearOnCancel();
        return 0;
    }
    Log("contact backup", 1, "start contact backup");
    const double w = m_weights.value(0);
    const QString imageFolder = m_backupFolder + QStringLiteral("/contact_image");
    QDir().mkpath(imageFolder);
    // A copy of the list of pointers as it stands at the start; the walk indexes into it, and the
    // check after a hold compares against it.
    const QList<PRAbstractItem *> contacts = m_data ? m_data->getContacts()->allFilesList() : QList<PRAbstractItem *>();
    const int n = contacts.size();
    // 80% of the type's weight goes to the records and 20% to the finished file. With a weight of
    // 10 and 4 contacts, each contact adds 2 and the file adds 2.
    const double share = recordShare(0.8 * w, n);

    // Carries the record from fetch to write: the walk writes record i right after fetching it, so
    // one variable is enough. Anything that changes that order has to change this too.
    ContactItem c;
    // The record as the scan result holds it, its photo written beside the
    // data file; a contact whose photo cannot be written is not whole and is
    // left out.
    const auto fetch = [&](int i) {
        // An entry of another class is skipped without being noted as failed.
        auto *item = dynamic_cast<PRContactItem *>(contacts.at(i));
        if (!item)
            return Record::Skipped;
        c = item->detailContent();
        // The photo's file name is the bare contact id, which is how loadContacts finds it again.
        // A contact without a photo gets no file. The photo is written before the contact's entry,
        // so an entry in the data file never refers to a photo that failed to be written.
        if (!c.photo.isEmpty()
            && !BackupFileCipher::writeBytes(imageFolder + QLatin1Char('/') + QString::number(c.id), m_key, c.photo)) {
            noteFailedRecord(DataType::Contacts, QStringLiteral("the photo of contact %1").arg(c.id));
            return Record::Skipped;
        }
        return Record::Fetched;
    };
    // Written again from the list as it is now; a list that changed (the
    // phone was collected anew) leaves the type without a file.
    const auto again = [&] {
        // Compares the pointers and their order, not the contents: a list rebuilt with new item
        // objects counts as changed even when the phone's contacts are the same.
        const QList<PRAbstractItem *> now = m_data ? m_data->getContacts()->allFilesList() : QList<PRAbstractItem *>();
        return now == contacts;
    };
    // The index is unused because c already holds the record.
    const auto write = [&](QXmlStreamWriter &xml, int) {
        xml.writeStartElement(QStringLiteral("Dict"));
        BackupXml::writeField(xml, QStringLiteral("Id"), QString::number(c.id));
        for (const auto &member : textMembers())
            BackupXml::writeField(xml, member.first, c.*(member.second));
        BackupXml::writeField(xml, QStringLiteral("BirthdayHaveYear"), boolText(c.birthdayHaveYear));
        BackupXml::writeField(xml, QStringLiteral("Birthday"), dateText(c.birthday));
        BackupXml::writeField(xml, QStringLiteral("Notes"), c.notes);
        for (const ContactList &l : kLists) {
            const QString entry = QLatin1String(l.entry);
            // Serves the four kinds whose entries have just a "Value" besides the common fields;
            // the other three write their own fields below.
            const auto simple = [&](const QList<ContactSimpleProperty> &entries) {
                for (const ContactSimpleProperty &p : entries) {
                    xml.writeStartElement(entry);
                    writeCommon(xml, p);
                    BackupXml::writeField(xml, QStringLiteral("Value"), p.value);
                    xml.writeEndElement();
                }
            };
            // Written even when the contact has no entries of this kind; the load accepts an empty
            // list as well as an absent one.
            xml.writeStartElement(QLatin1String(l.list));
            switch (l.category) {
            case ContactProperty::CatPhone: simple(c.phones); break;
            case ContactProperty::CatEmail: simple(c.emails); break;
            case ContactProperty::CatUrl: simple(c.urls); break;
            case ContactProperty::CatRelated: simple(c.relateds); break;
            case ContactProperty::CatAddress:
                // qAsConst keeps the loop from detaching the list, which c may still share with
                // the item it was copied from.
                for (const ContactAddress &p : qAsConst(c.addresses)) {
                    xml.writeStartElement(entry);
                    writeCommon(xml, p);
                    BackupXml::writeField(xml, QStringLiteral("Country"), p.country);
                    BackupXml::writeField(xml, QStringLiteral("CountryCode"), p.countryCode);
                    BackupXml::writeField(xml, QStringLiteral("State"), p.state);
                    BackupXml::writeField(xml, QStringLiteral("City"), p.city);
                    BackupXml::writeField(xml, QStringLiteral("Street"), p.street);
                    BackupXml::writeField(xml, QStringLiteral("PostalCode"), p.postalCode);
                    BackupXml::writeField(xml, QStringLiteral("Address"), p.address);
                    xml.writeEndElement();
                }
                break;
            case ContactProperty::CatDate:
                for (const ContactDate &p : qAsConst(c.dates)) {
                    xml.writeStartElement(entry);
                    writeCommon(xml, p);
                    BackupXml::writeField(xml, QStringLiteral("HaveYear"), boolText(p.haveYear));
                    BackupXml::writeField(xml, QStringLiteral("dtValue"), dateText(p.dtValue));
                    xml.writeEndElement();
                }
                break;
            case ContactProperty::CatIM:
                for (const ContactIM &p : qAsConst(c.ims)) {
                    xml.writeStartElement(entry);
                    writeCommon(xml, p);
                    BackupXml::writeField(xml, QStringLiteral("nService"), QString::number(p.nService));
                    BackupXml::writeField(xml, QStringLiteral("strService"), p.strService);
                    BackupXml::writeField(xml, QStringLiteral("User"), p.user);
                    xml.writeEndElement();
                }
                break;
            default: break;
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
    };
    // False means the walk was cut, and no file is left. A file that couldn't be written answers
    // true here, with the type noted as failed, so the total below is still returned.
    if (!walkIntoDataFile(0, QStringLiteral("Contact"), n, share, 0.2 * w, fetch, again, write))
        return 0;
    Log("contact backup", 1, "contact backup finished, total succeed is %d", n);
    // The whole list counts, including records left out: 5 contacts with one failed photo return
    // 5, and the failure is kept apart by noteFailedRecord.
    return n;
}

// Fills m_data with the contacts of the backup. The data file is checked first, which also gives
// the element counts needed for the progress shares, then read one "Dict" at a time. Contacts
// whose photo couldn't be read are remembered in m_photoLost for restoreContacts.
void AndroidDataRestore::loadContacts()
{
    Log("restore review", 1, "Start contact load");
    QHash<QString, int> counts;
    if (!checkDataFile(0, QStringLiteral("Contact"), &counts))
        return;
    const int n = counts.value(QStringLiteral("Dict"));
    const double w = m_weights.value(0);
    // The reader below adds progress per contact and divides by n, so without contacts the share
    // has to be added here.
    if (n == 0)
        m_callback->addProgress(0.8 * w);
    // Asked once before the reading, since the answer holds for the folder and not for a single
    // contact.
    const bool protectedFolder = BackupKeys::isProtected(m_backupFolder);
    readDataFile(0, QStringLiteral("Contact"), [&](const XmlDocument::Element &dict) {
        // Other elements are passed over, and the reading goes on.
        if (dict.name != QLatin1String("Dict"))
            return true;
        // Checked before an item is created, so a pause or a cancel takes effect between two
        // contacts.
        if (m_cancel.load() || (m_paused.load() && !waitWhilePaused()))
            return false;
        PRContactItem *item = PRContactItem::createItem();
        // A reference into the item, so everything read below lands in the item itself.
        ContactItem &c = item->detailContent();
        c.id = BackupXml::longField(dict, QStringLiteral("Id"));
        for (const auto &member : textMembers())
            c.*(member.second) = BackupXml::field(dict, member.first);
        c.notes = BackupXml::field(dict, QStringLiteral("Notes"));
        c.birthdayHaveYear = BackupXml::field(dict, QStringLiteral("BirthdayHaveYear")) == QLatin1String("true");
        c.birthday = dateValue(BackupXml::field(dict, QStringLiteral("Birthday")));
        // The photo, enciphered like every file; a plain one (written by
        // older versions) is taken as it is, but never in a backup with a
        // password, where anyone could have put it. A photo that cannot be
        // read makes the contact's restore count as failed.
        const QString photo = resolvedInBackup(QStringLiteral("/contact_image/") + QString::number(c.id));
        // No usable path or no such file means that the contact has no photo, which isn't a loss:
        // it isn't added to m_photoLost.
        if (!photo.isEmpty() && QFileInfo(photo).isFile()) {
            if (EncryptedFile::looksEnciphered(photo)) {
                c.photo = readEncryptedFile(photo);
            } else if (!protectedFolder) {
                QFile plain(photo);
                if (plain.open(QIODevice::ReadOnly))
                    c.photo = plain.readAll();
            } else {
                Log("restore review", 1, "refused a plain contact photo in a backup with a password");
            }
            // The file exists but gave no bytes, because it was unreadable, empty or refused. The
            // contact is still loaded and can still be inserted on the phone, but restoreContacts
            // won't count it as written.
            if (c.photo.isEmpty())
                m_photoLost.insert(item);
        }
        for (const ContactList &l : kLists) {
            // A list absent from the file leaves the contact's list empty.
            const XmlDocument::Element *list = dict.child(QLatin1String(l.list));
            if (!list)
                continue;
            const QString entryName = QLatin1String(l.entry);
            for (const XmlDocument::Element &e : list->children) {
                if (m_cancel.load())
                    break;
                if (e.name != entryName)
                    continue;
                switch (l.category) {
                case ContactProperty::CatAddress: {
                    ContactAddress p;
                    readCommon(e, p, l.category);
                    p.country = BackupXml::field(e, QStringLiteral("Country"));
                    p.countryCode = BackupXml::field(e, QStringLiteral("CountryCode"));
                    p.state = BackupXml::field(e, QStringLiteral("State"));
                    p.city = BackupXml::field(e, QStringLiteral("City"));
                    p.street = BackupXml::field(e, QStringLiteral("Street"));
                    p.postalCode = BackupXml::field(e, QStringLiteral("PostalCode"));
                    p.address = BackupXml::field(e, QStringLiteral("Address"));
                    c.addresses << p;
                    break;
                }
                case ContactProperty::CatDate: {
                    ContactDate p;
                    readCommon(e, p, l.category);
                    p.haveYear = BackupXml::field(e, QStringLiteral("HaveYear")) == QLatin1String("true");
                    p.dtValue = dateValue(BackupXml::field(e, QStringLiteral("dtValue")));
                    c.dates << p;
                    break;
                }
                case ContactProperty::CatIM: {
                    ContactIM p;
                    readCommon(e, p, l.category);
                    p.nService = BackupXml::intField(e, QStringLiteral("nService"));
                    p.strService = BackupXml::field(e, QStringLiteral("strService"));
                    p.user = BackupXml::field(e, QStringLiteral("User"));
                    c.ims << p;
                    break;
                }
                default: {
                    ContactSimpleProperty p;
                    readCommon(e, p, l.category);
                    p.value = BackupXml::field(e, QStringLiteral("Value"));
                    // The categories come from kLists and three of the seven have their own case
                    // above, so what remains after phone, email and URL is CatRelated.
                    QList<ContactSimpleProperty> &target = l.category == ContactProperty::CatPhone ? c.phones
                        : l.category == ContactProperty::CatEmail                                  ? c.emails
                        : l.category == ContactProperty::CatUrl                                    ? c.urls
                                                                                                   : c.relateds;
                    target << p;
                    break;
                }
                }
            }
        }
        item->setFlag(true, PRAbstractItem::FlagFromBackup);
        addContactItem(m_data, item);
        // Together with the 0.2 part below, each contact adds w / n: with w = 10 and n = 4 that is
        // 2 and then 0.5.
        m_callback->addProgress(0.8 * w / n);
        PRContactItem::resetGropItems();
        m_callback->addProgress(0.2 * w / n);
        return true;
    });
    Log("restore review", 1, "contact load finished");
}

// Prepares the item's columns and group before adding it to the contacts of `data`, so the list
// receives it complete.
void AndroidDataRestore::addContactItem(PRBackup *data, PRContactItem *item)
{
    const QString name = item->contactName();
    item->setValue(name.isEmpty() ? QCoreApplication::translate("Sarnet", "No Name") : name, 0);
    // The sort value stays the real, empty name, so nameless contacts aren't sorted by the
    // translated placeholder shown for them.
    item->setSortValue(name, 0);
    item->setValue(item->readProperty(1), 1);
    item->setValue(item->readProperty(2), 2);
    item->setGroupInfo(item->buildGroupInfo());
    data->getContacts()->addItem(item);
}

// Inserts the chosen contacts on the phone, leaving out those it already holds by contactKey, and
// returns how many were written. Without a device or its contact service it returns 0 before
// announcing the start.
qint64 AndroidDataRestore::restoreContacts(double step, bool previousComplete)
{
    const QList<PRAbstractItem *> items = m_data->getContacts()->recoverList();
    UniDevice *device = currentDevice();
    AbContactService *service = device ? device->contactService() : nullptr;
    if (!service)
        return 0;
    if (!items.isEmpty()) {
        Log("contact restore", 1, "start contact restore, total size is %d", int(items.size()));
        emit sgStartResotre(DataType::Contacts, false, previousComplete);
    }
    qint64 written = 0;
    // The keys of the phone's contacts, read once before the first insert and extended as contacts
    // are written, which saves asking the phone again for each item.
    QSet<QString> onPhone;
    for (const ContactItem &c : service->getContacts(false))
        onPhone.insert(contactKey(c));
    for (PRAbstractItem *entry : items) {
        if (m_cancel.load())
            break;
        if (m_paused.load()) {
            if (!waitWhilePaused())
                break;
            // The phone may have come back as another device object during the pause, so the
            // service is fetched anew. The count is passed by address because this step may adjust
            // it.
            service = serviceNow(service, &UniDevice::contactService, &written);
        }
        auto *item = dynamic_cast<PRContactItem *>(entry);
        // An entry that isn't a contact gets an empty key and falls through to the failure branch.
        const QString key = item ? contactKey(item->detailContent()) : QString();
        // A contact already on the phone isn't inserted and isn't in the written count;
        // skipHeldItem gets its step, and the continue bypasses the progress call at the loop's
        // end.
        if (item && onPhone.contains(key)) {
            skipHeldItem(step);
            continue;
        }
        // The order matters: the insert runs before the photo check, so a contact whose photo was
        // lost still reaches the phone but counts as failed. An insert answers -1 on failure.
        if (item && service->insertContact(item->detailContent()) != -1 && !m_photoLost.contains(item)) {
            ++written;
            // A second contact in the backup with the same name and numbers is then treated as
            // already held.
            onPhone.insert(key);
        } else {
            Log("contact restore", 1, "restore failed");
            // A full phone ends the loop, as further inserts would fail too; after any other
            // failure the next contact is tried.
            if (phoneIsFull())
                break;
        }
        if (!m_paused.load())
            m_callback->addProgress(step);
    }
    // The result is what settleInserts makes of the loop's tally, so the log and the caller get
    // the settled number.
    written = settleInserts(service, written);
    Log("contact restore", 1, "contact restore finished, total succeed is %d", int(written));
    return written;
}
