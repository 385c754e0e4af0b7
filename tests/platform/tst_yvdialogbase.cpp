/*
 * Builds a small form, lets postCreateDerivedDialog() turn it into a framed dialog and then
 * inspects the title bar on the shown window. The order matters: layout and client frame first,
 * then the title, then the framing call, then show(), because geometry and visibility mean
 * something only once the window is exposed.
 */
#include "common/TestEnvironment.h"
#include "tessaron/YvDialogBase.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

// A framework dialog draws its own frame: the title bar with the window
// title and the close button, above the form's client area.
class TestYvDialogBase : public QObject
{
    Q_OBJECT

    static void buildForm(YvDialogBase &dialog)
    {
        auto *outer = new QVBoxLayout(&dialog);
        outer->setContentsMargins(0, 0, 0, 0);
        auto *client = new QFrame(&dialog);
        client->setObjectName("yvDialogExClient");
        client->setMinimumSize(200, 80);
        outer->addWidget(client);
    }

private slots:
    void titleBar_data()
    {
        QTest::addColumn<bool>("closable");
        QTest::newRow("closable") << true;
        QTest::newRow("not closable") << false;
    }
    void titleBar()
    {
        QFETCH(bool, closable);
        YvDialogBase dialog;
        buildForm(dialog);
        dialog.setWindowTitle("First");
        // The title is set before this call and changed after it, which covers both taking over an
        // existing title and following later changes.
        dialog.postCreateDerivedDialog(closable, false, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
        QFrame *bar = dialog.titleBar();
        QVERIFY(bar);
        auto *title = bar->findChild<QLabel *>("lblDialogTitle");
        QCOMPARE(title->text(), QStringLiteral("First"));
        dialog.setWindowTitle("Second");
        QCOMPARE(title->text(), QStringLiteral("Second"));
        // The form lies below the bar, not under it.
        QFrame *client = dialog.clientFrame();
        // QRect::bottom() is the last row inside the bar: a bar 30 high at 0 ends at 29.
        QVERIFY(client->geometry().top() >= bar->geometry().bottom());
        QVERIFY(bar->height() > 0);
        auto *close = bar->findChild<QToolButton *>("btnDialogClose");
        QCOMPARE(close->isVisible(), closable);
        if (closable) {
            // The close button must act as a rejection, emitted once, and hide the dialog.
            QSignalSpy rejected(&dialog, &QDialog::rejected);
            close->click();
            QCOMPARE(rejected.count(), 1);
            QVERIFY(!dialog.isVisible());
        }
    }
};

APP_TEST_MAIN(TestYvDialogBase)
#include "tst_yvdialogbase.moc"
