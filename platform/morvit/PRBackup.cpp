/*
 * Holds one PRData for each data type and answers questions about counts, sizes and recovery marks
 * by asking them, either one by type or all in a loop. The names, tooltips and display rules are
 * static and depend on the type code alone. Phone properties and photo paths are the state kept
 * here directly, under m_lock; the records are guarded by their own PRData.
 */
#include "morvit/PRBackup.h"

#include <QCoreApplication>
#include <QMutexLocker>

namespace {

// Indexed by data type, like the two tables below, so the order must follow the codes 0 to 10. The
// macro only marks the texts for translation; they are translated at each call, with the same
// context "PRBackup".
const char *const kTypeNames[] = {
    QT_TRANSLATE_NOOP("PRBackup", "Contacts"),
    QT_TRANSLATE_NOOP("PRBackup", "Messages"),
    QT_TRANSLATE_NOOP("PRBackup", "Message Attachments"),
    QT_TRANSLATE_NOOP("PRBackup", "Call Logs"),
    QT_TRANSLATE_NOOP("PRBackup", "WhatsApp"),
    QT_TRANSLATE_NOOP("PRBackup", "WhatsApp Attachments"),
    QT_TRANSLATE_NOOP("PRBackup", "Photos"),
    QT_TRANSLATE_NOOP("PRBackup", "App Pictures"),
    QT_TRANSLATE_NOOP("PRBackup", "Videos"),
    QT_TRANSLATE_NOOP("PRBackup", "Audio"),
    QT_TRANSLATE_NOOP("PRBackup", "Documents"),
};

const char *const kTypeToolTips[] = {
    QT_TRANSLATE_NOOP("PRBackup", "Names, numbers, e-mail addresses and other details of your contacts"),
    QT_TRANSLATE_NOOP("PRBackup", "Text and multimedia messages"),
    QT_TRANSLATE_NOOP("PRBackup", "Pictures, videos and files sent or received in messages"),
    QT_TRANSLATE_NOOP("PRBackup", "Incoming, outgoing and missed calls"),
    QT_TRANSLATE_NOOP("PRBackup", "WhatsApp chats and their messages"),
    QT_TRANSLATE_NOOP("PRBackup", "Pictures, videos and files of WhatsApp chats"),
    QT_TRANSLATE_NOOP("PRBackup", "Pictures taken with the camera or saved on the phone"),
    QT_TRANSLATE_NOOP("PRBackup", "Pictures stored by apps, such as thumbnails and caches"),
    QT_TRANSLATE_NOOP("PRBackup", "Videos stored on the phone"),
    QT_TRANSLATE_NOOP("PRBackup", "Music, recordings and other audio files"),
    QT_TRANSLATE_NOOP("PRBackup", "Documents and other files"),
};

const char *const kConfigNames[] = {"Contacts", "Messages",    "MessageAttachments",
                                    "CallLogs", "WhatsApp",    "WhatsAppAttachments",
                                    "Photos",   "AppPictures", "Videos",
                                    "Audio",    "Documents"};

// Guards the indexing of m_data and of the text tables; codes such as -1 or 11 are refused.
bool validType(int t) { return t >= 0 && t < PRBackup::DataTypeCount; }

} // namespace

PRBackup::PRBackup()
{
    // The array index and the type given to the PRData have to agree, since callers find the data
    // by its index.
    for (int t = 0; t < DataTypeCount; ++t)
        m_data[t] = new PRData(t);
}

PRBackup::~PRBackup()
{
    // Each PRData deletes its records too, so no record pointer may be used after this.
    for (PRData *d : m_data)
        delete d;
}

PRData *PRBackup::getPRData(int dataType) const { return validType(dataType) ? m_data[dataType] : nullptr; }

void PRBackup::setItemsArriveChecked(bool checked)
{
    for (PRData *data : m_data)
        data->setItemsArriveChecked(checked);
}

int PRBackup::dataCount(int dataType, bool checkedOnly) const
{
    const PRData *d = getPRData(dataType);
    // An unknown type counts as having no records, so callers need not check the code first.
    return d ? d->allCount(checkedOnly ? PRData::CountChecked : 0) : 0;
}

qint64 PRBackup::dataSize(int dataType, bool checkedOnly) const
{
    const PRData *d = getPRData(dataType);
    return d ? d->allSize(checkedOnly) : 0;
}

qint64 PRBackup::recoverItemSize() const
{
    qint64 sum = 0;
    // Each PRData is locked on its own, so marks that change during the loop may be counted in
    // part.
    for (const PRData *d : m_data)
        sum += d->recoverSize();
    return sum;
}

void PRBackup::resetRecoverStat()
{
    for (PRData *d : m_data)
        d->resetRecover();
}

// Trims the ends and turns inner runs of white space into one blank: "  My \n phone " is shown as
// "My phone".
QString PRBackup::backupProperty(int index) const { return backupPropertyOriginal(index).simplified(); }

QString PRBackup::backupPropertyOriginal(int index) const
{
    QMutexLocker lock(&m_lock);
    // A property that was not set gives an empty text.
    return m_properties.value(index);
}

void PRBackup::setBackupProperty(const QString &value, int index)
{
    QMutexLocker lock(&m_lock);
    m_properties.insert(index, value);
}

void PRBackup::addPhotos(const QString &relativePath)
{
    QMutexLocker lock(&m_lock);
    m_photos.append(relativePath);
}

QStringList PRBackup::photos() const
{
    QMutexLocker lock(&m_lock);
    // The caller gets its own list, which later calls of addPhotos do not change.
    return m_photos;
}

QString PRBackup::dateDescribleName(int dataType) const
{
    return QStringLiteral("%1 (%2)").arg(dataTypeName(dataType)).arg(dataCount(dataType, false));
}

QString PRBackup::dataTypeName(int dataType)
{
    return validType(dataType) ? QCoreApplication::translate("PRBackup", kTypeNames[dataType]) : QString();
}

QString PRBackup::dataTypeToolTip(int dataType)
{
    return validType(dataType) ? QCoreApplication::translate("PRBackup", kTypeToolTips[dataType]) : QString();
}

QString PRBackup::dataGroupName(int group)
{
    if (group == 1)
        return QCoreApplication::translate("PRBackup", "Contacts & Messages");
    if (group == 0)
        return QCoreApplication::translate("PRBackup", "Media Files");
    return QString();
}

QStringList PRBackup::dataTypeConfigNames()
{
    QStringList names;
    for (const char *n : kConfigNames)
        names << QString::fromLatin1(n);
    return names;
}

bool PRBackup::isDataDisplayIcon(int dataType)
{
    // Both attachment types, photos, app pictures, videos and audio get tiles; documents (10) stay
    // in a table.
    switch (dataType) {
    case 2:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9: return true;
    default: return false;
    }
}

bool PRBackup::isDataDisplayDetail(int dataType) { return dataType == 0 || dataType == 1 || dataType == 4; }

bool PRBackup::isDataDisplayOverwritePrompt(int dataType)
{
    // Call logs (3) are included here although they have no detail pane.
    return dataType == 0 || dataType == 1 || dataType == 3 || dataType == 4;
}
