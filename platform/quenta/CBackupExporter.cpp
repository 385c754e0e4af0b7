#include "quenta/CBackupExporter.h"

#include "gendra/CProgressCallback.h"
#include "gendra/Utils.h"
#include "morvit/PRBackup.h"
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
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kLog[] = "Export";
const int kErrorLost = 1;
const int kErrorDiskFull = 3;
const int kErrorSomeFailed = 4;
const qint64 kSpaceRecheck = 256ll * 1024 * 1024;
// File names are cut to this many bytes of UTF-8 (the suffix kept), which
// leaves room for " (n)" within the 255 bytes file systems allow.
const int kMaxNameBytes = 240;

// Any entry at `path`, a dangling link included.
bool taken(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// Puts a finished temporary file at `target` without ever replacing an
// entry there; errno EEXIST when the name was taken meanwhile.
bool placeFile(const QString &temporary, const QString &target)
{
    const QByteArray from = QFile::encodeName(temporary);
    const QByteArray to = QFile::encodeName(target);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    // File systems without that rename: a hard link, else a checked rename.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return true;
    }
    if (errno == EEXIST)
        return false;
    if (taken(target)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.constData(), to.constData()) == 0;
}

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

QString esc(const QString &text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

QString csvField(const QString &cell)
{
    // A spreadsheet runs a cell that starts like this as a formula; the
    // leading "'" makes it text.
    static const QString kFormulaStarts = QStringLiteral("=+-@\t\r");
    const QString text = !cell.isEmpty() && kFormulaStarts.contains(cell.at(0)) ? QLatin1Char('\'') + cell : cell;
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

QString dateText(const QDateTime &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QString();
}

QString htmlHead(const QString &title)
{
    return QStringLiteral(
               "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>\n<style>\n"
               "body{font-family:sans-serif;margin:2em;background:#f4f4f4}\n"
               "h2{border-bottom:1px solid #ccc;padding-bottom:.2em}\n"
               ".msg{margin:.4em 0;padding:.5em .8em;border-radius:8px;max-width:70%%}\n"
               ".in{background:#ffffff;color:%2}\n"
               ".out{background:#3c8dde;color:%3;margin-left:auto}\n"
               ".meta{font-size:80%%;opacity:.75}\n.deleted{border:2px dashed #d33}\n"
               "table{border-collapse:collapse}td,th{border:1px solid #ccc;padding:.3em .6em}\n"
               "</style></head><body>\n<h1>%1</h1>\n")
        .arg(esc(title), SMSHelper::msgRecieveColor().name(), SMSHelper::msgSendColor().name());
}

bool put(QIODevice *out, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return out->write(bytes) == bytes.size();
}

QString htmlTail()
{
    return QStringLiteral("</body></html>\n");
}

// vCard 3.0 text value.
QString vcfEscape(const QString &text)
{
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
    while (utf8.size() - pos > limit) {
        int cut = pos + limit;
        while (cut > pos && (quint8(utf8.at(cut)) & 0xC0) == 0x80) // keep characters whole
            --cut;
        out += utf8.mid(pos, cut - pos) + "\r\n ";
        pos = cut;
        limit = 74;
    }
    out += utf8.mid(pos) + "\r\n";
    return out;
}

QString vcfType(const ContactProperty &p)
{
    const QString t = p.type.trimmed();
    if (t.isEmpty())
        return QString();
    QString safe;
    for (const QChar c : t)
        if (c.isLetterOrNumber() || c == QLatin1Char('-'))
            safe += c;
    return safe.isEmpty() ? QString() : QStringLiteral(";TYPE=") + safe.toUpper();
}

QByteArray vCard(const PRContactItem *item)
{
    const ContactItem &c = item->detailContent();
    QByteArray out = "BEGIN:VCARD\r\nVERSION:3.0\r\n";
    out += vcfLine(QStringLiteral("N:%1;%2;%3;%4;%5")
                       .arg(vcfEscape(c.lastName), vcfEscape(c.firstName), vcfEscape(c.middleName),
                            vcfEscape(c.prefix), vcfEscape(c.suffix)));
    out += vcfLine(QStringLiteral("FN:") + vcfEscape(item->contactName()));
    if (!c.nickName.isEmpty())
        out += vcfLine(QStringLiteral("NICKNAME:") + vcfEscape(c.nickName));
    if (!c.company.isEmpty() || !c.department.isEmpty())
        out += vcfLine(QStringLiteral("ORG:%1;%2").arg(vcfEscape(c.company), vcfEscape(c.department)));
    if (!c.jobTitle.isEmpty())
        out += vcfLine(QStringLiteral("TITLE:") + vcfEscape(c.jobTitle));
    for (const ContactSimpleProperty &p : c.phones)
        out += vcfLine(QStringLiteral("TEL") + vcfType(p) + QLatin1Char(':') + vcfEscape(p.value));
    for (const ContactSimpleProperty &p : c.emails)
        out += vcfLine(QStringLiteral("EMAIL") + vcfType(p) + QLatin1Char(':') + vcfEscape(p.value));
    for (const ContactAddress &a : c.addresses)
        out += vcfLine(QStringLiteral("ADR") + vcfType(a)
                       + QStringLiteral(":;;%1;%2;%3;%4;%5")
                             .arg(vcfEscape(a.street.isEmpty() ? a.address : a.street), vcfEscape(a.city),
                                  vcfEscape(a.state), vcfEscape(a.postalCode), vcfEscape(a.country)));
    for (const ContactSimpleProperty &p : c.urls)
        out += vcfLine(QStringLiteral("URL:") + vcfEscape(p.value));
    if (c.birthday.isValid())
        out += vcfLine(QStringLiteral("BDAY:")
                       + c.birthday.date().toString(c.birthdayHaveYear ? QStringLiteral("yyyy-MM-dd")
                                                                       : QStringLiteral("--MM-dd")));
    if (!c.notes.isEmpty())
        out += vcfLine(QStringLiteral("NOTE:") + vcfEscape(c.notes));
    if (!item->groupInfo().isEmpty()) {
        QStringList groups;
        for (const QString &g : item->groupInfo())
            groups << vcfEscape(g);
        out += vcfLine(QStringLiteral("CATEGORIES:") + groups.join(QLatin1Char(',')));
    }
    if (!c.photo.isEmpty())
        out += vcfLine(QStringLiteral("PHOTO;ENCODING=b:") + QString::fromLatin1(c.photo.toBase64()));
    out += "END:VCARD\r\n";
    return out;
}

QString relativeLink(const QString &from, const QString &file)
{
    const QString rel = QDir(from).relativeFilePath(file);
    return QString::fromLatin1(QUrl::toPercentEncoding(rel, "/"));
}

} // namespace

struct CBackupExporter::Run
{
    PRBackup *result = nullptr;
    QString root;
    CProgressCallback *callback = nullptr;
    UniDevice *phone = nullptr;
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
    void fail(int code)
    {
        if (!failed && code)
            callback->setErrorLevel(2, code);
        failed = true;
    }
    QString folder(const QString &name)
    {
        const QString path = root + QLatin1Char('/') + name;
        QDir().mkpath(path);
        return path;
    }
};

CBackupExporter::CBackupExporter() = default;
CBackupExporter::~CBackupExporter() = default;

void CBackupExporter::setFunctionInfo(int reviewMode, const QByteArray &key, const QString &backupFolder)
{
    m_reviewMode = reviewMode;
    m_key = key;
    m_backupFolder = backupFolder.isEmpty() ? QString() : QDir::cleanPath(QDir(backupFolder).absolutePath());
}

QString CBackupExporter::uniqueTarget(const QString &folder, const QString &name)
{
    const QString shown = Utils::normalizeStringForSurrogate(name.trimmed());
    const QString safe = Utils::safeFileName(shown.isEmpty() ? QStringLiteral("unnamed") : shown);
    const QFileInfo fi(safe);
    QString base = fi.completeBaseName();
    QString suffix = fi.suffix();
    if (base.isEmpty() || suffix.toUtf8().size() > 32) { // ".profile", or no real suffix
        base = fi.fileName();
        suffix.clear();
    }
    const QString dot = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
    base = Utils::leftUtf8Bytes(base, kMaxNameBytes - dot.toUtf8().size());
    QString target = folder + QLatin1Char('/') + base + dot;
    for (int n = 1; taken(target); ++n)
        target = folder + QLatin1Char('/') + base + QStringLiteral(" (%1)").arg(n) + dot;
    return target;
}

QString CBackupExporter::backupSource(const QString &relative) const
{
    if (m_backupFolder.isEmpty())
        return QString();
    const QString path = QDir::cleanPath(m_backupFolder + QLatin1Char('/') + relative);
    // Links are resolved: a link in the backup that leads out is refused.
    if (!path.startsWith(m_backupFolder + QLatin1Char('/')) || !Utils::isInsideFolder(m_backupFolder, path))
        return QString();
    return path;
}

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
    for (int t = 0; t < PRBackup::DataTypeCount; ++t)
        total += result->getPRData(t)->recoverCount();
    callback->setTotal(total);
    Log(kLog, 1, "export %d item(s), mode %d", total, m_reviewMode);

    bool ok = exportContacts(run) && exportMessages(run) && exportCallLogs(run) && exportWhatsApp(run);
    for (int t : {6, 7, 8, 9, 10, 2, 5}) {
        if (!ok)
            break;
        ok = exportFiles(run, t);
    }
    // What was written reaches the disk once, at the end, not file by file.
    syncFolder(run.root);
    m_failedCount = run.failedItems;
    if (!ok || run.failed) {
        Log(kLog, 1, "export stopped after %d file(s), error code %d", run.written, callback->errorCode());
        return false;
    }
    if (run.failedItems > 0) {
        callback->setErrorLevel(2, kErrorSomeFailed);
        Log(kLog, 1, "export finished, %d file(s), %d record(s) could not be exported", run.written,
            run.failedItems);
        return false;
    }
    callback->finish();
    Log(kLog, 1, "export finished, %d file(s)", run.written);
    return true;
}

void CBackupExporter::syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::syncfs(fd);
    ::close(fd);
}

bool CBackupExporter::ensureSpace(Run &run, const QString &folder, qint64 size)
{
    if (run.spaceChecked.contains(folder) && run.sinceSpaceCheck + size < kSpaceRecheck) {
        run.sinceSpaceCheck += size;
        return true;
    }
    run.spaceChecked.insert(folder);
    run.sinceSpaceCheck = size;
    if (Utils::isSpaceEnough(folder, quint64(qMax<qint64>(size, 0))))
        return true;
    run.fail(kErrorDiskFull);
    return false;
}

bool CBackupExporter::writeStream(Run &run, const QString &folder, const QString &name, qint64 size,
                                  const std::function<bool(QIODevice *)> &produce, QString *written)
{
    if (!ensureSpace(run, folder, size))
        return false;
    // Written beside the target under a name of its own (created anew, so
    // never through a link), and put in place only when whole.
    QTemporaryFile out(folder + QStringLiteral("/.export-XXXXXX"));
    bool ok = out.open();
    ok = ok && produce(&out) && out.flush() && out.error() == QFileDevice::NoError;
    if (ok) {
        out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                           | QFileDevice::ReadOther);
        out.close();
        ok = out.error() == QFileDevice::NoError;
    }
    if (run.failed)
        return false;
    QString target;
    for (int attempt = 0; ok && attempt < 100; ++attempt) {
        target = uniqueTarget(folder, name);
        if (placeFile(out.fileName(), target)) {
            out.setAutoRemove(false);
            ++run.written;
            if (written)
                *written = target;
            return true;
        }
        ok = errno == EEXIST;
    }
    Log(kLog, 1, "cannot write %s", qUtf8Printable(QDir(folder).filePath(Utils::safeFileName(name))));
    if (!Utils::isSpaceEnough(folder, quint64(qMax<qint64>(size, 1)))) {
        run.fail(kErrorDiskFull);
        return false;
    }
    ++run.failedItems;
    return true;
}

bool CBackupExporter::writePair(Run &run, const QString &folder, const QString &first, const QString &second,
                                const std::function<bool(QIODevice *, QIODevice *)> &produce)
{
    return writeStream(
        run, folder, first, 0,
        [&](QIODevice *a) {
            QString placed;
            return writeStream(run, folder, second, 0, [&](QIODevice *b) { return produce(a, b); }, &placed)
                   && !placed.isEmpty();
        },
        nullptr);
}

bool CBackupExporter::writeFile(Run &run, const QString &folder, const QString &name, const QByteArray &bytes,
                                QString *written)
{
    return writeStream(
        run, folder, name, bytes.size(), [&bytes](QIODevice *d) { return d->write(bytes) == bytes.size(); }, written);
}

bool CBackupExporter::writePart(Run &run, const QString &folder, const QString &name, const QByteArray &bytes,
                                QString *written)
{
    const QByteArray key = name.toUtf8() + '\0' + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    const auto it = run.exportedParts.constFind(key);
    if (it != run.exportedParts.constEnd()) {
        *written = it.value();
        return true;
    }
    const int before = run.failedItems;
    if (!writeStream(run, folder, name, bytes.size(),
                     [&bytes](QIODevice *d) { return d->write(bytes) == bytes.size(); }, written))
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
    return writeStream(
        run, run.folder(QStringLiteral("Contacts")), QStringLiteral("Contacts.vcf"), 0,
        [&](QIODevice *out) {
            for (PRAbstractItem *i : items) {
                if (auto *c = dynamic_cast<PRContactItem *>(i)) {
                    const QByteArray card = vCard(c);
                    if (out->write(card) != card.size())
                        return false;
                }
                if (!run.step())
                    return false;
            }
            return true;
        },
        nullptr);
}

bool CBackupExporter::exportMessages(Run &run)
{
    const QList<PRAbstractItem *> items = run.result->getMessaging()->recoverList();
    if (items.isEmpty())
        return true;
    const QString folder = run.folder(QStringLiteral("Messages"));
    QString attachments;
    // Written as the conversations are read, never whole in memory.
    const auto write = [&](QIODevice *htmlOut, QIODevice *csvOut) {
        if (!put(htmlOut, htmlHead(QCoreApplication::translate("CBackupExporter", "Messages")))
            || csvOut->write("\xEF\xBB\xBF") != 3 || !put(csvOut, csvLine({QStringLiteral("Conversation"), QStringLiteral("Sender"), QStringLiteral("Date"),
                               QStringLiteral("Direction"), QStringLiteral("Status"), QStringLiteral("Text"),
                               QStringLiteral("Attachments")})))
            return false;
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
                    const QString sender = m.outgoing ? QCoreApplication::translate("CBackupExporter", "Me")
                                                      : SMSHelper::senderText(s, m);
                    QStringList texts, files;
                    QString body;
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
                        const QString name = a.piece->fileName.isEmpty() ? QStringLiteral("attachment") : a.piece->fileName;
                        if (!writePart(run, attachments, name, a.piece->data, &file))
                            return false;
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
                    html += QStringLiteral("<div class=\"msg %1%2\"><div class=\"meta\">%3 &middot; %4%5</div>%6</div>\n")
                                .arg(m.outgoing ? "out" : "in", m.deleted ? " deleted" : "", esc(sender),
                                     esc(dateText(m.date)),
                                     status.isEmpty() ? QString() : QStringLiteral(" &middot; ") + esc(status.join(", ")),
                                     body);
                    csv += csvLine({title, sender, dateText(m.date), m.outgoing ? "Sent" : "Received",
                                    status.join(QStringLiteral("; ")), texts.join(QLatin1Char('\n')),
                                    files.join(QStringLiteral("; "))});
                }
            }
            if (!put(htmlOut, html) || !put(csvOut, csv) || !run.step())
                return false;
        }
        return put(htmlOut, htmlTail());
    };
    return writePair(run, folder, QStringLiteral("Messages.html"), QStringLiteral("Messages.csv"), write);
}

bool CBackupExporter::exportCallLogs(Run &run)
{
    const QList<PRAbstractItem *> items = run.result->getCallHistory()->recoverList();
    if (items.isEmpty())
        return true;
    const QString folder = run.folder(QStringLiteral("CallLogs"));
    const auto write = [&](QIODevice *htmlOut, QIODevice *csvOut) {
        QString html = htmlHead(QCoreApplication::translate("CBackupExporter", "Call Logs"));
        html += QStringLiteral("<table>\n<tr>");
        QStringList header;
        for (int c = 0; c < PRData::columnCount(3); ++c) {
            header << PRData::columnName(3, c);
            html += QStringLiteral("<th>%1</th>").arg(esc(header.last()));
        }
        html += QStringLiteral("<th></th></tr>\n");
        QString csv = csvLine(QStringList(header) << QStringLiteral("Deleted"));
        if (!put(htmlOut, html) || csvOut->write("\xEF\xBB\xBF") != 3 || !put(csvOut, csv))
            return false;
        for (PRAbstractItem *i : items) {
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
            csv += csvLine(row << (deleted ? QStringLiteral("yes") : QStringLiteral("no")));
            if (!put(htmlOut, html) || !put(csvOut, csv) || !run.step())
                return false;
        }
        return put(htmlOut, QStringLiteral("</table>\n") + htmlTail());
    };
    return writePair(run, folder, QStringLiteral("CallLogs.html"), QStringLiteral("CallLogs.csv"), write);
}

bool CBackupExporter::exportWhatsApp(Run &run)
{
    const QList<PRAbstractItem *> items = run.result->getPRData(4)->recoverList();
    if (items.isEmpty())
        return true;
    const QString folder = run.folder(QStringLiteral("WhatsApp"));
    QString media;
    const auto write = [&](QIODevice *htmlOut, QIODevice *csvOut) {
        if (!put(htmlOut, htmlHead(QCoreApplication::translate("CBackupExporter", "WhatsApp")))
            || csvOut->write("\xEF\xBB\xBF") != 3 || !put(csvOut, csvLine({QStringLiteral("Chat"), QStringLiteral("Sender"), QStringLiteral("Date"),
                               QStringLiteral("Direction"), QStringLiteral("Deleted"), QStringLiteral("Text"),
                               QStringLiteral("Media")})))
            return false;
        for (PRAbstractItem *i : items) {
            QString html, csv;
            auto *item = dynamic_cast<PRWhatsAppItem *>(i);
            if (item && item->detailContent()) {
                const PRWhatsappChat *chat = item->detailContent();
                html += QStringLiteral("<h2>%1</h2>\n").arg(esc(chat->subject()));
                for (const PRWhatsappMsg &m : chat->messages()) {
                    const QString sender =
                        m.isFromMe() ? QCoreApplication::translate("CBackupExporter", "Me") : m.member();
                    QString mediaName;
                    QString body = m.content().isEmpty() ? QString() : QStringLiteral("<p>%1</p>").arg(esc(m.content()));
                    if (!m.media().isEmpty() && QFileInfo(m.media()).isFile()) {
                        if (media.isEmpty())
                            media = run.folder(QStringLiteral("WhatsApp/Media"));
                        QString file;
                        if (!copyLocalFile(run, m.media(), media, QFileInfo(m.media()).fileName(), &file))
                            return false;
                        if (!file.isEmpty()) {
                            mediaName = QFileInfo(file).fileName();
                            const QString link = relativeLink(folder, file);
                            body += PRFileItem::isImageExt(file)
                                        ? QStringLiteral("<p><img src=\"%1\" style=\"max-width:240px\"></p>").arg(esc(link))
                                        : QStringLiteral("<p><a href=\"%1\">%2</a></p>").arg(esc(link), esc(mediaName));
                        }
                    }
                    html += QStringLiteral("<div class=\"msg %1%2\"><div class=\"meta\">%3 &middot; %4</div>%5</div>\n")
                                .arg(m.isFromMe() ? "out" : "in", m.deleted() ? " deleted" : "", esc(sender),
                                     esc(dateText(m.msgDate())), body);
                    csv += csvLine({chat->subject(), sender, dateText(m.msgDate()), m.isFromMe() ? "Sent" : "Received",
                                    m.deleted() ? "yes" : "no", m.content(), mediaName});
                }
            }
            if (!put(htmlOut, html) || !put(csvOut, csv) || !run.step())
                return false;
        }
        return put(htmlOut, htmlTail());
    };
    return writePair(run, folder, QStringLiteral("WhatsApp.html"), QStringLiteral("WhatsApp.csv"), write);
}

bool CBackupExporter::exportFiles(Run &run, int dataType)
{
    const QList<PRAbstractItem *> items = run.result->getPRData(dataType)->recoverList();
    if (items.isEmpty())
        return true;
    const QString folder = run.folder(QString::fromLatin1(folderOf(dataType)));
    for (PRAbstractItem *i : items) {
        if (auto *f = dynamic_cast<PRFileItem *>(i)) {
            if (!copyFileItem(run, f, folder))
                return false;
        }
        if (!run.step())
            return false;
    }
    return true;
}

bool CBackupExporter::copyFileItem(Run &run, PRFileItem *item, const QString &folder, QString *written)
{
    const QString name = item->value(0).isEmpty() ? QFileInfo(item->filePath()).fileName() : item->value(0);
    if (item->isFileOnDevice()) {
        AbFileService *files = run.phone ? run.phone->fileService() : nullptr;
        if (!files || !run.phone->servicesUp()) {
            run.fail(kErrorLost);
            return false;
        }
        return writeStream(
            run, folder, name, item->size(),
            [&](QIODevice *out) {
                if (files->pullFile(item->filePath(), out) == 0)
                    return true;
                if (!run.phone->servicesUp() || run.phone->status() == 0)
                    run.fail(kErrorLost);
                else
                    Log(kLog, 1, "cannot pull a file from the phone");
                return false;
            },
            written);
    }
    // A backup's records name files relative to the backup folder ("/Photo/...").
    if (m_reviewMode == 2) {
        const QString source = backupSource(item->filePath());
        if (source.isEmpty()) {
            Log(kLog, 1, "a record's path leaves the backup folder, skipped");
            ++run.failedItems;
            return true;
        }
        // Every file of a backup is enciphered: a plain one is not taken.
        EncryptedFile in(source);
        in.setPassword(m_key, EncryptedFile::DecipherOnly);
        if (!in.open(QIODevice::ReadOnly)) {
            Log(kLog, 1, "cannot open a backup file");
            ++run.failedItems;
            return true;
        }
        return writeStream(
            run, folder, name, QFileInfo(source).size(),
            [&](QIODevice *out) {
                // A damaged chunk, the last one too, fails the whole file.
                if (!copyBlocks(in, *out) || in.hasFailed()) {
                    Log(kLog, 1, "a backup file did not decipher");
                    return false;
                }
                return true;
            },
            written);
    }
    return copyLocalFile(run, item->filePath(), folder, name, written);
}

bool CBackupExporter::copyBlocks(QIODevice &in, QIODevice &out)
{
    // File to file: the kernel copies (as cp does), without passing the
    // bytes through this process.
    auto *from = qobject_cast<QFileDevice *>(&in);
    auto *to = qobject_cast<QFileDevice *>(&out);
    if (from && to && from->handle() >= 0 && to->handle() >= 0 && from->pos() == 0 && to->pos() == 0) {
        bool copied = false;
        for (;;) {
            const ssize_t n = ::copy_file_range(from->handle(), nullptr, to->handle(), nullptr, 1 << 30, 0);
            if (n > 0) {
                copied = true;
                continue;
            }
            if (n == 0)
                return true;
            if (copied || (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP))
                return false;
            break; // not supported here: copy through a buffer
        }
    }
    QByteArray block(1024 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(block.data(), block.size());
        if (n < 0)
            return false;
        if (n == 0)
            return in.atEnd();
        if (out.write(block.constData(), n) != n)
            return false;
    }
}

bool CBackupExporter::copyLocalFile(Run &run, const QString &source, const QString &folder, const QString &name,
                                    QString *written)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        Log(kLog, 1, "cannot read %s", qUtf8Printable(source));
        ++run.failedItems;
        return true;
    }
    return writeStream(
        run, folder, name, in.size(), [&](QIODevice *out) { return copyBlocks(in, *out); }, written);
}
