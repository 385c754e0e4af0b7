/*
 * Checks that LocalTimeZone::keepSystemZone fills in TZ when it is unset and leaves it alone
 * otherwise, and that a fixed moment has the same local time before and after. TZ belongs to the
 * whole process, so the test saves and restores it.
 */
#include "common/TestEnvironment.h"
#include "gendra/LocalTimeZone.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QtTest>

#include <cstdlib>

// The start-up zone setting: TZ names the system's zone file when unset,
// and local times stay what they were.
class TestLocalTimeZone : public QObject
{
    Q_OBJECT
private slots:
    void keepSystemZone_data()
    {
        QTest::addColumn<bool>("set");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // The leading colon tells the C library to read the rest as the path of a zone file.
        QTest::newRow("unset") << false << QByteArray() << QByteArray(":/etc/localtime");
        QTest::newRow("a zone of the user's") << true << QByteArray("Europe/Berlin") << QByteArray("Europe/Berlin");
        // Set but empty means UTC, while unset means the system's zone, so the two must not be
        // mixed up.
        QTest::newRow("set empty (UTC)") << true << QByteArray() << QByteArray();
    }
    void keepSystemZone()
    {
        QFETCH(bool, set);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        const QByteArray saved = qgetenv("TZ");
        // qgetenv gives an empty array for an unset and for an empty variable, so this is noted
        // separately.
        const bool wasSet = qEnvironmentVariableIsSet("TZ");
        if (set)
            qputenv("TZ", before);
        else
            qunsetenv("TZ");
        // Taken after TZ was changed for the row. For Europe/Berlin it is 23:13:20, for UTC
        // 22:13:20.
        const QString localBefore = QDateTime::fromSecsSinceEpoch(1700000000).toString(Qt::ISODate);
        LocalTimeZone::keepSystemZone();
        QVERIFY(qEnvironmentVariableIsSet("TZ"));
        QCOMPARE(qgetenv("TZ"), after);
        QCOMPARE(QDateTime::fromSecsSinceEpoch(1700000000).toString(Qt::ISODate), localBefore);
        if (wasSet)
            qputenv("TZ", saved);
        else
            qunsetenv("TZ");
    }
};

APP_TEST_MAIN(TestLocalTimeZone)
#include "tst_localtimezone.moc"
