/*
 * Checks the download of a flash package from the first request to the file in its folder. Data
 * arrives in a ".temp" part, the digest in the last line of the package is compared with the body,
 * and only then does the file get its final name. A part left by an interrupted attempt is resumed
 * by a range request. The tests run against a local server that can ignore ranges, send slowly or
 * stall, and each starts with an empty package folder.
 */
#include "common/TestEnvironment.h"

#include "broken/FlashDownloader.h"
#include "broken/FlashPackageCheck.h"
#include "common/TestFiles.h"
#include "common/TestHttpServer.h"
#include "net/DownloadToFile.h"
#include "tessaron/YvResourceMgr.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Relative to the product data folder. The downloader accepts only folders below "flashpackage".
const QString kSubFolder = QStringLiteral("flashpackage/Galaxy S/SM-G900F/broken");
const QString kFile = QStringLiteral("SM-G900F.tar.md5");

// A package whose last line carries the digest of its body.
QByteArray makePackage(int bodySize, const QByteArray &trailerName = "SM-G900F.tar", bool upperDigest = false)
{
    QByteArray body;
    // The bytes follow a fixed pattern so that tests can compare them, and i / 251 keeps it from
    // repeating every 256 bytes: byte 0 is 0 while byte 256 is 1. Data joined at a wrong offset
    // therefore changes the digest.
    for (int i = 0; i < bodySize; ++i)
        body.append(char((i * 7 + i / 251) & 0xff));
    QByteArray digest = QCryptographicHash::hash(body, QCryptographicHash::Md5).toHex();
    if (upperDigest)
        digest = digest.toUpper();
    // The trailer is the digest, two spaces and the name without ".md5". It is not part of the
    // digest, so it adds 47 bytes to the body for the default name.
    return body + digest + "  " + trailerName + "\n";
}
} // namespace

class TestFlashDownloader : public QObject
{
    Q_OBJECT

    QString folder() const { return YvResourceMgr::productDataDir() + QLatin1Char('/') + kSubFolder; }
    QString package() const { return folder() + QLatin1Char('/') + kFile; }
    // Where the data is collected until the check has passed; what it holds decides where the next
    // attempt begins.
    QString partial() const { return package() + QStringLiteral(".temp"); }

    // Runs one attempt to its end; the result, or -100 when it never ended.
    static int run(FlashDownloader &downloader, QList<QList<QVariant>> *progress = nullptr)
    {
        // Both spies must be attached before start(), which can already emit progress while it
        // runs.
        QSignalSpy finished(&downloader, &FlashDownloader::sgFinished);
        QSignalSpy progressSpy(&downloader, &FlashDownloader::sgProgress);
        downloader.start();
        // wait() reacts only to a signal that comes after it is called. Without the first test, a
        // finish emitted during start() would cost 20 seconds and be reported as -100.
        if (finished.isEmpty() && !finished.wait(20000))
            return -100;
        if (progress)
            *progress = progressSpy;
        return finished.first().first().toInt();
    }

private slots:
    void init()
    {
        // A part or package left by the previous test would be resumed or taken as complete.
        QDir(YvResourceMgr::productDataDir() + QStringLiteral("/flashpackage")).removeRecursively();
        // Resetting first drops the limits that single tests change, such as the low-speed limit.
        resetDownloadTimeouts();
        setDownloadTimeouts(DownloadProfile::Package, 2000, 20000);
    }

    // A partial package is resumed from its size on, however the server
    // answers the range; what is not a package body never reaches the part.
    void resume_data()
    {
        // Tells whether the server honours the range; one that does not answers 200 with the whole
        // package.
        QTest::addColumn<bool>("ranges");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("finished");
        // The 102400 bytes present are kept and the rest is appended to them.
        QTest::newRow("206 appended") << true << 200 << 0 << true;
        // The full body must replace the part. Appending it would give 100 KB too much and a wrong
        // digest.
        QTest::newRow("200 starts again") << false << 200 << 0 << true;
        // The result is the HTTP status itself, and the error page must not end up in the part.
        QTest::newRow("404 leaves the part") << true << 404 << 404 << false;
    }
    void resume()
    {
        QFETCH(bool, ranges);
        QFETCH(int, status);
        QFETCH(int, result);
        QFETCH(bool, finished);
        const QByteArray whole = makePackage(300 * 1024);
        const QByteArray part = whole.left(100 * 1024);
        QVERIFY(QDir().mkpath(folder()));
        QVERIFY(TestFiles::write(partial(), part));

        TestHttpServer server;
        TestHttpServer::Response r;
        r.status = status;
        r.body = status == 200 ? whole : QByteArray("<html>not here</html>");
        r.ranges = ranges;
        server.route("/k/SM-G900F.tar.md5", r);
        FlashDownloader downloader(server.url("/k/SM-G900F.tar.md5"), kSubFolder, kFile);
        QList<QList<QVariant>> progress;
        QCOMPARE(run(downloader, &progress), result);

        const auto requests = server.requests("/k/SM-G900F.tar.md5");
        QCOMPARE(requests.size(), 1);
        // The range starts at the size of the part, 100 * 1024 = 102400, the first byte still
        // missing.
        QCOMPARE(requests.first().headers.value("range"), QByteArray("bytes=102400-"));
        if (finished) {
            QCOMPARE(TestFiles::read(package()), whole);
            QVERIFY(!QFile::exists(partial()));
            QVERIFY(!progress.isEmpty());
            QCOMPARE(progress.last().at(0).toInt(), 100);
        } else {
            QVERIFY(!QFile::exists(package()));
            // The part is unchanged byte for byte, so a later attempt can still resume it.
            QCOMPARE(TestFiles::read(partial()), part);
        }
    }

    // A part as long as the package or longer (the server answers 416)
    // is dropped and the package fetched again from its start.
    void partNotShorterStartsAgain_data()
    {
        QTest::addColumn<int>("extra"); // bytes of the part beyond the package
        QTest::newRow("as long") << 0;
        QTest::newRow("longer") << 5000;
    }
    void partNotShorterStartsAgain()
    {
        QFETCH(int, extra);
        const QByteArray whole = makePackage(64 * 1024);
        QVERIFY(QDir().mkpath(folder()));
        // Filled with bytes that are not from the package, so a correct result proves that nothing
        // of the part was kept. With extra 0 it has 65583 bytes; the package ends at offset 65582,
        // so a range from 65583 cannot be answered.
        QVERIFY(TestFiles::write(partial(), QByteArray(whole.size() + extra, 'x')));
        TestHttpServer server;
        TestHttpServer::Response r;
        r.body = whole;
        r.ranges = true;
        server.route("/k/SM-G900F.tar.md5", r);
        FlashDownloader downloader(server.url("/k/SM-G900F.tar.md5"), kSubFolder, kFile);
        QCOMPARE(run(downloader), 0);
        QCOMPARE(TestFiles::read(package()), whole);
        QVERIFY(!QFile::exists(partial()));
        const auto requests = server.requests("/k/SM-G900F.tar.md5");
        // The first request is refused because of its range and the second asks for the whole
        // package, without a range header.
        QCOMPARE(requests.size(), 2);
        QVERIFY(requests.last().headers.value("range").isEmpty());
    }

    // A package transfer that stalls ends on the low-speed limit, long
    // before its overall limit.
    void stalledTransferEnds()
    {
        // The overall limit is raised to two minutes so that it cannot be what ends the transfer.
        setDownloadTimeouts(DownloadProfile::Package, 2000, 120000);
        setDownloadLowSpeed(DownloadProfile::Package, 1024, 1);
        TestHttpServer server;
        TestHttpServer::Response r;
        r.body = makePackage(1024 * 1024);
        r.stallAfter = 64 * 1024;
        // run() waits 20 seconds, less than this pause and less than the overall limit. A result
        // other than -100 therefore means that the low-speed limit took effect.
        r.stallMs = 60000;
        server.route("/p.tar.md5", r);
        FlashDownloader downloader(server.url("/p.tar.md5"), kSubFolder, kFile);
        QCOMPARE(run(downloader), 28);
        QVERIFY(!QFile::exists(package()));
    }

    // A trailer that does not hold the lower-case digest of the body, or
    // does not name the package, fails the check and drops the part.
    void badTrailer_data()
    {
        // Each row breaks one condition and leaves the others intact as far as possible, so each
        // is seen to be checked by itself.
        QTest::addColumn<QByteArray>("content");
        // The digest is right in value but written in capitals, so the comparison is
        // case-sensitive.
        QTest::newRow("upper-case digest") << makePackage(4096, "SM-G900F.tar", true);
        QTest::newRow("name missing") << makePackage(4096, "SM-G920F.tar");
        // Replaces the first body byte, which is 0, by a letter. Length and trailer stay the same
        // and only the digest no longer fits.
        QTest::newRow("body changed") << QByteArray("x") + makePackage(4096).mid(1);
        // The name is found, but there is no room for 32 digits before it.
        QTest::newRow("too short") << QByteArray("SM-G900F.tar\n");
    }
    void badTrailer()
    {
        QFETCH(QByteArray, content);
        TestHttpServer server;
        server.serve("/p.tar.md5", content);
        FlashDownloader downloader(server.url("/p.tar.md5"), kSubFolder, kFile);
        QCOMPARE(run(downloader), -4);
        // The part must go as well: if it stayed, the next attempt would resume a body that can
        // never pass.
        QVERIFY(!QFile::exists(partial()));
        QVERIFY(!QFile::exists(package()));
    }

    void packageAlreadyThere()
    {
        QVERIFY(QDir().mkpath(folder()));
        // The content would fail the digest check, so success shows that an existing package is
        // accepted by its name alone.
        QVERIFY(TestFiles::write(package(), "anything: it is not checked again"));
        TestHttpServer server;
        FlashDownloader downloader(server.url("/p.tar.md5"), kSubFolder, kFile);
        QSignalSpy progress(&downloader, &FlashDownloader::sgProgress);
        QSignalSpy finished(&downloader, &FlashDownloader::sgFinished);
        QElapsedTimer clock;
        clock.start();
        downloader.start();
        // Progress is emitted inside start() itself, so it is there before the event loop has run.
        QCOMPARE(progress.size(), 1);
        QCOMPARE(progress.first(), (QList<QVariant>{100, 0}));
        QVERIFY(finished.wait(5000));
        // The finish is held back on purpose, here for at least 1.4 seconds, and is not emitted
        // from start().
        QVERIFY2(clock.elapsed() >= 1400, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(finished.first().first().toInt(), 0);
        // No route is set up and no request may arrive: the whole attempt is local.
        QVERIFY(server.requests().isEmpty());
    }

    void leftoversGoWhenNothingIsThere()
    {
        // A folder and a file with another name, since both kinds of leftover have to be removed.
        // This happens only when neither the package nor its part exists.
        QVERIFY(QDir().mkpath(folder() + QStringLiteral("/old")));
        QVERIFY(TestFiles::write(folder() + QStringLiteral("/SM-G900F-old.tar.md5"), "old"));
        const QByteArray whole = makePackage(2048);
        TestHttpServer server;
        server.serve("/p.tar.md5", whole);
        FlashDownloader downloader(server.url("/p.tar.md5"), kSubFolder, kFile);
        QCOMPARE(run(downloader), 0);
        // AllEntries covers files and folders, so the package must be the single entry left.
        QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{kFile});
        QCOMPARE(TestFiles::read(package()), whole);
    }

    void cancelKeepsThePart()
    {
        TestHttpServer server;
        TestHttpServer::Response r;
        r.body = makePackage(2 * 1024 * 1024);
        // 16 KB every 20 ms makes the 2 MB last over two seconds, enough for the cancel to fall
        // into the middle of the transfer.
        r.chunkSize = 16 * 1024;
        r.chunkDelayMs = 20;
        server.route("/p.tar.md5", r);
        FlashDownloader downloader(server.url("/p.tar.md5"), kSubFolder, kFile);
        QSignalSpy progress(&downloader, &FlashDownloader::sgProgress);
        QSignalSpy finished(&downloader, &FlashDownloader::sgFinished);
        downloader.start();
        // Cancelling before data has reached the disk would leave no part to check.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(partial()).size() > 0, 10000);
        downloader.cancel();
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.first().first().toInt(), -1);
        // Unlike a failed check, a cancel keeps what has arrived so that it can be resumed.
        QVERIFY(QFileInfo(partial()).size() > 0);
        QVERIFY(!QFile::exists(package()));
    }

    void deletedMidTransferReturnsAtOnce()
    {
        TestHttpServer server;
        TestHttpServer::Response r;
        r.body = makePackage(1024 * 1024);
        r.stallAfter = 64 * 1024;
        r.stallMs = 15000;
        server.route("/p.tar.md5", r);
        // Created on the heap so that the test decides when the destructor runs.
        auto *downloader = new FlashDownloader(server.url("/p.tar.md5"), kSubFolder, kFile);
        downloader->start();
        // The server stalls after 64 KB, so once 16 KB are on disk the transfer is under way and
        // far from complete.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(partial()).size() >= 16 * 1024, 10000);
        QElapsedTimer clock;
        clock.start();
        delete downloader;
        // The stall lasts 15 seconds, so the destructor must break off the transfer and not wait
        // for it.
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(QFile::exists(partial()));
    }

    // Names from the address and folders from the list never lead out of
    // the package folder: refused before any transfer or folder change.
    void unsafeTargets_data()
    {
        QTest::addColumn<QString>("subFolder");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("empty name") << kSubFolder << QString();
        QTest::newRow("dot") << kSubFolder << ".";
        QTest::newRow("dot dot") << kSubFolder << "..";
        QTest::newRow("separator") << kSubFolder << "a/b.tar.md5";
        QTest::newRow("backslash") << kSubFolder << "a\\b.tar.md5";
        QTest::newRow("control character") << kSubFolder << "a\nb.tar.md5";
        // Begins with the right folder but leads out of it once ".." is resolved, so the path has
        // to be resolved before it is compared.
        QTest::newRow("folder leaves") << "flashpackage/../elsewhere" << kFile;
        // The root is refused too: it holds the folders of all models, and clearing leftovers
        // there would delete their packages.
        QTest::newRow("folder is the root") << "flashpackage" << kFile;
        // Shares the leading letters but is a different folder; a plain prefix comparison without
        // a separator would let it through.
        QTest::newRow("folder beside") << "flashpackagex/a" << kFile;
    }
    void unsafeTargets()
    {
        QFETCH(QString, subFolder);
        QFETCH(QString, fileName);
        const QString data = YvResourceMgr::productDataDir();
        // Lies beside the package folder, so clearing the wrong folder would show as its loss.
        QVERIFY(TestFiles::write(data + "/keep.txt", "kept"));
        TestHttpServer server;
        server.serve("/p.tar.md5", makePackage(100));
        FlashDownloader downloader(server.url("/p.tar.md5"), subFolder, fileName);
        // The same code for each row, and the checks below show that neither a request nor a
        // folder was made.
        QCOMPARE(run(downloader), -2);
        QVERIFY(server.requests().isEmpty());
        QVERIFY(!QFile::exists(data + "/elsewhere"));
        QVERIFY(!QFile::exists(data + "/flashpackagex"));
        QCOMPARE(TestFiles::read(data + "/keep.txt"), QByteArray("kept"));
    }

    // Percent over the whole package; seconds left only once the percentage
    // has moved past where a resumed transfer started.
    void estimates_data()
    {
        // Bytes present before this transfer. The total counts only the bytes still to come, so
        // the whole package is offset plus total.
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("secondsLeft");
        // 250 of 1000 bytes are 25 percent. At 25 points in 10 seconds, the missing 75 points take
        // 30.
        QTest::newRow("fresh, a quarter in 10 s")
            << qint64(0) << qint64(1000) << qint64(250) << qint64(10000) << 25 << 30;
        // Nothing has been gained since the start at 50 percent, so there is no speed to calculate
        // from and 0 is given instead of dividing by zero.
        QTest::newRow("resumed at half, not moved")
            << qint64(500) << qint64(500) << qint64(0) << qint64(5000) << 50 << 0;
        QTest::newRow("resumed, nothing new yet") << qint64(505) << qint64(495) << qint64(0) << qint64(9000) << 50 << 0;
        // The percentage is rounded down only for display. From 50.5 to 51.5 is 1 point in 9
        // seconds, and the missing 48.5 points take 436.5, cut to 436; with whole percentages it
        // would be 441.
        QTest::newRow("resumed, a little new") << qint64(505) << qint64(495) << qint64(10) << qint64(9000) << 51 << 436;
        // Only the 25 points gained in this transfer count, not the 50 it started with. The
        // remaining 25 take as long again, just under 6 seconds, cut to 5.
        QTest::newRow("resumed at half, 75 % in 5 s")
            << qint64(500) << qint64(500) << qint64(250) << qint64(5999) << 75 << 5;
        QTest::newRow("done") << qint64(0) << qint64(10) << qint64(10) << qint64(3000) << 100 << 0;
        // 3.5 of 4 GB are 87.5 percent, shown as 87, with 12.5 points gained and 12.5 to go, hence
        // another 20 seconds. Such sizes exceed 32 bits, so the first factor is a qint64 to keep
        // the multiplication from overflowing.
        QTest::newRow("large package") << qint64(3) * 1024 * 1024 * 1024 << qint64(1024) * 1024 * 1024
                                       << qint64(512) * 1024 * 1024 << qint64(20000) << 87 << 20;
    }
    void estimates()
    {
        QFETCH(qint64, offset);
        QFETCH(qint64, total);
        QFETCH(qint64, received);
        QFETCH(qint64, elapsedMs);
        QFETCH(int, percent);
        QFETCH(int, secondsLeft);
        // No row expects -1, so an output that was not written is noticed.
        int p = -1;
        int s = -1;
        FlashDownloaderWorker::estimate(offset, total, received, elapsedMs, &p, &s);
        QCOMPARE(p, percent);
        QCOMPARE(s, secondsLeft);
    }

    // The digest is found in the file's tail, whatever precedes it.
    void checkFindsTheLastNameInTheTail()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("p.tar.md5.temp");
        // The name occurs in the body too; only the trailer's counts.
        QByteArray body = "SM-G900F.tar" + QByteArray(200 * 1024, 'b') + "SM-G900F.tar";
        // The digest covers the body with both names in it. The second one stands directly before
        // the digest, so a search that stopped there would read body bytes as digits. Tabs and a
        // CR LF ending are accepted as well as the usual two spaces.
        const QByteArray content
            = body + QCryptographicHash::hash(body, QCryptographicHash::Md5).toHex() + "\t\tSM-G900F.tar\r\n";
        QVERIFY(TestFiles::write(path, content));
        // The name is passed with ".md5", while the trailer carries it without.
        QCOMPARE(FlashPackageCheck::verify(path, "SM-G900F.tar.md5"), int(FlashPackageCheck::Match));
        // The callback asks for a stop at once, and that is reported separately from a mismatch
        // even though this package is valid.
        QCOMPARE(FlashPackageCheck::verify(path, "SM-G900F.tar.md5", [] { return true; }),
                 int(FlashPackageCheck::Aborted));
        // A file that cannot be opened counts as a mismatch, so callers need no third case for it.
        QCOMPARE(FlashPackageCheck::verify(dir.filePath("missing"), "SM-G900F.tar.md5"),
                 int(FlashPackageCheck::Mismatch));
    }
};

APP_TEST_MAIN(TestFlashDownloader)
#include "tst_flashdownloader.moc"
