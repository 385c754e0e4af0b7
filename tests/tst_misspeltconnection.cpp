#include "common/TestEnvironment.h"

#include <QCoreApplication>
#include <QTimer>
#include <QtTest>

// Registered to fail: a connection by signature with a typo passes every
// check of its own, and only the warning Qt prints can fail it. CTest
// counts this test as passed only when app_add_test turns that warning
// into a failure.
class TestMisspeltConnection : public QObject
{
    Q_OBJECT
private slots:
    void typoInASignature()
    {
        QTimer timer;
        // "timeOut" for "timeout": no connection, only a warning.
        QVERIFY(!connect(&timer, SIGNAL(timeOut()), this, SLOT(deleteLater())));
    }
};

APP_TEST_MAIN(TestMisspeltConnection)
#include "tst_misspeltconnection.moc"
