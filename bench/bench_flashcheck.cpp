// bench_flashcheck [GiB=2] [work folder]: writes a flash package of that
// size (a body and its trailer line), then times the package check against
// md5sum of the same file, each run twice in turn with the file in the page
// cache. Prints both times, the ratio and the process's peak memory. Goals:
// a ratio of at most 1.3 and a peak under 64 MB.
#include "broken/FlashPackageCheck.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <openssl/evp.h>

#include <sys/resource.h>

#include <cstdio>

namespace {

// Hashes the body in the same pass that writes it, so a package of several GiB never has to fit in
// memory or be read back. The digest must be final before the trailer is built, and the trailer's
// own bytes stay out of it. A size of zero skips the loop and leaves a file with only the trailer.
bool writePackage(const QString &path, qint64 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
    QByteArray block(4 * 1024 * 1024, Qt::Uninitialized);
    // The seed must not be zero, because the shifts and XORs below would then yield nothing but
    // zeros. x carries over between blocks, so the fixed seed gives the same body on every run.
    quint32 x = 2463534242u;
    for (qint64 left = bytes; left > 0;) {
        for (int i = 0; i < block.size(); i += 4) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            memcpy(block.data() + i, &x, 4);
        }
        // The last block may be partial: 0.001 GiB is 1073741 bytes, so a single write takes that
        // many of the 4194304 generated.
        const int n = int(qMin<qint64>(left, block.size()));
        EVP_DigestUpdate(ctx, block.constData(), size_t(n));
        if (file.write(block.constData(), n) != n)
            return false;
        left -= n;
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(ctx, digest, &length);
    EVP_MD_CTX_free(ctx);
    // 32 hex digits, two spaces, the name and a newline make 44 bytes.
    const QByteArray trailer
        = QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex() + "  bench.tar\n";
    return file.write(trailer) == trailer.size();
}

// Returns -1 unless the result is Match, so a check that stopped early can't pass as a fast one.
double timeCheck(const QString &path)
{
    QElapsedTimer clock;
    clock.start();
    const int result = FlashPackageCheck::verify(path, QStringLiteral("bench.tar.md5"));
    const double seconds = clock.nsecsElapsed() / 1e9;
    if (result != FlashPackageCheck::Match) {
        std::fprintf(stderr, "check failed: %d\n", result);
        return -1;
    }
    return seconds;
}

// The time includes starting the process. There is no timeout, as a large package may take long.
double timeMd5sum(const QString &path)
{
    QProcess p;
    QElapsedTimer clock;
    clock.start();
    p.start(QStringLiteral("md5sum"), {path});
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::fprintf(stderr, "md5sum failed\n");
        return -1;
    }
    return clock.nsecsElapsed() / 1e9;
}

// ru_maxrss is in KiB on Linux. RUSAGE_SELF leaves out the md5sum child, but the peak covers the
// whole run, including the 4 MiB block used for writing.
long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const double gib = argc > 1 ? QString::fromLocal8Bit(argv[1]).toDouble() : 2.0;
    const QString base = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QDir::tempPath();
    QTemporaryDir dir(base + QStringLiteral("/bench_flashcheck-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("bench.tar.md5"));
    const qint64 bytes = qint64(gib * 1024 * 1024 * 1024);
    std::printf("writing %.2f GiB to %s\n", gib, qPrintable(path));
    if (!dir.isValid() || !writePackage(path, bytes)) {
        std::fprintf(stderr, "cannot write the package\n");
        return 1;
    }
    // Larger than any real time, so the first round replaces it; the faster of the two rounds
    // counts.
    double check = 1e9;
    double md5sum = 1e9;
    for (int round = 0; round < 2; ++round) {
        const double m = timeMd5sum(path);
        const double c = timeCheck(path);
        if (m < 0 || c < 0)
            return 1;
        md5sum = qMin(md5sum, m);
        check = qMin(check, c);
    }
    const double ratio = check / md5sum;
    const long peak = peakMegabytes();
    std::printf("check %.2f s, md5sum %.2f s, ratio %.2f (goal <= 1.3), peak memory %ld MB (goal < 64)\n", check,
                md5sum, ratio, peak);
    // Exit code 2 means a missed goal, 1 a failed run. The division to MB rounds down, so 65535
    // KiB counts as 63 and passes, while 65536 KiB gives 64 and misses.
    return ratio <= 1.3 && peak < 64 ? 0 : 2;
}
