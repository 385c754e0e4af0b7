#pragma once
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class QDomElement;
class QNetworkReply;

// One product of the product family in one language, as the list gives it.
struct RecommendProduct
{
    QString id;
    QString language;
    QString productName;
    QString downloadUrl;
    QString applicationPath; // the installed program, when it existed at reading time
    QString iconFile;
    QString toolTip;
    QString productUrl;
    QString type; // "iOS" or another group
    QString bonId;
    int index = -1; // -1: no record of this product in the asked language nor "en"

    bool isEmpty() const { return index < 0; }
};

// The list of recommended products behind the tiles of the tools page: read
// at construction from "rec2.xml" in the list folder (or the shipped
// "recommend2.xml" on a first start); the server's list replaces "rec2.xml"
// for the next start. GUI thread.
class RecommendHelper : public QObject
{
    Q_OBJECT
public:
    explicit RecommendHelper(QObject *parent = nullptr);
    ~RecommendHelper() override;

    QList<int> productKeys() const;
    // The product's record in `language` (empty: the current one), else its
    // "en" record, else an empty record.
    RecommendProduct productsForLanguage(const int &index, const QString &language = QString()) const;
    // Starts the product when it is installed, else opens its download page.
    // Starts the product or opens its download page; false when neither
    // could be started.
    bool openProduct(const int &index);
    // Whether a click on the product opens anything: an installed program
    // or an http(s) page.
    bool canOpenProduct(const int &index) const;

    // <application data folder>/rec, created when missing.
    static QString listFolder();
    // Parses a list; the records by index and language. Exposed for tests.
    void readRecommendXml(const QByteArray &bytes);

private slots:
    void onRecCheckFinished();

private:
    void loadRecommendations();
    void readProduct(const QDomElement &element, const QString &folder, int &iconCounter);
    void checkForUpdate();

    QNetworkReply *m_pendingReply = nullptr;
    QMap<int, QMap<QString, RecommendProduct>> m_products;
};

// Decodes Base64 text and writes the bytes to `filePath`, replacing it.
void saveBase64ToFile(QString base64Text, QString filePath);
// Starts a program with its arguments, detached, as the current user.
bool excuteFile(const QString &path, const QStringList &arguments);
// Whether `url` is an http or https address with a host.
bool isWebAddress(const QString &url);
