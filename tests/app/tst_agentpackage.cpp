/*
 * Checks which of two apk and xml pairs, a plain one and one with a brand infix, ends up under the
 * plain names for a given brand. Each data row gives a starting folder as "name=content" strings;
 * the test writes it to a fresh temporary folder, runs the selection there, and compares the
 * return value and the folder's files with the row. The selection takes its rename function as an
 * argument, so a row can make one rename fail through the shared g_failingSource, which must be
 * set before the call.
 */
#include "app/MainWindowBase.h"
#include "common/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QtTest>

namespace {
QString g_failingSource;

// Renames like QFile::rename, except for the one file the test names.
bool renameFailingOne(const QString &from, const QString &to)
{
    if (QFileInfo(from).fileName() == g_failingSource)
        return false;
    // QFile::rename refuses to overwrite an existing target, so a brand pair can take the plain
    // names only once the shipped files have left them.
    return QFile::rename(from, to);
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// "name=content" of every file in the folder, by name.
QStringList folderState(const QString &folder)
{
    QStringList out;
    const QDir dir(folder);
    // The fixed order lets the result be compared as a list, so expected lists must be sorted by
    // name too. A leftover file with a visible name adds an entry and fails the row.
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::ReadOnly);
        out << name + "=" + QString::fromLatin1(f.readAll());
    }
    return out;
}
} // namespace

class TestAgentPackage : public QObject
{
    Q_OBJECT
private slots:
    void choice_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("expected");
        const QStringList all{"adagent.apk=A", "adagent.velmira.apk=VA", "adagent.velmira.xml=VX", "adagent.xml=X"};
        QTest::newRow("Velmira takes its pair")
            << "Velmira" << all << QString() << true << QStringList{"adagent.apk=VA", "adagent.xml=VX"};
        QTest::newRow("Velmira without a shipped pair")
            << "Velmira" << QStringList{"adagent.velmira.apk=VA", "adagent.velmira.xml=VX"} << QString() << true
            << QStringList{"adagent.apk=VA", "adagent.xml=VX"};
        // Half a pair is not mixed with the shipped files: nothing moves, and the result is still
        // true.
        QTest::newRow("Velmira with only the apk")
            << "Velmira" << QStringList{"adagent.apk=A", "adagent.velmira.apk=VA", "adagent.xml=X"} << QString() << true
            << QStringList{"adagent.apk=A", "adagent.velmira.apk=VA", "adagent.xml=X"};
        QTest::newRow("other brand drops the Velmira pair")
            << "Nordav" << all << QString() << true << QStringList{"adagent.apk=A", "adagent.xml=X"};
        QTest::newRow("other brand with only the xml")
            << "Nordav" << QStringList{"adagent.apk=A", "adagent.velmira.xml=VX", "adagent.xml=X"} << QString() << true
            << QStringList{"adagent.apk=A", "adagent.velmira.xml=VX", "adagent.xml=X"};
        QTest::newRow("brand compared case-sensitively")
            << "velmira" << all << QString() << true << QStringList{"adagent.apk=A", "adagent.xml=X"};
        // A rename that fails at any step leaves the folder as it was.
        for (const char *failing : {"adagent.apk", "adagent.xml", "adagent.velmira.apk", "adagent.velmira.xml"})
            QTest::newRow(qPrintable(QStringLiteral("Velmira, renaming %1 fails").arg(failing)))
                << "Velmira" << all << QString::fromLatin1(failing) << false << all;
    }
    void choice()
    {
        QFETCH(QString, brand);
        QFETCH(QStringList, files);
        QFETCH(QString, failing);
        QFETCH(bool, result);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        // Splits at the first '=': "adagent.apk=A" becomes the file adagent.apk with the content
        // A.
        for (const QString &f : files)
            writeFile(dir.filePath(f.section('=', 0, 0)), f.section('=', 1).toLatin1());
        // Assigned for each row, so a name from an earlier row can't carry over.
        g_failingSource = failing;
        QCOMPARE(MainWindowBase::selectAgentPackageIn(dir.path(), brand, &renameFailingOne), result);
        QCOMPARE(folderState(dir.path()), expected);
    }
};

APP_TEST_MAIN(TestAgentPackage)
#include "tst_agentpackage.moc"
