#pragma once
#include <QByteArray>
#include <QDir>
#include <QSet>
#include <QString>

class CProgressCallback;
class PRAbstractItem;
class PRBackup;
class PRFileItem;
class UniDevice;

// Writes the records marked for recovery into an output folder:
//
//   Contacts/Contacts.vcf                 vCard 3.0, one card per contact
//   Messages/Messages.html, Messages.csv  conversations; their pictures and
//                                         other parts under Messages/Attachments/
//   CallLogs/CallLogs.html, CallLogs.csv
//   WhatsApp/WhatsApp.html, WhatsApp.csv  chats; their media under WhatsApp/Media/
//   Photos/, Videos/, Audio/, Documents/, MessageAttachments/,
//   WhatsAppAttachments/, AppPictures/    the files, copied
//
// Every file name that comes from phone data is made safe (no path
// separators, "..", control characters or characters Windows refuses) and
// unique; nothing is ever written outside the output folder. Files are
// written under a temporary name and appear only when complete.
//
// Files come from the scan cache, from the phone (records still on it) or,
// for a backup under review, from the backup folder, deciphered with the
// backup's key. Progress, pause and cancel go through the callback; error
// code 1 on it means the phone was lost, 3 that the disk is full.
class CBackupExporter
{
public:
    CBackupExporter();
    virtual ~CBackupExporter();
    CBackupExporter(const CBackupExporter &) = delete;
    CBackupExporter &operator=(const CBackupExporter &) = delete;

    // `reviewMode` 0 phone scan, 1 broken-phone scan, 2 backup under
    // review; key and folder are empty for scans.
    void setFunctionInfo(int reviewMode, const QByteArray &key, const QString &backupFolder);

    // False when nothing could be written, after a cancel or an error.
    bool exportBackup(PRBackup *result, const QDir &outputFolder, CProgressCallback *callback, UniDevice *phone);

    // `name` made safe and unique inside `folder` (an existing folder);
    // the full path, always inside `folder`.
    static QString uniqueTarget(const QString &folder, const QString &name);

private:
    struct Run;
    bool exportContacts(Run &run);
    bool exportMessages(Run &run);
    bool exportCallLogs(Run &run);
    bool exportWhatsApp(Run &run);
    bool exportFiles(Run &run, int dataType);
    // Copies one file record into `folder`; false only when the export has
    // to stop.
    bool copyFileItem(Run &run, PRFileItem *item, const QString &folder, QString *written = nullptr);
    bool copyLocalFile(Run &run, const QString &source, const QString &folder, const QString &name,
                       QString *written);
    bool writeFile(Run &run, const QString &folder, const QString &name, const QByteArray &bytes,
                   QString *written = nullptr);
    // The file behind a record's path inside the backup folder; empty when
    // the path leaves the folder.
    QString backupSource(const QString &relative) const;

    int m_reviewMode = 0;
    QByteArray m_key;
    QString m_backupFolder;
};
