/*
 * Reads the product's JSON file once, on first use, and answers the getters from the parsed
 * objects. Each getter goes through loaded(), which locks, reads the file if that has not been
 * done, and hands back a copy that the getter then searches without the lock. A missing or broken
 * file leaves the objects empty, so callers get empty texts or the built-in fallbacks rather than
 * an error. reload() only drops the data; the next getter reads the file again.
 */
#include "tessaron/YvProductInfo.h"

#include "tessaron/YvResourceMgr.h"
#include "pellith/Log.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>

namespace {
struct ProductData
{
    bool loaded = false;
    QString path;
    QJsonObject root;
    QJsonObject params;
};

QMutex &productMutex()
{
    static QMutex m;
    return m;
}

ProductData &data()
{
    static ProductData d;
    return d;
}

// The first non-empty source wins: environment, then setting, then the shipped file. It runs while
// loaded() holds the product mutex, which is not recursive, so nothing called from here may ask
// YvProductInfo for a value.
QString chooseProductFile()
{
    const QByteArray env = qgetenv("APP_PRODUCT_FILE");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    QSettings settings;
    const QString fromSetting = settings.value(QStringLiteral("productFile")).toString();
    if (!fromSetting.isEmpty())
        return fromSetting;
    return YvResourceMgr::resourcesPath() + QStringLiteral("/product/product.json");
}

// A copy taken under the lock (the values are shared, so it is cheap):
// reload() may replace the data while a caller on another thread reads it.
ProductData loaded()
{
    QMutexLocker lock(&productMutex());
    ProductData &d = data();
    if (!d.loaded) {
        // Set before the file is opened, so a failed read is logged once and not retried by every
        // getter; only reload() allows another attempt.
        d.loaded = true;
        d.path = chooseProductFile();
        QFile f(d.path);
        if (f.open(QIODevice::ReadOnly)) {
            QJsonParseError err;
            const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
            if (doc.isObject()) {
                d.root = doc.object();
                d.params = d.root.value(QStringLiteral("extendParams")).toObject();
            } else {
                Log("Framework", 1, "product file %s is not valid JSON: %s", qPrintable(d.path),
                    qPrintable(err.errorString()));
            }
        } else {
            Log("Framework", 1, "product file %s cannot be read", qPrintable(d.path));
        }
    }
    return d;
}

// Gives an empty text for a missing key and also for a value that is not a JSON string: a version
// written as 2 instead of "2" comes back empty.
QString text(const char *key) { return loaded().root.value(QLatin1String(key)).toString(); }
} // namespace

QString YvProductInfo::extendParam(const QString &key, const QString &language)
{
    const QString lang = language.isEmpty() ? YvResourceMgr::currentLanguage() : language;
    const ProductData d = loaded();
    const QJsonObject perLanguage = d.params.value(lang).toObject();
    // Tests for presence, not content, so an empty text given for the language still hides the
    // common one under "*". toVariant() lets numbers through as well: 30 becomes "30".
    if (perLanguage.contains(key))
        return perLanguage.value(key).toVariant().toString();
    return d.params.value(QStringLiteral("*")).toObject().value(key).toVariant().toString();
}

QString YvProductInfo::brand() { return text("brand"); }
QString YvProductInfo::productName() { return text("productName"); }
QString YvProductInfo::productNativeName() { return text("productNativeName"); }
QString YvProductInfo::productID() { return text("productID"); }
QString YvProductInfo::productVersion() { return text("productVersion"); }
QString YvProductInfo::defaultLanguage()
{
    const QString l = text("defaultLanguage");
    return l.isEmpty() ? QStringLiteral("en") : l;
}
QString YvProductInfo::defaultSkin()
{
    const QString s = text("defaultSkin");
    return s.isEmpty() ? QStringLiteral("default") : s;
}
QString YvProductInfo::companyFullName() { return text("companyFullName"); }
QString YvProductInfo::foundToYear() { return text("foundToYear"); }
QString YvProductInfo::supportUrl() { return text("supportUrl"); }
QString YvProductInfo::facebookUrl() { return text("facebookUrl"); }
QString YvProductInfo::pureAffiliateID() { return text("pureAffiliateID"); }
bool YvProductInfo::isFacebookEnabled() { return loaded().root.value(QStringLiteral("facebookEnabled")).toBool(false); }
// Updates count as enabled when the key is absent, unlike the flag above.
bool YvProductInfo::isUpdateEnabled() { return loaded().root.value(QStringLiteral("updateEnabled")).toBool(true); }

QString YvProductInfo::backupKeySeed() { return text("backupKeySeed"); }
QString YvProductInfo::backupCheckMarker() { return text("backupCheckMarker"); }

QString YvProductInfo::productFilePath() { return loaded().path; }

void YvProductInfo::reload()
{
    QMutexLocker lock(&productMutex());
    data() = ProductData();
}
