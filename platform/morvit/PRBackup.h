#pragma once
#include "morvit/PRData.h"

#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>

// The kinds of data of a scan, a review, a backup or a restore; sets of them
// travel as QSet<int>.
namespace DataType {
enum : int {
    Contacts = 0,
    Messages = 1,
    MessageAttachments = 2,
    CallLogs = 3,
    WhatsApp = 4,
    WhatsAppAttachments = 5,
    Photos = 6,
    AppPictures = 7,
    Videos = 8,
    Audio = 9,
    Documents = 10,
};
} // namespace DataType

// One scan or one loaded backup: one PRData per data type 0 to 10, the
// properties of the phone, counts and sizes per type, and the texts and
// display rules of the types.
//
// Data types: 0 contacts, 1 messages, 2 message attachments, 3 call logs,
// 4 WhatsApp, 5 WhatsApp attachments, 6 photos, 7 app pictures, 8 videos,
// 9 audio, 10 documents. Group 1 holds types 0 to 5, group 0 types 6 to 10.
class PRBackup
{
public:
    enum { DataTypeCount = 11 };
    // Properties of the phone.
    enum Property {
        PropDeviceName = 0,
        PropModel = 1,
        PropAndroidVersion = 2,
        PropSerialNumber = 3,
        PropVendor = 4,
        PropScanTime = 5,
        PropRooted = 6,
    };

    PRBackup();
    ~PRBackup();
    PRBackup(const PRBackup &) = delete;
    PRBackup &operator=(const PRBackup &) = delete;

    // The data of a type; null for a code outside 0 to 10.
    PRData *getPRData(int dataType) const;
    PRData *getContacts() const { return getPRData(0); }
    PRData *getMessaging() const { return getPRData(1); }
    PRData *getCallHistory() const { return getPRData(3); }
    PRData *getWhatsApp() const { return getPRData(4); }
    PRData *getGallery() const { return getPRData(6); }
    PRData *getVideos() const { return getPRData(8); }
    PRData *getAudio() const { return getPRData(9); }
    PRData *getDocuments() const { return getPRData(10); }

    // Records added from now on arrive checked for recovery, in every type.
    void setItemsArriveChecked(bool checked);

    // Records of a type, all or only the checked ones, and their bytes.
    int dataCount(int dataType, bool checkedOnly) const;
    qint64 dataSize(int dataType, bool checkedOnly) const;
    // Bytes of the records marked for recovery, all types.
    qint64 recoverItemSize() const;
    // Clears the recovery marks of every type.
    void resetRecoverStat();

    // The property as shown (whitespace simplified).
    QString backupProperty(int index) const;
    // The property as it was set.
    QString backupPropertyOriginal(int index) const;
    void setBackupProperty(const QString &value, int index);

    // Paths (relative to the backup folder) of photo files of a backup.
    void addPhotos(const QString &relativePath);
    QStringList photos() const;

    // "Contacts (12)": the type's name with its number of records.
    QString dateDescribleName(int dataType) const;

    static QString dataTypeName(int dataType);
    static QString dataTypeToolTip(int dataType);
    // The two groups of types: the messages group (types 0 to 5) and the
    // media group (6 to 10).
    enum DataGroup { MediaGroup = 0, MessagesGroup = 1 };
    static QString dataGroupName(int group);
    // Untranslated names of the types 0 to 10 for statistics and settings.
    static QStringList dataTypeConfigNames();
    // Picture tiles instead of a table.
    static bool isDataDisplayIcon(int dataType);
    // A detail pane beside the table.
    static bool isDataDisplayDetail(int dataType);
    // The overwrite notice when deleted records exist.
    static bool isDataDisplayOverwritePrompt(int dataType);

private:
    PRData *m_data[DataTypeCount];
    mutable QMutex m_lock;
    QMap<int, QString> m_properties;
    QStringList m_photos;
};
