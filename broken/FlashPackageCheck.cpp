#include "broken/FlashPackageCheck.h"

#include <QByteArray>
#include <QFile>

#include <openssl/evp.h>

#include <memory>

namespace FlashPackageCheck {
namespace {

const int kDigestLength = 32;
// The digest starts this many bytes before the name: the digest and the
// two separator characters.
const int kDigestOffset = kDigestLength + 2;
const qint64 kBlockSize = 4 * 1024 * 1024;

// Where the last occurrence of `needle` starts in the file, searching only
// its tail (the trailer is the file's last line); -1 when it is not there.
qint64 findInTail(QFile &file, const QByteArray &needle)
{
    const qint64 size = file.size();
    const qint64 tail = qMin<qint64>(size, 64 * 1024 + needle.size() + kDigestOffset);
    if (!file.seek(size - tail))
        return -1;
    const QByteArray bytes = file.read(tail);
    if (bytes.size() != tail)
        return -1;
    const int at = bytes.lastIndexOf(needle);
    return at < 0 ? -1 : size - tail + at;
}

struct DigestFree
{
    void operator()(EVP_MD_CTX *ctx) const { EVP_MD_CTX_free(ctx); }
};

// The lower-case hexadecimal MD5 of the first `length` bytes; empty when
// the file cannot be read or `abort` said so (then `aborted` is set).
QByteArray md5OfHead(QFile &file, qint64 length, const std::function<bool()> &abort, bool *aborted)
{
    std::unique_ptr<EVP_MD_CTX, DigestFree> ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 || !file.seek(0))
        return QByteArray();
    QByteArray buffer(int(qMin(kBlockSize, qMax<qint64>(length, 1))), Qt::Uninitialized);
    qint64 left = length;
    while (left > 0) {
        if (abort && abort()) {
            *aborted = true;
            return QByteArray();
        }
        const qint64 n = file.read(buffer.data(), qMin<qint64>(left, buffer.size()));
        if (n <= 0 || EVP_DigestUpdate(ctx.get(), buffer.constData(), size_t(n)) != 1)
            return QByteArray();
        left -= n;
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest, &digestLength) != 1)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char *>(digest), int(digestLength)).toHex();
}

} // namespace

int verify(const QString &path, const QString &fileName, const std::function<bool()> &abort)
{
    const QByteArray name = QString(fileName).remove(QStringLiteral(".md5")).toUtf8();
    QFile file(path);
    if (name.isEmpty() || !file.open(QIODevice::ReadOnly))
        return Mismatch;
    const qint64 at = findInTail(file, name);
    if (at < kDigestOffset)
        return Mismatch;
    if (!file.seek(at - kDigestOffset))
        return Mismatch;
    const QByteArray expected = file.read(kDigestLength);
    if (expected.size() != kDigestLength)
        return Mismatch;
    bool aborted = false;
    const QByteArray actual = md5OfHead(file, at - kDigestOffset, abort, &aborted);
    if (aborted)
        return Aborted;
    return !actual.isEmpty() && actual == expected ? Match : Mismatch;
}

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace FlashPackageCheck
