// The feedback sender:
//   feedback-sender <hand-off file>
// Reads the feedback XML the dialog wrote and delivers it as one
// multipart/form-data POST to the address of its "url" element: a text part
// per element in file order, and for "log_file", "database_file" and
// "attach_file" also the named file, streamed from disk, when it exists.
// Only http and https addresses with a host are used; TLS is verified and
// redirects are not followed. Exits 0 only when the server answered 2xx.
// Deletes nothing.
//
// Only regular files inside the hand-off file's folder (the feedback folder,
// where the dialog copies them) are sent, never through a link; the
// attachments only when together they stay within the dialog's 15 MB
// (nothing is sent otherwise). A transfer ends after 300 s,
// or when it moves less than 1 KB a second for 30 s
// (FEEDBACK_LOW_SPEED_SECONDS changes the 30 for tests).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QVector>
#include <QXmlStreamReader>

#include <curl/curl.h>

#include <cstdio>

namespace {

struct Element
{
    QByteArray name;
    QByteArray text;
};

bool isFileElement(const QByteArray &name)
{
    return name == "log_file" || name == "database_file" || name == "attach_file";
}

// The root's child elements in document order; false on a damaged file.
bool readHandOff(const QString &path, QVector<Element> &out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&f);
    if (!xml.readNextStartElement())
        return false;
    while (xml.readNextStartElement()) // readElementText refuses nested elements
        out.push_back({xml.name().toUtf8(), xml.readElementText().toUtf8()});
    return !xml.hasError();
}

size_t discard(char *, size_t size, size_t count, void *) { return size * count; }

const qint64 kMaxAttachmentBytes = 15 * 1024 * 1024; // as the dialog allows

// The folder the dialog copies every file it sends into: the hand-off
// file's, as named and as resolved.
struct FeedbackFolder
{
    QString named;
    QString real;
};

// A file the sender may send: a regular file inside the feedback folder,
// reached from it without a link (links above the folder do not matter).
bool maySend(const QString &path, const FeedbackFolder &folder)
{
    const QFileInfo info(path);
    if (path.isEmpty() || folder.real.isEmpty() || info.isSymLink() || !info.isFile())
        return false;
    const QString named = QDir::cleanPath(info.absoluteFilePath());
    if (!named.startsWith(folder.named + QLatin1Char('/')))
        return false;
    return info.canonicalFilePath() == folder.real + named.mid(folder.named.size());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        fprintf(stderr, "usage: %s <hand-off file>\n", argv[0]);
        return 2;
    }
    QVector<Element> elements;
    if (!readHandOff(QString::fromLocal8Bit(argv[1]), elements)) {
        fprintf(stderr, "feedback-sender: the hand-off file cannot be read\n");
        return 3;
    }
    QByteArray url;
    for (const Element &e : elements)
        if (e.name == "url")
            url = e.text.trimmed();
    const QUrl target(QString::fromUtf8(url), QUrl::StrictMode);
    const QString scheme = target.scheme().toLower();
    if (url.isEmpty() || !target.isValid() || target.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        fprintf(stderr, "feedback-sender: no usable address, nothing sent\n");
        return 4;
    }

    // The dialog copies every file it sends beside the hand-off file.
    FeedbackFolder feedbackFolder;
    feedbackFolder.named = QDir::cleanPath(QFileInfo(QString::fromLocal8Bit(argv[1])).absolutePath());
    feedbackFolder.real = QFileInfo(feedbackFolder.named).canonicalFilePath();
    QVector<bool> send(elements.size(), false);
    qint64 attached = 0;
    for (int i = 0; i < elements.size(); ++i) {
        const Element &e = elements.at(i);
        if (!isFileElement(e.name) || e.text.isEmpty())
            continue;
        const QString path = QString::fromUtf8(e.text);
        send[i] = maySend(path, feedbackFolder);
        if (!send[i] && QFileInfo::exists(path))
            fprintf(stderr, "feedback-sender: %s is not sent\n", e.name.constData());
        if (send[i] && e.name == "attach_file")
            attached += QFileInfo(path).size();
    }
    if (attached > kMaxAttachmentBytes) {
        fprintf(stderr, "feedback-sender: the attachments exceed 15 MB, nothing sent\n");
        return 8;
    }

    curl_global_init(CURL_GLOBAL_DEFAULT);
    CURL *curl = curl_easy_init();
    if (!curl)
        return 5;
    curl_mime *mime = curl_mime_init(curl);
    for (int i = 0; i < elements.size(); ++i) {
        const Element &e = elements.at(i);
        curl_mimepart *part = curl_mime_addpart(mime);
        curl_mime_name(part, e.name.constData());
        curl_mime_data(part, e.text.constData(), size_t(e.text.size()));
        if (send.at(i)) {
            curl_mimepart *file = curl_mime_addpart(mime);
            const QByteArray fieldName = e.name + "_data";
            curl_mime_name(file, fieldName.constData());
            curl_mime_filedata(file, QFile::encodeName(QString::fromUtf8(e.text)).constData());
        }
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 300L);
    bool ok = false;
    const long lowSpeedSeconds = qEnvironmentVariableIntValue("FEEDBACK_LOW_SPEED_SECONDS", &ok);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1024L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, ok && lowSpeedSeconds > 0 ? lowSpeedSeconds : 30L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_mime_free(mime);
    curl_easy_cleanup(curl);
    curl_global_cleanup();
    if (rc != CURLE_OK) {
        fprintf(stderr, "feedback-sender: %s\n", curl_easy_strerror(rc));
        return 6;
    }
    if (status < 200 || status >= 300) {
        fprintf(stderr, "feedback-sender: the server answered %ld\n", status);
        return 7;
    }
    return 0;
}
