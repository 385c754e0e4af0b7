/*
 * Drives the dialogs for a broken or unlisted device the way a user would: each test builds a
 * dialog, finds its widgets by object name, clicks or types, and reads back the texts, the result
 * code or the written report. Two pieces of state are shared by the whole process, the product
 * data that useBrand() loads and the current language, so both are set before the dialog that
 * depends on them is built. Reports land in the product data folder and outlive a test, which is
 * why the report test clears them first.
 */
#include "common/MessageBoxAnswer.h"
#include "common/TestEnvironment.h"

#include "broken/DlgDeviceModelTips.h"
#include "broken/DlgDisclaimer.h"
#include "broken/DlgRecoverFailed.h"
#include "broken/DlgSubmitNoDevice.h"
#include "ui/CustomLineEdit.h"
#include "tessaron/YvProductInfo.h"
#include "tessaron/YvResourceMgr.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

class TestBrokenDialogs : public QObject
{
    Q_OBJECT

    static QStringList reports() { return QDir(YvResourceMgr::productDataDir()).entryList({"*.sndev"}, QDir::Files); }

    // Rewrites the same product.json on each call and makes the process read it again. Only the
    // brand varies; the report and disclaimer tests compare against the other values literally, so
    // a change here has to be made there too.
    void useBrand(const QString &brand)
    {
        const QJsonObject product{{"brand", brand},
                                  {"productName", "Reclaim Desk"},
                                  {"companyFullName", "Nordav Software Ltd."},
                                  {"productID", "dialogs-test"},
                                  {"productVersion", "2.5.1"}};
        QFile f(m_dir.filePath("product.json"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QJsonDocument(product).toJson());
        // Closing flushes the text to disk; reload() would otherwise read an empty or partial
        // file.
        f.close();
        qputenv("APP_PRODUCT_FILE", QFile::encodeName(f.fileName()));
        YvProductInfo::reload();
    }

    QTemporaryDir m_dir;

private slots:
    // The expected texts below are English, so the language must not depend on the machine.
    void initTestCase() { YvResourceMgr::setCurrentLanguage("en"); }

    // OK is enabled exactly when none of the three fields is empty; a
    // space counts as filled.
    void okNeedsAllThreeFields_data()
    {
        // The texts are in the order brand, name, model, matching the widget names in the test.
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("nothing") << QStringList{"", "", ""} << false;
        QTest::newRow("two of three") << QStringList{"S", "G", ""} << false;
        QTest::newRow("no brand") << QStringList{"", "G", "M"} << false;
        QTest::newRow("all three") << QStringList{"S", "G", "M"} << true;
        QTest::newRow("spaces") << QStringList{" ", " ", " "} << true;
    }
    void okNeedsAllThreeFields()
    {
        QFETCH(QStringList, texts);
        QFETCH(bool, enabled);
        DlgSubmitNoDevice dialog;
        auto *ok = dialog.findChild<QPushButton *>("btnOk");
        QVERIFY(ok && !ok->isEnabled());
        const QStringList names{"editDeviceBrand", "editDeviceName", "editDeviceModel"};
        // An empty text produces no key events, so that field stays untouched as it would for a
        // user who skips it.
        for (int i = 0; i < 3; ++i)
            QTest::keyClicks(dialog.findChild<QLineEdit *>(names[i]), texts[i]);
        QCOMPARE(ok->isEnabled(), enabled);
        // Clearing any field takes it back.
        dialog.findChild<QLineEdit *>("editDeviceModel")->clear();
        // Only the rows "all three" and "spaces" see the button change here; in the others it was
        // disabled already.
        QVERIFY(!ok->isEnabled());
    }

    void okWritesOneReport()
    {
        useBrand("Nordav");
        // Reports left by an earlier run would spoil the count of exactly one below.
        for (const QString &f : reports())
            QFile::remove(YvResourceMgr::productDataDir() + "/" + f);
        DlgSubmitNoDevice dialog;
        // The dialog has to be visible first, or the later check that it has closed would prove
        // nothing.
        dialog.show();
        dialog.findChild<QLineEdit *>("editDeviceBrand")->setText(" Samsung ");
        dialog.findChild<QLineEdit *>("editDeviceName")->setText("Galaxy  S7");
        dialog.findChild<QLineEdit *>("editDeviceModel")->setText("SM-G9300\t");
        // Taken in whole seconds, the unit of date_create, so a report written within the same
        // second still passes the lower bound.
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        // Must exist before the click, because the message box opens and is answered while the
        // click is being handled.
        MessageBoxAnswer answer({QDialogButtonBox::Ok});
        QTest::mouseClick(dialog.findChild<QPushButton *>("btnOk"), Qt::LeftButton);
        // No report address in this product: kept here, and the user is told.
        QCOMPARE(answer.texts,
                 QStringList{"Your device was saved on this computer but not sent: no report address "
                             "is set."});
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());

        const QStringList files = reports();
        QCOMPARE(files.size(), 1);
        // Cutting the 6 characters of ".sndev" leaves the base name, which must be a UUID.
        // fromString() returns the null UUID for anything else, hence the comparison with QUuid().
        QVERIFY(QUuid::fromString(files.first().chopped(6)) != QUuid());
        QFile f(YvResourceMgr::productDataDir() + "/" + files.first());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QJsonObject record = QJsonDocument::fromJson(f.readAll()).object();
        // QJsonObject returns its keys sorted, so this list is alphabetical and also fails on an
        // additional key.
        QCOMPARE(record.keys(),
                 (QStringList{"brand", "date_create", "model", "name", "product_id", "product_version", "type"}));
        QCOMPARE(record.value("type").toString(), QString("NOMYDEVICE"));
        QCOMPARE(record.value("product_id").toString(), QString("dialogs-test"));
        QCOMPARE(record.value("product_version").toString(), QString("2.5.1"));
        // The outer spaces, the double space and the tab must survive: the fields are stored
        // exactly as entered, without trimming.
        QCOMPARE(record.value("brand").toString(), QString(" Samsung "));
        QCOMPARE(record.value("name").toString(), QString("Galaxy  S7"));
        QCOMPARE(record.value("model").toString(), QString("SM-G9300\t"));
        // The time is stored as a string. Text that is not a number converts to 0 and fails the
        // lower bound.
        const qint64 created = record.value("date_create").toString().toLongLong();
        QVERIFY(created >= before && created <= QDateTime::currentSecsSinceEpoch());
    }

    void recoverFailedResults_data()
    {
        // Holds the object name of the widget to use; an empty name stands for closing the window.
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("retry") << "btnRetry" << 1;
        QTest::newRow("contact link") << "lblText" << 2;
        QTest::newRow("cancel") << "btnCancel" << 3;
        QTest::newRow("window closed") << QString() << 0;
    }
    void recoverFailedResults()
    {
        QFETCH(QString, how);
        QFETCH(int, result);
        DlgRecoverFailed dialog;
        dialog.show();
        // The result is 0 before anything is pressed, the same value that closing the window
        // gives, so callers see both as no choice.
        QCOMPARE(dialog.result(), 0);
        auto *text = dialog.findChild<QLabel *>("lblText");
        QVERIFY(text->text().contains("contact us</a>"));
        // A label that opens links itself does not emit linkActivated, and the dialog could not
        // end with result 2.
        QVERIFY(!text->openExternalLinks());
        // The signal is emitted directly instead of aiming a click at the link. The argument "a"
        // is no real address, so the result does not depend on it.
        if (how == "lblText")
            emit text->linkActivated("a");
        else if (!how.isEmpty())
            QTest::mouseClick(dialog.findChild<QPushButton *>(how), Qt::LeftButton);
        else
            dialog.close();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), result);
    }

    // %1 the company, %2 the product, %3 the brand's broken-phone title
    // (empty for a brand without one).
    void disclaimerNamesTheProduct()
    {
        // This brand has no broken-phone title, so %3 is replaced by nothing and the notice shows
        // an empty pair of quotes.
        useBrand("Unbranded");
        DlgDisclaimer dialog;
        const QString notice = dialog.findChild<QPlainTextEdit *>("textContent")->toPlainText();
        QVERIFY(notice.startsWith("Notice to Users"));
        QVERIFY(notice.contains("Before using \"\", please read the disclaimer carefully."));
        QVERIFY(notice.contains("Nordav Software Ltd. is not liable"));
        QVERIFY(notice.contains("The Reclaim Desk Team"));
        // A placeholder still present would mean that fewer arguments were filled in than the text
        // has.
        QVERIFY(!notice.contains("%1") && !notice.contains("%2") && !notice.contains("%3"));
    }

    void germanTexts()
    {
        // The dialogs take their texts while they are built, so German is needed only for the two
        // constructors. English is restored before the comparisons, because a failing QCOMPARE
        // leaves the function at once and would leave German on for later tests.
        YvResourceMgr::setCurrentLanguage("de");
        DlgSubmitNoDevice submit;
        DlgRecoverFailed failed;
        YvResourceMgr::setCurrentLanguage("en");
        QCOMPARE(submit.findChild<QLabel *>("lblDeviceBrand")->text(), QString("Gerätemarke:"));
        QCOMPARE(submit.findChild<CustomLineEdit *>("editDeviceName")->tipText(), QString("z. B. Galaxy S7"));
        QCOMPARE(failed.findChild<QPushButton *>("btnRetry")->text(), QString("Wiederholen"));
        QVERIFY(failed.findChild<QLabel *>("lblText")->text().contains("kontaktieren Sie uns</a>"));
    }

    // The dialog is shown without exec(), so the click returns here and the closed state can be
    // read directly.
    void modelTipsCloseOnOk()
    {
        DlgDeviceModelTips dialog;
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton *>("btnOK"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    }
};

APP_TEST_MAIN(TestBrokenDialogs)
#include "tst_brokendialogs.moc"
