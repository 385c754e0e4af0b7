#pragma once
#include "gendra/Utils.h"

#include <QByteArray>
#include <QDir>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

class CProgressCallback;
class QDateTime;
class QIODevice;
class PRAbstractItem;
class PRBackup;
class PRFileItem;
class PendingFile;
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
// separators, "..", control characters or characters Windows refuses),
// cut to 240 bytes with its suffix kept, and unique: any entry already there,
// a dangling link too, takes the name. Nothing is ever written outside the
// output folder or through a link: files are written beside their target
// under a new temporary name and put in place, never replacing anything,
// only when complete; the output reaches the disk with one sync at the end.
// Small files of this computer are copied a few at a time; they are named
// and reported in the records' order, and a copy still in flight when the
// export stops is never named.
// Every file carries the phone's date of what it holds: a file's own date
// on the phone (kept by the scan cache), else its record's (the message of
// a part, the newest record of a page); only Contacts.vcf has the export's.
// Free space is checked once per folder and again every 256 MiB.
//
// A record whose file cannot be read, deciphered or written counts as
// failed; the export goes on with the others and then answers false with
// error code 4 (failedCount() tells how many). A file that many message
// parts or chat messages name is exported once per folder. Tables and pages
// are in the program's language. CSV cells that a spreadsheet would run as a
// formula (starting with "=", "+", "-", "@", tab or CR) get a leading "'".
//
// Files come from the scan cache, from the phone (records still on it) or,
// for a backup under review, from the backup folder, deciphered with the
// backup's key (a backup file that is not enciphered is refused). Progress,
// pause and cancel go through the callback; error code 1 on it means the
// phone was lost, 3 that the disk is full, 4 that some records failed.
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

    // False after a cancel or an error, and when any record failed.
    bool exportBackup(PRBackup *result, const QDir &outputFolder, CProgressCallback *callback, UniDevice *phone);
    // Records of the last export that could not be exported.
    int failedCount() const { return m_failedCount; }

    // `name` made safe and unique inside `folder` (an existing folder);
    // the full path, always inside `folder`.
    static QString uniqueTarget(const QString &folder, const QString &name);
    // Tests: false writes every file under a temporary name and renames it,
    // as on file systems without unnamed files (true again: as supported).
    static void setUnnamedFilesForTests(bool allowed);

private:
    // `name` made safe inside `folder`; with `unique` also not taken.
    static QString freeTarget(const QString &folder, const QString &name, bool unique);
    struct Run;
    bool exportContacts(Run &run);
    bool exportMessages(Run &run);
    bool exportCallLogs(Run &run);
    bool exportWhatsApp(Run &run);
    bool exportFiles(Run &run, int dataType);
    // Copies one file record into `folder`; false only when the export has
    // to stop.
    bool copyFileItem(Run &run, PRFileItem *item, const QString &folder, QString *written = nullptr);
    // The copy is dated `date`, else like its source.
    bool copyLocalFile(Run &run, const QString &source, const QString &folder, const QString &name,
                       const QDateTime &date, QString *written);
    // A file that many chat messages send, copied once.
    bool copyOnce(Run &run, const QString &source, const QString &folder, QString *written);
    // A file record's copy (not one on the phone) made ready: its source
    // found and the space for it checked (a local file of unknown `size`
    // opened for that).
    struct Copy;
    std::shared_ptr<Copy> prepareCopy(Run &run, PRFileItem *item, const QString &folder);
    std::shared_ptr<Copy> prepareLocal(Run &run, const QString &source, const QString &folder, const QString &name,
                                       const QDateTime &date, qint64 size = -1);
    // The open local source's size and date (when the copy has none); false
    // when it cannot be read.
    static bool openedSource(Copy &copy);
    // Makes a ready copy's file, unnamed; touches nothing but `copy`, so
    // copies are made on threads of their own.
    static void runCopy(Copy &copy, const QByteArray &key);
    // Names a copy made (or tells why there is none): false only when the
    // export has to stop.
    bool settleCopy(Run &run, Copy &copy, QString *written);
    // A message part's file, written once per name and content.
    bool writePart(Run &run, const QString &folder, const QString &name, const QByteArray &bytes, const QDateTime &date,
                   QString *written);
    // Writes one file whole or not at all (see above); `produce` fills it.
    // The file is dated `date` when it is valid (the phone's date of what
    // it holds), else it carries the time it was written. False only when
    // the export has to stop; a file that is not written counts as a
    // failed record.
    bool writeStream(Run &run, const QString &folder, const QString &name, qint64 size, const QDateTime &date,
                     const std::function<bool(QIODevice *)> &produce, QString *written);
    // Two files written side by side in one pass (an HTML page and its CSV
    // table), both whole or neither.
    bool writePair(Run &run, const QString &folder, const QString &first, const QString &second, const QDateTime &date,
                   const std::function<bool(QIODevice *, QIODevice *)> &produce);
    // Names a whole file (`out`; none when it was not made) `name` (`first`
    // when given: `name` made safe in the folder) or, when that is taken,
    // the next free name.
    bool placeFile(Run &run, PendingFile *out, const QString &folder, const QString &name, qint64 size,
                   QString *written, const QString &first = QString());
    // Whether `folder` has room for `size` more bytes (looked up once per
    // folder and again every 256 MiB); ensureSpace stops the export when not.
    static bool spaceFor(Run &run, const QString &folder, qint64 size);
    bool ensureSpace(Run &run, const QString &folder, qint64 size);
    static bool copyBlocks(QIODevice &in, QIODevice &out);
    static void syncFolder(const QString &folder);
    // The file behind a record's path inside the backup folder; empty when
    // the path leaves the folder.
    QString backupSource(const QString &relative) const;

    int m_reviewMode = 0;
    QByteArray m_key;
    QString m_backupFolder;
    InsideFolder m_insideBackup; // m_backupFolder, resolved once an export
    int m_failedCount = 0;
};
