/*
 * Copies the shipped product JSON, writes the given values into the "*" section of its
 * "extendParams" and has YvProductInfo reload from the copy through an environment variable. Use
 * one object at a time, since the destructor clears the variable and does not put back an earlier
 * value.
 */
#include "common/TestProductFile.h"

#include "tessaron/YvProductInfo.h"
#include "tessaron/YvResourceMgr.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

TestProductFile::TestProductFile(const QMap<QString, QString> &extendParams)
{
    // Without this the copy would start from a file named by an earlier setting.
    qunsetenv("APP_PRODUCT_FILE");
    YvProductInfo::reload();
    QFile shipped(YvProductInfo::productFilePath());
    QJsonObject product;
    if (shipped.open(QIODevice::ReadOnly))
        product = QJsonDocument::fromJson(shipped.readAll()).object();
    QJsonObject params = product.value(QStringLiteral("extendParams")).toObject();
    QJsonObject common = params.value(QStringLiteral("*")).toObject();
    for (auto it = extendParams.constBegin(); it != extendParams.constEnd(); ++it)
        common.insert(it.key(), it.value());
    params.insert(QStringLiteral("*"), common);
    product.insert(QStringLiteral("extendParams"), params);
    QFile out(path());
    if (out.open(QIODevice::WriteOnly))
        out.write(QJsonDocument(product).toJson());
    // Flushes the file before the reload reads it.
    out.close();
    qputenv("APP_PRODUCT_FILE", QFile::encodeName(path()));
    YvProductInfo::reload();
}

TestProductFile::~TestProductFile()
{
    qunsetenv("APP_PRODUCT_FILE");
    YvProductInfo::reload();
}

QString TestProductFile::path() const { return m_dir.filePath(QStringLiteral("product.json")); }
