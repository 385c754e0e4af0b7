/*
 * Writes the recoverable records of a PRBackup into an output folder: contacts as one vCard file,
 * messages, call logs and WhatsApp chats as HTML and CSV pairs, and files as copies in a folder
 * per type. One Run carries the counts, the stop flag and the files already written through every
 * step. Texts go through writeStream, file copies through prepareCopy, runCopy and settleCopy, and
 * both end in placeFile, which gives a finished file its name. A step returns false only to stop
 * the whole export; a single record that fails is counted and passed over. A backup's files need
 * setFunctionInfo called first.
 */
#include "quenta/CBackupExporter.h"

#include "gendra/CProgressCallback.h"
#include "gendra/FilesInFlight.h"
#include "gendra/PendingFile.h"
#include "gendra/Utils.h"
#include "morvit/PRBackup.h"
#include "morvit/PRCallHistoryItem.h"
#include "morvit/PRContactItem.h"
#include "morvit/PRFileItem.h"
#include "morvit/PRSMSItem.h"
#include "morvit/PRWhatsAppItem.h"
#include "pellith/Log.h"
#include "quenta/CContactHelper.h"
#include "quenta/SMSHelper.h"
#include "vantor/AbFileService.h"
#include "vantor/EncryptedFile.h"
#include "vantor/UniDevice.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QCryptographicHash>
#include <QHash>
#include <QSet>
#include <QTemporaryFile>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kLog[] = "Export";
// Codes handed to the callback's setErrorLevel: the phone is lost, the disk is full, or the export
// ran to its end with some records missing. The first two stop the export.
const int kErrorLost = 1;
const int kErrorDiskFull = 3;
const int kErrorSomeFailed = 4;
const qint64 kSpaceRecheck = 256ll * 1024 * 1024;
// File names are cut to this many bytes of UTF-8 (the suffix kept), which
// leaves room for " (n)" within the 255 bytes file systems allow.
const int kMaxNameBytes = 240;

// Folder names for the types exportFiles is called with; 2 and 5 are the attachments of messages
// and of WhatsApp.
const char *folderOf(int dataType)
{
    switch (dataType) {
    case 2: return "MessageAttachments";
    case 5: return "WhatsAppAttachments";
    case 6: return "Photos";
    case 7: return "AppPictures";
    case 8: return "Videos";
    case 9: return "Audio";
    case 10: return "Documents";
    default: return "Other";
    }
}

// The exporter's texts, in the language of the program.
QString tr(const char *text) { return QCoreApplication::translate("CBackupExporter", text); }

// Escaping comes first, or the inserted tags would be escaped as well: "a<b", a line break and "c"
// become "a&lt;b<br>c".
QString esc(const QString &text) { return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")); }

QString csvField(const QString &cell)
{
    // A spreadsheet runs a cell that starts like this as a formula; the
    // leading "'" makes it text.
    static const QString kFormulaStarts = QStringLiteral("=+-@\t\r");
    // Phone numbers are caught too: "+4912" is written as "'+4912". The mark goes in before the
    // quoting below, so it ends up inside the quotes.
    const QString text = !cell.isEmpty() && kFormulaStarts.contains(cell.at(0)) ? QLatin1Char('\'') + cell : cell;
    // A cell holding a separator, a quote or a line break is quoted and its quotes doubled: a "b",
    // c becomes "a ""b"", c". Message texts of several lines stay in one cell this way.
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n'))
        || text.contains(QLatin1Char('\r')))
        return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return text;
}

QString csvLine(const QStringList &fields)
{
    QStringList out;
    for (const QString &f : fields)
        out << csvField(f);
    return out.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

// Made for folding over a list that starts from an invalid date: an invalid date never replaces a
// valid one, and the result is invalid only when all dates were.
QDateTime later(const QDateTime &a, const QDateTime &b) { return !a.isValid() || (b.isValid() && b > a) ? b : a; }

QString dateText(const QDateTime &d) { return Utils::datetimeToSecond(d); }

// The pages' own colours, whatever the skin: text on every background
// keeps a contrast of at least 7:1 (#212121 on #ffffff and #f4f4f4, #ffffff
// on #0d47a1).
QString htmlHead(const QString &title)
{
    // Put together, not through arg(): the sheet holds "%" signs.
    return QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") + esc(title)
        + QStringLiteral(
               "</title>\n<style>\n"
               "body{font-family:sans-serif;margin:2em;background:#f4f4f4;color:#212121}\n"
               "h2{border-bottom:1px solid #ccc;padding-bottom:.2em}\n"
               ".msg{margin:.4em 0;padding:.5em .8em;border-radius:8px;max-width:70%}\n"
               ".in{background:#ffffff;color:#212121}\n"
               ".out{background:#0d47a1;color:#ffffff;margin-left:auto}\n"
               ".meta{font-size:80%}\n.deleted{border:2px dashed #d33}\n"
               "table{border-collapse:collapse;background:#ffffff}td,th{border:1px solid #ccc;padding:.3em .6em}\n"
               "</style></head><body>\n<h1>")
        + esc(title) + QStringLiteral("</h1>\n");
}

// A short write counts as a failure, so a cut page or table is not taken for a whole one.
bool put(QIODevice *out, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return out->write(bytes) == bytes.size();
}

QString htmlTail() { return QStringLiteral("</body></html>\n"); }

// vCard 3.0 text value.
QString vcfEscape(const QString &text)
{
    // The backslash, comma and semicolon have a meaning in vCard values and get a backslash. A
    // line break becomes the two characters \n, and a carriage return is dropped, so a Windows
    // line ending gives one break, not two.
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char(',') || c == QLatin1Char(';'))
            out += QLatin1Char('\\') + QString(c);
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c != QLatin1Char('\r'))
            out += c;
    }
    return out;
}

// Folds a content line at 75 octets (continuations start with a space).
QByteArray vcfLine(const QString &line)
{
    const QByteArray utf8 = line.toUtf8();
    QByteArray out;
    int pos = 0;
    int limit = 75;
    // An ASCII line of 200 octets leaves as pieces of 75, 74 and 51. A UTF-8 character has at most
    // four bytes, so stepping back to its start moves the cut by three at most, and each round
    // still makes progress.
    while (utf8.size() - pos > limit) {
        int cut = pos + limit;
        while (cut > pos && (quint8(utf8.at(cut)) & 0xC0) == 0x80) // keep characters whole
            --cut;
        out += utf8.mid(pos, cut - pos) + "\r\n ";
        pos = cut;
        // The space that opens a continuation line takes one of its 75 octets.
        limit = 74;
    }
    out += utf8.mid(pos) + "\r\n";
    return out;
}

// Types the vCard format names for phone numbers; the rest pass as they are.
QString vcfTypeName(const QString &type)
{
    static const QHash<QString, QString> kNames = {
        {QStringLiteral("mobile"), QStringLiteral("CELL")},
        {QStringLiteral("fax_work"), QStringLiteral("WORK,FAX")},
        {QStringLiteral("fax_home"), QStringLiteral("HOME,FAX")},
        {QStringLiteral("work_mobile"), QStringLiteral("WORK,CELL")},
    };
    const QString t = type.trimmed().toLower();
    if (kNames.contains(t))
        return kNames.value(t);
    // The type becomes part of the property's name, where a ":" or ";" would end it early, so only
    // letters, digits and "-" are kept: "home fax" turns into HOMEFAX.
    QString safe;
    for (const QChar c : t)
        if (c.isLetterOrNumber() || c == QLatin1Char('-'))
            safe += c;
    return safe.toUpper();
}

// Writes content lines of one card. An entry with a label of the user's
// own goes into a group with an X-ABLabel line, which importers read as
// the entry's label ("item1.TEL:..." and "item1.X-ABLabel:Workshop").
class VCardWriter
{
public:
    // Every line of a card passes here and is folded.
    void line(const QString &text) { m_out += vcfLine(text); }
    // The value is written as given. Callers escape the texts themselves, because the ";" between
    // the parts of N, ORG or ADR must stay bare.
    void field(const QString &name, const QString &value) { line(name + QLatin1Char(':') + value); }
    // `name` with the entry's type, or grouped with its label.
    void typed(const QString &name, const ContactProperty &p, const QString &value)
    {
        const QString type = p.type.trimmed().toLower();
        // The user's label is used only when the type says nothing more exact: a "home" number
        // with a label keeps TYPE=HOME and loses the label.
        const bool custom = type.isEmpty() || type == QLatin1String("custom") || type == QLatin1String("other");
        if (!p.label.trimmed().isEmpty() && custom) {
            labelled(name, p.label, value);
            return;
        }
        // Reached without a usable label. "custom" then gives no TYPE at all, while "other" is
        // written as TYPE=OTHER.
        const QString t = type == QLatin1String("custom") ? QString() : vcfTypeName(type);
        field(t.isEmpty() ? name : name + QStringLiteral(";TYPE=") + t, value);
    }
    // A grouped line with its label (X-ABLabel).
    void labelled(const QString &name, const QString &label, const QString &value)
    {
        // Counted over the whole card, since the shared prefix is what ties a label to its entry;
        // a number used twice would mix two entries up.
        const QString group = QStringLiteral("item%1.").arg(++m_groups);
        field(group + name, value);
        if (!label.trimmed().isEmpty())
            field(group + QStringLiteral("X-ABLabel"), vcfEscape(label));
    }
    // Returns the lines written so far and leaves the writer's own copy in place.
    QByteArray take() { return m_out; }

private:
    QByteArray m_out;
    int m_groups = 0;
};

QString vcfDate(const QDateTime &date, bool haveYear)
{
    // A date without its year keeps the vCard's short form: 17 May becomes "--05-17".
    return date.date().toString(haveYear ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("--MM-dd"));
}

// The X- field of an instant-messaging service (X-JABBER, X-SKYPE, ...).
QString vcfImField(const ContactIM &im)
{
    // The phone's service codes, where it gives no name.
    static const char *const kServices[] = {"AIM", "MSN", "YAHOO", "SKYPE", "QQ", "GOOGLE-TALK", "ICQ", "JABBER"};
    // A service name wins over the code. Code 3 without a name gives X-SKYPE, the name "Google
    // Talk" gives X-GOOGLE-TALK, and a code outside the table with no name gives X-IM.
    QString name = im.strService.trimmed();
    if (name.isEmpty() && im.nService >= 0 && im.nService < int(sizeof kServices / sizeof *kServices))
        name = QString::fromLatin1(kServices[im.nService]);
    QString safe;
    for (const QChar c : name.toUpper())
        if (c.isLetterOrNumber() || c == QLatin1Char('-'))
            safe += c;
        else if (c == QLatin1Char(' ') && !safe.isEmpty() && !safe.endsWith(QLatin1Char('-')))
            safe += QLatin1Char('-');
    return safe.isEmpty() ? QStringLiteral("X-IM") : QStringLiteral("X-") + safe;
}

// Tells the picture's type from its first bytes. An unknown one gives an empty text, and vCard()
// then writes the photo without a TYPE.
QString photoType(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xD8"))
        return QStringLiteral("JPEG");
    if (bytes.startsWith("\x89PNG"))
        return QStringLiteral("PNG");
    if (bytes.startsWith("GIF8"))
        return QStringLiteral("GIF");
    if (bytes.startsWith("BM"))
        return QStringLiteral("BMP");
    // RIFF is a container other formats use as well, so the format name after the four size bytes
    // has to match too.
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return QStringLiteral("WEBP");
    return QString();
}

// Keeps the card to one BDAY. The contact's own birthday comes first; a "birthday" among the other
// dates fills the gap only if that one is missing, and any further one is written as a labelled
// X-ABDATE.
void vCardDates(VCardWriter &w, const ContactItem &c)
{
    bool birthday = c.birthday.isValid();
    if (birthday)
        w.field(QStringLiteral("BDAY"), vcfDate(c.birthday, c.birthdayHaveYear));
    for (const ContactDate &d : c.dates) {
        if (!d.dtValue.isValid())
            continue;
        const QString type = d.type.trimmed().toLower();
        const QString value = vcfDate(d.dtValue, d.haveYear);
        if (type == QLatin1String("anniversary"))
            w.field(QStringLiteral("X-ANNIVERSARY"), value);
        else if (type == QLatin1String("birthday") && !birthday) {
            w.field(QStringLiteral("BDAY"), value);
            birthday = true;
        } else
            w.labelled(QStringLiteral("X-ABDATE"), d.label.trimmed().isEmpty() ? d.type : d.label, value);
    }
}

// Builds one whole card in memory. Optional properties are written only when they have a value,
// while N and FN are always there.
QByteArray vCard(const PRContactItem *item)
{
    const ContactItem &c = item->detailContent();
    VCardWriter w;
    w.line(QStringLiteral("BEGIN:VCARD"));
    w.line(QStringLiteral("VERSION:3.0"));
    // All five places are kept even when empty, since a reader tells them apart by position. One
    // arg() call fills them in a single pass, so a "%2" inside a name stays plain text.
    w.line(QStringLiteral("N:%1;%2;%3;%4;%5")
               .arg(vcfEscape(c.lastName), vcfEscape(c.firstName), vcfEscape(c.middleName), vcfEscape(c.prefix),
                    vcfEscape(c.suffix)));
    w.field(QStringLiteral("FN"), vcfEscape(item->contactName()));
    const QPair<const char *, const QString *> phonetic[] = {{"X-PHONETIC-FIRST-NAME", &c.firstNameYomi},
                                                             {"X-PHONETIC-MIDDLE-NAME", &c.middleNameYomi},
                                                             {"X-PHONETIC-LAST-NAME", &c.lastNameYomi}};
    for (const auto &p : phonetic)
        if (!p.second->isEmpty())
            w.field(QString::fromLatin1(p.first), vcfEscape(*p.second));
    if (!c.nickName.isEmpty())
        w.field(QStringLiteral("NICKNAME"), vcfEscape(c.nickName));
    // The semicolon is added after the escaping, so it still separates. A department without a
    // company gives ";Sales", which keeps it in second place.
    if (!c.company.isEmpty() || !c.department.isEmpty())
        w.field(QStringLiteral("ORG"), vcfEscape(c.company) + QLatin1Char(';') + vcfEscape(c.department));
    if (!c.jobTitle.isEmpty())
        w.field(QStringLiteral("TITLE"), vcfEscape(c.jobTitle));
    for (const ContactSimpleProperty &p : c.phones)
        w.typed(QStringLiteral("TEL"), p, vcfEscape(p.value));
    for (const ContactSimpleProperty &p : c.emails)
        w.typed(QStringLiteral("EMAIL"), p, vcfEscape(p.value));
    // The first two of the seven ADR parts, post office box and extended address, are left empty.
    // When the phone gives no separate street, the whole address goes in the street's place.
    for (const ContactAddress &a : c.addresses)
        w.typed(QStringLiteral("ADR"), a,
                QStringLiteral(";;%1;%2;%3;%4;%5")
                    .arg(vcfEscape(a.street.isEmpty() ? a.address : a.street), vcfEscape(a.city), vcfEscape(a.state),
                         vcfEscape(a.postalCode), vcfEscape(a.country)));
    for (const ContactSimpleProperty &p : c.urls)
        w.typed(QStringLiteral("URL"), p, vcfEscape(p.value));
    for (const ContactIM &im : c.ims)
        w.typed(vcfImField(im), im, vcfEscape(im.user));
    // Written as a labelled group whatever the type; the type serves as the label when the user
    // gave none.
    for (const ContactSimpleProperty &p : c.relateds)
        w.labelled(QStringLiteral("X-ABRELATEDNAMES"), p.label.trimmed().isEmpty() ? p.type : p.label,
                   vcfEscape(p.value));
    vCardDates(w, c);
    if (!c.notes.isEmpty())
        w.field(QStringLiteral("NOTE"), vcfEscape(c.notes));
    if (!item->groupInfo().isEmpty()) {
        QStringList groups;
        // Each name is escaped before the commas join them, so a comma inside a group's name does
        // not make two groups.
        for (const QString &g : item->groupInfo())
            groups << vcfEscape(g);
        w.field(QStringLiteral("CATEGORIES"), groups.join(QLatin1Char(',')));
    }
    if (!c.photo.isEmpty()) {
        const QString type = photoType(c.photo);
        // Base64 text holds nothing that needs escaping, and line() folds it like any other long
        // value.
        w.field(QStringLiteral("PHOTO;ENCODING=b") + (type.isEmpty() ? QString() : QStringLiteral(";TYPE=") + type),
                QString::fromLatin1(c.photo.toBase64()));
    }
    w.line(QStringLiteral("END:VCARD"));
    return w.take();
}

QString relativeLink(const QString &from, const QString &file)
{
    const QString rel = QDir(from).relativeFilePath(file);
    // Everything but "/" and unreserved characters is encoded, or a "#" or "?" in a file name
    // would cut the link short: "Attachments/a b#1.jpg" becomes "Attachments/a%20b%231.jpg".
    return QString::fromLatin1(QUrl::toPercentEncoding(rel, "/"));
}

} // namespace

// The state of one exportBackup call, passed by reference to each step and gone when the call
// returns. The raw pointers belong to the caller.
struct CBackupExporter::Run
{
    PRBackup *result = nullptr;
    QString root;
    CProgressCallback *callback = nullptr;
    UniDevice *phone = nullptr;
    // Once set it stays set. writeStream checks it after producing a file, so the file being
    // written when the export stops is never named.
    bool failed = false;
    int written = 0;
    // Records that were to be exported and are not (unreadable source,
    // target not written).
    int failedItems = 0;
    // Free space is checked once per folder and again after kSpaceRecheck
    // bytes written since the last check.
    QSet<QString> spaceChecked;
    qint64 sinceSpaceCheck = 0;
    // Files already exported, by source: a file named by many message parts
    // is written once.
    QHash<QByteArray, QString> exportedParts;

    // Called once per record, which matches the total set in exportBackup. A callback that answers
    // false or is in state 2 stops the export without an error code.
    bool step()
    {
        if (failed)
            return false;
        if (!callback->addProgress(1.0) || callback->state() == 2) {
            failed = true;
            return false;
        }
        return true;
    }
    // Only the first failure reports its code; later ones follow from it and must not replace it.
    // Code 0 stops the export silently.
    void fail(int code)
    {
        if (!failed && code)
            callback->setErrorLevel(2, code);
        failed = true;
    }
    QString folder(const QString &name)
    {
        // Missing parents are created too, so "Messages/Attachments" can be asked for directly.
        const QString path = root + QLatin1Char('/') + name;
        QDir().mkpath(path);
        return path;
    }
};

CBackupExporter::CBackupExporter() = default;

void CBackupExporter::setUnnamedFilesForTests(bool allowed) { PendingFile::setUnnamedFilesAllowed(allowed); }
CBackupExporter::~CBackupExporter() = default;

void CBackupExporter::setFunctionInfo(int reviewMode, const QByteArray &key, const QString &backupFolder)
{
    m_reviewMode = reviewMode;
    m_key = key;
    // Made absolute and clean because backupSource compares by prefix. An empty folder must stay
    // empty: QDir would read it as the current directory, while backupSource refuses every path
    // when it is empty.
    m_backupFolder = backupFolder.isEmpty() ? QString() : QDir::cleanPath(QDir(backupFolder).absolutePath());
    m_insideBackup = InsideFolder(m_backupFolder);
}

QString CBackupExporter::uniqueTarget(const QString &folder, const QString &name)
{
    return freeTarget(folder, name, true);
}

// Turns a record's name into a path in `folder`. With `unique` false the disk is not looked at and
// the plain name is returned; with it true a taken "report.pdf" leads to "report (1).pdf", then
// "report (2).pdf".
QString CBackupExporter::freeTarget(const QString &folder, const QString &name, bool unique)
{
    const QString shown = Utils::normalizeStringForSurrogate(name.trimmed());
    const QString safe = Utils::safeFileName(shown.isEmpty() ? QStringLiteral("unnamed") : shown);
    const QFileInfo fi(safe);
    // Only the last dot starts the suffix: "a.tar.gz" splits into "a.tar" and "gz", so a numbered
    // copy is "a.tar (1).gz".
    QString base = fi.completeBaseName();
    QString suffix = fi.suffix();
    if (base.isEmpty() || suffix.toUtf8().size() > 32) { // ".profile", or no real suffix
        base = fi.fileName();
        suffix.clear();
    }
    const QString dot = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
    // The suffix's bytes come out of the allowance: with ".jpg" 236 bytes remain for the base, and
    // the file keeps its type however long the name is.
    base = Utils::leftUtf8Bytes(base, kMaxNameBytes - dot.toUtf8().size());
    QString target = folder + QLatin1Char('/') + base + dot;
    for (int n = 1; unique && PendingFile::taken(target); ++n)
        target = folder + QLatin1Char('/') + base + QStringLiteral(" (%1)").arg(n) + dot;
    return target;
}

// Resolves a record's path inside the backup folder, or returns an empty text if it leads out of
// it.
QString CBackupExporter::backupSource(const QString &relative) const
{
    if (m_backupFolder.isEmpty())
        return QString();
    // Cleaning removes ".." before the check. The "/" in the prefix matters: with the folder
    // "/b/phone", the record "../phone2/a" becomes "/b/phone2/a", which would pass a comparison
    // without it.
    const QString path = QDir::cleanPath(m_backupFolder + QLatin1Char('/') + relative);
    // Links are resolved: a link in the backup that leads out is refused.
    if (!path.startsWith(m_backupFolder + QLatin1Char('/')) || !m_insideBackup.contains(path))
        return QString();
    return path;
}

// Returns true only when every record was exported. False covers wrong arguments, a stopped export
// and one that finished with failed records; the callback's error code and m_failedCount tell the
// last two apart.
bool CBackupExporter::exportBackup(PRBackup *result, const QDir &outputFolder, CProgressCallback *callback,
                                   UniDevice *phone)
{
    if (!result || !callback || outputFolder.path().isEmpty())
        return false;
    m_failedCount = 0;
    Run run;
    run.result = result;
    run.callback = callback;
    run.phone = phone;
    run.root = QDir::cleanPath(outputFolder.absolutePath());
    if (!QDir().mkpath(run.root)) {
        Log(kLog, 1, "cannot create the output folder");
        return false;
    }
    int total = 0;
    // Each recoverable record counts as one, whether it is a whole conversation or a single file.
    for (int t = 0; t < PRBackup::DataTypeCount; ++t)
        total += result->getPRData(t)->recoverCount();
    callback->setTotal(total);
    Log(kLog, 1, "export %d item(s), mode %d", total, m_reviewMode);

    // The text exports come first, and the first one that answers false keeps the rest from
    // starting.
    bool ok = exportContacts(run) && exportMessages(run) && exportCallLogs(run) && exportWhatsApp(run);
    for (int t : {6, 7, 8, 9, 10, 2, 5}) {
        if (!ok)
            break;
        ok = exportFiles(run, t);
    }
    // What was written reaches the disk once, at the end, not file by file.
    syncFolder(run.root);
    // Set before either kind of failure returns, so the count also holds for an export that was
    // stopped.
    m_failedCount = run.failedItems;
    if (!ok || run.failed) {
        Log(kLog, 1, "export stopped after %d file(s), error code %d", run.written, callback->errorCode());
        return false;
    }
    // The files written stay in place, but the callback gets an error level instead of finish().
    if (run.failedItems > 0) {
        callback->setErrorLevel(2, kErrorSomeFailed);
        Log(kLog, 1, "export finished, %d file(s), %d record(s) could not be exported", run.written, run.failedItems);
        return false;
    }
    callback->finish();
    Log(kLog, 1, "export finished, %d file(s)", run.written);
    return true;
}

void CBackupExporter::syncFolder(const QString &folder) { Utils::syncFileSystem(folder); }

// Asks the disk only on the first use of a folder or once the running sum reaches 256 MiB. After a
// check for 100 MiB, the next 100 pass unasked (200), and another 100 (300) ask again. The sum is
// shared by all folders and restarts with each check.
bool CBackupExporter::spaceFor(Run &run, const QString &folder, qint64 size)
{
    if (run.spaceChecked.contains(folder) && run.sinceSpaceCheck + size < kSpaceRecheck) {
        run.sinceSpaceCheck += size;
        return true;
    }
    run.spaceChecked.insert(folder);
    run.sinceSpaceCheck = size;
    return Utils::isSpaceEnough(folder, quint64(qMax<qint64>(size, 0)));
}

// Unlike spaceFor, this stops the export at once. File copies use spaceFor instead, so that
// earlier copies still in flight can be named first.
bool CBackupExporter::ensureSpace(Run &run, const QString &folder, qint64 size)
{
    if (spaceFor(run, folder, size))
        return true;
    run.fail(kErrorDiskFull);
    return false;
}

// Lets `produce` fill a pending file and then names it. True does not mean written: a failed
// record also gives true, with `written` left as it was. False means that the export stops.
bool CBackupExporter::writeStream(Run &run, const QString &folder, const QString &name, qint64 size,
                                  const QDateTime &date, const std::function<bool(QIODevice *)> &produce,
                                  QString *written)
{
    if (!ensureSpace(run, folder, size))
        return false;
    // Written in the target's folder as a file of its own (created anew, so
    // never through a link), and named only when whole.
    PendingFile out(folder, QStringLiteral(".export-"));
    // finish() comes last, so a file whose content failed is never completed.
    const bool ok = out.open() && produce(out.device()) && out.finish(date);
    // `produce` may itself have stopped the export, through step() or a lost phone. That is not a
    // failed record, so placeFile is not asked to count it.
    if (run.failed)
        return false;
    // A null file tells placeFile that the content could not be produced.
    return placeFile(run, ok ? &out : nullptr, folder, name, size, written);
}

// Names a finished file, or counts the record as failed when `out` is null or no name could be
// given. It returns false only for a full disk, which would fail the following records as well.
bool CBackupExporter::placeFile(Run &run, PendingFile *out, const QString &folder, const QString &name, qint64 size,
                                QString *written, const QString &first)
{
    bool ok = out != nullptr;
    // Another program can take a name between the look and the placing, so a collision leads to a
    // new search, up to 100 tries in all.
    for (int attempt = 0; ok && attempt < 100; ++attempt) {
        // The name itself first, without looking: a name taken answers
        // EEXIST, and the next free one is looked for.
        const QString target = attempt == 0 && !first.isEmpty() ? first : freeTarget(folder, name, attempt > 0);
        if (out->place(target)) {
            ++run.written;
            if (written)
                *written = target;
            return true;
        }
        // Has to follow place() directly, since any call in between could change errno. Errors
        // other than a taken name end the tries.
        ok = errno == EEXIST;
    }
    Log(kLog, 1, "cannot write %s", qUtf8Printable(QDir(folder).filePath(Utils::safeFileName(name))));
    // At least one byte is asked for, so that a full disk is noticed for texts, whose size is
    // passed as 0.
    if (!Utils::isSpaceEnough(folder, quint64(qMax<qint64>(size, 1)))) {
        run.fail(kErrorDiskFull);
        return false;
    }
    ++run.failedItems;
    return true;
}

// Keeps two files open together by producing the second inside the first. The second is named
// first; if that fails, the first one's producer returns false and it is not named either. For
// messages, Messages.csv thus gets its name before Messages.html.
bool CBackupExporter::writePair(Run &run, const QString &folder, const QString &first, const QString &second,
                                const QDateTime &date, const std::function<bool(QIODevice *, QIODevice *)> &produce)
{
    return writeStream(
        run, folder, first, 0, date,
        [&](QIODevice *a) {
            QString placed;
            return writeStream(
                       run, folder, second, 0, date, [&](QIODevice *b) { return produce(a, b); }, &placed)
                && !placed.isEmpty();
        },
        nullptr);
}

bool CBackupExporter::writePart(Run &run, const QString &folder, const QString &name, const QByteArray &bytes,
                                const QDateTime &date, QString *written)
{
    // The same name with the same bytes is written once, however many messages carry it. The same
    // name with other bytes gets another key and ends up as "name (1)".
    const QByteArray key = name.toUtf8() + '\0' + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    const auto it = run.exportedParts.constFind(key);
    if (it != run.exportedParts.constEnd()) {
        *written = it.value();
        return true;
    }
    // writeStream also returns true for a part that failed, and only the count shows it. Such a
    // part is not remembered, so its next appearance is tried again.
    const int before = run.failedItems;
    if (!writeStream(
            run, folder, name, bytes.size(), date, [&bytes](QIODevice *d) { return d->write(bytes) == bytes.size(); },
            written))
        return false;
    if (run.failedItems == before)
        run.exportedParts.insert(key, *written);
    return true;
}

bool CBackupExporter::exportContacts(Run &run)
{
    const QList<PRAbstractItem *> items = run.result->getContacts()->recoverList();
    if (items.isEmpty())
        return true;
    // All cards go into one file. The size is not known beforehand, so 0 is passed and only the
    // folder's first space check applies.
    return writeStream(
        run, run.folder(QStringLiteral("Contacts")), QStringLiteral("Contacts.vcf"), 0, QDateTime(),
        [&](QIODevice *out) {
            for (PRAbstractItem *i : items) {
                if (auto *c = dynamic_cast<PRContactItem *>(i)) {
                    const QByteArray card = vCard(c);
                    if (out->write(card) != card.size())
                        return false;
                }
                // A refusal here has already marked the run as failed, so writeStream returns
                // without naming a partial Contacts.vcf.
                if (!run.step())
                    return false;
            }
            return true;
        },
        nullptr);
}

// Writes all conversations into one page and one table: a heading per conversation and a block per
// message in the HTML, a row per message in the CSV. Attachments are written as files along the
// way and linked from the page.
bool CBackupExporter::exportMessages(Run &run)
{
    const QList<PRAbstractItem *> items = run.result->getMessaging()->recoverList();
    if (items.isEmpty())
        return true;
    const QString folder = run.folder(QStringLiteral("Messages"));
    // Created with the first attachment, so messages without any leave no empty folder.
    QString attachments;
    // Written as the conversations are read, never whole in memory.
    const auto write = [&](QIODevice *htmlOut, QIODevice *csvOut) {
        // The three bytes are the UTF-8 byte order mark, by which spreadsheet programs recognise
        // the encoding; without it accented letters may come out garbled.
        if (!put(htmlOut, htmlHead(tr("Messages"))) || csvOut->write("\xEF\xBB\xBF") != 3
            || !put(csvOut,
                    csvLine({tr("Conversation"), tr("Sender"), tr("Date"), tr("Direction"), tr("Status"), tr("Text"),
                             tr("Attachments")})))
            return false;
        // A record of another class adds no text but still takes its step, or the progress would
        // never reach the total.
        for (PRAbstractItem *i : items) {
            QString html, csv;
            auto *item = dynamic_cast<PRSMSItem *>(i);
            if (item) {
                const AbMsgSession &s = item->detailContent();
                const QString title = SMSHelper::smsContacts(s, true).join(QStringLiteral(", "));
                html += QStringLiteral("<h2>%1</h2>\n").arg(esc(title));
                for (const AbMsgContent &m : s.contents) {
                    QStringList status;
                    if (m.deleted)
                        status << SMSHelper::convertLabel(SMSHelper::g_pDeleted);
                    if (m.draft)
                        status << SMSHelper::convertLabel(SMSHelper::g_pDraft);
                    if (m.sendFailed)
                        status << SMSHelper::convertLabel(SMSHelper::g_pFailed);
                    const QString sender = m.outgoing ? tr("Me") : SMSHelper::senderText(s, m);
                    QStringList texts, files;
                    QString body;
                    // Text pieces go straight into the message. Others are written as files first,
                    // because the link needs the name the file actually got, such as "image
                    // (1).jpg".
                    for (const SMSHelper::AttachTranslate &a : SMSHelper::attachmentsTranslate(m)) {
                        const int type = PRSMSItem::pieceType(*a.piece);
                        if (type == PRSMSItem::PieceText) {
                            texts << PRSMSItem::pieceText(*a.piece);
                            body += QStringLiteral("<p>%1</p>").arg(esc(texts.last()));
                            continue;
                        }
                        if (attachments.isEmpty())
                            attachments = run.folder(QStringLiteral("Messages/Attachments"));
                        QString file;
                        const QString name
                            = a.piece->fileName.isEmpty() ? QStringLiteral("attachment") : a.piece->fileName;
                        if (!writePart(run, attachments, name, a.piece->data, m.date, &file))
                            return false;
                        // The part could not be written and has been counted as failed; the
                        // message itself is still exported.
                        if (file.isEmpty())
                            continue;
                        files << QFileInfo(file).fileName();
                        const QString link = relativeLink(folder, file);
                        if (type == PRSMSItem::PieceImage || type == PRSMSItem::PieceGif)
                            body += QStringLiteral("<p><img src=\"%1\" style=\"max-width:240px\"></p>").arg(esc(link));
                        else
                            body += QStringLiteral("<p><a href=\"%1\">%2</a></p>").arg(esc(link), esc(files.last()));
                        if (a.caption) {
                            texts << PRSMSItem::pieceText(*a.caption);
                            body += QStringLiteral("<p>%1</p>").arg(esc(texts.last()));
                        }
                    }
                    const QString when = dateText(m.date);
                    // All values go in with one arg() call, so a "%1" typed in a message is not
                    // taken for a placeholder.
                    html += QStringLiteral(
                                "<div class=\"msg %1%2\"><div class=\"meta\">%3 &middot; %4%5</div>%6</div>\n")
                                .arg(m.outgoing ? "out" : "in", m.deleted ? " deleted" : "", esc(sender), esc(when),
                                     status.isEmpty() ? QString()
                                                      : QStringLiteral(" &middot; ") + esc(status.join(", ")),
                                     body);
                    // Conversation and sender are repeated in every row, so the table can be
                    // sorted or filtered without losing them.
                    csv += csvLine({title, sender, when, m.outgoing ? tr("Sent") : tr("Received"),
                                    status.join(QStringLiteral("; ")), texts.join(QLatin1Char('\n')),
                                    files.join(QStringLiteral("; "))});
                }
            }
            if (!put(htmlOut, html) || !put(csvOut, csv) || !run.step())
                return false;
        }
        return put(htmlOut, htmlTail());
    };
    // Found before the writing starts, because writeStream takes the files' date together with the
    // producer. Messages without a valid date do not count.
    QDateTime newest;
    for (PRAbstractItem *i : items)
        if (auto *item = dynamic_cast<PRSMSItem *>(i))
            for (const AbMsgContent &m : item->detailContent().contents)
                newest = later(newest, m.date);
    return writePair(run, folder, QStringLiteral("Messages.html"), QStringLiteral("Messages.csv"), newest, write);
}

bool CBackupExporter::exportCallLogs(Run &run)
{
    const QList<PRAbstractItem *> items = run.result->getCallHistory()->recoverList();
    if (items.isEmpty())
        return true;
    const QString folder = run.folder(QStringLiteral("CallLogs"));
    const auto write = [&](QIODevice *htmlOut, QIODevice *csvOut) {
        QString html = htmlHead(tr("Call Logs"));
        html += QStringLiteral("<table>\n<tr>");
        QStringList header;
        // The columns come from PRData for type 3, and the rows below use the same count, so
        // header and cells stay in line.
        for (int c = 0; c < PRData::columnCount(3); ++c) {
            header << PRData::columnName(3, c);
            html += QStringLiteral("<th>%1</th>").arg(esc(header.last()));
        }
        html += QStringLiteral("<th></th></tr>\n");
        // The CSV has a titled last column with yes or no; the HTML table leaves that heading
        // empty and marks deleted calls by a label and the row's class.
        QString csv = csvLine(QStringList(header) << tr("Deleted"));
        if (!put(htmlOut, html) || csvOut->write("\xEF\xBB\xBF") != 3 || !put(csvOut, csv))
            return false;
        for (PRAbstractItem *i : items) {
            // Both texts are reused for each row and written out below; without clearing them the
            // header and earlier rows would be written again.
            html.clear();
            csv.clear();
            QStringList row;
            html += i->flag(PRAbstractItem::FlagDeleted) ? QStringLiteral("<tr class=\"deleted\">")
                                                         : QStringLiteral("<tr>");
            for (int c = 0; c < PRData::columnCount(3); ++c) {
                row << i->value(c);
                html += QStringLiteral("<td>%1</td>").arg(esc(row.last()));
            }
            const bool deleted = i->flag(PRAbstractItem::FlagDeleted);
            html += QStringLiteral("<td>%1</td></tr>\n")
                        .arg(deleted ? esc(SMSHelper::convertLabel(SMSHelper::g_pDeleted)) : QString());
            csv += csvLine(row << (deleted ? tr("yes") : tr("no")));
            if (!put(htmlOut, html) || !put(csvOut, csv) || !run.step())
                return false;
        }
        return put(htmlOut, QStringLiteral("</table>\n") + htmlTail());
    };
    QDateTime newest;
    for (PRAbstractItem *i : items)
        if (auto *call = dynamic_cast<PRCallHistoryItem *>(i))
            if (call->sortValue(2).isValid())
                newest = later(newest, QDateTime::fromMSecsSinceEpoch(call->sortValue(2).toLongLong()));
    return writePair(run, folder, QStringLiteral("CallLogs.html"), QStringLiteral("CallLogs.csv"), newest, write);
}

// Works like exportMessages, with a chat in place of a conversation. Media are not held in memory
// but named by a path on this computer.
bool CBackupExporter::exportWhatsApp(Run &run)
{
    const QList<PRAbstractItem *> items = run.result->getPRData(4)->recoverList();
    if (items.isEmpty())
        return true;
    const QString folder = run.folder(QStringLiteral("WhatsApp"));
    QString media;
    const auto write = [&](QIODevice *htmlOut, QIODevice *csvOut) {
        if (!put(htmlOut, htmlHead(tr("WhatsApp"))) || csvOut->write("\xEF\xBB\xBF") != 3
            || !put(csvOut,
                    csvLine({tr("Chat"), tr("Sender"), tr("Date"), tr("Direction"), tr("Deleted"), tr("Text"),
                             tr("Media")})))
            return false;
        for (PRAbstractItem *i : items) {
            QString html, csv;
            auto *item = dynamic_cast<PRWhatsAppItem *>(i);
            if (item && item->detailContent()) {
                const PRWhatsappChat *chat = item->detailContent();
                html += QStringLiteral("<h2>%1</h2>\n").arg(esc(chat->subject()));
                for (const PRWhatsappMsg &m : chat->messages()) {
                    const QString sender = m.isFromMe() ? tr("Me") : m.member();
                    QString mediaName;
                    QString body
                        = m.content().isEmpty() ? QString() : QStringLiteral("<p>%1</p>").arg(esc(m.content()));
                    // Media that are no longer on the disk are passed over without counting as
                    // failed; the message keeps its text.
                    if (!m.media().isEmpty() && QFileInfo(m.media()).isFile()) {
                        if (media.isEmpty())
                            media = run.folder(QStringLiteral("WhatsApp/Media"));
                        QString file;
                        // Messages that share a media file link to the same copy.
                        if (!copyOnce(run, m.media(), media, &file))
                            return false;
                        if (!file.isEmpty()) {
                            mediaName = QFileInfo(file).fileName();
                            const QString link = relativeLink(folder, file);
                            body += PRFileItem::isImageExt(file)
                                ? QStringLiteral("<p><img src=\"%1\" style=\"max-width:240px\"></p>").arg(esc(link))
                                : QStringLiteral("<p><a href=\"%1\">%2</a></p>").arg(esc(link), esc(mediaName));
                        }
                    }
                    const QString when = dateText(m.msgDate());
                    html += QStringLiteral("<div class=\"msg %1%2\"><div class=\"meta\">%3 &middot; %4</div>%5</div>\n")
                                .arg(m.isFromMe() ? "out" : "in", m.deleted() ? " deleted" : "", esc(sender), esc(when),
                                     body);
                    csv += csvLine({chat->subject(), sender, when, m.isFromMe() ? tr("Sent") : tr("Received"),
                                    m.deleted() ? tr("yes") : tr("no"), m.content(), mediaName});
                }
            }
            if (!put(htmlOut, html) || !put(csvOut, csv) || !run.step())
                return false;
        }
        return put(htmlOut, htmlTail());
    };
    QDateTime newest;
    for (PRAbstractItem *i : items)
        if (auto *item = dynamic_cast<PRWhatsAppItem *>(i))
            if (item->detailContent())
                for (const PRWhatsappMsg &m : item->detailContent()->messages())
                    newest = later(newest, m.msgDate());
    return writePair(run, folder, QStringLiteral("WhatsApp.html"), QStringLiteral("WhatsApp.csv"), newest, write);
}

// One file record's copy: its source open (a file of this computer) or
// found (a backup's), the space for it checked; made by runCopy into an
// unnamed file of the target's folder, then named by settleCopy.
struct CBackupExporter::Copy
{
    enum Kind {
        Ready,        // to be copied
        Unreadable,   // the local source did not open
        LeavesBackup, // the record's path leaves the backup folder
        SpaceShort,   // the disk has no room for it
    };
    // How far runCopy got. settleCopy counts Unread and Unopened at once; NotWritten and
    // Undeciphered pass through placeFile, which first looks whether a full disk is the cause.
    // NotRun remains when the kind was not Ready.
    enum Outcome { NotRun, Written, NotWritten, Unread, Unopened, Undeciphered };
    Kind kind = Ready;
    QString source;   // the file copied (a backup's: deciphered)
    bool enciphered = false;
    int sourceFd = -1; // a local source, open (else opened by runCopy)
    QString folder;
    QString name;
    QString target; // the name itself, in the folder
    qint64 size = 0;
    QDateTime date;
    Outcome outcome = NotRun;
    // Held until settleCopy names it; a copy dropped before that leaves no named file.
    std::unique_ptr<PendingFile> file;

    Copy() = default;
    // The object owns an open descriptor, and a second one holding the same number would close it
    // twice.
    Copy(const Copy &) = delete;
    Copy &operator=(const Copy &) = delete;
    // Closes the source of a copy that was prepared but never run.
    ~Copy()
    {
        if (sourceFd >= 0)
            ::close(sourceFd);
    }
};

namespace {

// Files up to this size are copied on the copy threads, several at a time;
// a larger one in the export's own thread.
const qint64 kPooledCopySize = 8ll * 1024 * 1024;
const int kCopyThreads = 3;
// Copies handed out and not yet named, at most.
const int kCopiesInFlight = 16;

// `from` (an open file) into `out`; the kernel copies file to file (as cp
// does), without passing the bytes through this process.
bool copyFromHandle(int from, QIODevice &out)
{
    auto *to = qobject_cast<QFileDevice *>(&out);
    // copy_file_range works on the bare descriptor and knows nothing of Qt's write buffer, so it
    // is used only while nothing has been written to the device.
    if (to && to->handle() >= 0 && to->pos() == 0) {
        bool copied = false;
        for (;;) {
            // Null offsets make the kernel use and advance both files' own positions, so each
            // round of up to 1 GiB goes on where the last one ended.
            const ssize_t n = ::copy_file_range(from, nullptr, to->handle(), nullptr, 1 << 30, 0);
            if (n > 0) {
                copied = true;
                continue;
            }
            if (n == 0)
                return true;
            // Falling back is possible only before any byte has moved, as later the source would
            // be read from its middle. EXDEV, for one, means the two files lie on different file
            // systems.
            if (copied || (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP))
                return false;
            break; // not supported here: copy through a buffer
        }
    }
    QByteArray block(1024 * 1024, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(from, block.data(), size_t(block.size()));
        // A signal interrupted the read before it got any data; the read is simply repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (out.write(block.constData(), n) != n)
            return false;
    }
}

} // namespace

// Exports the file records of one type. Small local files are copied on the window's threads,
// large ones in this thread and the phone's one by one, yet all are settled in the records' order.
bool CBackupExporter::exportFiles(Run &run, int dataType)
{
    const QList<PRAbstractItem *> items = run.result->getPRData(dataType)->recoverList();
    if (items.isEmpty())
        return true;
    const QString folder = run.folder(QString::fromLatin1(folderOf(dataType)));
    // Small files are copied a few at a time, each into an unnamed file of
    // its own, and named, counted and reported here in the records' order:
    // a copy still in flight when the export stops is never named. The
    // phone gives one file at a time, in order. The copies hold open
    // files, not bytes: the window is bounded by their number.
    bool stopped = false;
    // Declared after `stopped`, so it is destroyed first: the callbacks it holds refer to that
    // variable.
    FilesInFlight window(kCopyThreads, kCopiesInFlight);
    // Settles a record in its turn; once one stops the export, the rest
    // are never named.
    const auto settle = [&](const std::shared_ptr<Copy> &copy) {
        return [&run, &stopped, this, copy](bool) {
            // A record without a copy, one that is no file item, only takes its step. Otherwise
            // the copy is settled first, and either of the two can stop the export.
            if (!stopped && !((!copy || settleCopy(run, *copy, nullptr)) && run.step()))
                stopped = true;
        };
    };
    // Empties the window, oldest first, and tells whether the export may go on.
    const auto settleAll = [&] {
        while (!stopped && window.takeOldest()) { }
        return !stopped;
    };
    for (PRAbstractItem *i : items) {
        auto *f = dynamic_cast<PRFileItem *>(i);
        if (f && f->isFileOnDevice()) {
            // Copies still in the window belong to earlier records, so they are settled before the
            // phone is asked for this file.
            if (!settleAll() || !copyFileItem(run, f, folder) || !run.step())
                return false;
            continue;
        }
        const std::shared_ptr<Copy> copy = f ? prepareCopy(run, f, folder) : nullptr;
        if (copy && copy->kind == Copy::Ready && copy->size <= kPooledCopySize) {
            // runCopy is given no Run, because the counts, the callback and the error state are
            // left to the settling. The shared pointer keeps the copy alive for both the job and
            // its callback.
            window.add(0, [this, copy] { runCopy(*copy, m_key); return true; }, settle(copy));
        } else {
            // Copied here (a large file) or nothing to copy; settled in turn.
            if (copy && copy->kind == Copy::Ready)
                runCopy(*copy, m_key);
            // The empty job only holds the record's place. A large file behind three small ones is
            // copied right away but named after them.
            window.add(0, [] { return true; }, settle(copy));
        }
        if (stopped)
            return false;
        // No further records are prepared. The earlier copies are still named, and then this
        // record's turn comes and stops the export with the disk-full code.
        if (copy && copy->kind == Copy::SpaceShort)
            return settleAll();
    }
    return settleAll();
}

// Exports a single file record in the calling thread. A local file goes through the three copy
// stages back to back; a file on the phone is pulled straight into the pending file.
bool CBackupExporter::copyFileItem(Run &run, PRFileItem *item, const QString &folder, QString *written)
{
    if (!item->isFileOnDevice()) {
        const std::shared_ptr<Copy> copy = prepareCopy(run, item, folder);
        runCopy(*copy, m_key);
        return settleCopy(run, *copy, written);
    }
    const QString name = item->value(0).isEmpty() ? QFileInfo(item->filePath()).fileName() : item->value(0);
    AbFileService *files = run.phone ? run.phone->fileService() : nullptr;
    // Without a working connection every later file would fail as well, so the export stops
    // instead of counting this one.
    if (!files || !run.phone->servicesUp()) {
        run.fail(kErrorLost);
        return false;
    }
    return writeStream(
        run, folder, name, item->size(), item->detailInfo().date,
        [&](QIODevice *out) {
            if (files->pullFile(item->filePath(), out) == 0)
                return true;
            // Tells a lost phone, which stops the export, from a file the phone would not give,
            // which is only counted by placeFile.
            if (!run.phone->servicesUp() || run.phone->status() == DEV_STATUS::Gone)
                run.fail(kErrorLost);
            else
                Log(kLog, 1, "cannot pull a file from the phone");
            return false;
        },
        written);
}

// The first stage: finds the source and checks the space. It uses the Run, so it stays in the
// export's thread, and problems are noted in the copy's kind for settleCopy to report in turn.
std::shared_ptr<CBackupExporter::Copy> CBackupExporter::prepareCopy(Run &run, PRFileItem *item, const QString &folder)
{
    const QString name = item->value(0).isEmpty() ? QFileInfo(item->filePath()).fileName() : item->value(0);
    // A backup's records name files relative to the backup folder ("/Photo/...").
    if (m_reviewMode != 2) {
        // A file of the scan cache keeps the phone's date of the file.
        return prepareLocal(run, item->filePath(), folder, name, QDateTime(), item->size());
    }
    auto copy = std::make_shared<Copy>();
    copy->folder = folder;
    copy->name = name;
    copy->source = backupSource(item->filePath());
    if (copy->source.isEmpty()) {
        copy->kind = Copy::LeavesBackup;
        return copy;
    }
    // Every file of a backup is enciphered: a plain one is not taken.
    copy->enciphered = true;
    copy->size = QFileInfo(copy->source).size();
    copy->date = item->detailInfo().date;
    // A shortage is only noted here; calling fail() now would stop the export before earlier
    // copies had been named.
    copy->kind = spaceFor(run, folder, copy->size) ? Copy::Ready : Copy::SpaceShort;
    return copy;
}

std::shared_ptr<CBackupExporter::Copy> CBackupExporter::prepareLocal(Run &run, const QString &source,
                                                                     const QString &folder, const QString &name,
                                                                     const QDateTime &date, qint64 size)
{
    auto copy = std::make_shared<Copy>();
    copy->folder = folder;
    copy->name = name;
    copy->source = source;
    copy->date = date;
    // The space check below needs a size, so a file of unknown size is opened now. One with a
    // known size is opened later by runCopy, which keeps waiting copies from holding descriptors.
    if (size <= 0) {
        // No size known: from the open file (runCopy takes it as it is).
        copy->sourceFd = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
        if (!openedSource(*copy)) {
            copy->kind = Copy::Unreadable;
            return copy;
        }
    } else {
        copy->size = size;
    }
    copy->kind = spaceFor(run, folder, copy->size) ? Copy::Ready : Copy::SpaceShort;
    return copy;
}

bool CBackupExporter::openedSource(Copy &copy)
{
    // Its size and date from the open file, in one look.
    struct stat st;
    // open() also succeeds on a folder when reading only, so folders have to be refused here.
    if (copy.sourceFd < 0 || ::fstat(copy.sourceFd, &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    copy.size = qint64(st.st_size);
    // A date given by the caller is kept. Otherwise the file's own is used in milliseconds: 10 s
    // and 250000000 ns give 10250.
    if (!copy.date.isValid())
        copy.date = QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000,
                                                   Qt::UTC);
    return true;
}

// The second stage, which may run on a copy thread. It works on its own Copy and the key only, and
// leaves its result in `outcome` for settleCopy to log and count.
void CBackupExporter::runCopy(Copy &copy, const QByteArray &key)
{
    if (copy.kind != Copy::Ready)
        return;
    // Only puts the name together, without looking at the disk; placeFile tries this path first
    // and searches for a free one if it is taken.
    copy.target = freeTarget(copy.folder, copy.name, false);
    // A source that prepareLocal had to open for its size is used as it is.
    if (!copy.enciphered && copy.sourceFd < 0) {
        copy.sourceFd = ::open(QFile::encodeName(copy.source).constData(), O_RDONLY | O_CLOEXEC);
        if (!openedSource(copy)) {
            copy.outcome = Copy::Unread;
            return;
        }
    }
    std::unique_ptr<EncryptedFile> in;
    if (copy.enciphered) {
        in.reset(new EncryptedFile(copy.source));
        in->setPassword(key, EncryptedFile::DecipherOnly);
        if (!in->open(QIODevice::ReadOnly)) {
            copy.outcome = Copy::Unopened;
            return;
        }
    }
    // Created only after an enciphered source has opened, so a source that fails there does not
    // cost a pending file.
    copy.file.reset(new PendingFile(copy.folder, QStringLiteral(".export-")));
    if (!copy.file->open()) {
        copy.outcome = Copy::NotWritten;
        return;
    }
    if (in) {
        // A damaged chunk, the last one too, fails the whole file.
        if (!copyBlocks(*in, *copy.file->device()) || in->hasFailed()) {
            copy.outcome = Copy::Undeciphered;
            return;
        }
    } else {
        const bool copied = copyFromHandle(copy.sourceFd, *copy.file->device());
        ::close(copy.sourceFd);
        // Closed early, as a finished copy may wait in the window for its turn. The -1 keeps the
        // destructor from closing a number that may by then belong to another file.
        copy.sourceFd = -1;
        if (!copied) {
            copy.outcome = Copy::NotWritten;
            return;
        }
    }
    copy.outcome = copy.file->finish(copy.date) ? Copy::Written : Copy::NotWritten;
}

// The last stage: logs, counts and names in the export's thread. Like placeFile it returns true
// for a record that merely failed and false when the export must stop.
bool CBackupExporter::settleCopy(Run &run, Copy &copy, QString *written)
{
    switch (copy.kind) {
    case Copy::Unreadable:
        Log(kLog, 1, "cannot read %s", qUtf8Printable(copy.source));
        ++run.failedItems;
        return true;
    case Copy::LeavesBackup:
        Log(kLog, 1, "a record's path leaves the backup folder, skipped");
        ++run.failedItems;
        return true;
    case Copy::SpaceShort:
        run.fail(kErrorDiskFull);
        return false;
    case Copy::Ready:
        break;
    }
    if (copy.outcome == Copy::Unread) {
        Log(kLog, 1, "cannot read %s", qUtf8Printable(copy.source));
        ++run.failedItems;
        return true;
    }
    if (copy.outcome == Copy::Unopened) {
        Log(kLog, 1, "cannot open a backup file");
        ++run.failedItems;
        return true;
    }
    if (copy.outcome == Copy::Undeciphered)
        Log(kLog, 1, "a backup file did not decipher");
    // Without a whole file a null pointer is passed, so placeFile decides between a full disk and
    // one failed record.
    const bool go = placeFile(run, copy.outcome == Copy::Written ? copy.file.get() : nullptr, copy.folder,
                              copy.name, copy.size, written, copy.target);
    copy.file.reset(); // named, or gone
    return go;
}

bool CBackupExporter::copyBlocks(QIODevice &in, QIODevice &out)
{
    QByteArray block(1024 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(block.data(), block.size());
        if (n < 0)
            return false;
        // Zero bytes are accepted as the end only when the device agrees; otherwise the copy would
        // pass for whole although something is left.
        if (n == 0)
            return in.atEnd();
        if (out.write(block.constData(), n) != n)
            return false;
    }
}

bool CBackupExporter::copyLocalFile(Run &run, const QString &source, const QString &folder, const QString &name,
                                    const QDateTime &date, QString *written)
{
    // The stages run one after the other here, since the caller needs the exported name at once
    // for its link.
    const std::shared_ptr<Copy> copy = prepareLocal(run, source, folder, name, date);
    runCopy(*copy, m_key);
    return settleCopy(run, *copy, written);
}

// Remembers files by their source path, where writePart goes by name and content; both share the
// Run's table of exported files.
bool CBackupExporter::copyOnce(Run &run, const QString &source, const QString &folder, QString *written)
{
    const QByteArray key = "file\0" + QFile::encodeName(source);
    const auto it = run.exportedParts.constFind(key);
    if (it != run.exportedParts.constEnd()) {
        *written = it.value();
        return true;
    }
    const int before = run.failedItems;
    if (!copyLocalFile(run, source, folder, QFileInfo(source).fileName(), QDateTime(), written))
        return false;
    // As in writePart, a failed copy returns true as well, so only a file that really got a name
    // is remembered.
    if (run.failedItems == before && !written->isEmpty())
        run.exportedParts.insert(key, *written);
    return true;
}
