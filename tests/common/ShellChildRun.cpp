/*
 * Builds the environment handed to child processes: the parent's variables, with the home and XDG
 * folders redirected into a temporary directory that goes away with the object. useProduct writes
 * a changed product file into that directory and takes over its product id, from which the data
 * and log paths are built, so call it before starting a child or asking for those paths. The log
 * and statistics readers look at the disk afresh on each call and return an empty list when there
 * is nothing to read.
 */
#include "common/ShellChildRun.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

ShellChildRun::ShellChildRun()
    : m_root(QDir::tempPath() + QStringLiteral("/shellrun-XXXXXX"))
    , m_env(QProcessEnvironment::systemEnvironment())
{
    const QString r = m_root.path();
    for (const char *d : {"home", "config", "data", "cache", "runtime"})
        QDir().mkpath(r + QLatin1Char('/') + QLatin1String(d));
    // The XDG specification wants the runtime folder open to its owner only; mkpath alone leaves
    // the mode to the umask.
    QFile::setPermissions(r + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_env.insert(QStringLiteral("HOME"), r + QStringLiteral("/home"));
    m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), r + QStringLiteral("/config"));
    m_env.insert(QStringLiteral("XDG_DATA_HOME"), r + QStringLiteral("/data"));
    m_env.insert(QStringLiteral("XDG_CACHE_HOME"), r + QStringLiteral("/cache"));
    m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), r + QStringLiteral("/runtime"));
    m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_env.insert(QStringLiteral("APP_FOLDER"), appFolder());
    // Inherited values would otherwise reach the child through the copied system environment; a
    // test that needs one sets it afterwards.
    for (const char *v : {"APP_PRODUCT_FILE", "APP_FW_POP_URL", "APP_FW_SHOULD_QUIT", "APP_FW_REFUSE_UPDATE"})
        m_env.remove(QLatin1String(v));
}

QString ShellChildRun::appFolder()
{
#ifdef APP_TEST_APP_FOLDER
    return QStringLiteral(APP_TEST_APP_FOLDER);
#else
    return QString::fromLocal8Bit(qgetenv("APP_FOLDER"));
#endif
}

void ShellChildRun::useProduct(const QJsonObject &params)
{
    // Starts from the shipped file each time, so a second call replaces the parameters of the
    // first and does not add to them.
    QFile shipped(appFolder() + QStringLiteral("/resources/product/product.json"));
    shipped.open(QIODevice::ReadOnly);
    QJsonObject product = QJsonDocument::fromJson(shipped.readAll()).object();
    QJsonObject extend = product.value(QStringLiteral("extendParams")).toObject();
    QJsonObject common = extend.value(QStringLiteral("*")).toObject();
    QJsonObject english = extend.value(QStringLiteral("en")).toObject();
    for (auto it = params.begin(); it != params.end(); ++it) {
        common.insert(it.key(), it.value());
        // With params {"k": 1}, k becomes 1 under "*" and vanishes from "en", so no older value
        // stays beside the new one.
        english.remove(it.key());
    }
    extend.insert(QStringLiteral("*"), common);
    extend.insert(QStringLiteral("en"), english);
    product.insert(QStringLiteral("extendParams"), extend);
    m_productId = product.value(QStringLiteral("productID")).toString();
    const QString path = root() + QStringLiteral("/product.json");
    QFile out(path);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    out.write(QJsonDocument(product).toJson());
    m_env.insert(QStringLiteral("APP_PRODUCT_FILE"), path);
}

QString ShellChildRun::productDataDir() const { return root() + QStringLiteral("/data/PhoneRecover/") + m_productId; }

QString ShellChildRun::logFile() const { return productDataDir() + QStringLiteral("/log/app.log"); }

QStringList ShellChildRun::logLines() const
{
    QFile f(logFile());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString ShellChildRun::ceipFolder() const { return root() + QStringLiteral("/data/PhoneRecover/PhoneRecover/CEIP"); }

QStringList ShellChildRun::ceipLines() const
{
    QStringList lines;
    const QDir dir(ceipFolder());
    // Lines follow the order of the file names, so these must sort by age for the oldest to come
    // first.
    for (const QString &name : dir.entryList({QStringLiteral("*.ceip")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            lines += QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    return lines;
}
