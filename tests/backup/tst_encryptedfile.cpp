/*
 * Checks that EncryptedFile enciphers and deciphers without loss, refuses wrong keys and damaged
 * input, and leaves no file behind after a failed write. Many tests put bytes on disk with
 * writeFile, run them through passThrough in a given direction and compare what comes back. Others
 * drive the device directly, in the order setPassword, open, read or write, and commit when
 * writing. Random data comes from fixed seeds, so a failure repeats with the same bytes.
 */
#include "common/TestEnvironment.h"
#include "vantor/EncryptedFile.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {
const int kChunk = 256 * 1024;
// A password part followed by 64 fixed characters. The refusal rows change the first part, leave
// it out, or pass no key at all.
const QByteArray kKey = QByteArrayLiteral("secret") + QByteArray(64, 'a');

QByteArray randomBytes(int size, quint32 seed)
{
    QByteArray b(size, '\0');
    QRandomGenerator gen(seed);
    for (int i = 0; i < size; ++i)
        b[i] = char(gen.bounded(256));
    return b;
}

// A short write counts as failure. An empty array succeeds and leaves an empty file, since 0 bytes
// written equals its size.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads the whole file through the device into memory. An empty result can mean a refused open, a
// failed read or an empty file; `opened` tells the first from the others. The file is closed on
// return, so callers may write the result back to the same path.
QByteArray passThrough(const QString &path, const QByteArray &key, int direction, bool *opened = nullptr)
{
    EncryptedFile f(path);
    f.setPassword(key, direction);
    const bool ok = f.open(QIODevice::ReadOnly);
    if (opened)
        *opened = ok;
    return ok ? f.readAll() : QByteArray();
}
} // namespace

// The tests share one temporary directory but use file names of their own, which their rows
// overwrite.
class TestEncryptedFile : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // A plain file of `size` bytes and its enciphered form on disk.
    QByteArray makeEnciphered(int size, const char *name)
    {
        const QByteArray plain = randomBytes(size, quint32(size) + 7);
        writeFile(path(name), plain);
        // The inner call has read everything before writeFile truncates the file, so source and
        // target can be the same path. AutoDirection enciphers here because the content is still
        // plain.
        writeFile(path(name), passThrough(path(name), kKey, EncryptedFile::AutoDirection));
        return plain;
    }

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("empty") << 0;
        QTest::newRow("one byte") << 1;
        // A chunk is 262144 bytes; the rows end one byte short of it, exactly on it and one byte
        // past it, where the handling of the last chunk changes.
        QTest::newRow("chunk less one") << kChunk - 1;
        QTest::newRow("one chunk") << kChunk;
        QTest::newRow("chunk and one") << kChunk + 1;
        QTest::newRow("several chunks") << 3 * kChunk + 5;
    }
    void roundTrip()
    {
        QFETCH(int, size);
        const QByteArray plain = randomBytes(size, 1);
        QVERIFY(writeFile(path("rt"), plain));
        const QByteArray enc1 = passThrough(path("rt"), kKey, EncryptedFile::AutoDirection);
        const QByteArray enc2 = passThrough(path("rt"), kKey, EncryptedFile::EncipherOnly);
        QCOMPARE(qint64(enc1.size()), EncryptedFile::encipheredSize(size));
        QVERIFY(enc1 != enc2); // a fresh salt per file
        // Short inputs are left out: a single byte can turn up in the enciphered data by chance,
        // and an empty prefix is contained in any array.
        if (size > 16)
            QVERIFY(!enc1.contains(plain.left(16)));
        QVERIFY(writeFile(path("rt"), enc1));
        QVERIFY(EncryptedFile::looksEnciphered(path("rt")));
        // The same AutoDirection that enciphered the plain file must now decipher, as it goes by
        // the content.
        QCOMPARE(passThrough(path("rt"), kKey, EncryptedFile::AutoDirection), plain);
        QCOMPARE(passThrough(path("rt"), kKey, EncryptedFile::DecipherOnly), plain);
        QVERIFY(writeFile(path("rt"), enc2));
        QCOMPARE(passThrough(path("rt"), kKey, EncryptedFile::DecipherOnly), plain);
    }

    // Written through the device, the file is enciphered as it goes, in
    // blocks of any size, and reads back like an enciphered file.
    void writing_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("block");
        QTest::newRow("empty") << 0 << 1;
        QTest::newRow("one byte") << 1 << 1;
        // 262144 bytes in blocks of 777 take 338 writes, the last of 295 bytes, so the chunk fills
        // up in the middle of a block.
        QTest::newRow("one chunk, odd blocks") << kChunk << 777;
        // A single write that runs one byte past the chunk boundary.
        QTest::newRow("chunk and one") << kChunk + 1 << kChunk + 1;
        QTest::newRow("several chunks") << 3 * kChunk + 5 << 65536;
    }
    void writing()
    {
        QFETCH(int, size);
        QFETCH(int, block);
        const QByteArray plain = randomBytes(size, 3);
        EncryptedFile out(path("written"));
        out.setPassword(kKey, EncryptedFile::EncipherOnly);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // For size 0 the loop makes no write at all, yet commit must still produce a complete
        // enciphered file.
        for (int at = 0; at < size; at += block)
            QCOMPARE(out.write(plain.constData() + at, qMin(block, size - at)), qint64(qMin(block, size - at)));
        QVERIFY(out.commit());
        QVERIFY(!out.isOpen());
        QCOMPARE(QFileInfo(path("written")).size(), EncryptedFile::encipheredSize(size));
        if (size > 16)
            QVERIFY(!readFile(path("written")).contains(plain.left(16)));
        QCOMPARE(passThrough(path("written"), kKey, EncryptedFile::DecipherOnly), plain);
    }

    // A write that does not reach the disk fails the file, and nothing of it
    // stays; neither does a file closed without commit.
    void failedWritesLeaveNothing()
    {
        EncryptedFile dropped(path("dropped"));
        dropped.setPassword(kKey, EncryptedFile::EncipherOnly);
        QVERIFY(dropped.open(QIODevice::WriteOnly));
        // More than two chunks, so there is enough data for whole chunks to have been handled
        // before close.
        dropped.write(randomBytes(2 * kChunk + 9, 4));
        dropped.close();
        QVERIFY(!QFileInfo::exists(path("dropped")));

        // The file-size limit stands for a full disk: writes past it fail.
        signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write past the limit returns an error instead of ending the
        // process. The old limit is kept so that it can be put back.
        rlimit old{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &old) == 0);
        // The limits stop the output at different stages: 10 bytes is less than the header, 262244
        // falls in the second chunk, and 786432 holds the plain size but not the larger enciphered
        // form.
        for (const int limit : {10, kChunk + 100, 3 * kChunk}) {
            rlimit small = old;
            // Only the soft limit is lowered; the hard limit stays, so the process may raise the
            // soft one again.
            small.rlim_cur = rlim_t(limit);
            QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
            EncryptedFile out(path("full"));
            out.setPassword(kKey, EncryptedFile::EncipherOnly);
            bool committed = out.open(QIODevice::WriteOnly);
            // The open may already fail under a small limit. The result of write is not checked,
            // because commit has to report any failure that came before it.
            if (committed) {
                out.write(randomBytes(3 * kChunk, 5));
                committed = out.commit();
            }
            // Restored before the checks, since a failing QVERIFY returns at once and would leave
            // the limit in force for later tests, such as the one that writes 48 MiB.
            setrlimit(RLIMIT_FSIZE, &old);
            QVERIFY2(!committed, qPrintable(QString::number(limit)));
            QVERIFY(out.hasFailed() || !QFileInfo::exists(path("full")));
            QVERIFY(!QFileInfo::exists(path("full")));
        }
        EncryptedFile reader(path("full"));
        reader.setPassword(kKey, EncryptedFile::DecipherOnly);
        // A device set to decipher can only be read, so opening it for writing is refused.
        QVERIFY(!reader.open(QIODevice::WriteOnly));
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("direction");
        // Under AutoDirection a wrong key must be refused, not lead to the enciphered file being
        // enciphered a second time.
        QTest::newRow("wrong key") << (QByteArrayLiteral("secreT") + QByteArray(64, 'a'))
                                   << int(EncryptedFile::AutoDirection);
        QTest::newRow("default key without password") << QByteArray(64, 'a') << int(EncryptedFile::DecipherOnly);
        QTest::newRow("empty key") << QByteArray() << int(EncryptedFile::AutoDirection);
    }
    void refusals()
    {
        QFETCH(QByteArray, key);
        QFETCH(int, direction);
        makeEnciphered(2 * kChunk + 3, "ref");
        // Starts as true so that the final check proves passThrough reported the refusal.
        bool opened = true;
        QCOMPARE(passThrough(path("ref"), key, direction, &opened), QByteArray());
        QVERIFY(!opened);
    }

    void plainFileDoesNotOpenForDeciphering()
    {
        QVERIFY(writeFile(path("plain"), "<?xml version=\"1.0\"?><a/>"));
        bool opened = true;
        QCOMPARE(passThrough(path("plain"), kKey, EncryptedFile::DecipherOnly, &opened), QByteArray());
        QVERIFY(!opened);
        QCOMPARE(passThrough(path("missing-file"), kKey, EncryptedFile::AutoDirection, &opened), QByteArray());
        QVERIFY(!opened);
    }

    // Any altered, cut or extended byte makes the whole read come back empty.
    void damagedFiles_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<qint64>("at");
        const qint64 firstChunk = 42;
        // The offsets count a 42-byte header and 16 bytes after each chunk's data, so the second
        // chunk starts at 42 + 262144 + 16 = 262202.
        const qint64 secondChunk = firstChunk + kChunk + 16;
        // The casts matter: QTest needs the type streamed into a row to match the type of its
        // column.
        QTest::newRow("version byte") << "flip" << qint64(7);
        QTest::newRow("salt") << "flip" << qint64(20);
        QTest::newRow("first chunk") << "flip" << firstChunk + 5;
        QTest::newRow("second chunk") << "flip" << secondChunk + 100;
        QTest::newRow("last tag") << "flip" << qint64(-1);
        QTest::newRow("last byte cut") << "cut" << qint64(-1);
        // Leaves the header and an undamaged first chunk, so the loss can only be noticed from the
        // missing end.
        QTest::newRow("cut at chunk end") << "cut" << secondChunk;
        QTest::newRow("cut to the header") << "cut" << firstChunk;
        QTest::newRow("cut inside the header") << "cut" << qint64(10);
        QTest::newRow("byte appended") << "append" << qint64(0);
    }
    void damagedFiles()
    {
        QFETCH(QString, damage);
        QFETCH(qint64, at);
        makeEnciphered(2 * kChunk + 1000, "dmg");
        QByteArray bytes = readFile(path("dmg"));
        // Negative positions count from the end: -1 is the last byte, which "flip" alters and
        // "cut" removes. "append" ignores the position.
        const qint64 pos = at < 0 ? bytes.size() + at : at;
        if (damage == "flip")
            bytes[int(pos)] = char(bytes.at(int(pos)) ^ 0x01);
        else if (damage == "cut")
            bytes.truncate(int(pos));
        else
            bytes.append('x');
        QVERIFY(writeFile(path("dmg"), bytes));
        QCOMPARE(passThrough(path("dmg"), kKey, EncryptedFile::DecipherOnly), QByteArray());
    }

    // A damaged later chunk lets the first chunks stream, then the read fails.
    void streamingReportsLateDamage()
    {
        makeEnciphered(3 * kChunk, "late");
        QByteArray bytes = readFile(path("late"));
        // Twenty bytes from the end lies well behind the first chunk, so that chunk can still be
        // read.
        bytes[bytes.size() - 20] = char(bytes.at(bytes.size() - 20) ^ 0x80);
        QVERIFY(writeFile(path("late"), bytes));
        EncryptedFile f(path("late"));
        f.setPassword(kKey, EncryptedFile::DecipherOnly);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray block(kChunk, '\0');
        QCOMPARE(f.read(block.data(), kChunk), qint64(kChunk));
        qint64 n = 0;
        // The loop ends on 0 or -1, and only -1 tells damage from a normal end. A caller that
        // streams has already received earlier chunks by then, so it must check the last result
        // before relying on them.
        while ((n = f.read(block.data(), kChunk)) > 0) { }
        QCOMPARE(n, qint64(-1));
        QVERIFY(f.hasFailed());
    }

    void largeFileStreams()
    {
        const qint64 size = 48ll * 1024 * 1024 + 12345;
        QCryptographicHash plainHash(QCryptographicHash::Sha256);
        {
            // The inner scope closes the file, which flushes its buffer before the file is read
            // back.
            QFile out(path("large"));
            QVERIFY(out.open(QIODevice::WriteOnly));
            QRandomGenerator gen(5);
            QByteArray block(1024 * 1024, '\0');
            for (qint64 left = size; left > 0;) {
                const int n = int(qMin<qint64>(left, block.size()));
                // The whole block is refilled each time, but only n bytes are written and hashed;
                // the 49th and last round uses 12345 of them.
                gen.fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
                out.write(block.constData(), n);
                plainHash.addData(block.constData(), n);
                left -= n;
            }
        }
        // Copies through one 1 MiB block, so neither form of the file is ever held in memory as a
        // whole; the hashes compare the contents instead.
        auto stream = [](const QString &from, const QString &to, int direction) {
            EncryptedFile in(from);
            in.setPassword(kKey, direction);
            QFile out(to);
            if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
                return false;
            QByteArray block(1024 * 1024, '\0');
            qint64 n;
            while ((n = in.read(block.data(), block.size())) > 0)
                out.write(block.constData(), n);
            // A read error ends the loop with -1 and so counts as failure, even though part of the
            // output was written.
            return n == 0 && in.atEnd();
        };
        QVERIFY(stream(path("large"), path("large.enc"), EncryptedFile::EncipherOnly));
        QCOMPARE(QFileInfo(path("large.enc")).size(), EncryptedFile::encipheredSize(size));
        QVERIFY(stream(path("large.enc"), path("large.out"), EncryptedFile::DecipherOnly));
        QFile back(path("large.out"));
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCryptographicHash backHash(QCryptographicHash::Sha256);
        QVERIFY(backHash.addData(&back));
        QCOMPARE(backHash.result(), plainHash.result());
    }
};

APP_TEST_MAIN(TestEncryptedFile)
#include "tst_encryptedfile.moc"
