#pragma once
#include <QString>
#include <QStringList>

// Product information: brand, names, version, ids and the extended
// parameters, read from a product file in the resources. The environment
// variable APP_PRODUCT_FILE, else the setting "productFile" of the
// application's settings, names another product file.
class YvProductInfo
{
public:
    // Extended parameter `key` for `language` (empty: the current language);
    // empty when not set. Values given for the language replace the common ones.
    static QString extendParam(const QString &key, const QString &language = QString());

    static QString brand();
    static QString productName();
    static QString productNativeName();
    static QString productID();
    static QString productVersion();
    static QString defaultLanguage();
    static QString defaultSkin();
    static QString companyFullName();
    static QString foundToYear();
    static QString supportUrl();
    static QString facebookUrl();
    static QString pureAffiliateID();
    static bool isFacebookEnabled();
    static bool isUpdateEnabled();
    // The fixed text the default backup key is derived from, and the
    // marker a backup's check file holds.
    static QString backupKeySeed();
    static QString backupCheckMarker();

    // The product file in use.
    static QString productFilePath();
    // Re-reads the product file (after APP_PRODUCT_FILE or the setting changed).
    static void reload();
};
