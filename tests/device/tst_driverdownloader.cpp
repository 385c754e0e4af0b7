/*
 * Checks which driver package is chosen for a phone's vendor and product id, then downloads
 * packages over HTTP from a local server and looks at the file left on disk. Before each test,
 * init() starts a server and points the product's download address at it, so a downloader has to
 * be created after that. run() starts a download, waits in the event loop and hands back the
 * reported result. That result is 0 for success, the HTTP status for a refused request, -1 after a
 * cancel, -2 when the target cannot be opened and -4 when the bytes do not match the digest.
 */
#include "common/DriverPackages.h"
#include "common/TestEnvironment.h"
#include "common/TestHttpServer.h"
#include "common/TestProductFile.h"

#include "device/DriverDownloader.h"
#include "tessaron/YvResourceMgr.h"
#include "win/SystemInfo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Driver packages chosen per phone and downloaded from a local server.
class TestDriverDownloader : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHttpServer> m_server;
    // Holds the urlDriverDownload entry with the address of m_server, so it is created after the
    // server and dropped before it.
    std::unique_ptr<TestProductFile> m_product;

    // Written with native separators because target() is compared with it as text, not as a file.
    static QString tempFile(const QString &name)
    {
        return QDir::toNativeSeparators(YvResourceMgr::productTempDir() + QLatin1Char('/') + name);
    }

    // Runs a download to its end; the results of sgFinished and the
    // percents of sgProgress.
    static int run(DriverDownloader *d, QList<int> *percents = nullptr)
    {
        // Both spies are connected before start(), so no early signal is lost.
        QSignalSpy progress(d, &DriverDownloader::sgProgress);
        QSignalSpy finished(d, &DriverDownloader::sgFinished);
        d->start();
        // wait() counts only signals that arrive while it runs, so sgFinished has to come from the
        // event loop after start() has returned; one sent inside start() would end here as a
        // timeout. -1000 stands for a timeout or more than one sgFinished and is no result a test
        // expects.
        if (!finished.wait(30000) || finished.size() != 1)
            return -1000;
        // Percents are added in the order they were sent, so the last entry is the final progress
        // report.
        if (percents)
            for (const QList<QVariant> &p : progress)
                *percents << p.at(0).toInt();
        return finished.first().at(0).toInt();
    }

private slots:
    // Runs before each data row as well as before each plain test. Each one therefore gets a new
    // server with no routes and no recorded requests, which targetNotOpened() relies on.
    void init()
    {
        // The server comes first because the product file needs its address.
        m_server = std::make_unique<TestHttpServer>();
        QVERIFY(m_server->isListening());
        m_product = std::make_unique<TestProductFile>(
            QMap<QString, QString>{{"urlDriverDownload", m_server->url("/drivers/")}});
        driverpackages::reset();
    }

    void cleanup()
    {
        // Undone here and not at the end of the tests, because a failed QVERIFY or QCOMPARE leaves
        // the test function at once and the machine name would carry over to the next row.
        setNativeMachine(QString());
        m_product.reset();
        m_server.reset();
    }

    // The vendor id picks the maker. Sony phones are then split by product id, Motorola phones by
    // machine. An empty className means that create() has to return null. serverFile and localFile
    // differ just for Motorola.
    void factory_data()
    {
        QTest::addColumn<QString>("vid");
        QTest::addColumn<QString>("pid");
        QTest::addColumn<QString>("machine");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("serverFile");
        QTest::addColumn<QString>("localFile");
        QTest::newRow("Samsung") << "04e8"
                                 << "6860"
                                 << ""
                                 << "DriverDownloaderSAMSUNG"
                                 << "SAMSUNG_USB_Driver_for_Mobile_Phones.exe"
                                 << "SAMSUNG_USB_Driver_for_Mobile_Phones.exe";
        QTest::newRow("HTC") << "0bb4"
                             << "0c02"
                             << ""
                             << "DriverDownloaderHTC"
                             << "HTCDriver_4.5.0.001_20130819.exe"
                             << "HTCDriver_4.5.0.001_20130819.exe";
        // Sony has four packages, and the product id decides: 5189 leads to sa0107, f1c0 to
        // sa0111, 81db to sa0113 and 51aa to so0106.
        QTest::newRow("Sony list A") << "0fce"
                                     << "5189"
                                     << ""
                                     << "DriverDownloaderSonysa0107"
                                     << "sa0107.zip"
                                     << "sa0107.zip";
        QTest::newRow("Sony list B") << "0fce"
                                     << "f1c0"
                                     << ""
                                     << "DriverDownloaderSonysa0111"
                                     << "sa0111.zip"
                                     << "sa0111.zip";
        QTest::newRow("Sony list C") << "0fce"
                                     << "81db"
                                     << ""
                                     << "DriverDownloaderSonysa0113"
                                     << "sa0113.zip"
                                     << "sa0113.zip";
        QTest::newRow("Sony list D") << "0fce"
                                     << "51aa"
                                     << ""
                                     << "DriverDownloaderSonyso0106"
                                     << "so0106.zip"
                                     << "so0106.zip";
        // A known vendor is not enough for Sony: a product id in none of the lists gives no
        // downloader.
        QTest::newRow("Sony in no list") << "0fce"
                                         << "0000"
                                         << ""
                                         << ""
                                         << ""
                                         << "";
        QTest::newRow("LG") << "1004"
                            << "631c"
                            << ""
                            << "DriverDownloaderLG"
                            << "LGMobileDriver_WHQL_Ver_4.0.4.exe"
                            << "LGMobileDriver_WHQL_Ver_4.0.4.exe";
        QTest::newRow("Huawei") << "12d1"
                                << "1038"
                                << ""
                                << "DriverDownloaderHuawei"
                                << "huawei.4.0.5.300.zip"
                                << "huawei.4.0.5.300.zip";
        // The machine decides the package fetched, but both Motorola packages are stored under the
        // same local name, without the 32bit or 64bit part. The installer's command line names
        // that file.
        for (const char *machine : {"i386", "i686"})
            QTest::addRow("Motorola on %s", machine) << "22b8"
                                                     << "2e76" << machine << "DriverDownloaderMotorola32"
                                                     << "Motorola_Mobile_Drivers_32bit.msi"
                                                     << "Motorola_Mobile_Drivers.msi";
        // aarch64 shares the 64-bit package with x86_64.
        for (const char *machine : {"x86_64", "aarch64"})
            QTest::addRow("Motorola on %s", machine) << "22b8"
                                                     << "2e76" << machine << "DriverDownloaderMotorola64"
                                                     << "Motorola_Mobile_Drivers_64bit.msi"
                                                     << "Motorola_Mobile_Drivers.msi";
        // Ids are matched case-sensitively: "04e8" is Samsung, "04E8" is nobody. Callers have to
        // pass lower-case hex digits.
        QTest::newRow("capital letters") << "04E8"
                                         << "6860"
                                         << ""
                                         << ""
                                         << ""
                                         << "";
        QTest::newRow("another maker") << "18d1"
                                       << "4ee7"
                                       << ""
                                       << ""
                                       << ""
                                       << "";
    }
    void factory()
    {
        QFETCH(QString, vid);
        QFETCH(QString, pid);
        QFETCH(QString, machine);
        QFETCH(QString, className);
        QFETCH(QString, serverFile);
        QFETCH(QString, localFile);
        // Set before create(), because the class that create() picks for Motorola depends on it.
        setNativeMachine(machine);
        // create() returns a raw pointer that the caller owns.
        std::unique_ptr<DriverDownloader> d(DriverDownloader::create(vid, pid));
        if (className.isEmpty()) {
            QVERIFY(!d);
            return;
        }
        QVERIFY(d);
        // The meta-object gives the name of the real subclass, although the pointer is of the base
        // type.
        QCOMPARE(QString(d->metaObject()->className()), className);
        QCOMPARE(d->url(), m_server->url("/drivers/" + serverFile));
        QCOMPARE(d->target(), tempFile(localFile));
        // Only the form is checked here: 32 lower-case hex digits. That the digest fits the
        // package is shown by packages(), where a wrong one would end in -4.
        QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(d->expectedDigest()).hasMatch());
    }

    // Every stand-in package downloads and matches its class's digest.
    void packages_data()
    {
        QTest::addColumn<QString>("vid");
        QTest::addColumn<QString>("pid");
        QTest::addColumn<QString>("machine");
        QTest::addColumn<QString>("serverFile");
        QTest::addColumn<QString>("localFile");
        const QString exe = "SAMSUNG_USB_Driver_for_Mobile_Phones.exe";
        // An empty product id is enough for the makers whose choice rests on the vendor id alone.
        QTest::newRow("Samsung") << "04e8"
                                 << ""
                                 << "" << exe << exe;
        QTest::newRow("HTC") << "0bb4"
                             << ""
                             << ""
                             << "HTCDriver_4.5.0.001_20130819.exe"
                             << "HTCDriver_4.5.0.001_20130819.exe";
        // The Sony ids in this table differ from those in factory_data(), so a second entry of
        // each list is tried as well.
        QTest::newRow("sa0107") << "0fce"
                                << "8198"
                                << ""
                                << "sa0107.zip"
                                << "sa0107.zip";
        QTest::newRow("sa0111") << "0fce"
                                << "51af"
                                << ""
                                << "sa0111.zip"
                                << "sa0111.zip";
        QTest::newRow("sa0113") << "0fce"
                                << "51d9"
                                << ""
                                << "sa0113.zip"
                                << "sa0113.zip";
        QTest::newRow("so0106") << "0fce"
                                << "81b8"
                                << ""
                                << "so0106.zip"
                                << "so0106.zip";
        QTest::newRow("LG") << "1004"
                            << ""
                            << ""
                            << "LGMobileDriver_WHQL_Ver_4.0.4.exe"
                            << "LGMobileDriver_WHQL_Ver_4.0.4.exe";
        QTest::newRow("Huawei") << "12d1"
                                << ""
                                << ""
                                << "huawei.4.0.5.300.zip"
                                << "huawei.4.0.5.300.zip";
        QTest::newRow("Motorola 32") << "22b8"
                                     << ""
                                     << "i686"
                                     << "Motorola_Mobile_Drivers_32bit.msi"
                                     << "Motorola_Mobile_Drivers.msi";
        QTest::newRow("Motorola 64") << "22b8"
                                     << ""
                                     << "x86_64"
                                     << "Motorola_Mobile_Drivers_64bit.msi"
                                     << "Motorola_Mobile_Drivers.msi";
    }
    void packages()
    {
        QFETCH(QString, vid);
        QFETCH(QString, pid);
        QFETCH(QString, machine);
        QFETCH(QString, serverFile);
        QFETCH(QString, localFile);
        const QByteArray package = driverpackages::bytes(serverFile);
        // Stops at a missing test package, which would otherwise show up later as a digest error.
        QVERIFY(!package.isEmpty());
        m_server->serve("/drivers/" + serverFile, package);
        // As in factory(), the machine has to be set before create(); an empty name serves the
        // makers that do not look at it.
        setNativeMachine(machine);
        std::unique_ptr<DriverDownloader> d(DriverDownloader::create(vid, pid));
        QVERIFY(d);
        QList<int> percents;
        // 0 covers more than the transfer: the digest of the received bytes was compared too.
        QCOMPARE(run(d.get(), &percents), 0);
        QFile file(tempFile(localFile));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is read right after sgFinished, so by then the downloader must have written out
        // its last bytes.
        QCOMPARE(file.readAll(), package);
        QVERIFY(!percents.isEmpty());
        QCOMPARE(percents.last(), 100);
    }

    // Two kinds of failure. An HTTP error is reported as its own status and leaves no file. A
    // complete answer with the wrong content is reported as -4 and its file stays.
    void failures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("noLength");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("fileKept");
        // The body of an error page must not end up as a driver file: result 404 and nothing on
        // disk.
        QTest::newRow("not on the server") << 404 << QByteArray("<html>not found</html>") << false << 404 << false;
        QTest::newRow("server error") << 500 << QByteArray("oops") << false << 500 << false;
        QTest::newRow("other bytes") << 200 << QByteArray("not the package") << false << -4 << true;
        // A 200 answer without a body is treated like wrong content: -4, with an empty file left
        // behind.
        QTest::newRow("empty answer") << 200 << QByteArray() << false << -4 << true;
    }
    void failures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, noLength);
        QFETCH(int, result);
        QFETCH(bool, fileKept);
        TestHttpServer::Response r;
        r.status = status;
        r.body = body;
        r.noLength = noLength;
        // The ids used below lead to the Samsung package, so the prepared answer has to sit under
        // exactly this name.
        m_server->route("/drivers/SAMSUNG_USB_Driver_for_Mobile_Phones.exe", r);
        std::unique_ptr<DriverDownloader> d(DriverDownloader::create("04e8", "6860"));
        QCOMPARE(run(d.get()), result);
        // Checked in both directions: the file must be there when it is to be kept and gone when
        // it is not.
        QCOMPARE(QFile::exists(d->target()), fileKept);
        if (fileKept) {
            QFile file(d->target());
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The kept file holds the whole answer unchanged, which for the empty answer means
            // zero bytes.
            QCOMPARE(file.readAll(), body);
        }
    }

    // A server that sends no length: no progress, yet the download works.
    void noLength()
    {
        TestHttpServer::Response r;
        r.body = driverpackages::bytes("so0106.zip");
        // A percentage needs the total size. Without it no sgProgress is expected at all, not even
        // a final 100, so callers cannot take 100 as the sign of the end.
        r.noLength = true;
        m_server->route("/drivers/so0106.zip", r);
        std::unique_ptr<DriverDownloader> d(DriverDownloader::create("0fce", "51aa"));
        QList<int> percents;
        QCOMPARE(run(d.get(), &percents), 0);
        QCOMPARE(percents, QList<int>());
    }

    void cancel_data()
    {
        QTest::addColumn<bool>("destroy");
        QTest::newRow("cancel") << false;
        QTest::newRow("destroyed while running") << true;
    }
    // A slow transfer, cancelled at its first progress report or its owner
    // deleted: no file remains.
    void cancel()
    {
        QFETCH(bool, destroy);
        TestHttpServer::Response r;
        // 200 pieces of 1024 bytes with 20 ms between them take about 4 seconds, long enough to
        // step in after the first progress report. The content does not matter because the
        // transfer never completes.
        r.body = QByteArray(200 * 1024, 'x');
        r.chunkSize = 1024;
        r.chunkDelayMs = 20;
        m_server->route("/drivers/LGMobileDriver_WHQL_Ver_4.0.4.exe", r);
        std::unique_ptr<DriverDownloader> d(DriverDownloader::create("1004", "631c"));
        // Copied now because the downloader no longer exists when the file is checked in the
        // destroy case.
        const QString target = d->target();
        QSignalSpy progress(d.get(), &DriverDownloader::sgProgress);
        QSignalSpy finished(d.get(), &DriverDownloader::sgFinished);
        d->start();
        // Waiting for progress makes sure that data is already flowing, so there is something to
        // clean up.
        QVERIFY(progress.wait(10000));
        if (destroy) {
            // No event loop runs between this line and the check of the file, so the destructor
            // itself has to remove the partial file.
            d.reset();
        } else {
            d->cancel();
            // As in run(), sgFinished must come after cancel() has returned, or this wait would
            // time out.
            QVERIFY(finished.wait(10000));
            QCOMPARE(finished.first().at(0).toInt(), -1);
        }
        QVERIFY(!QFile::exists(target));
    }

    // A target that cannot be written: -2, and nothing is asked of the server.
    void targetNotOpened()
    {
        // The server holds the right package, so -2 can come only from the local target.
        m_server->serve("/drivers/huawei.4.0.5.300.zip", driverpackages::bytes("huawei.4.0.5.300.zip"));
        std::unique_ptr<DriverDownloader> d(DriverDownloader::create("12d1", "1038"));
        QVERIFY(QDir().mkpath(d->target())); // a folder where the file should go
        QCOMPARE(run(d.get()), -2);
        // The target is opened before the request is sent; turning the two around would leave a
        // request in this list.
        QVERIFY(m_server->requests().isEmpty());
    }
};

APP_TEST_MAIN(TestDriverDownloader)
#include "tst_driverdownloader.moc"
