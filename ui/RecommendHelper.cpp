/*
 * Loads a product list from XML into a map keyed by index and then by language, answers lookups on
 * it, and starts a product or opens its download page. Construction runs the whole chain: choose
 * the list file, parse it, then request a newer list. The reply is only checked and written to
 * disk, not merged into the map, so a refreshed list shows up at the next construction. Parsing
 * and checking share one element walk and so look at the same tags.
 */
#include "ui/RecommendHelper.h"

#include "platform/pellith/Log.h"
#include "platform/tessaron/ProductParams.h"
#include "platform/tessaron/Framework.h"
#include "platform/tessaron/YvInstallInfo.h"
#include "platform/tessaron/YvProductInfo.h"
#include "platform/tessaron/YvResourceMgr.h"

#include <QDesktopServices>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace {

QString childText(const QDomElement &parent, const char *name)
{
    return parent.firstChildElement(QString::fromLatin1(name)).text();
}

// The part of the id before the first '_' is the lookup key: "12_3" asks for "12", and an id
// without '_' is used whole. A path that is not an existing file counts as not installed.
QString installedProgram(const QString &id)
{
    const QString path = YvInstallInfo::latestVersion(id.section(QLatin1Char('_'), 0, 0));
    return (!path.trimmed().isEmpty() && QFileInfo(path).isFile()) ? path : QString();
}

// Visits direct children of the root, all "Rec_Product" elements before all "Rec_Product_Ex" ones,
// whatever their order in the document. Since later records replace earlier ones, an Ex record
// wins over a plain one with the same index and language.
template<typename Visit> void forEachProductElement(const QDomElement &root, Visit visit)
{
    for (const char *tag : {"Rec_Product", "Rec_Product_Ex"})
        for (QDomElement e = root.firstChildElement(QString::fromLatin1(tag)); !e.isNull();
             e = e.nextSiblingElement(QString::fromLatin1(tag)))
            visit(e);
}

// A server list worth keeping: well formed with at least one product.
bool holdsProducts(const QByteArray &bytes)
{
    QDomDocument doc;
    if (!doc.setContent(bytes))
        return false;
    bool any = false;
    forEachProductElement(doc.documentElement(), [&any](const QDomElement &e) {
        // The ID test matches the one in readProduct(). The language child is required because a
        // product without one yields no record.
        if (!e.attribute(QStringLiteral("ID")).trimmed().isEmpty()
            && !e.firstChildElement(QStringLiteral("language")).isNull())
            any = true;
    });
    return any;
}

} // namespace

RecommendHelper::RecommendHelper(QObject *parent)
    : QObject(parent)
{
    loadRecommendations();
}

RecommendHelper::~RecommendHelper()
{
    // Non-null only while a request is running. Its signals are cut first, then the event loop
    // deletes it.
    if (m_pendingReply) {
        m_pendingReply->disconnect();
        m_pendingReply->deleteLater();
        m_pendingReply = nullptr;
    }
}

QString RecommendHelper::listFolder()
{
    const QString folder = QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::DataLocation)
                                                    + QStringLiteral("/rec"));
    QDir().mkpath(folder);
    return folder;
}

void RecommendHelper::loadRecommendations()
{
    const QString folder = listFolder();
    QString file = folder + QStringLiteral("/rec2.xml");
    // Once "rec2.xml" exists, the shipped list is no longer read and the icon copying is skipped
    // too.
    if (!QFileInfo::exists(file)) {
        const QString root = YvResourceMgr::productResourceRoot();
        file = root + QStringLiteral("/recommend2.xml");
        const QDir rootDir(root);
        for (const QString &ico : rootDir.entryList({QStringLiteral("*.ico")}, QDir::Files, QDir::Unsorted)) {
            const QString target = folder + QLatin1Char('/') + ico;
            if (!QFileInfo::exists(target))
                QFile::copy(rootDir.filePath(ico), target);
        }
    }
    QFile f(file);
    if (f.open(QIODevice::ReadOnly))
        readRecommendXml(f.readAll());
    // Reached even when no list could be opened, so a server list can still arrive for the next
    // start.
    checkForUpdate();
}

void RecommendHelper::readRecommendXml(const QByteArray &bytes)
{
    // Malformed XML leaves m_products as it was. A good list is added to the present records;
    // nothing is cleared first.
    QDomDocument doc;
    if (!doc.setContent(bytes))
        return;
    // Counts across the whole list, so that icons of different products get different file names.
    int iconCounter = 0;
    const QString folder = listFolder();
    forEachProductElement(doc.documentElement(), [&](const QDomElement &e) { readProduct(e, folder, iconCounter); });
}

void RecommendHelper::readProduct(const QDomElement &element, const QString &folder, int &iconCounter)
{
    const QString id = element.attribute(QStringLiteral("ID"));
    if (id.trimmed().isEmpty())
        return;
    const QString type = element.attribute(QStringLiteral("type"), QStringLiteral("iOS"));
    bool ok = false;
    // A missing or non-numeric "idx" becomes 0, so such products share key 0.
    int index = element.attribute(QStringLiteral("idx")).toInt(&ok);
    if (!ok)
        index = 0;
    const QString program = installedProgram(id);
    for (QDomElement lang = element.firstChildElement(QStringLiteral("language")); !lang.isNull();
         lang = lang.nextSiblingElement(QStringLiteral("language"))) {
        RecommendProduct r;
        r.id = id;
        r.type = type;
        r.index = index;
        r.bonId = element.attribute(QStringLiteral("BonID"));
        r.language = lang.attribute(QStringLiteral("lan"));
        r.productName = childText(lang, "productname");
        r.downloadUrl = childText(lang, "downloadurl");
        r.toolTip = childText(lang, "tooltip");
        r.productUrl = childText(lang, "productUrl");
        r.applicationPath = program;
        const QString icon = childText(lang, "iocnUrl");
        if (!icon.isEmpty()) {
            // The number is the record's position in the walk, because the counter also advances
            // for records without an icon: if the second of three records has none, the files are
            // 0.png and 2.png.
            r.iconFile = QStringLiteral("%1/%2.png").arg(folder).arg(iconCounter);
            saveBase64ToFile(icon, r.iconFile);
        }
        ++iconCounter;
        // operator[] creates the inner map on first use; insert() replaces a record with the same
        // index and language.
        m_products[index].insert(r.language, r);
    }
}

void RecommendHelper::checkForUpdate()
{
    QNetworkAccessManager *manager = Framework::networkAccessManager();
    if (!manager)
        return;
    const QString address = ProductParams::recommendServerUrl();
    if (address.trimmed().isEmpty()) {
        Log("Recommend", 1, "no recommendation server, the list is not refreshed");
        return;
    }
    m_pendingReply = manager->get(QNetworkRequest(QUrl(address, QUrl::TolerantMode)));
    // Connecting after get() misses nothing: the request runs asynchronously and finished() comes
    // through the event loop.
    connect(m_pendingReply, SIGNAL(finished()), this, SLOT(onRecCheckFinished()));
}

void RecommendHelper::onRecCheckFinished()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply || reply != m_pendingReply)
        return;
    // Cleared before the returns below, so the destructor does not touch a reply already due for
    // deletion. deleteLater() keeps the reply readable until this slot is done.
    m_pendingReply = nullptr;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Only a plain 200 passes; a reply without an HTTP status reads as 0 and is dropped.
    if (reply->error() != QNetworkReply::NoError || status != 200)
        return;
    const QByteArray body = reply->readAll();
    if (!holdsProducts(body)) {
        Log("Recommend", 2, "the server's list holds no products, the old list stays");
        return;
    }
    // QSaveFile writes to a temporary file and replaces the old list only in commit(). After a
    // failed or short write the old "rec2.xml" remains.
    QSaveFile out(listFolder() + QStringLiteral("/rec2.xml"));
    if (out.open(QIODevice::WriteOnly) && out.write(body) == body.size())
        out.commit();
}

QList<int> RecommendHelper::productKeys() const { return m_products.keys(); }

RecommendProduct RecommendHelper::productsForLanguage(const int &index, const QString &language) const
{
    const auto product = m_products.constFind(index);
    if (product == m_products.constEnd())
        return RecommendProduct();
    const QString lang = language.isEmpty() ? YvResourceMgr::currentLanguage() : language;
    auto r = product->constFind(lang);
    if (r == product->constEnd())
        r = product->constFind(QStringLiteral("en"));
    // A default record has index -1, which callers test with isEmpty().
    return r == product->constEnd() ? RecommendProduct() : *r;
}

namespace {
// The program of an installed product, or empty.
QString programOf(const RecommendProduct &r)
{
    // The path was found when the list was read. It is checked again because the program may have
    // been installed or removed since.
    QString path = r.applicationPath;
    if (path.trimmed().isEmpty() || !QFileInfo(path).isFile())
        path = installedProgram(r.id);
    return path.trimmed().isEmpty() ? QString() : path;
}
} // namespace

// Tests the same two targets as openProduct(), without starting anything.
bool RecommendHelper::canOpenProduct(const int &index) const
{
    const RecommendProduct r = productsForLanguage(index);
    return !r.isEmpty() && (!programOf(r).isEmpty() || isWebAddress(r.downloadUrl));
}

bool RecommendHelper::openProduct(const int &index)
{
    const RecommendProduct r = productsForLanguage(index);
    if (r.isEmpty())
        return true;
    const QString path = programOf(r);
    // An installed program takes precedence, and its result is final: a failed start does not fall
    // back to the download page.
    if (!path.isEmpty())
        return excuteFile(path, QStringList());
    if (isWebAddress(r.downloadUrl))
        return QDesktopServices::openUrl(QUrl(r.downloadUrl.trimmed(), QUrl::TolerantMode));
    return true;
}

bool isWebAddress(const QString &url)
{
    // Text without a scheme is parsed as a path, has no host and is refused, as is a local file
    // URL.
    const QUrl u(url.trimmed(), QUrl::TolerantMode);
    const QString scheme = u.scheme().toLower();
    return u.isValid() && !u.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void saveBase64ToFile(QString base64Text, QString filePath)
{
    QFile f(filePath);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    // fromBase64() skips characters outside the alphabet, so line breaks in the XML text do no
    // harm.
    f.write(QByteArray::fromBase64(base64Text.toLatin1()));
}

bool excuteFile(const QString &path, const QStringList &arguments)
{
    QProcess process;
    process.setProgram(QDir::toNativeSeparators(path));
    process.setArguments(arguments);
    // True means only that the program was launched; it then runs independently of this QProcess
    // object and its exit code is not seen.
    const bool started = process.startDetached();
    if (!started)
        Log("excuteFile", 2, "excute file failed , error : %d", int(process.error()));
    Log("excuteFile", 1, "excute file over");
    return started;
}
