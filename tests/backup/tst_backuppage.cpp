/*
 * Drives the backup page's frame through its public calls, its widgets and its internal fields,
 * and compares the page shown, the signals sent and the worker's fate with tables of expected
 * values. Before each test function or data row a fresh phone fixture is made and the device
 * manager is started on it; afterwards they go in the reverse order. The page ignores init, Back
 * and rotation ticks until setInWork(true), so tests of active behaviour call that first. Where a
 * job has to be under way, a thread that does no real work is put into the page's worker field,
 * and the test releases it before the page is destroyed.
 */
#include "backup/FrmBackupAndRestore.h"
#include "backup/ThreadBackupAndRestore.h"
#include "common/MessageBoxAnswer.h"
#include "common/TestEnvironment.h"
#include "common/VirtualPhoneFixture.h"
#include "device/DeviceManger.h"
#include "device/frmConnectTips.h"
#include "tessaron/YvMessageBox.h"
#include "ui/UICommonUtils.h"
#include "tessaron/YvProductInfo.h"
#include "tessaron/YvResourceMgr.h"
#include "ui_frmBackupAndRestore.h"
#include "vantor/UniDevice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonDocument>
#include <QMenu>
#include <QMovie>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {
// A worker that runs until it is cancelled and counts its progress calls,
// which stand still while it is paused.
class BusyWorker : public ThreadBackupAndRestore
{
public:
    using ThreadBackupAndRestore::ThreadBackupAndRestore;
    // Written by the worker thread and read by the test on the GUI thread, hence atomic.
    std::atomic<int> ticks{0};

protected:
    // Nothing in the loop checks for a pause itself, so the count can stand still only when one of
    // the base class's calls holds the thread. The loop ends as soon as state() leaves 0, and the
    // 2 ms sleep keeps it from taking up a whole core.
    void run() override
    {
        while (state() == 0) {
            addProgress(0);
            ++ticks;
            msleep(2);
        }
    }
};

// Lists the object names in index order, so a comparison with a fixed list fails on a swapped page
// as well as on a missing one.
QStringList pageNames(QStackedWidget *stack)
{
    QStringList names;
    for (int i = 0; i < stack->count(); ++i)
        names << stack->widget(i)->objectName();
    return names;
}

// Writes an image file for the style-property tests.
void writePicture(const QString &path)
{
    QPixmap pixmap(4, 4);
    pixmap.fill(Qt::blue);
    // QVERIFY returns from this helper only. The calling test runs on after a failed save, though
    // the failure is recorded.
    QVERIFY(pixmap.save(path));
}
} // namespace

// The backup page's frame: form, style properties, init, page switches,
// Back and Home, the prompts, the list link, the tips pop-up, rotating icons.
class TestBackupPage : public QObject
{
    Q_OBJECT
    std::unique_ptr<VirtualPhoneFixture> m_phones;
    // Folder of the phone made last by plug; poolLog reads its log from there.
    QString m_folder;

    // Creates a phone, plugs it in and waits for the device manager to take it up. The result is
    // null when plugging fails or no device turns up in time, so callers wrap the call in QVERIFY.
    UniDevice *plug(const QString &serial, int status, int message, const QJsonObject &extra = QJsonObject())
    {
        QJsonObject d = VirtualPhoneFixture::description(serial, status, message);
        // Keys in extra replace those of the standard description, because they are written after
        // it.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            d[it.key()] = it.value();
        m_folder = m_phones->createPhone(serial, d);
        if (!VirtualPhoneFixture::plug(m_folder))
            return nullptr;
        // Waits 3 seconds at most (300 rounds of 10 ms). qWait keeps the event loop running, which
        // a plain sleep would not, so queued signals and timers still get through.
        for (int i = 0; i < 300 && !DeviceManger::instance()->currentDevice(); ++i)
            QTest::qWait(10);
        QTest::qWait(20);
        // Drops what was logged during the arrival, so that poolLog later returns just the calls
        // that the test itself set off.
        QFile::remove(m_folder + "/pool.log");
        return DeviceManger::instance()->currentDevice();
    }

    // Returns the log's lines after giving pending work time to write them. A missing file gives
    // an empty list, the same as an empty file, so "nothing was called" can be compared with
    // QStringList().
    QStringList poolLog(int waitMs = 50)
    {
        QTest::qWait(waitMs);
        QFile f(m_folder + "/pool.log");
        if (!f.open(QIODevice::ReadOnly))
            return QStringList();
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    // Names the visible page as "outer" or "outer/inner". The inner stack has a current page even
    // while it is hidden, so its name is added only when pageStepConnect is in front.
    static QString shown(const FrmBackupAndRestore &page)
    {
        QString name = page.ui->stackedRight->currentWidget()->objectName();
        if (page.ui->stackedRight->currentWidget() == page.ui->pageStepConnect)
            name += "/" + page.ui->stackedStepConnect->currentWidget()->objectName();
        return name;
    }

private slots:
    // The tests compare texts with English literals and check icons of the skin, so both choices
    // are made once, before the first page is built.
    void initTestCase()
    {
        YvResourceMgr::setCurrentLanguage("en");
        YvResourceMgr::setCurrentSkin("default");
    }

    // Qt Test calls this before every test function and again for each data row, so no phone or
    // device state carries over. The fixture has to exist before the manager starts.
    void init()
    {
        m_phones = std::make_unique<VirtualPhoneFixture>();
        DeviceManger::instance()->init();
    }

    void cleanup()
    {
        DeviceManger::release();
        // Objects handed to deleteLater would otherwise wait for the next event loop. They are
        // deleted here, while the fixture they may still refer to exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_phones.reset();
    }

    // Every name of the form under the page, the pages of the five stacks
    // in order, the texts that need care.
    void form()
    {
        FrmBackupAndRestore page;
        QFile spec(QFINDTESTDATA("backuppage_names.txt"));
        QVERIFY(spec.open(QIODevice::ReadOnly));
        const QStringList names = QString::fromUtf8(spec.readAll()).split('\n', Qt::SkipEmptyParts);
        // Guards the check below: with an empty or cut-off list of names nothing could be missing,
        // and the test would pass without having looked at anything.
        QVERIFY(names.size() > 150);
        // Missing names are collected rather than checked one at a time, so one failure reports
        // them together.
        QStringList missing;
        for (const QString &name : names) {
            if (!page.findChild<QObject *>(name))
                missing << name;
        }
        QCOMPARE(missing, QStringList());
        QCOMPARE(pageNames(page.ui->stackedRight),
                 (QStringList{"pageStepConnect", "pageStepChooseFile", "pageBackup", "pageRestore", "pageBackupList"}));
        QCOMPARE(pageNames(page.ui->stackedStepConnect),
                 (QStringList{"pageNoDevice", "pageConnecting", "pageConnectFailed", "pageConnectSucceed"}));
        QCOMPARE(pageNames(page.ui->stackedBackupPix), (QStringList{"pageBackingupGif", "pageBackupFinishedPix"}));
        QCOMPARE(pageNames(page.ui->stackedRestorePix), (QStringList{"pageRestoreFinishedPix", "pageRestoringGif"}));
        QCOMPARE(pageNames(page.ui->stackedBackupTimelyUpdate), QStringList{"pageBackingup"});
        QCOMPARE(page.ui->stackedRight->currentIndex(), 0);
        QCOMPARE(page.ui->stackedStepConnect->currentIndex(), 0);
        QCOMPARE(page.ui->stackedBackupPix->currentWidget(), page.ui->pageBackupFinishedPix);
        QCOMPARE(page.ui->stackedRestorePix->currentWidget(), page.ui->pageRestoringGif);
        // One ampersand shown, none taken as a mnemonic.
        QCOMPARE(page.ui->checkBoxMessage->text(), QStringLiteral("Contacts && Messages"));
        QCOMPARE(page.ui->checkBoxMessage->text().replace("&&", "&"), QStringLiteral("Contacts & Messages"));
        QCOMPARE(page.ui->lblStepChoseFileBottom->text(), QStringLiteral("To view the previous backup files>>"));
        QCOMPARE(page.ui->lblStepConnectBottom->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(page.ui->tableBackupList->columnCount(), 5);
        QCOMPARE(page.ui->tableBackupList->horizontalHeaderItem(2)->text(), QStringLiteral("Latest backup"));
        QVERIFY(!page.ui->chkEncryptedBackup->isChecked());
        // The tips pop-up hangs under the no-phone page's help link.
        QVERIFY(page.m_pConnectTips);
        // The parent matters because the pop-up's position and hover handling go with the help
        // link in this frame.
        QCOMPARE(page.m_pConnectTips->parentWidget(), page.ui->frmNoDeviceTips2);
        QCOMPARE(page.m_contextMenu->actions().size(), 2);
        QCOMPARE(page.m_contextMenu->actions().at(1)->text(), QStringLiteral("Open Flolder Location"));
    }

    // The brand is compared with regard to case: "velmira" gets the same widths as an unrelated
    // brand. In the zoomed row 165, 150 and 270 are 110, 100 and 180 times 1.5, and 202 fits 135 x
    // 1.5 = 202.5 with the fraction dropped.
    void columnWidths_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("zoom");
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("Velmira 1.5") << "Velmira"
                                     << "1.5" << QList<int>{165, 150, 270, 202};
        QTest::newRow("other 1") << "Tavo"
                                 << "1" << QList<int>{130, 120, 175, 140};
        QTest::newRow("lower-case velmira") << "velmira"
                                            << "1" << QList<int>{130, 120, 175, 140};
    }
    // Builds the page under a chosen brand and zoom. It copies the shipped product file, changes
    // just the brand, and points the environment at the copy, so the other product values stay as
    // shipped.
    void columnWidths()
    {
        QFETCH(QString, brand);
        QFETCH(QString, zoom);
        QFETCH(QList<int>, widths);
        QTemporaryDir dir;
        // The variable has to be gone and the info reloaded first, or productFilePath could still
        // name a file set from outside instead of the shipped one.
        qunsetenv("APP_PRODUCT_FILE");
        YvProductInfo::reload();
        QFile shipped(YvProductInfo::productFilePath());
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QJsonObject product = QJsonDocument::fromJson(shipped.readAll()).object();
        product["brand"] = brand;
        QFile out(dir.filePath("product.json"));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QJsonDocument(product).toJson());
        // Closing flushes the buffer; the reload below would otherwise read an empty or partial
        // file.
        out.close();
        qputenv("APP_PRODUCT_FILE", QFile::encodeName(out.fileName()));
        qputenv("APP_ZOOM", zoom.toLatin1());
        YvProductInfo::reload();
        // The widths are stored now and compared at the very end. QCOMPARE leaves the function on
        // failure, and a comparison made before the clean-up would leave zoom and brand set for
        // the tests that follow.
        QList<int> got;
        {
            FrmBackupAndRestore page;
            for (int c = 0; c < 4; ++c)
                got << page.ui->tableBackupList->columnWidth(c);
        }
        qunsetenv("APP_ZOOM");
        qunsetenv("APP_PRODUCT_FILE");
        YvProductInfo::reload();
        QCOMPARE(got, widths);
    }

    // The "@2x" rule by the screen's pixel ratio (this test also runs with
    // QT_SCALE_FACTOR=2).
    void hiDpiRule()
    {
        QTemporaryDir dir;
        const QString plain = dir.filePath("a.png");
        writePicture(plain);
        writePicture(dir.filePath("a@2x.png"));
        const QString lonely = dir.filePath("b.png");
        writePicture(lonely);
        const bool hiDpi = qApp->devicePixelRatio() > 1.0;
        QCOMPARE(FrmBackupAndRestore::hiDpiPath(plain), hiDpi ? dir.filePath("a@2x.png") : plain);
        QCOMPARE(FrmBackupAndRestore::hiDpiPath(lonely), lonely);
        QCOMPARE(FrmBackupAndRestore::hiDpiPath(dir.filePath("nodot")), dir.filePath("nodot"));
        FrmBackupAndRestore page;
        page.setMsgBoxIcon(plain);
        // The setter applies the same rule before storing, so users of the stored path need not
        // apply it again.
        QCOMPARE(page.storedMsgBoxIcon(), hiDpi ? dir.filePath("a@2x.png") : plain);
    }

    void properties_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("alternating");
        // Only the exact text "1" switches alternating rows on. "true", "2" and the empty text all
        // mean off.
        QTest::newRow("1") << "1" << true;
        QTest::newRow("true") << "true" << false;
        QTest::newRow("2") << "2" << false;
        QTest::newRow("empty") << "" << false;
    }
    void properties()
    {
        QFETCH(QString, text);
        QFETCH(bool, alternating);
        FrmBackupAndRestore page;
        // setProperty returns true only for a property declared on the class; for an unknown name
        // it would add a dynamic one and return false. This check therefore also catches a
        // misspelt or removed property.
        QVERIFY(page.setProperty("alternatingRowColors", text));
        QCOMPARE(page.alternatingRows(), alternating);
        // Reading the property back gives no text, even after "1" was written. The effect can be
        // seen only through alternatingRows().
        QCOMPARE(page.property("alternatingRowColors").toString(), QString());
        QCOMPARE(page.property("colorGridLine").value<QColor>().isValid(), false);
    }

    void sizesFollowTheZoom_data()
    {
        QTest::addColumn<QString>("zoom");
        QTest::addColumn<int>("stored");
        // Sizes are multiplied by the zoom and the fraction is dropped, not rounded: 32 x 1.25 =
        // 40, and 32 x 1.3 = 41.6 is stored as 41.
        QTest::newRow("1.25") << "1.25" << 40;
        QTest::newRow("1.3") << "1.3" << 41;
        QTest::newRow("1") << "1" << 32;
    }
    void sizesFollowTheZoom()
    {
        QFETCH(QString, zoom);
        QFETCH(int, stored);
        qputenv("APP_ZOOM", zoom.toLatin1());
        FrmBackupAndRestore page;
        page.setProperty("msgBoxIconWidth", 32);
        page.setProperty("msgBoxIconHeight", 32);
        // The zoom is removed before the getters are called. They must still return the scaled
        // numbers, so scaling belongs to storing and not to reading. It also keeps a failed
        // comparison from leaving the variable set.
        qunsetenv("APP_ZOOM");
        QCOMPARE(page.property("msgBoxIconWidth").toInt(), stored);
        QCOMPARE(page.msgBoxIconHeight(), stored);
    }

    // Setting a movie or the rotation frames a second time must change nothing. The first movie
    // object and its file stay, and the ten frames are not added again, which would make twenty.
    void moviesAndFrames()
    {
        QTemporaryDir dir;
        // Frame files count from 1 to 10, and the setter gets the pattern with %1 in place of the
        // number.
        for (int i = 1; i <= 10; ++i)
            writePicture(dir.filePath(QString("r_%1.png").arg(i)));
        FrmBackupAndRestore page;
        page.setLabelBackupGif(dir.filePath("first.gif"));
        QMovie *first = page.backupMovie();
        QVERIFY(first);
        page.setLabelBackupGif(dir.filePath("second.gif"));
        QCOMPARE(page.backupMovie(), first);
        QCOMPARE(first->fileName(), dir.filePath("first.gif"));
        QCOMPARE(page.ui->lblBackupGif->movie(), first);
        page.setRotatingMovie(dir.filePath("r_%1.png"));
        page.setRotatingMovie(dir.filePath("r_%1.png"));
        QCOMPARE(page.rotationFrameCount(), 10);
    }

    // The shipped skin gives every animation, frame and icon of the page.
    void skinSetsTheProperties()
    {
        FrmBackupAndRestore page;
        // Style sheet properties are written when a widget is polished, which normally happens on
        // showing. This page is never shown, so the step is forced; without it the movies and
        // paths would still be unset.
        page.ensurePolished();
        for (QMovie *movie : {page.m_tipsMovie, page.m_backupMovie, page.m_restoreMovie, page.m_connectingMovie,
                              page.m_backupFinishedMovie, page.m_restoreFinishedMovie}) {
            QVERIFY(movie);
            QVERIFY2(movie->isValid(), qPrintable(movie->fileName()));
        }
        QCOMPARE(page.rotationFrameCount(), 10);
        for (const QPixmap &frame : page.m_rotationFrames)
            QVERIFY(!frame.isNull());
        QVERIFY(QFileInfo::exists(page.m_lockIconPath) && QFileInfo::exists(page.m_unlockIconPath));
        QVERIFY(QFileInfo::exists(page.storedMsgBoxIcon()));
        QVERIFY(page.msgBoxIconWidth() > 0);
        QVERIFY(page.m_colorGridLine.isValid());
        // The stored path is a pattern, so its placeholder has to be filled before the picture can
        // be loaded.
        QVERIFY(!QPixmap(QString(page.m_checkBoxIcon).arg(10)).isNull());
    }

    // init by kind and phone.
    void initByKind_data()
    {
        // Kinds 1 and 2 open the connect or type page according to the phone, while kinds 3 and 4
        // go to the list whatever the phone's state. Only kind 2 prepares the backup picture.
        // Messages 26 and 15 show the same page as message 1 but also restart adb and then refresh
        // its state.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("message"); // 0: no phone
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("backupPrepared");
        QTest::addColumn<QStringList>("pool");
        QTest::newRow("1 no phone") << 1 << 0 << "pageStepConnect/pageNoDevice" << false << QStringList();
        QTest::newRow("2 no phone") << 2 << 0 << "pageStepConnect/pageNoDevice" << true << QStringList();
        QTest::newRow("1 arriving") << 1 << 1 << "pageStepConnect/pageConnecting" << false << QStringList();
        QTest::newRow("2 arriving") << 2 << 1 << "pageStepConnect/pageConnecting" << true << QStringList();
        QTest::newRow("3 list only") << 3 << 1 << "pageBackupList" << false << QStringList();
        QTest::newRow("4 list only") << 4 << 13 << "pageBackupList" << false << QStringList();
        QTest::newRow("1 message 26") << 1 << 26 << "pageStepConnect/pageConnecting" << false
                                      << QStringList{"restartAdb", "refreshAdbState"};
        QTest::newRow("1 message 15") << 1 << 15 << "pageStepConnect/pageConnecting" << false
                                      << QStringList{"restartAdb", "refreshAdbState"};
        QTest::newRow("1 ready") << 1 << 13 << "pageStepChooseFile" << false << QStringList();
    }
    // Calls init once while the page is inactive, where it must do nothing, then once while active
    // on a page whose state was spoilt on purpose, so that each reset can be seen.
    void initByKind()
    {
        QFETCH(int, kind);
        QFETCH(int, message);
        QFETCH(QString, page);
        QFETCH(bool, backupPrepared);
        QFETCH(QStringList, pool);
        // Message 13 is paired with status 3 and the other messages with 2. With message 0 no
        // phone is plugged in, and the log is not read later because there is no folder for it.
        if (message)
            QVERIFY(plug("INIT", message == 13 ? 3 : 2, message,
                         QJsonObject{{"reactions", QJsonObject{{"restartAdb", QJsonArray()}}}}));
        FrmBackupAndRestore frame;
        frame.ensurePolished(); // the skin's properties, as when the window shows the page
        frame.init(kind);       // inactive: nothing
        QCOMPARE(frame.m_kind, 0);
        QCOMPARE(shown(frame), QStringLiteral("pageStepConnect/pageNoDevice"));
        // From here to the second init the fields and check boxes get values that differ from what
        // init should leave behind. With the defaults in place, a forgotten reset would go
        // unnoticed.
        frame.setInWork(true);
        frame.m_mode = 2;
        frame.m_restorePrepared = true;
        frame.m_deviceStarted = true;
        frame.ui->checkBox_3->setChecked(false);
        frame.ui->chkEncryptedBackup->setChecked(true);
        frame.init(kind);
        QCOMPARE(shown(frame), page);
        QCOMPARE(frame.m_kind, kind);
        // Checks two resets at once: currentMode() gives 2 for a prepared restore even when m_mode
        // is 0, so 0 means that both were cleared.
        QCOMPARE(frame.currentMode(), 0);
        QVERIFY(!frame.m_deviceStarted);
        QVERIFY(frame.ui->checkBox_3->isChecked());
        QVERIFY(!frame.ui->chkEncryptedBackup->isChecked());
        QCOMPARE(frame.ui->stackedBackupPix->currentWidget() == frame.ui->pageBackingupGif, backupPrepared);
        if (message)
            QCOMPARE(poolLog(), pool);
        const bool connecting = page.endsWith("pageConnecting");
        // Home is locked only while a phone is connecting; the no-phone page, the type page and
        // the list leave it usable.
        QCOMPARE(frame.ui->btnHome->isEnabled(), !connecting);
        if (connecting)
            QVERIFY(frame.m_rotating.contains(frame.ui->lblConnectingPrompt1Icon));
        // The type icons are made once.
        const qint64 icon = frame.ui->checkBox_0->icon().cacheKey();
        // A newly built icon would have a new cache key. An equal key after another init shows
        // that the existing icon was kept.
        QVERIFY(!frame.ui->checkBox_0->icon().isNull());
        frame.init(3);
        QCOMPARE(frame.ui->checkBox_0->icon().cacheKey(), icon);
    }

    // Back depends on kind: from a restore, kind 3 sends sgBackToReview and leaves the page as it
    // is, while kind 4 switches to its own list and sends nothing. A prepared restore counts as a
    // restore even though the connect page is still in front.
    void backAndHome_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("prepared");
        QTest::addColumn<bool>("home");
        // The trailing underscore is needed because Qt defines "signals" as a macro.
        QTest::addColumn<QStringList>("signals_");
        QTest::addColumn<QString>("after");
        QTest::newRow("back, type page") << 1 << "pageStepChooseFile" << false << false << QStringList{"back"}
                                         << "pageStepChooseFile";
        QTest::newRow("back, restore, kind 3")
            << 3 << "pageRestore" << false << false << QStringList{"review"} << "pageRestore";
        QTest::newRow("back, restore, kind 4")
            << 4 << "pageRestore" << false << false << QStringList() << "pageBackupList";
        QTest::newRow("back, prepared, kind 4")
            << 4 << "pageStepConnect" << true << false << QStringList() << "pageBackupList";
        QTest::newRow("back, list, kind 3")
            << 3 << "pageBackupList" << false << false << QStringList{"back"} << "pageBackupList";
        QTest::newRow("home, restore") << 3 << "pageRestore" << false << true << QStringList{"home"} << "pageRestore";
        QTest::newRow("home, prepared") << 4 << "pageStepConnect" << true << true << QStringList{"home"}
                                        << "pageStepConnect";
    }
    void backAndHome()
    {
        QFETCH(int, kind);
        QFETCH(QString, from);
        QFETCH(bool, prepared);
        QFETCH(bool, home);
        QFETCH(QStringList, signals_);
        QFETCH(QString, after);
        FrmBackupAndRestore page;
        QStringList got;
        connect(&page, &FrmBackupAndRestore::sgBtnBackClicked, [&] { got << "back"; });
        connect(&page, &FrmBackupAndRestore::sgBtnHomeClicked, [&] { got << "home"; });
        connect(&page, &FrmBackupAndRestore::sgBackToReview, [&] { got << "review"; });
        page.setInWork(true);
        page.m_kind = kind;
        page.m_restorePrepared = prepared;
        page.ui->stackedRight->setCurrentWidget(page.findChild<QWidget *>(from));
        // Any value other than 0 would do; it makes the reset of the progress bar visible.
        page.ui->pgsRestore->setValue(50);
        // The worker is really running, so letting it go has to stop the thread and not just clear
        // the pointer.
        auto *worker = new BusyWorker(&page);
        worker->start();
        page.m_worker = worker;
        QTest::mouseClick(home ? page.ui->btnHome : page.ui->btnLeftBack, Qt::LeftButton);
        QCOMPARE(got, signals_);
        QCOMPARE(page.ui->stackedRight->currentWidget()->objectName(), after);
        QVERIFY(!page.m_restorePrepared);
        // The worker goes with a restore left through Home or Back in kind 3.
        const bool released = (from == "pageRestore" || prepared) && (home || kind == 3);
        // Traced for "back, restore, kind 4": the page is pageRestore, but home is false and kind
        // is not 3, so released is false and the worker must still be held. With Home from the
        // same page it would be true.
        QCOMPARE(page.m_worker == nullptr, released);
        if (released)
            QCOMPARE(page.ui->pgsRestore->value(), 0);
        // In the rows that keep the worker its thread is still running, and destroying a running
        // QThread aborts the program. In the other rows the pointer is already null.
        page.releaseWorker();
    }

    void backDoesNothingWhileInactive()
    {
        FrmBackupAndRestore page;
        QSignalSpy back(&page, &FrmBackupAndRestore::sgBtnBackClicked);
        // Calls the slot directly; the page was never put to work, so it has to return before
        // sending the signal.
        page.onBtnBackClicked();
        QCOMPARE(back.count(), 0);
    }

    // promptClose and promptBackHome as one table; the worker is paused
    // while a question about it is open and resumes after it.
    void prompts_data()
    {
        // The rows fall into three groups. The type page asks about lost settings, a backup or
        // restore asks about cancelling, and the rest ask nothing and answer at once. The last
        // columns give the value returned and whether the page gives up its worker.
        QTest::addColumn<bool>("close");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("prepared");
        QTest::addColumn<int>("worker"); // 0 none, 1 held and finished, 2 running
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("question"); // empty: none asked
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("released");
        // Yes is the default button when just leaving the type page, but No when a job would be
        // cancelled, so pressing Enter by habit does not stop a backup.
        const int yes = QDialogButtonBox::Yes, no = QDialogButtonBox::No;
        const QString exitQ = "Are you sure to exit? If you exit, all previous operations will not be saved and you "
                              "will need to start from the beginning for the next time.";
        const QString homeQ = "Are you sure to go back to the main interface? If so, all previous operations will not "
                              "be saved and you will need to start from the beginning next time.";
        const QString closeBackup = "The device is performing a backup operation. Are you sure to cancel the process?";
        const QString closeRestore
            = "The device is performing a restore operation. Are you sure to cancel the process?";
        const QString homeBackup
            = "The device is creating a backup. Are you sure to cancel the process and return to the main interface?";
        const QString homeRestore
            = "The device is restoring files. Are you sure to cancel the process and return to the main interface?";
        QTest::newRow("close, type page, yes")
            << true << "pageStepChooseFile" << 0 << false << 0 << yes << exitQ << yes << true << false;
        QTest::newRow("close, type page, no")
            << true << "pageStepChooseFile" << 0 << false << 0 << no << exitQ << yes << false << false;
        QTest::newRow("home, type page, yes")
            << false << "pageStepChooseFile" << 0 << false << 0 << yes << homeQ << yes << true << false;
        QTest::newRow("close, backup runs, yes")
            << true << "pageBackup" << 1 << false << 2 << yes << closeBackup << no << true << true;
        QTest::newRow("close, backup runs, no")
            << true << "pageBackup" << 1 << false << 2 << no << closeBackup << no << false << false;
        QTest::newRow("close, restore runs, yes")
            << true << "pageRestore" << 2 << false << 2 << yes << closeRestore << no << true << true;
        // Mode is 0 and the connect page is shown, yet the restore question comes up because the
        // restore is prepared.
        QTest::newRow("close, prepared restore runs, no")
            << true << "pageStepConnect" << 0 << true << 2 << no << closeRestore << no << false << false;
        // A job runs, but mode 1 does not match the page shown. No question is asked, the answer
        // is false and the worker is left alone, so the window stays open.
        QTest::newRow("close, runs in neither case")
            << true << "pageBackupList" << 1 << false << 2 << yes << "" << 0 << false << false;
        // The thread has ended but is still held on the backup page, so the question is asked all
        // the same. Yes allows closing without releasing the worker.
        QTest::newRow("close, finished backup shown, yes")
            << true << "pageBackup" << 0 << false << 1 << yes << closeBackup << no << true << false;
        // With a finished worker behind the list, closing is allowed without a question. Going
        // home from the same state, further down, asks the restore question and on Yes releases
        // the worker.
        QTest::newRow("close, list, worker held")
            << true << "pageBackupList" << 0 << false << 1 << yes << "" << 0 << true << false;
        QTest::newRow("close, nothing") << true << "pageBackupList" << 0 << false << 0 << yes << "" << 0 << true
                                        << false;
        QTest::newRow("home, backup runs, yes")
            << false << "pageBackup" << 1 << false << 2 << yes << homeBackup << no << true << true;
        QTest::newRow("home, restore runs, no")
            << false << "pageRestore" << 2 << false << 2 << no << homeRestore << no << false << false;
        QTest::newRow("home, runs in neither case")
            << false << "pageStepConnect" << 1 << false << 2 << yes << "" << 0 << false << false;
        QTest::newRow("home, finished backup shown, no")
            << false << "pageBackup" << 0 << false << 1 << no << homeBackup << no << false << false;
        QTest::newRow("home, list, worker held, yes")
            << false << "pageBackupList" << 0 << false << 1 << yes << homeRestore << no << true << true;
        QTest::newRow("home, nothing") << false << "pageBackupList" << 0 << false << 0 << yes << "" << 0 << true
                                       << false;
    }
    // The prompt call does not return until its box is answered, so a timer set up beforehand
    // finds the box, records what it shows and presses the button. The checks after the call then
    // compare the record with the row.
    void prompts()
    {
        QFETCH(bool, close);
        QFETCH(QString, page);
        QFETCH(int, mode);
        QFETCH(bool, prepared);
        QFETCH(int, worker);
        QFETCH(int, button);
        QFETCH(QString, question);
        QFETCH(int, defaultButton);
        QFETCH(bool, answer);
        QFETCH(bool, released);
        QWidget window;
        // The frame sits inside a window because the message box is expected to have that window,
        // not the frame, as its parent. The window also owns the frame.
        auto *frame = new FrmBackupAndRestore(&window);
        frame->setInWork(true);
        frame->m_mode = mode;
        frame->m_restorePrepared = prepared;
        frame->ui->stackedRight->setCurrentWidget(frame->findChild<QWidget *>(page));
        BusyWorker *busy = nullptr;
        if (worker) {
            busy = new BusyWorker(frame);
            busy->start();
            // Value 1 stands for a job that is over but still held: the thread is cancelled and
            // waited for, while the page keeps the pointer.
            if (worker == 1) {
                busy->cancel();
                QVERIFY(busy->wait(2000));
            }
            frame->m_worker = busy;
        }
        QStringList asked;
        int askedDefault = 0;
        bool pausedDuring = false;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, [&] {
            YvMessageBox *box = MessageBoxAnswer::visibleBox();
            if (!box)
                return;
            // Stopped before the click, since the box may stay visible for a moment and a further
            // tick would record and answer it again.
            poll.stop();
            asked << box->labelInfo();
            QCOMPARE(box->windowTitle(), UICommonUtils::instance()->productName());
            QCOMPARE(box->parentWidget(), &window);
            for (int b : {int(QDialogButtonBox::Yes), int(QDialogButtonBox::No)}) {
                // The box returns a QAbstractButton, which has no notion of a default, hence the
                // cast.
                if (auto *push = qobject_cast<QPushButton *>(box->button(b)))
                    if (push->isDefault())
                        askedDefault = b;
            }
            if (worker == 2) {
                // The first 30 ms let a round already under way finish, since one takes about 2
                // ms. In the next 80 ms a worker that was not paused would count dozens of times,
                // so an equal count means it stands still. These sleeps block the GUI thread only.
                QThread::msleep(30);
                const int before = busy->ticks;
                QThread::msleep(80);
                pausedDuring = frame->m_pausedByPage && busy->ticks == before;
            }
            box->button(button)->click();
        });
        poll.start();
        const bool got = close ? frame->promptClose() : frame->promptBackHome();
        QCOMPARE(got, answer);
        QCOMPARE(asked, question.isEmpty() ? QStringList() : QStringList{question});
        if (!question.isEmpty())
            QCOMPARE(askedDefault, defaultButton);
        // The pointer is null either because the answer released the worker or because the row
        // never had one.
        QCOMPARE(frame->m_worker == nullptr, released || worker == 0);
        QVERIFY(!frame->m_pausedByPage);
        if (worker == 2 && !question.isEmpty() && page != "pageStepChooseFile") {
            QVERIFY(pausedDuring);
            // After a release the thread object may already be deleted, so busy is read only in
            // the rows that keep it.
            if (!released) {
                // Resumed after the answer, whatever it was.
                const int after = busy->ticks;
                // Asking for more than five new counts rules out a single late one and shows that
                // the loop really goes on.
                QTRY_VERIFY_WITH_TIMEOUT(busy->ticks > after + 5, 3000);
            }
        }
        // Rows answered with No leave the thread running, and it must end before the window
        // destroys it along with the frame.
        frame->releaseWorker();
    }

    // A prepared restore counts as a running restore for the main window.
    void currentModeOfAPreparedRestore()
    {
        FrmBackupAndRestore page;
        // m_mode is still 0 here, so the 2 can come only from the prepared flag.
        page.m_restorePrepared = true;
        QCOMPARE(page.currentMode(), 2);
        page.m_restorePrepared = false;
        page.m_mode = 1;
        QCOMPARE(page.currentMode(), 1);
    }

    // "To view the previous backup files>>" leads to the list; a backup
    // kind becomes a data restore.
    void listLink_data()
    {
        // Three labels on different pages share one behaviour. Kinds 1 and 2 turn into 3, while 4
        // is already a restore kind and is kept.
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("after");
        QTest::newRow("no phone, kind 1") << "lblStepConnectBottom" << 1 << 3;
        QTest::newRow("failed, kind 2") << "lblConnectFailedBottom" << 2 << 3;
        QTest::newRow("type page, kind 1") << "lblStepChoseFileBottom" << 1 << 3;
        QTest::newRow("kind 4 stays") << "lblStepConnectBottom" << 4 << 4;
    }
    void listLink()
    {
        QFETCH(QString, label);
        QFETCH(int, kind);
        QFETCH(int, after);
        FrmBackupAndRestore page;
        page.setInWork(true);
        page.m_kind = kind;
        page.m_restorePrepared = true;
        auto *worker = new BusyWorker(&page);
        worker->start();
        // A running worker and the prepared flag are set so that the switch to the list has
        // something to clear; both must be gone afterwards.
        page.m_worker = worker;
        QTest::mouseClick(page.findChild<QLabel *>(label), Qt::LeftButton);
        QCOMPARE(page.ui->stackedRight->currentWidget(), page.ui->pageBackupList);
        QCOMPARE(page.m_kind, after);
        QVERIFY(!page.m_restorePrepared);
        QVERIFY(!page.m_worker);
        // The list is empty here, so the hint and the button for a first backup replace the
        // restore button. isVisibleTo is used because the page itself is never shown, which makes
        // isVisible() false for all its children.
        QVERIFY(page.ui->lblNoBackupFileText->isVisibleTo(&page));
        QVERIFY(page.ui->btnBackupNow->isVisibleTo(&page));
        QVERIFY(!page.ui->btnStartRestore->isVisibleTo(&page));
    }

    // The tips pop-up: 500 ms after entering the help link, hidden 1000 ms
    // after the mouse left both; a short hover shows nothing.
    void tipsPopup()
    {
        FrmBackupAndRestore page;
        page.resize(900, 600);
        page.show();
        // Global positions and the pop-up's visibility mean something only once the window is
        // really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QLabel *link = page.ui->lblNoDeviceTips2;
        QWidget *tips = page.m_pConnectTips;
        // Imitates the mouse: sets the attribute Qt would keep for a hovered widget, then passes
        // the event straight to the page's filter. The result tells whether the filter took the
        // event.
        const auto enter = [&](QWidget *w, bool under) {
            w->setAttribute(Qt::WA_UnderMouse, under);
            QEvent e(under ? QEvent::Enter : QEvent::Leave);
            return page.eventFilter(w, &e);
        };
        // A short hover: gone before the 500 ms are up.
        QVERIFY(enter(link, true));
        QTest::qWait(200);
        QVERIFY(enter(link, false));
        // Together with the 200 ms before, this goes well past the 500 ms delay, so a timer that
        // leaving had failed to stop would have shown the pop-up by now.
        QTest::qWait(500);
        QVERIFY(!tips->isVisible());
        // A long one shows it centred by the link (above it here: the link
        // lies too low on the 600-pixel screen), inside the screen.
        QVERIFY(enter(link, true));
        QTRY_VERIFY_WITH_TIMEOUT(tips->isVisible(), 2000);
        const QPoint corner = link->mapToGlobal(QPoint(0, 0));
        // Half the difference in width is taken off on the left: a pop-up 300 wide over a link 100
        // wide starts 100 to the left of it. Its bottom edge touches the link's top.
        QCOMPARE(tips->pos(), QPoint(corner.x() - (tips->width() - link->width()) / 2, corner.y() - tips->height()));
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(tips->frameGeometry()));
        // Leaving the link for the pop-up keeps it.
        QVERIFY(enter(link, false));
        // Only the attribute is set and no Enter event is sent, so hiding has to depend on where
        // the mouse is when the delay ends, not just on the events received.
        tips->setAttribute(Qt::WA_UnderMouse, true);
        // Longer than the 1000 ms hide delay, so a pop-up still visible afterwards was kept and is
        // not merely waiting to be hidden.
        QTest::qWait(1300);
        QVERIFY(tips->isVisible());
        QVERIFY(enter(tips, false));
        QTest::qWait(1300);
        QVERIFY(!tips->isVisible());
        // Other events pass on.
        QEvent other(QEvent::ToolTip);
        QVERIFY(!page.eventFilter(link, &other));
    }

    void rotatingIcons()
    {
        QTemporaryDir dir;
        for (int i = 1; i <= 10; ++i)
            writePicture(dir.filePath(QString("r_%1.png").arg(i)));
        FrmBackupAndRestore page;
        page.setRotatingMovie(dir.filePath("r_%1.png"));
        QLabel *label = page.ui->lblOneBackingup;
        // Switched off beforehand so that the later check proves the page turns scaling on.
        label->setScaledContents(false);
        page.startRotatingPix(label);
        // Starting the same label twice must neither add a second entry nor connect the timer
        // again.
        page.startRotatingPix(label);
        QCOMPARE(page.m_rotating.size(), 1);
        QVERIFY(page.m_rotationTimer->isActive());
        // One connection: a tick moves the frame by one.
        QMetaObject::invokeMethod(page.m_rotationTimer, "timeout", Qt::DirectConnection); // inactive: nothing
        QCOMPARE(page.m_rotating.value(label), 0);
        page.setInWork(true);
        // With the timer stopped, only the tick sent by hand can move the frame. It is invoked by
        // name because QTimer::timeout is a private signal that other classes cannot emit. Going
        // from 0 to 1 shows a single connection; two would give 2.
        page.m_rotationTimer->stop();
        QMetaObject::invokeMethod(page.m_rotationTimer, "timeout", Qt::DirectConnection);
        QCOMPARE(page.m_rotating.value(label), 1);
        QVERIFY(label->hasScaledContents());
        QVERIFY(!label->pixmap(Qt::ReturnByValue).isNull());
        page.stopRotatingPix(label);
        QVERIFY(page.m_rotating.isEmpty());
        // Taking out the last label also stops the timer, so it does not keep firing with nothing
        // to turn.
        QVERIFY(!page.m_rotationTimer->isActive());
    }

    void languageChange()
    {
        FrmBackupAndRestore page;
        // Both texts are spoilt first; otherwise the check would pass even if the event were
        // ignored. sendEvent delivers at once, so no waiting is needed.
        page.ui->lblStepConnectBottom->clear();
        page.ui->btnRetry->setText("x");
        QEvent e(QEvent::LanguageChange);
        QApplication::sendEvent(&page, &e);
        QCOMPARE(page.ui->btnRetry->text(), QStringLiteral("Retry"));
        QCOMPARE(page.ui->lblStepConnectBottom->text(), QStringLiteral("To view the previous backup files>>"));
    }
};

// The Q_OBJECT class is defined in a source file, so the moc output has to be included at the end,
// where the class is already known.
APP_TEST_MAIN(TestBackupPage)
#include "tst_backuppage.moc"
