/*
 * Drives the permission check thread, the permission dialog and the two refusal dialogs against
 * virtual phones whose answers are set in their JSON description. Permission maps are written as
 * short strings, decoded by states(), where the position is the permission type. runDialog() opens
 * a dialog modally and lets the test act from a timer inside that event loop. Outcomes are then
 * read from the dialog's return code, its result map and child widgets looked up by object name.
 * init() and cleanup() build and release the phones and the manager around each row.
 */
#include "common/TestEnvironment.h"
#include "common/TestProductFile.h"
#include "common/VirtualPhoneFixture.h"

#include "device/DeviceManger.h"
#include "device/DlgPermission.h"
#include "device/DlgPermissionNotGrant.h"
#include "device/DlgPermissionWarning.h"
#include "device/FrmPermissionState.h"
#include "device/ThreadCheckPermission.h"
#include "gendra/AppOptions.h"
#include "tambrel/AdDevice.h"
#include "tessaron/YvResourceMgr.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
// "t" granted, "f" refused, "-" not in the map, by PermissionType.
QMap<int, bool> states(const QString &code)
{
    // Example: "tf-t" gives {0: true, 1: false, 3: true}. A skipped position leaves its key out,
    // which the dialogs treat differently from a refusal, and an empty string gives an empty map.
    QMap<int, bool> map;
    for (int i = 0; i < code.size(); ++i)
        if (code[i] != QLatin1Char('-'))
            map.insert(i, code[i] == QLatin1Char('t'));
    return map;
}

// Runs the dialog; `during` acts once its event loop runs.
int runDialog(QDialog &dialog, const std::function<void()> &during)
{
    // The timer can't fire before exec() below starts the event loop, so the action meets an open
    // dialog. The dialog is the context object of both timers, so neither calls back once it is
    // destroyed.
    QTimer::singleShot(50, &dialog, during);
    // A dialog that did not end within the time is a failure, not a hang.
    QTimer::singleShot(8000, &dialog, [&dialog] { dialog.done(-1); });
    // Returns the code given to done(): -1 after the time limit, which no data row expects.
    return dialog.exec();
}

// Finds a child by object name at any depth and gives null if there is none, so the tests depend
// on the names in the dialogs' forms.
QLabel *label(QWidget *parent, const char *name) { return parent->findChild<QLabel *>(QString::fromLatin1(name)); }
} // namespace

// The companion app's permission check thread, the permission dialog and
// its rows, and the two refusal dialogs, over virtual phones.
class TestPermissionDialogs : public QObject
{
    Q_OBJECT

    std::unique_ptr<VirtualPhoneFixture> m_phones;
    // Filled by openUrl() in place of a browser and emptied in cleanup().
    QList<QUrl> m_openedUrls;

    // Each phone holds permissions 0, 2 and 3 and lacks 1, which is the "tftt" that checkThread()
    // expects. permissionRequest describes how the phone answers when it is asked for a
    // permission.
    AdDevice *plug(const QString &serial, const QJsonObject &permissionRequest = QJsonObject())
    {
        QJsonObject d = VirtualPhoneFixture::description(serial);
        d["permissions"] = QJsonObject{{"0", true}, {"1", false}, {"2", true}, {"3", true}};
        d["permissionRequest"] = permissionRequest;
        AdDevice *phone = VirtualPhoneFixture::plug(m_phones->createPhone(serial, d));
        // Waits up to three seconds for the manager to have a current device. For a second phone
        // the loop ends at once, because the first is already current; tests that depend on which
        // one is current compare it themselves.
        for (int i = 0; i < 300 && !DeviceManger::instance()->currentDevice(); ++i)
            QTest::qWait(10);
        VirtualPhoneFixture::reportConnected(phone);
        return phone;
    }

    // The order of the names follows the permission types 0 to 3, so an index into this list is
    // also a type: rows(dialog)[2] is the messages row.
    static QList<FrmPermissionState *> rows(DlgPermission &dialog)
    {
        QList<FrmPermissionState *> list;
        for (const char *name : {"frmContact", "frmCall", "frmMessage", "frmFile"})
            list << dialog.findChild<FrmPermissionState *>(QString::fromLatin1(name));
        return list;
    }

    // One digit per row, the numeric value of its state. In the data below 2 stands for a granted
    // permission, 3 for one being waited for and 0 for a type missing from the map, so "2322"
    // means that only the call row waits.
    static QString stateCode(DlgPermission &dialog)
    {
        QString code;
        for (FrmPermissionState *row : rows(dialog))
            code += QString::number(int(row->state()));
        return code;
    }

public slots:
    // Has to be a slot, since QDesktopServices calls it by name through the meta-object.
    void openUrl(const QUrl &url) { m_openedUrls << url; }

private slots:
    void initTestCase()
    {
        // The tests compare label texts literally, so the language is fixed to English before any
        // dialog is built.
        YvResourceMgr::setCurrentLanguage("en");
        const QString images = YvResourceMgr::resourcesPath() + "/images/startup/";
        AppOptions::setPermissionPixmap(images + "permission");
        AppOptions::setPermissionKestro(images + "permission_kestro");
    }

    void init()
    {
        m_phones = std::make_unique<VirtualPhoneFixture>();
        DeviceManger::instance()->init();
    }

    void cleanup()
    {
        // The handler refers to this test object. Removing it here also covers a test that
        // returned early on a failed check.
        QDesktopServices::unsetUrlHandler("https");
        m_openedUrls.clear();
        DeviceManger::release();
        // Finishes deferred deletions before the phones are destroyed in the next line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_phones.reset();
    }

    // Only the types asked for may appear in the result: asking for 1 and 3 gives "-f-t", without
    // keys 0 and 2. Without a phone, or without types, the result stays empty.
    void checkThread_data()
    {
        QTest::addColumn<bool>("withPhone");
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<QString>("answer");
        QTest::newRow("no phone") << false << QList<int>{0, 1, 2, 3} << "";
        QTest::newRow("no types") << true << QList<int>() << "";
        QTest::newRow("all four") << true << QList<int>{0, 1, 2, 3} << "tftt";
        QTest::newRow("two of them") << true << QList<int>{1, 3} << "-f-t";
    }
    void checkThread()
    {
        QFETCH(bool, withPhone);
        QFETCH(QList<int>, types);
        QFETCH(QString, answer);
        AdDevice *phone = plug("CHK1");
        QObject page;
        // The page owns the thread object and deletes it when the test function returns.
        auto *check = new ThreadCheckPermission(&page);
        QVERIFY(check->result().isEmpty());
        // Created before start(), or the end of a very short run could be missed.
        QSignalSpy finished(check, &QThread::finished);
        // A phone is plugged in for every row; the "no phone" row passes null to the thread while
        // the manager still has a device. Device and types are set before the thread starts, so
        // they don't change under it.
        check->setDevice(withPhone ? phone : nullptr, types);
        check->start(QThread::InheritPriority);
        // The result is read only after the thread has finished, so the two threads don't touch it
        // at the same time.
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(check->result(), states(answer));
    }

    // The rows after the opener's map, and how the buttons end the dialog.
    void permissionDialog_data()
    {
        // "result" is the dialog's return code. With nothing waiting both buttons give 1; with a
        // row waiting btnComfirm gives 2 and btnExist gives 3. An empty button name means that the
        // dialog must end by itself: for "fttt" the contacts row starts at 3, the phone grants it,
        // and the dialog ends with 1.
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("phoneAnswer");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("shownAtOnce");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("results");
        QTest::newRow("all granted: no request") << "tttt"
                                                 << "grant"
                                                 << "btnComfirm"
                                                 << "2222" << 1 << "tttt";
        QTest::newRow("contacts refused, the phone grants") << "fttt"
                                                            << "grant"
                                                            << ""
                                                            << "3222" << 1 << "tttt";
        // The missing key shows as 0 in the row and as false in the results, yet the dialog still
        // ends with 1 because no row is waiting.
        QTest::newRow("no storage key does not block") << "ttt-"
                                                       << "none"
                                                       << "btnComfirm"
                                                       << "2220" << 1 << "tttf";
        QTest::newRow("I Have Authorized, one waiting") << "tftt"
                                                        << "none"
                                                        << "btnComfirm"
                                                        << "2322" << 2 << "tftt";
        QTest::newRow("Scan authorized files, one waiting") << "tftt"
                                                            << "none"
                                                            << "btnExist"
                                                            << "2322" << 3 << "tftt";
        // The string decodes to keys 0 to 3 and 5. Key 5 has no row and must not turn up in the
        // results.
        QTest::newRow("a key out of range is ignored") << "tttt-t"
                                                       << "none"
                                                       << "btnExist"
                                                       << "2222" << 1 << "tttt";
    }
    void permissionDialog()
    {
        QFETCH(QString, map);
        QFETCH(QString, phoneAnswer);
        QFETCH(QString, button);
        QFETCH(QString, shownAtOnce);
        QFETCH(int, result);
        QFETCH(QString, results);
        AdDevice *phone = plug("DLG1", QJsonObject{{"answer", phoneAnswer}, {"delayMs", 100}});
        // Counts the manager's permission reports for the whole run of the dialog.
        QSignalSpy reports(DeviceManger::instance(), &DeviceManger::devicePermissionUpdated);
        DlgPermission dialog;
        dialog.setPermissionStates(phone, states(map));
        // Compared before the event loop runs again, so the phone's answer, delayed by 100 ms,
        // can't have changed a row yet.
        QCOMPARE(stateCode(dialog), shownAtOnce);
        // The position of the first 3 is the index of the waiting row.
        if (shownAtOnce.contains('3'))
            QCOMPARE(label(rows(dialog)[shownAtOnce.indexOf('3')], "lblTip")->text(),
                     QString("Waiting for authorization..."));
        const int answer = runDialog(dialog, [&] {
            if (!button.isEmpty())
                dialog.findChild<QPushButton *>(button)->click();
        });
        QCOMPARE(answer, result);
        QCOMPARE(dialog.permissionResults(), states(results));
        // One request per refused permission, none for granted ones.
        QCOMPARE(reports.count(), phoneAnswer == "grant" ? map.count('f') : 0);
    }

    // A refusal on the phone shows the failure with its Retry link; Retry
    // asks again and the grant ends the dialog.
    void refusalThenRetry()
    {
        // Type 2 has its own list of answers, used in turn: the first request is denied, the one
        // made by Retry is granted.
        AdDevice *phone = plug("RETRY1",
                               QJsonObject{{"answer", "grant"},
                                           {"delayMs", 50},
                                           {"types", QJsonObject{{"2", QJsonArray{"deny", "grant"}}}}});
        DlgPermission dialog;
        FrmPermissionState *messages = rows(dialog)[2];
        QStringList seen;
        const int answer = runDialog(dialog, [&] {
            // Set from inside the running dialog, so the refusal and the later grant both arrive
            // while it is open.
            dialog.setPermissionStates(phone, states("ttft"));
            QTimer *poll = new QTimer(&dialog);
            // The references captured here stay valid because runDialog() blocks until the dialog
            // has ended. The timer pointer is copied, since its variable is gone once the outer
            // function returns.
            connect(poll, &QTimer::timeout, &dialog, [&, poll] {
                if (messages->state() != FrmPermissionState::PS_FAILED)
                    return;
                // Stopped before the link is used, so Retry is triggered once.
                poll->stop();
                // The tip is read before and after the link signal within one callback, so the
                // return to waiting is seen before the grant can replace it.
                seen << label(messages, "lblTip")->text() << label(messages, "lblRetry")->text();
                emit label(messages, "lblRetry")->linkActivated("a");
                seen << label(messages, "lblTip")->text();
            });
            poll->start(10);
        });
        QCOMPARE(answer, 1);
        // value() gives an empty string for a missing entry, so a run in which no refusal was
        // shown fails in the comparison instead of reading past the list.
        QCOMPARE(seen.value(0), QString("Authorization failed"));
        QVERIFY(seen.value(1).contains(">Retry<"));
        QCOMPARE(seen.value(2), QString("Waiting for authorization..."));
        QCOMPARE(label(messages, "lblTip")->property("State").toString(), QString("PS_SUCCEED"));
    }

    // Takes one row through three states, so each step also checks that the previous picture was
    // replaced: the running animation of the waiting state must be gone after success, and the
    // Retry text must be empty.
    void rowPictures()
    {
        FrmPermissionState row;
        row.setState(FrmPermissionState::PS_FAILED);
        QLabel *pix = label(&row, "lblPix");
        QVERIFY(!pix->pixmap(Qt::ReturnByValue).isNull());
        row.setState(FrmPermissionState::PS_WAITING);
        QVERIFY(pix->movie());
        QCOMPARE(pix->movie()->state(), QMovie::Running);
        row.setState(FrmPermissionState::PS_SUCCEED);
        QVERIFY(!pix->movie());
        QCOMPARE(label(&row, "lblRetry")->text(), QString());
        DlgPermission dialog;
        QLabel *left = label(&dialog, "lblLeftPix");
        QVERIFY(!left->pixmap(Qt::ReturnByValue).isNull());
    }

    void privacyPolicyLink()
    {
        TestProductFile product({{"PrivacyPolicy", "https://privacy.example.com/policy"}});
        // Sends https addresses to openUrl(), so no browser is started.
        QDesktopServices::setUrlHandler("https", this, "openUrl");
        DlgPermission dialog;
        QLabel *tip = label(&dialog, "lblBottomTip");
        QVERIFY(tip->text().startsWith("Kestro App is an assistant tool"));
        // The signal carries only "a", so the address that is opened has to come from the product
        // file.
        emit tip->linkActivated("a");
        QCOMPARE(m_openedUrls, QList<QUrl>{QUrl("https://privacy.example.com/policy")});
    }

    // Every dialog of the flow ends with 0 when a phone goes, the permission
    // dialog also when a report comes after another phone became current.
    void endsWhenThePhoneGoes_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("event");
        QTest::newRow("permission dialog, another serial") << "DlgPermission"
                                                           << "disconnect";
        QTest::newRow("permission dialog, report of another phone") << "DlgPermission"
                                                                    << "report";
        QTest::newRow("not granted") << "DlgPermissionNotGrant"
                                     << "disconnect";
        QTest::newRow("warning") << "DlgPermissionWarning"
                                 << "disconnect";
    }
    void endsWhenThePhoneGoes()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, event);
        // Plugged in first, so it becomes the current device, which the comparison below confirms
        // before the dialogs rely on it.
        AdDevice *current = plug("CUR1", QJsonObject{{"answer", "none"}});
        AdDevice *other = plug("OTHER1");
        QCOMPARE(DeviceManger::instance()->currentDevice(), current);
        std::unique_ptr<QDialog> d;
        // All permissions are granted in the map, so no row waits and no request is under way that
        // could end the dialog in another way.
        if (dialog == "DlgPermission") {
            auto *p = new DlgPermission;
            // For the report: the dialog's phone is not the current one.
            p->setPermissionStates(event == "report" ? other : current, states("tttt"));
            // The smart pointer takes the dialog over, so it is deleted even if a later check
            // returns early.
            d.reset(p);
        } else if (dialog == "DlgPermissionNotGrant") {
            d.reset(new DlgPermissionNotGrant);
        } else {
            d.reset(new DlgPermissionWarning);
        }
        // The signals are emitted by hand, without unplugging a phone. The serial "SOME-OTHER"
        // belongs to neither phone, which shows that a disconnect ends the dialogs whatever serial
        // it names.
        const int answer = runDialog(*d, [&] {
            if (event == "report")
                emit DeviceManger::instance()->devicePermissionUpdated(current, 0, true);
            else
                emit DeviceManger::instance()->curDeviceDisconnect("SOME-OTHER");
        });
        QCOMPARE(answer, 0);
    }

    // A report about another phone while the dialog's own phone is still
    // current is applied like the others; with a row still waiting the
    // dialog stays open.
    void reportOfAnotherPhoneIsApplied()
    {
        // Never answers a request, so the rows that wait can change only through the report
        // emitted below.
        AdDevice *current = plug("OWN1", QJsonObject{{"answer", "none"}});
        AdDevice *other = plug("OTHER2");
        QCOMPARE(DeviceManger::instance()->currentDevice(), current);
        DlgPermission dialog;
        QString during;
        bool openAfter = false;
        const int answer = runDialog(dialog, [&] {
            // Rows 0 and 2 wait at first, "3232". The report grants type 0, which gives "2232" and
            // leaves the messages row waiting.
            dialog.setPermissionStates(current, states("ftft"));
            emit DeviceManger::instance()->devicePermissionUpdated(other, 0, true);
            // State and visibility are taken straight after the report, before done() closes the
            // dialog. The code 5 is used nowhere else here, so getting it back proves that the
            // report did not end the dialog first.
            during = stateCode(dialog);
            openAfter = dialog.isVisible();
            dialog.done(5);
        });
        QCOMPARE(answer, 5);
        QCOMPARE(during, QStringLiteral("2232"));
        QVERIFY(openAfter);
    }

    // A type without a key gets an empty line instead of "Unauthorized". The texts are compared
    // exactly, including the two spaces in the refused call log line.
    void notGrantLines_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("mixed") << "tftf"
                               << QStringList{"Access Contacts permissions: Authorized",
                                              "Access Call log permissions:  Unauthorized",
                                              "Access Messages permissions: Authorized",
                                              "Access Storage permissions: Unauthorized"};
        QTest::newRow("empty map") << "" << QStringList{"", "", "", ""};
        QTest::newRow("only messages") << "--f" << QStringList{"", "", "Access Messages permissions: Unauthorized", ""};
    }
    void notGrantLines()
    {
        QFETCH(QString, map);
        QFETCH(QStringList, lines);
        DlgPermissionNotGrant dialog;
        dialog.setPermissionStates(states(map));
        QStringList shown;
        for (const char *name : {"lblContact", "lblCalllog", "lblMessage", "lblFile"}) {
            QLabel *line = label(&dialog, name);
            shown << line->text();
            // The label was just appended, so its type is the list size minus one: the third label
            // gives 2. Codes may be shorter than four characters, as "--f" is, so the bound is
            // tested before the code is indexed. Types without a key have no State checked.
            const int type = shown.size() - 1;
            if (type < map.size() && map[type] != '-')
                QCOMPARE(line->property("State").toBool(), map[type] == 't');
        }
        QCOMPARE(shown, lines);
    }

    // An empty button name stands for the Escape key, which must give the same 0 as the back
    // button; only continuing gives 1.
    void refusalDialogButtons_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("not granted: continue") << "DlgPermissionNotGrant"
                                               << "btnComfirm" << 1;
        QTest::newRow("not granted: back") << "DlgPermissionNotGrant"
                                           << "btnReturn" << 0;
        QTest::newRow("not granted: Escape") << "DlgPermissionNotGrant"
                                             << "" << 0;
        QTest::newRow("warning: continue") << "DlgPermissionWarning"
                                           << "btnContinue" << 1;
        QTest::newRow("warning: back") << "DlgPermissionWarning"
                                       << "btnReturn" << 0;
        QTest::newRow("warning: Escape") << "DlgPermissionWarning"
                                         << "" << 0;
    }
    void refusalDialogButtons()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, button);
        QFETCH(int, result);
        // The cast gives both branches of the conditional a common type, as pointers to two
        // different dialog classes don't convert to each other.
        std::unique_ptr<QDialog> d(dialog == "DlgPermissionWarning" ? static_cast<QDialog *>(new DlgPermissionWarning)
                                                                    : new DlgPermissionNotGrant);
        const int answer = runDialog(*d, [&] {
            // The key goes to the dialog itself, so its own Escape handling is tested and not that
            // of a button.
            if (button.isEmpty())
                QTest::keyClick(d.get(), Qt::Key_Escape);
            else
                d->findChild<QPushButton *>(button)->click();
        });
        QCOMPARE(answer, result);
    }
};

APP_TEST_MAIN(TestPermissionDialogs)
#include "tst_permissiondialogs.moc"
