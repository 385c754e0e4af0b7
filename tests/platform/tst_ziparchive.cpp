/*
 * Writes small archives with QuaZip, including hostile ones, and checks what ZipArchive::unpack()
 * leaves on disk. Each data row lists the entries; unpack() packs them into a temporary folder,
 * unpacks them with a cap of 4096 bytes and looks both inside and outside the target.
 */
#include "common/TestEnvironment.h"
#include "common/TestFiles.h"

#include "gendra/ZipArchive.h"

#include <QApplication>
#include <QtTest>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace {
// For a link the content is the path it points to.
struct Entry
{
    QString name;
    QByteArray content;
    bool link;
};
using Entries = QList<Entry>;

bool makeZip(const QString &path, const Entries &entries)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const Entry &entry : entries) {
        QuaZipNewInfo info(entry.name);
        // The upper 16 bits of the external attributes hold the Unix mode: 0120777 is a symbolic
        // link, 0100755 an executable regular file.
        info.externalAttr = quint32(entry.link ? 0120777 : 0100755) << 16;
        QuaZipFile out(&zip);
        if (!out.open(QIODevice::WriteOnly, info))
            return false;
        out.write(entry.content);
        out.close();
    }
    zip.close();
    return zip.getZipError() == 0;
}
} // namespace

// Lets QTest carry the list in a data column.
Q_DECLARE_METATYPE(Entries)

// Unpacking downloaded archives: entries stay inside the folder, within
// their cap, and are never links.
class TestZipArchive : public QObject
{
    Q_OBJECT

private slots:
    void unpack_data()
    {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<bool>("unpacked");
        const Entry tool{"bin/tool", "#!/bin/sh\n", false};
        QTest::newRow("plain entries") << Entries{tool, {"a.ini", "x", false}} << true;
        // Were the link followed, the second entry would land in /tmp/escaped, which unpack()
        // checks for.
        QTest::newRow("link, then an entry through it")
            << Entries{tool, {"out", "/tmp", true}, {"out/escaped", "x", false}} << false;
        QTest::newRow("link alone") << Entries{{"out", "/etc/passwd", true}} << false;
        // 8192 bytes against a cap of 4096, after an entry that fits.
        QTest::newRow("entry over the cap") << Entries{tool, {"big", QByteArray(8192, 'b'), false}} << false;
        QTest::newRow("entry leaves the folder") << Entries{{"../escaped", "x", false}} << false;
    }
    void unpack()
    {
        QFETCH(Entries, entries);
        QFETCH(bool, unpacked);
        QTemporaryDir dir;
        const QString archive = dir.filePath("a.zip");
        QVERIFY(makeZip(archive, entries));
        const QString folder = dir.filePath("out-folder");
        QCOMPARE(ZipArchive::unpack(archive, folder, 4096, "test"), unpacked);
        QVERIFY(!QFile::exists(dir.filePath("escaped")));
        QVERIFY(!QFile::exists("/tmp/escaped"));
        if (unpacked) {
            QCOMPARE(TestFiles::read(folder + "/bin/tool"), QByteArray("#!/bin/sh\n"));
            QVERIFY(QFileInfo(folder + "/bin/tool").isExecutable());
        } else {
            // The folder did not exist before, so a refused archive must leave nothing, not even
            // entries that came before the bad one.
            QVERIFY(!QFile::exists(folder));
        }
    }
};

APP_TEST_MAIN(TestZipArchive)
#include "tst_ziparchive.moc"
