/*
 * Checks that lines passed to the framework's log hook end up in the log file as plain text, and
 * that the font check finds a family in any letter case. The log path and the hook are global, so
 * the first test resets both before it reads the file.
 */
#include "app/MainEntry.h"
#include "common/TestEnvironment.h"
#include "common/TestFiles.h"
#include "pellith/Log.h"
#include "tessaron/Framework.h"

#include <QApplication>
#include <QFontDatabase>
#include <QtTest>

// The two small functions of the entry: the framework's log hook and the
// font check.
class TestMainEntry : public QObject
{
    Q_OBJECT
private slots:
    void frameworkLinesAreWrittenUnchanged()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("app.log");
        Log_setFilePath(QFile::encodeName(path).constData());
        Framework::m_pLog = frameworkLogCallback;
        // The specifiers have no arguments behind them; a hook that used the line as a format
        // string would read values that were never passed.
        Framework::log("100% done %s %n %d");
        // A null line must still write its prefix, with nothing after it.
        frameworkLogCallback(nullptr);
        Framework::m_pLog = nullptr;
        Log_setFilePath("");
        // The piece after the final newline is empty and is skipped, so two calls give two
        // entries.
        const QStringList lines = QString::fromUtf8(TestFiles::read(path)).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.at(0).endsWith("[Framework] 1 100% done %s %n %d"), qPrintable(lines.at(0)));
        QVERIFY(lines.at(1).endsWith("[Framework] 1 "));
    }

    void fontCheckIgnoresCase()
    {
        const QStringList families = QFontDatabase().families();
        // first() must not be called on an empty list, so a machine without fonts skips the test.
        if (families.isEmpty())
            QSKIP("no fonts installed");
        const QString family = families.first();
        QVERIFY(isFontInstalled(family));
        QVERIFY(isFontInstalled(family.toUpper()));
        QVERIFY(isFontInstalled(family.toLower()));
        QVERIFY(!isFontInstalled("No Such Font Family 1234"));
        QVERIFY(!isFontInstalled(QString()));
    }
};

APP_TEST_MAIN(TestMainEntry)
#include "tst_mainentry.moc"
