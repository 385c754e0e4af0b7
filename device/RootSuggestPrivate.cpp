/*
 * Keeps a working copy of an XML list and looks up a help page in it. The constructor seeds the
 * copy from the installed list, run replaces it when a downloaded one has a higher version, and
 * lookup reads it afresh on each call. The updater and the lookups share the working file, and the
 * mutex keeps a read from meeting a copy in progress. A lookup goes from vendor, version and model
 * to a link number, then from that number to an address in the current language.
 */
#include "device/RootSuggestPrivate.h"

#include "gendra/XmlDocument.h"
#include "net/CopyFileOverwrite.h"
#include "net/DownloadToFile.h"
#include "pellith/Log.h"
#include "tessaron/ProductParams.h"
#include "tessaron/YvProductInfo.h"
#include "tessaron/YvResourceMgr.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QUrl>

namespace {
const char *const kCategory = "RootSuggestPrivate";

// A missing or non-numeric attribute gives 0, the same number as when no entry names a link.
int linkOf(const QDomElement &e, const QString &attribute = QStringLiteral("link"))
{
    bool ok = false;
    const int id = e.attribute(attribute).toInt(&ok, 10);
    return ok ? id : 0;
}

// The first element named `tag` inside `parent` (any depth, document order)
// whose "version" attribute is exactly `version`.
QDomElement firstWithVersion(const QDomElement &parent, const QString &tag, const QString &version)
{
    const QDomNodeList list = parent.elementsByTagName(tag);
    for (int i = 0; i < list.size(); ++i) {
        const QDomElement e = list.at(i).toElement();
        if (e.attribute(QStringLiteral("version")) == version)
            return e;
    }
    return QDomElement();
}

// Besides the scheme a host is required, so an address with nothing between the slashes and the
// path is refused.
bool isWebAddress(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}
} // namespace

RootSuggestPrivate::RootSuggestPrivate(const QString &installedPath, const QString &workingPath)
{
    Log(kCategory, 0, "Construct");
    m_installedPath = QDir::toNativeSeparators(installedPath.isEmpty() ? YvResourceMgr::productResourceRoot()
                                                       + QStringLiteral("/data/root.suggest")
                                                                       : installedPath);
    m_workingPath = QDir::toNativeSeparators(
        workingPath.isEmpty() ? YvResourceMgr::productDataDir() + QStringLiteral("/root.suggest") : workingPath);
    // Downloaded beside the working file under another name, so that a broken or partial transfer
    // does not touch the list in use.
    m_downloadPath = m_workingPath + QStringLiteral(".update");
    if (!QFileInfo::exists(m_workingPath)) {
        Log(kCategory, 0, "copy from app");
        copyFileOverwrite(m_installedPath, m_workingPath);
    }
}

RootSuggestPrivate::~RootSuggestPrivate()
{
    Log(kCategory, 0, "Destruct");
    // A QThread must not be destroyed while it runs, so the thread is told to stop and waited for.
    if (isRunning()) {
        Log(kCategory, 0, "terminate");
        requestStop();
        wait();
    }
}

QByteArray RootSuggestPrivate::readFile(const QString &path)
{
    if (!QFileInfo::exists(path))
        return QByteArray();
    // Held for the whole read, so the file is not read while run copies a new list over it.
    QMutexLocker lock(&m_mutex);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

qint64 RootSuggestPrivate::listVersion(const QDomDocument &doc)
{
    bool ok = false;
    // The version is read as hexadecimal: "1A" is 26, and "10" is 16, not ten. Missing or
    // unreadable text counts as 0.
    const qint64 v = doc.documentElement().attribute(QStringLiteral("version")).trimmed().toLongLong(&ok, 16);
    return ok ? v : 0;
}

void RootSuggestPrivate::run()
{
    const QString url = ProductParams::rootSuggestUrl();
    if (url.isEmpty()) {
        Log(kCategory, 0, "no urlRootSuggest, root suggestions not updated");
        return;
    }
    if (downloadToFile(url, m_downloadPath, DownloadWriteMode::Replace, DownloadProfile::Document, &m_stop, kCategory,
                       DocumentCap::RootSuggest)
        == 0) {
        QDomDocument fresh;
        if (XmlDocument::parse(readFile(m_downloadPath), &fresh)) {
            const qint64 newVersion = listVersion(fresh);
            Log(kCategory, 0, "new version: %d", int(newVersion));
            QDomDocument current;
            // A working file that does not parse counts as version 0, so a download with a version
            // above 0 replaces it. A download without a readable version is itself 0 and does not
            // replace a list of version 0 or higher.
            const qint64 version = XmlDocument::parse(readFile(m_workingPath), &current) ? listVersion(current) : 0;
            Log(kCategory, 0, "version: %d", int(version));
            if (newVersion > version) {
                // Taken only for the copy: readFile locks the same mutex, and both reads are over
                // by now.
                QMutexLocker lock(&m_mutex);
                if (copyFileOverwrite(m_downloadPath, m_workingPath))
                    Log(kCategory, 0, "update to: %d", int(newVersion));
            }
        }
    }
    // Removed whether the list was taken over, too old, unreadable or not downloaded.
    QFile::remove(m_downloadPath);
}

QString RootSuggestPrivate::lookup(const QString &vid, const QString &model, const QString &androidVersion)
{
    QDomDocument doc;
    // The installed list stands in when the working copy is missing or does not parse.
    if (!XmlDocument::parse(readFile(m_workingPath), &doc)) {
        Log(kCategory, 0, "use suggest in app");
        if (!XmlDocument::parse(readFile(m_installedPath), &doc))
            return QString();
    }
    const QDomElement root = doc.documentElement();
    // Later matches override earlier ones, from general to specific: with link 3 on the vendor, 5
    // on its version entry and 7 on the model, the result is 7, and a version entry inside the
    // model would win over that.
    int linkId = 0;
    const QDomElement vendor = root.firstChildElement(QStringLiteral("v") + vid);
    if (!vendor.isNull()) {
        if (vendor.hasAttribute(QStringLiteral("link")))
            linkId = linkOf(vendor);
        const QDomElement ver = firstWithVersion(vendor, QStringLiteral("ver"), androidVersion);
        // Unlike the vendor and model steps, this one does not check for the attribute: a matching
        // version entry without a link sets the number back to 0.
        if (!ver.isNull())
            linkId = linkOf(ver);
        const QDomNodeList models = vendor.elementsByTagName(QStringLiteral("model"));
        for (int i = 0; i < models.size(); ++i) {
            const QDomElement m = models.at(i).toElement();
            if (m.firstChildElement(QStringLiteral("name")).text().compare(model, Qt::CaseInsensitive) != 0)
                continue;
            if (m.hasAttribute(QStringLiteral("link")))
                linkId = linkOf(m);
            const QDomElement version = firstWithVersion(m, QStringLiteral("version"), androidVersion);
            if (!version.isNull())
                linkId = linkOf(version);
            // The first model of that name decides, even when it names no link; later entries of
            // the same name are not looked at.
            break;
        }
    }
    const QDomNodeList links = doc.elementsByTagName(QStringLiteral("link"));
    for (int i = 0; i < links.size(); ++i) {
        const QDomElement link = links.at(i).toElement();
        // A number still 0 is searched for like any other, so a link entry with id 0 answers for
        // phones the list does not name.
        if (linkOf(link, QStringLiteral("id")) != linkId)
            continue;
        const QString address = link.firstChildElement(YvResourceMgr::currentLanguage()).text().trimmed();
        // The first entry with the number is final: without a text for the current language the
        // answer is empty, with no fallback to another language or entry.
        if (address.isEmpty())
            return QString();
        if (!isWebAddress(address)) {
            Log(kCategory, 0, "not a web address, ignored: %s", address.toUtf8().constData());
            return QString();
        }
        return address;
    }
    return QString();
}
