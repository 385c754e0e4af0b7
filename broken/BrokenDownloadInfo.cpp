/*
 * Keeps an XML database of phone packages on disk and in memory, answers lookups from it and
 * fetches newer editions on a background thread. The lookups read m_doc under m_mutex, while run
 * downloads to an ".update" file next to the working copy and installUpdate swaps it in when its
 * version is higher. The swap touches the disk only: m_bReload is raised, and lookups go on using
 * the old document until reload is called. Paths found in the database become addresses through
 * packageAddress, which joins them to the product's base address.
 */
#include "broken/BrokenDownloadInfo.h"

#include "gendra/XmlDocument.h"
#include "net/CopyFileOverwrite.h"
#include "net/DownloadProgressHook.h"
#include "net/DownloadToFile.h"
#include "net/WorkerResult.h"
#include "pellith/Log.h"
#include "tessaron/ProductParams.h"
#include "tessaron/YvProductInfo.h"
#include "tessaron/YvResourceMgr.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QUrl>

#include <cstdio>

namespace {
const char *const kLogInfo = "BrokenDownloadInfo";
const char *const kLogXml = "BrokenFlashXML";

BrokenDownloadInfo *s_instance = nullptr;

QString baseAddress() { return ProductParams::flashPackageUrl(); }

// Looks at direct children only. A missing tag gives a null element, whose own children and text
// are empty in turn, so lookups can be chained without a test at each step.
QDomElement firstChild(const QDomElement &parent, const char *tag)
{
    return parent.firstChildElement(QString::fromLatin1(tag));
}

QString childText(const QDomElement &parent, const char *tag) { return firstChild(parent, tag).text(); }

// Searches the whole subtree, unlike firstChild, so elements wrapped in further levels are found
// too. The node list is copied into a plain list for range-based loops.
QList<QDomElement> elementsBelow(const QDomElement &parent, const char *tag)
{
    QList<QDomElement> result;
    const QDomNodeList nodes = parent.elementsByTagName(QString::fromLatin1(tag));
    for (int i = 0; i < nodes.size(); ++i)
        result << nodes.at(i).toElement();
    return result;
}

// The version attribute is read as hexadecimal: "1A" gives 26 and "10" gives 16. A missing or
// unreadable one counts as 0, which makes that document older than one with a positive version.
int documentVersion(const QDomDocument &doc)
{
    bool ok = false;
    const int v = doc.documentElement().attribute(QStringLiteral("version")).toInt(&ok, 16);
    return ok ? v : 0;
}

// Ends the updater's transfer once the thread is asked to stop.
class InterruptionHook : public DownloadProgressHook
{
public:
    explicit InterruptionHook(QThread *thread)
        : m_thread(thread)
    {
    }
    void progress(qint64, qint64) override { }
    // requestInterruption only sets a flag on the thread, so a running transfer learns of it by
    // asking here.
    bool shouldAbort() override { return m_thread->isInterruptionRequested(); }

private:
    QThread *m_thread;
};

// Waits without deleting the object. If the thread was not started or has already ended, wait
// returns at once.
void waitForUpdater()
{
    if (s_instance) {
        s_instance->requestInterruption();
        s_instance->wait();
    }
}
} // namespace

BrokenDownloadInfo *BrokenDownloadInfo::instance()
{
    Log(kLogInfo, 0, "instance");
    if (!s_instance) {
        Log(kLogInfo, 0, "instance new");
        s_instance = new BrokenDownloadInfo(YvResourceMgr::productDataDir() + QStringLiteral("/flash.xml"));
        // The database lives until the process ends; the updater's transfer
        // is ended and waited for when the application goes.
        qAddPostRoutine(waitForUpdater);
    }
    return s_instance;
}

// Does not start the thread, so the first parse needs no lock. The update path is the working path
// plus a suffix, "flash.xml.update" for "flash.xml", which keeps both files in one folder for the
// later rename.
BrokenDownloadInfo::BrokenDownloadInfo(const QString &workingPath)
    : m_strWorkingPath(workingPath)
    , m_strUpdatePath(workingPath + QStringLiteral(".update"))
{
    if (!QFile::exists(m_strWorkingPath)) {
        Log(kLogXml, 0, "copy from app");
        copyFileOverwrite(YvResourceMgr::productResourceRoot() + QStringLiteral("/flash.xml"), m_strWorkingPath);
    }
    XmlDocument::parse(readFile(m_strWorkingPath), &m_doc);
}

// run uses this object's paths, mutex and flag, so the thread must have ended before the members
// are destroyed.
BrokenDownloadInfo::~BrokenDownloadInfo()
{
    requestInterruption();
    wait();
}

QString BrokenDownloadInfo::safeName(const QString &name)
{
    QString safe = name;
    for (QChar &c : safe) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':')
            || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    // A count of dots equal to the length means there is nothing else in the name: ".." becomes
    // "__", while "S.7" stays. The empty name is excluded because its two counts are equal as
    // well.
    if (!safe.isEmpty() && safe.count(QLatin1Char('.')) == safe.size())
        safe.fill(QLatin1Char('_'));
    return safe;
}

// The lock is held for the whole walk because reload refills the same document. Series without a
// usable name or without a named model are left out, and a repeated series name keeps the models
// of the later entry.
QMap<QString, QStringList> BrokenDownloadInfo::seriesModels()
{
    QMutexLocker lock(&m_mutex);
    QMap<QString, QStringList> result;
    const QDomElement group = firstChild(m_doc.documentElement(), "v04e8");
    if (group.isNull())
        return result;
    for (const QDomElement &series : elementsBelow(group, "series")) {
        const QString name = safeName(childText(series, "name"));
        QStringList models;
        for (const QDomElement &model : elementsBelow(series, "model")) {
            const QString modelName = safeName(childText(model, "name"));
            if (!modelName.isEmpty())
                models << modelName;
        }
        if (!name.isEmpty() && !models.isEmpty())
            result.insert(name, models);
    }
    return result;
}

// Both sides of each comparison go through safeName and lower case, so a name taken from
// seriesModels matches its raw database text, as does one in different letter case.
QString BrokenDownloadInfo::flashPackageUrl(const QString &name, const QString &model, bool recoverMode)
{
    QMutexLocker lock(&m_mutex);
    const QDomElement root = m_doc.documentElement();
    if (firstChild(root, "v04e8").isNull())
        return QString();
    const QString wantedSeries = safeName(name).toLower();
    const QString wantedModel = safeName(model).toLower();
    for (const QDomElement &series : elementsBelow(root, "series")) {
        if (safeName(childText(series, "name")).toLower() != wantedSeries)
            continue;
        for (const QDomElement &m : elementsBelow(series, "model")) {
            if (safeName(childText(m, "name")).toLower() != wantedModel)
                continue;
            const QString path = childText(m, recoverMode ? "kestro" : "factory");
            // An empty path is caught here because packageAddress would answer it with the bare
            // base address.
            return path.isEmpty() ? QString() : packageAddress(path);
        }
        // The first series of that name decides: later ones with the same name are not searched
        // for the model.
        return QString();
    }
    return QString();
}

QString BrokenDownloadInfo::odinUrl()
{
    QMutexLocker lock(&m_mutex);
    return packageAddress(childText(firstChild(m_doc.documentElement(), "dino"), "url"));
}

// The flag is tested before locking, so a call with nothing new costs no wait and no file access.
// It is cleared only after the new text has been read.
bool BrokenDownloadInfo::reload()
{
    if (!m_bReload)
        return false;
    QMutexLocker lock(&m_mutex);
    XmlDocument::parse(readFile(m_strWorkingPath), &m_doc);
    m_bReload = false;
    return true;
}

bool BrokenDownloadInfo::hasPackageAddress() { return !baseAddress().isEmpty(); }

QString BrokenDownloadInfo::packageAddress(const QString &path)
{
    const QString base = baseAddress();
    if (base.isEmpty() || path.isEmpty())
        return base;
    // The paths are relative to the base: one that names a scheme or a host
    // of its own, or that changes the base's host once joined, is refused.
    const QUrl relative(path);
    const QUrl baseUrl(base);
    const QUrl joined(base + path);
    // The path alone is tested first, then the joined address. The second test matters when the
    // base ends at its host name: a path beginning with "." would lengthen that host, and one
    // containing "@" could turn it into user information.
    if (!relative.isValid() || !relative.scheme().isEmpty() || !relative.authority().isEmpty() || !joined.isValid()
        || joined.scheme() != baseUrl.scheme() || joined.host() != baseUrl.host() || joined.port() != baseUrl.port()
        || joined.userInfo() != baseUrl.userInfo()) {
        Log(kLogXml, 0, "refused package path %s", path.toUtf8().constData());
        return QString();
    }
    return base + path;
}

// A file that can't be opened gives the same empty array as an empty file; callers leave it to the
// parser to tell them apart from a usable document.
QByteArray BrokenDownloadInfo::readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// Runs on the updater thread and parses into local documents, leaving m_doc to the readers. With
// "1A" (26) against a working "19" (25) the update goes in; equal versions change nothing. A
// working copy that can't be parsed counts as 0, so an update with a positive version replaces it.
void BrokenDownloadInfo::installUpdate()
{
    QDomDocument update;
    if (!XmlDocument::parse(readFile(m_strUpdatePath), &update))
        return;
    const int newVersion = documentVersion(update);
    QDomDocument working;
    int oldVersion = 0;
    {
        QMutexLocker lock(&m_mutex);
        if (XmlDocument::parse(readFile(m_strWorkingPath), &working))
            oldVersion = documentVersion(working);
    }
    if (newVersion <= oldVersion)
        return;
    // The update was written beside the working copy and is complete and
    // well-formed: moving it over the working copy replaces it in one step,
    // so a failure leaves the old database in place.
    bool replaced = false;
    {
        QMutexLocker lock(&m_mutex);
        replaced = std::rename(QFile::encodeName(m_strUpdatePath).constData(),
                               QFile::encodeName(m_strWorkingPath).constData())
            == 0;
    }
    if (!replaced) {
        Log(kLogXml, 0, "fail to replace %s", m_strWorkingPath.toUtf8().constData());
        return;
    }
    // Raised only after the rename, so a reload that sees the flag finds the new file in place.
    m_bReload = true;
    Log(kLogXml, 0, "update to: %d", newVersion);
}

void BrokenDownloadInfo::run()
{
    // Without a package server there is nothing to bring up to date.
    const QUrl base(baseAddress());
    if (base.scheme() != QLatin1String("http") && base.scheme() != QLatin1String("https"))
        return;
    // Plain concatenation: the base address has to end with its slash.
    const QString url = baseAddress() + QStringLiteral("flash.xml");
    InterruptionHook hook(this);
    const int result = downloadToFile(url, m_strUpdatePath, DownloadWriteMode::Replace, DownloadProfile::Document,
                                      &hook, kLogXml, DocumentCap::FlashDatabase);
    if (result == WorkerResult::Success)
        installUpdate();
    // Clears up after a failed transfer or a rejected update. After a successful install the file
    // has already been moved away, and the removal finds nothing.
    QFile::remove(m_strUpdatePath);
}
