/*
 * Tests the feedback dialog and the separate sender program, both alone and together. Submitting
 * the dialog writes an XML hand-off file into the feedback folder, with copies of the files to
 * send beside it; the sender reads that file and posts its contents to a local test server, whose
 * recorded requests are then examined. Tests of the sender alone write the hand-off file
 * themselves through runSender. Message boxes and file choosers get prepared answers, which have
 * to be in place before the call that opens them. The feedback folder is emptied before each test,
 * while the temporary folder m_dir is shared by all of them.
 */
#include "common/MessageBoxAnswer.h"
#include "common/TestEnvironment.h"
#include "common/TestHttpServer.h"
#include "common/TestProductFile.h"
#include "platform/gendra/AppOptions.h"
#include "platform/tessaron/YvResourceMgr.h"
#include "platform/win/PlatformNames.h"
#include "ui/CustomCombox.h"
#include "ui/CustomLineEdit.h"
#include "ui/CustomTextEdit.h"
#include "ui/DlgFeedback.h"
#include "ui/FeedbackRecord.h"
#include "ui/FileChooser.h"

#include <JlCompress.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QtTest>

namespace {

// Writes `size` copies of `fill` over whatever was there and returns the path, so that a call can
// stand where a path is needed. The path comes back even when the file could not be opened. A
// distinct fill byte lets a test recognise the file's contents in a request.
QString makeFile(const QString &path, qint64 size, char fill = 'x')
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(QByteArray(int(size), fill));
    return path;
}

QString feedbackDir() { return YvResourceMgr::productDataDir() + "/feedback"; }

// A file that is missing or cannot be read gives empty bytes, the same as an empty file.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs the sender on a hand-off file in `dir` written from `r`; its exit
// code.
int runSender(const QString &dir, const FeedbackRecord &r)
{
    QDir().mkpath(dir);
    const QString handOff = dir + "/handoff.cnf";
    QFile f(handOff);
    // Several tests run the sender more than once in the same folder, so an earlier, longer record
    // has to be cut off.
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(r.toXml());
    // Closing flushes the record to disk before the other process opens it.
    f.close();
    QProcess p;
    p.start(platformAppFile("Feedback"), {handOff});
    // The codes made here are negative: -100 when the sender did not start or finish within 30
    // seconds, -101 when it crashed. A test that asks for a code above 0 therefore accepts only a
    // failure the sender itself reported.
    if (!p.waitForFinished(30000))
        return -100;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -101;
}

// Runs the sender on a hand-off file naming `url`; its exit code.
int runSender(const QString &dir, const QString &url)
{
    // A minimal record: the email is the one element listed, and toXml adds the url at the end
    // without its being listed.
    FeedbackRecord r;
    r.url = url;
    r.email = "a@b";
    r.elementOrder = QStringList{"email"};
    return runSender(dir, r);
}

} // namespace

class TestFeedback : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // The caller owns the dialog, and the tests hold it in a QScopedPointer. Child widgets are
    // looked up by object name here and below, so renaming one in the dialog breaks these tests at
    // run time, not when compiling.
    static DlgFeedback *openDialog(const QString &email)
    {
        auto *dlg = new DlgFeedback;
        dlg->show();
        auto *edit = dlg->findChild<CustomLineEdit *>("leFeedbackEmail");
        edit->setText(email);
        return dlg;
    }

private slots:
    // Qt Test runs this before each test function and each data row. Emptying the folder makes the
    // hand-off names start at fb.cnf again. Resetting the chooser's answer drops a function that
    // refers to local variables of a test that has ended.
    void init()
    {
        QDir(feedbackDir()).removeRecursively();
        FileChooser::setFilesAnswer({});
    }

    void email_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("normal");
        QTest::addColumn<bool>("valid");
        QTest::newRow("blanks everywhere") << " a b@c .d "
                                           << "ab@c.d" << true;
        QTest::newRow("at first") << "@x"
                                  << "@x" << false;
        QTest::newRow("at last") << "x@"
                                 << "x@" << false;
        QTest::newRow("one each side") << "a@b"
                                       << "a@b" << true;
        QTest::newRow("no at") << "ab"
                               << "ab" << false;
        QTest::newRow("tab and line feed") << "a\t@\nb"
                                           << "a@b" << true;
    }

    void email()
    {
        QFETCH(QString, typed);
        QFETCH(QString, normal);
        QFETCH(bool, valid);
        QCOMPARE(DlgFeedback::normalizeEmail(typed), normal);
        // Validity is checked on the expected normal form, so this check does not depend on what
        // normalizeEmail returned.
        QCOMPARE(DlgFeedback::isValidEmail(normal), valid);
    }

    void typedBlankVanishesAndInvalidShowsMessage()
    {
        QScopedPointer<DlgFeedback> dlg(openDialog(QString()));
        auto *edit = dlg->findChild<CustomLineEdit *>("leFeedbackEmail");
        edit->setFocus();
        // Real key events are sent, since the blank has to vanish while typing. What remains, x@,
        // is also the invalid address for the second half of the test.
        QTest::keyClicks(edit, "x @");
        QCOMPARE(edit->text(), QString("x@"));
        dlg->findChild<QPushButton *>("btnSubmit")->click();
        QCOMPARE(dlg->findChild<QLabel *>("lblEmailError")->text(), QString("Invalid email address!"));
        // An invalid address stops the submission before anything is written, and the dialog stays
        // open for correction.
        QVERIFY(!QFileInfo::exists(feedbackDir() + "/fb.cnf"));
        QVERIFY(dlg->isVisible());
    }

    // The limit applies to the sum and includes its end: 10 MB and 5 MB make exactly 15 MB and are
    // taken, and one byte more is refused.
    void attachmentLimit()
    {
        const QString ten = makeFile(m_dir.filePath("ten"), 10 * 1024 * 1024);
        const QString five = makeFile(m_dir.filePath("five"), 5 * 1024 * 1024);
        const QString one = makeFile(m_dir.filePath("one"), 1);
        QStringList next;
        // The variable is captured by reference, so assigning to it before a call chooses what the
        // next file dialog returns.
        FileChooser::setFilesAnswer(
            [&next](QWidget *, const QString &, const QString &, const QString &) { return next; });
        QScopedPointer<DlgFeedback> dlg(openDialog(QString()));
        auto *combo = dlg->findChild<CustomCombox *>("cmbAttachs");
        // The list of attachments is hidden while it is empty and appears with the first file.
        QVERIFY(combo->isHidden());
        next = QStringList{ten};
        dlg->onAddAttachment();
        next = QStringList{five};
        dlg->onAddAttachment();
        QCOMPARE(combo->count(), 2);
        QVERIFY(!combo->isHidden());
        MessageBoxAnswer boxes({QDialogButtonBox::Ok});
        next = QStringList{one};
        dlg->onAddAttachment();
        QCOMPARE(boxes.texts,
                 QStringList{"The maximal size of attachment is 15MB. Your file size has surpassed the requirement."});
        // The refused file is not added, and the two accepted before it stay.
        QCOMPARE(combo->count(), 2);
    }

    // Compares the record byte for byte. Elements follow elementOrder, with one attach_file for
    // each file and the url last although it is not listed. An unset os gives an empty element,
    // the unknown name "nothing" gives none, and type 3 and level 2 are the record's own defaults.
    // In the content < and & are escaped, while > and quotes stay as they are.
    void xmlBytes()
    {
        FeedbackRecord r;
        r.url = "https://fb.example/submit";
        r.brandId = "nordav";
        r.productId = 42;
        r.productName = "Reclaim Desk";
        r.productVersion = "1.0.0";
        r.affiliateId = "7";
        r.email = "a@b";
        r.content = QString::fromUtf8("Grüße <&> \"x\"");
        r.logFile = "/l/app.log";
        r.attachFiles = QStringList{"/a/1", "/a/2"};
        r.elementOrder = QStringList{"brand_id", "product_id", "product_name", "product_version", "affiliate_id",
                                     "os",       "type",       "level",        "attach_file",     "log_file",
                                     "email",    "content",    "nothing"};
        const QByteArray expected = QString::fromUtf8("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                      "<feedback>\n"
                                                      " <brand_id>nordav</brand_id>\n"
                                                      " <product_id>42</product_id>\n"
                                                      " <product_name>Reclaim Desk</product_name>\n"
                                                      " <product_version>1.0.0</product_version>\n"
                                                      " <affiliate_id>7</affiliate_id>\n"
                                                      " <os/>\n"
                                                      " <type>3</type>\n"
                                                      " <level>2</level>\n"
                                                      " <attach_file>/a/1</attach_file>\n"
                                                      " <attach_file>/a/2</attach_file>\n"
                                                      " <log_file>/l/app.log</log_file>\n"
                                                      " <email>a@b</email>\n"
                                                      " <content>Grüße &lt;&amp;> \"x\"</content>\n"
                                                      " <url>https://fb.example/submit</url>\n"
                                                      "</feedback>\n")
                                        .toUtf8();
        QCOMPARE(r.toXml(), expected);
        // An empty list of attachments leaves no element at all, unlike the empty os.
        r.attachFiles.clear();
        QVERIFY(!r.toXml().contains("attach_file"));
    }

    // Submits three times into the same folder: once with a database folder and an attachment,
    // followed from the dialog to the bytes the server received, then twice with neither.
    void submissions()
    {
        TestHttpServer server;
        server.serve("/fb", "ok");
        // The server has to exist first, since its address goes into the product file the program
        // reads.
        TestProductFile product({{"feedbackUrl", server.url("/fb")}});
        const QString db = m_dir.filePath("scan");
        // The dialog is later given the folder above dbBackup, not dbBackup itself.
        QDir().mkpath(db + "/dbBackup/inner");
        makeFile(db + "/dbBackup/inner/contacts.db", 100, 'c');
        const QString attached = makeFile(m_dir.filePath("shot.png"), 300, 'p');
        FileChooser::setFilesAnswer(
            [&](QWidget *, const QString &, const QString &, const QString &) { return QStringList{attached}; });

        // With a database folder: the archive is made and listed.
        {
            QScopedPointer<DlgFeedback> dlg(openDialog("me@example.org"));
            dlg->setDatabaseDir(db);
            dlg->findChild<CustomTextEdit *>("txtFeedbackContentsEdit")->setPlainText("It works");
            dlg->onAddAttachment();
            // Made before the click, so that an answer is ready for any box the submission opens.
            MessageBoxAnswer boxes({QDialogButtonBox::Ok});
            dlg->findChild<QPushButton *>("btnSubmit")->click();
            // The result box comes when the sending has ended, after click() has returned, so the
            // test polls for up to 20 seconds.
            QTRY_COMPARE_WITH_TIMEOUT(boxes.texts,
                                      QStringList{"Your feedback has been submitted successfully. Thank you!"}, 20000);
            QCOMPARE(dlg->result(), int(QDialog::Accepted));
            QCOMPARE(dlg->handOffFile(), feedbackDir() + "/fb.cnf");
        }
        const QStringList packed = JlCompress::getFileList(feedbackDir() + "/dbBackup.zip");
        QVERIFY2(packed.join(' ').contains("inner/contacts.db"), qPrintable(packed.join(' ')));
        // What is sent is copied into the feedback folder now; the record
        // names the copies, never the user's files.
        const QByteArray first = readAll(feedbackDir() + "/fb.cnf");
        // The copies lie in a folder named after the hand-off file with .files added, so those of
        // one submission do not mix with those of another.
        const QString copies = feedbackDir() + "/fb.cnf.files";
        QVERIFY(first.contains("<log_file>" + copies.toUtf8() + "/"
                               + QFileInfo(AppOptions::logFilePath()).fileName().toUtf8() + "</log_file>"));
        QVERIFY(first.contains("<attach_file>" + copies.toUtf8() + "/1/shot.png</attach_file>"));
        QVERIFY(!first.contains(attached.toUtf8()));
        // The copy of the first attachment goes into a subfolder named 1, under its own file name
        // and with its bytes unchanged.
        QCOMPARE(readAll(copies + "/1/shot.png"), QByteArray(300, 'p'));
        QVERIFY(first.contains("<database_file>"));
        QVERIFY(first.indexOf("<attach_file>") < first.indexOf("<log_file>"));

        // The sender delivers it: one POST, the parts in file order, the files' bytes.
        QTRY_COMPARE_WITH_TIMEOUT(server.requests("/fb").size(), 1, 20000);
        const TestHttpServer::Request post = server.requests("/fb").first();
        QCOMPARE(post.method, QByteArray("POST"));
        QVERIFY(post.headers.value("content-type").startsWith("multipart/form-data"));
        const QByteArray body = post.body;
        // The order of the parts in the request has to follow the order of the elements in the
        // record: brand_id, then email, then url.
        QVERIFY(body.indexOf("name=\"brand_id\"") < body.indexOf("name=\"email\""));
        QVERIFY(body.indexOf("name=\"email\"") < body.indexOf("name=\"url\""));
        QVERIFY(body.contains("me@example.org"));
        QVERIFY(body.contains(QByteArray(300, 'p')));
        // A zip file starts with the letters PK.
        QVERIFY(body.contains("PK")); // the archive's bytes

        // Without a database folder (the start frame's case): only the log.
        for (const char *name : {"fb_1.cnf", "fb_2.cnf"}) {
            // fb.cnf is still there from the first submission, so the next two take the names
            // fb_1.cnf and fb_2.cnf instead of overwriting it.
            QScopedPointer<DlgFeedback> dlg(openDialog("x@y"));
            MessageBoxAnswer boxes({QDialogButtonBox::Ok});
            dlg->findChild<QPushButton *>("btnSubmit")->click();
            QTRY_COMPARE_WITH_TIMEOUT(boxes.answered(), 1, 20000);
            QCOMPARE(QFileInfo(dlg->handOffFile()).fileName(), QString(name));
            const QByteArray xml = readAll(dlg->handOffFile());
            QVERIFY(xml.contains("<log_file>"));
            QVERIFY(!xml.contains("<database_file>"));
        }
    }

    // An archive left in the feedback folder is deleted on submitting even when the database
    // folder does not exist and no new one can be made. Otherwise the old data could go out with a
    // new record.
    void oldArchiveNeverSent()
    {
        // With an empty address nothing is sent, and the test needs no server.
        TestProductFile product({{"feedbackUrl", ""}});
        QDir().mkpath(feedbackDir());
        makeFile(feedbackDir() + "/dbBackup.zip", 10, 'o'); // another phone's, from an earlier run
        QScopedPointer<DlgFeedback> dlg(openDialog("x@y"));
        dlg->setDatabaseDir(m_dir.filePath("no-such-scan"));
        MessageBoxAnswer boxes({QDialogButtonBox::Ok});
        dlg->findChild<QPushButton *>("btnSubmit")->click();
        QVERIFY(!QFileInfo::exists(feedbackDir() + "/dbBackup.zip"));
        // Nothing was packed, so nothing is listed.
        QVERIFY(!readAll(dlg->handOffFile()).contains("<database_file>"));
        // Waits for the closing box while `boxes` still exists to answer it.
        QTRY_COMPARE_WITH_TIMEOUT(boxes.answered(), 1, 20000);
    }

    // The dialog says how the sending went: saved only without an address,
    // success only when the server took it; a failure keeps the dialog open.
    void submitSaysHowItWent_data()
    {
        QTest::addColumn<QString>("address"); // "ok", "refused": the test's server
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("no address") << QString()
                                    << "Your feedback was saved on this computer but not sent: no feedback address "
                                       "is set."
                                    << true;
        QTest::newRow("sent") << "ok"
                              << "Your feedback has been submitted successfully. Thank you!" << true;
        QTest::newRow("server refuses") << "refused"
                                        << "Your feedback could not be sent (error 7). It was saved on this "
                                           "computer; please submit it again later."
                                        << false;
    }
    void submitSaysHowItWent()
    {
        QFETCH(QString, address);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        TestHttpServer server;
        server.serve("/ok", "fine");
        server.route("/refused", TestHttpServer::Response{500, "no", {}});
        // The row's word is also the path on the server: "ok" leads to /ok and "refused" to
        // /refused, which answers with status 500. An empty word leaves the product without an
        // address.
        TestProductFile product({{"feedbackUrl", address.isEmpty() ? QString() : server.url("/" + address)}});
        QScopedPointer<DlgFeedback> dlg(openDialog("x@y"));
        MessageBoxAnswer boxes({QDialogButtonBox::Ok});
        dlg->findChild<QPushButton *>("btnSubmit")->click();
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts, QStringList{text}, 20000);
        QCOMPARE(dlg->result() == QDialog::Accepted, accepted);
        // The dialog closes exactly when it was accepted. Saving without an address counts as
        // accepted, a refusal by the server does not.
        QCOMPARE(dlg->isVisible(), !accepted);
        // The hand-off file stays on disk in all three cases, after a successful sending too.
        QVERIFY(QFileInfo::exists(dlg->handOffFile()));
    }

    // Points APP_FOLDER at an empty folder, so that the sender program is not found. The first box
    // is answered with Retry, which fails again and opens a second one; Cancel there rejects the
    // dialog.
    void missingSender()
    {
        QTemporaryDir emptyApp;
        const QByteArray saved = qgetenv("APP_FOLDER");
        qputenv("APP_FOLDER", emptyApp.path().toLocal8Bit());
        QScopedPointer<DlgFeedback> dlg(openDialog("x@y"));
        MessageBoxAnswer boxes({QDialogButtonBox::Retry, QDialogButtonBox::Cancel});
        dlg->findChild<QPushButton *>("btnSubmit")->click();
        // Restored before the checks, because a failing check returns from the function at once
        // and would leave later tests without the sender.
        qputenv("APP_FOLDER", saved);
        QCOMPARE(boxes.answered(), 2);
        QVERIFY(boxes.texts.first().startsWith("Failed to run Feedback application"));
        QCOMPARE(dlg->result(), int(QDialog::Rejected));
    }

    void senderRefuses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("empty") << QString();
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("ftp") << "ftp://127.0.0.1/x";
        QTest::newRow("no host") << "http:///x";
    }

    // The sender itself has to turn down an address that is empty, not HTTP, or without a host,
    // and report that with a positive exit code.
    void senderRefuses()
    {
        QFETCH(QString, url);
        QVERIFY(runSender(m_dir.path(), url) > 0);
    }

    // The sender sends only regular files in the feedback folder, never
    // through a link, attachments within 15 MB; a stalling server ends the
    // transfer.
    void senderLimits_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("sent");     // the server got the request
        QTest::addColumn<bool>("withFile"); // and the file's bytes in it
        QTest::newRow("attachment in the feedback folder") << "plain" << true << true;
        // A single file that is not allowed does not stop the sending: the request still goes out,
        // without that file's bytes. Attachments that are too large together stop it altogether.
        QTest::newRow("attachment outside the feedback folder") << "outside" << true << false;
        QTest::newRow("attachment beside the feedback folder") << "beside" << true << false;
        QTest::newRow("attachments over 15 MB") << "big" << false << false;
        QTest::newRow("attachment through a link") << "link" << true << false;
        QTest::newRow("attachment under a linked folder") << "linked folder" << true << false;
        QTest::newRow("feedback folder reached through a link above it") << "linked above" << true << true;
        QTest::newRow("log in the data folder") << "data log" << true << false;
        QTest::newRow("log in the feedback folder") << "log" << true << true;
        QTest::newRow("stalling server") << "stall" << true << true;
    }
    void senderLimits()
    {
        QFETCH(QString, setup);
        QFETCH(bool, sent);
        QFETCH(bool, withFile);
        // `data` holds the feedback folder and `elsewhere` lies outside it, apart from the link
        // that leads back to `data`.
        QTemporaryDir data, elsewhere;
        // Links above the feedback folder (a linked home) do not matter.
        QVERIFY(QFile::link(data.path(), elsewhere.filePath("linked-data")));
        const QString feedback
            = setup == "linked above" ? elsewhere.filePath("linked-data/feedback") : data.filePath("feedback");
        QDir().mkpath(feedback + "/fb.cnf.files");
        TestHttpServer server;
        TestHttpServer::Response answer{200, "ok", {}};
        // The server takes the request but holds back its answer for 60 seconds, far longer than
        // the low speed limit of one second set for the sender below.
        if (setup == "stall") {
            answer.stallAfter = 0;
            answer.stallMs = 60000;
        }
        server.route("/fb", answer);
        FeedbackRecord r;
        r.url = server.url("/fb");
        r.elementOrder = QStringList{"attach_file", "log_file"};
        // Both files hold the same 300 bytes, so the one search at the end finds the contents
        // whichever of them was sent.
        const QString inside = makeFile(feedback + "/fb.cnf.files/shot.png", 300, 'q');
        const QString outside = makeFile(elsewhere.filePath("shot.png"), 300, 'q');
        if (setup == "plain" || setup == "stall" || setup == "linked above") {
            r.attachFiles << inside;
        } else if (setup == "outside") {
            r.attachFiles << outside;
        } else if (setup == "beside") {
            // A name that only starts like the feedback folder's.
            QDir().mkpath(feedback + "x");
            r.attachFiles << makeFile(feedback + "x/shot.png", 300, 'q');
        } else if (setup == "big") {
            // Each file is within the limit alone, but 8 MB and 8 MB make 16 MB, which is over 15.
            r.attachFiles << makeFile(feedback + "/a", 8 * 1024 * 1024) << makeFile(feedback + "/b", 8 * 1024 * 1024);
        } else if (setup == "link") {
            QVERIFY(QFile::link(outside, feedback + "/link.png"));
            r.attachFiles << feedback + "/link.png";
        } else if (setup == "linked folder") {
            // The path begins with the feedback folder, yet the file it reaches lies outside, so
            // comparing the path's text would not be enough.
            QVERIFY(QFile::link(elsewhere.path(), feedback + "/dir"));
            r.attachFiles << feedback + "/dir/shot.png";
        } else if (setup == "data log") {
            // The log lies one level above the feedback folder, which counts as outside for a log
            // just as for an attachment.
            r.logFile = makeFile(data.filePath("app.log"), 300, 'q');
        } else {
            // Takes the "log" row, and would also take any new setup name that has no branch of
            // its own.
            r.logFile = inside;
        }
        // The sender inherits the environment of the test. The variable is removed right after the
        // run, before any check can leave the function.
        qputenv("FEEDBACK_LOW_SPEED_SECONDS", "1");
        const int code = runSender(feedback, r);
        qunsetenv("FEEDBACK_LOW_SPEED_SECONDS");
        // A stalled transfer is the one case where the server gets the request and the sender
        // still has to fail. Leaving out a file that is not allowed is no failure: the exit code
        // is 0.
        QCOMPARE(code == 0, sent && setup != "stall");
        QCOMPARE(server.requests("/fb").size(), sent ? 1 : 0);
        if (sent)
            QCOMPARE(server.requests("/fb").first().body.contains(QByteArray(300, 'q')), withFile);
    }

    // A refusing server and a port where nothing listens both have to give a positive exit code,
    // and the refused request is not repeated. The last run, to a path that answers normally,
    // shows that the same record otherwise gives 0.
    void senderFailures()
    {
        TestHttpServer server;
        server.route("/fb", TestHttpServer::Response{500, "no", {}});
        QVERIFY(runSender(m_dir.path(), server.url("/fb")) > 0);
        QCOMPARE(server.requests("/fb").size(), 1);
        // Listening lets the system pick a free port, and closing again leaves a number where a
        // connection is refused.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        QVERIFY(runSender(m_dir.path(), QString("http://127.0.0.1:%1/fb").arg(port)) > 0);
        server.serve("/ok", "fine");
        QCOMPARE(runSender(m_dir.path(), server.url("/ok")), 0);
    }
};

APP_TEST_MAIN(TestFeedback)
#include "tst_feedback.moc"
