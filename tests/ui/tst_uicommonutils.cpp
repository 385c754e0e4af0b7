/*
 * Checks the shared UICommonUtils instance: brand-dependent titles, ids attached to list items and
 * model indexes, the link colour, the feedback file name and message boxes. Brand tests go through
 * useProduct, which writes a product file and makes YvProductInfo read it again; that product
 * stays active until the next call or the final cleanup. The main window is shared state as well,
 * so the test that sets one also takes it away again.
 */
#include "common/MessageBoxAnswer.h"
#include "common/TestEnvironment.h"
#include "tessaron/YvMainWindowBase.h"
#include "tessaron/YvMessageBox.h"
#include "tessaron/YvProductInfo.h"
#include "tessaron/YvResourceMgr.h"
#include "ui/UICommonUtils.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QtTest>

class TestUICommonUtils : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The order matters: the file is closed so its content is on disk, the environment variable
    // then points to it, and only then does reload() read it.
    void useProduct(const QString &brand)
    {
        QFile f(m_dir.filePath(brand + ".json"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(
            QStringLiteral(R"({"brand":"%1","productName":"%1 Name","productNativeName":"%1 Native","productID":"t"})")
                .arg(brand)
                .toUtf8());
        f.close();
        qputenv("APP_PRODUCT_FILE", QFile::encodeName(f.fileName()));
        YvProductInfo::reload();
    }

private slots:
    void initTestCase() { YvResourceMgr::setCurrentLanguage(QStringLiteral("en")); }
    // Returns the process to its default product; the temporary file disappears together with
    // m_dir.
    void cleanupTestCase()
    {
        qunsetenv("APP_PRODUCT_FILE");
        YvProductInfo::reload();
    }

    void brandTexts_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<bool>("known");
        for (const QString &b : UICommonUtils::knownBrands())
            QTest::newRow(qPrintable(b)) << b << true;
        // Known names in the wrong case count as unknown, so the brand comparison is
        // case-sensitive.
        QTest::newRow("lower case") << "nordav" << false;
        QTest::newRow("upper case") << "VELMIRA" << false;
        QTest::newRow("other") << "Acme" << false;
        QTest::newRow("empty") << "" << false;
    }
    void brandTexts()
    {
        QFETCH(QString, brand);
        QFETCH(bool, known);
        useProduct(brand);
        UICommonUtils *u = UICommonUtils::instance();
        // An unknown brand gets empty titles, while its two names still come straight from the
        // product file.
        if (!known) {
            QCOMPARE(u->mainWindowStartTitle(), QString());
            for (int f = 0; f < 3; ++f)
                QCOMPARE(u->functionTitle(f), QString());
            QCOMPARE(u->productName(), brand + " Name");
            QCOMPARE(u->productNativeName(), brand + " Native");
            return;
        }
        const QString start = u->mainWindowStartTitle();
        // The shipped translations give every brand key a visible title.
        QCOMPARE(start, QCoreApplication::translate("UICommonUtils", qPrintable(brand + "_win_MainWindowStartTitle")));
        // Qt returns the key itself when a translation is missing, so the comparison above would
        // pass even then. Looking for "_win_" catches that case.
        QVERIFY2(!start.isEmpty() && !start.contains("_win_"), qPrintable(start));
        const char *suffixes[] = {"_win_Recover", "_win_Broken", "_win_Backup"};
        for (int f = 0; f < 3; ++f) {
            const QString title = u->functionTitle(f);
            QCOMPARE(title, QCoreApplication::translate("UICommonUtils", qPrintable(brand + suffixes[f])));
            QVERIFY(!title.contains("_win_"));
        }
        // Functions run from 0 to 2; a number on either side gives an empty title.
        QCOMPARE(u->functionTitle(3), QString());
        QCOMPARE(u->functionTitle(-1), QString());
        // This brand ignores the names in the product file: its name is the start title and its
        // native name a fixed text.
        if (brand == "Velmira") {
            QCOMPARE(u->productName(), start);
            QCOMPARE(u->productNativeName(), QStringLiteral("Velmira for Android"));
        } else {
            QCOMPARE(u->productName(), brand + " Name");
            QCOMPARE(u->productNativeName(), brand + " Native");
        }
    }

    void itemIdsHold64Bits()
    {
        UICommonUtils *u = UICommonUtils::instance();
        QListWidget list;
        auto *item = new QListWidgetItem("x", &list);
        // An item that was given no id reports 0.
        QCOMPARE(u->itemId(item), qint64(0));
        // Needs more than 32 bits, so an id cut to an int on the way would come back changed.
        const qint64 address = 0x7ffd12345678LL;
        u->setItemId(item, address);
        QCOMPARE(u->itemId(item), address);
        QCOMPARE(item->data(Qt::UserRole + 1).toLongLong(), address);
        u->setItemId(item, 0);
        // Setting 0 is ignored and the earlier id stays, so an id cannot be cleared this way.
        QCOMPARE(u->itemId(item), address);
        u->setItemId(nullptr, 5);
        QCOMPARE(u->itemId(nullptr), qint64(0));

        QStandardItemModel model(2, 2);
        // A negative value of the same size shows that the sign survives too.
        model.setData(model.index(1, 1), QVariant::fromValue<qint64>(-address), Qt::UserRole + 1);
        QCOMPARE(u->indexId(model.index(1, 1)), -address);
        // An index without data and an invalid index both give 0, like an item without an id.
        QCOMPARE(u->indexId(model.index(0, 0)), qint64(0));
        QCOMPARE(u->indexId(QModelIndex()), qint64(0));
    }

    void linkColorIsBlueWithoutFrame()
    {
        QCOMPARE(UICommonUtils::instance()->linkColor(), QColor(Qt::blue));
        // Without a main window both calls must simply return.
        UICommonUtils::instance()->raiseMainWindow();
        UICommonUtils::instance()->raiseMainWindowLater();
    }

    void feedbackConfigPathTakesFirstFreeName()
    {
        const QString dir = YvResourceMgr::productDataDir() + "/feedback";
        QDir(dir).removeRecursively();
        // The call creates the folder but not the file; it only returns a free name.
        QCOMPARE(UICommonUtils::feedbackConfigPath(), dir + "/fb.cnf");
        QVERIFY(QDir(dir).exists());
        // The gap at 2 is deliberate: the result is the lowest free number, not one past the
        // highest, which would be fb_4.cnf.
        for (const char *name : {"fb.cnf", "fb_1.cnf", "fb_3.cnf"}) {
            QFile f(dir + "/" + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(UICommonUtils::feedbackConfigPath(), dir + "/fb_2.cnf");
    }

    void messageBoxTitleAndSelectableText()
    {
        useProduct("Nordav");
        bool selectable = false;
        QTimer probe;
        probe.setInterval(5);
        // execMessageBox blocks until the box is closed, so the label can be inspected only from a
        // timer running in the box's own event loop. If no box is seen, `selectable` stays false
        // and the test fails.
        connect(&probe, &QTimer::timeout, [&] {
            if (YvMessageBox *box = MessageBoxAnswer::visibleBox())
                if (auto *label = box->findChild<QLabel *>("labelinfo"))
                    selectable = label->textInteractionFlags() & Qt::TextSelectableByMouse;
        });
        probe.start();
        // The answer differs from the default button Yes, so the result shows that the pressed
        // button is returned, not the default.
        MessageBoxAnswer answer({QDialogButtonBox::No});
        const int r = UICommonUtils::instance()->execMessageBox(
            nullptr, "Copy me", QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes);
        QCOMPARE(r, int(QDialogButtonBox::No));
        QCOMPARE(answer.texts, QStringList{"Copy me"});
        QCOMPARE(answer.titles, QStringList{"Nordav Name"});
        QVERIFY(selectable);
    }

    void linkColorComesFromTheFrame()
    {
        YvMainWindowBase frame;
        frame.setLinkDefaultColor(QColor(10, 20, 30));
        UICommonUtils::instance()->setMainWindow(&frame);
        QCOMPARE(UICommonUtils::instance()->linkColor(), QColor(10, 20, 30));
        // The frame is a local object, so the shared instance must let go of it before it is
        // destroyed; the colour then falls back to blue.
        UICommonUtils::instance()->setMainWindow(nullptr);
        QCOMPARE(UICommonUtils::instance()->linkColor(), QColor(Qt::blue));
    }
};

APP_TEST_MAIN(TestUICommonUtils)
#include "tst_uicommonutils.moc"
