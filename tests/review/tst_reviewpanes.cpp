/*
 * Drives the review page through scans of a demo phone and checks what its panes show. A test
 * plugs the phone with plugDemo(), scans it with scan(), picks a type with selectType() and then
 * reads the page's widgets or clicks on them. The page's work arrives through the event loop, so
 * the helpers poll with a time limit instead of blocking. Answers to modal windows have to be in
 * place before the click that opens them. init() and cleanup() give each test its own phones.
 */
#include "common/DialogAnswer.h"
#include "common/MessageBoxAnswer.h"
#include "common/TestEnvironment.h"
#include "common/ManagedPhones.h"

#include "device/DeviceManger.h"
#include "ostrel/DeviceCenter.h"
#include "tambrel/AdDevice.h"
#include "vantor/VirtualPhone.h"
#include "morvit/PRBackup.h"
#include "morvit/PRData.h"
#include "morvit/PRFileItem.h"
#include "review/CContactFrame.h"
#include "review/CContactWidget.h"
#include "review/DlgDetailInfo.h"
#include "review/FrmDetailInfo.h"
#include "review/PRFileItemDelegate.h"
#include "review/PRTableSortModel.h"
#include "review/ReviewRoles.h"
#include "review/SmsDetailWdg.h"
#include "review/ThreadLoadData.h"
#include "review/WhatsappDetailWdg.h"
#include "review/dlgPreviewImage.h"
#include "review/frmRecoverReview.h"
#include "tessaron/YvResourceMgr.h"
#include "tessaron/YvSettings.h"
#include "ui/UICommonUtils.h"
#include "ui_DlgDetailInfo.h"
#include "ui_FrmDetailInfo.h"
#include "ui_SmsDetailWdg.h"
#include "ui_WhatsappDetailWdg.h"
#include "ui_dlgPreviewImage.h"
#include "ui_frmRecoverReview.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// The types a scan asks for. The tests select 0, 1, 4, 6 and 8 in the tree, so at least these must
// stay in the set.
const QSet<int> kAllTypes{0, 1, 3, 4, 6, 8, 9, 10};

// Searches the children of the tree's first top-level item for the type number in their UserRole.
// With no match the selection stays as it was, without an error, and the checks that follow in the
// test have to notice.
void selectType(frmRecoverReview &page, int type)
{
    QTreeWidgetItem *root = page.form()->treeList->topLevelItem(0);
    for (int i = 0; root && i < root->childCount(); ++i) {
        if (root->child(i)->data(0, Qt::UserRole).toInt() == type)
            page.form()->treeList->setCurrentItem(root->child(i), 0);
    }
}

// Needs both signs of the end: the page has let go of its scan worker and frmTop is hidden.
// qWaitFor keeps the event loop running, which the page's slots need; false means 30 seconds
// passed.
bool waitLoaded(frmRecoverReview &page)
{
    return QTest::qWaitFor([&] { return !page.scanWorker() && page.form()->frmTop->isHidden(); }, 30000);
}

// Selects the table row whose first column reads `name`.
bool selectRow(frmRecoverReview &page, const QString &name)
{
    // The row number is taken from the sort model and used on the table as it is, so it counts
    // rows in the sorted order shown.
    PRTableSortModel *model = page.tableSortModel();
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->index(r, 0).data(Qt::DisplayRole).toString() == name) {
            page.form()->tblData->selectRow(r);
            page.form()->tblData->setCurrentIndex(model->index(r, 0));
            return true;
        }
    }
    return false;
}

// The tile's id is a PRAbstractItem pointer kept as a number, so it must be cast back to that type
// first; dynamic_cast then finds the PRFileItem, or gives null for another kind of record. Callers
// here use the result unchecked.
PRFileItem *recordOf(QListWidgetItem *tile)
{
    return dynamic_cast<PRFileItem *>(reinterpret_cast<PRAbstractItem *>(UICommonUtils::instance()->itemId(tile)));
}

} // namespace

// The detail panes on the review page over a scan of the demo phone.
class TestReviewPanes : public QObject
{
    Q_OBJECT

    std::unique_ptr<ManagedPhones> m_phones;

    // Succeeds as soon as some device is current, so it relies on no earlier phone being plugged
    // in. The root flag goes into the copied folder's description before the plug, so the device
    // is found with it.
    bool plugDemo(bool rooted)
    {
        const QString folder = (*m_phones)->copyDemoPhone(rooted ? "demo-rooted" : "demo");
        if (rooted)
            VirtualPhoneFixture::changeDescription(folder, {{"root", QJsonObject{{"rooted", true}}}});
        if (!VirtualPhoneFixture::plug(folder))
            return false;
        return QTest::qWaitFor([] { return DeviceManger::instance()->currentDevice() != nullptr; }, 5000);
    }

    // Returns null on a timeout, which callers catch with QVERIFY. The page is shown because the
    // tests click at tile positions, which need a laid-out view. The caller owns it, so it is gone
    // before cleanup() drops the phones.
    std::unique_ptr<frmRecoverReview> scan(bool rooted)
    {
        auto page = std::make_unique<frmRecoverReview>();
        page->resize(1100, 750);
        page->show();
        page->startScan(kAllTypes, rooted, false, QString());
        if (!waitLoaded(*page))
            return nullptr;
        return page;
    }

    // A double click as the window system gives it: press, release, double click.
    static void doubleClick(QWidget *viewport, const QPoint &pos)
    {
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, pos);
        QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, pos);
    }

    // The centre of a tile's thumbnail box, in the viewport.
    static QPoint thumbnailPoint(frmRecoverReview &page, int row)
    {
        // With a padding of "12,5" the box covers 12 to 121 below the tile's top, so 50 lies
        // inside it and above the check box.
        const QRect r = page.form()->lstData->visualItemRect(page.form()->lstData->item(row));
        return QPoint(r.center().x(), r.top() + 50);
    }

private slots:
    void initTestCase()
    {
        // The tests compare label and message texts literally, in English.
        YvResourceMgr::setCurrentLanguage(QStringLiteral("en"));
        // The no-root tip follows every scan of a phone without root; left on,
        // it opens inside whichever dialog the test has open at that moment.
        YvSettings::setApplicationParam(QStringLiteral("Recover/NoRootTipVisible"), false);
    }
    void init() { m_phones = std::make_unique<ManagedPhones>(); }
    void cleanup() { m_phones.reset(); }

    // Photos become tiles with their own thumbnails; the first opens the
    // viewer; the info icon shows the file's details; a video cannot be
    // previewed.
    void pictureTiles()
    {
        QVERIFY(plugDemo(false));
        auto page = scan(false);
        QVERIFY(page);
        Ui::frmRecoverReview *ui = page->form();
        selectType(*page, 6);
        QCOMPARE(ui->stackedDataList->currentWidget(), ui->pageDataList);
        QVERIFY(ui->lstData->count() >= 3);
        auto *delegate = qobject_cast<PRFileItemDelegate *>(ui->lstData->itemDelegate());
        QVERIFY(delegate && delegate->thumbnailThread());
        // The picture shown for a photo without one of its own; a tile counts in `own` only if it
        // shows something else.
        QImage *defaultPhoto = page->defaultFileImage(recordOf(ui->lstData->item(0)));
        QTRY_VERIFY_WITH_TIMEOUT(recordOf(ui->lstData->item(0))->thumbnailLoaded(), 10000);
        int own = 0;
        for (int i = 0; i < ui->lstData->count(); ++i) {
            PRFileItem *photo = recordOf(ui->lstData->item(i));
            QTRY_VERIFY_WITH_TIMEOUT(photo->thumbnailLoaded(), 10000);
            // The role holds the QImage's address as a number. It must be the record's current
            // picture, or the tile would paint from another image.
            const auto *shown = reinterpret_cast<QImage *>(ui->lstData->item(i)->data(ThumbnailRole).toLongLong());
            QCOMPARE(shown, photo->thumbnail());
            if (shown && shown != defaultPhoto)
                ++own;
        }
        QCOMPARE(own, ui->lstData->count());

        // A result that does not come from the page's current thread (here:
        // from no thread at all) touches nothing and its picture is freed.
        static bool freed = false;
        // 4 x 4 pixels of 4 bytes each. QImage does not own a buffer passed in; it calls the
        // cleanup function when its last copy goes, which is how the test sees the image freed.
        // The function is a plain pointer and cannot capture, hence the static flag.
        auto *pixels = new uchar[4 * 4 * 4]();
        auto *stale = new QImage(
            pixels, 4, 4, QImage::Format_ARGB32,
            [](void *data) {
                delete[] static_cast<uchar *>(data);
                freed = true;
            },
            pixels);
        QListWidgetItem *firstTile = ui->lstData->item(0);
        const QVariant before = firstTile->data(ThumbnailRole);
        // A direct call by name runs the slot at once and leaves sender() null in it.
        QVERIFY(QMetaObject::invokeMethod(page.get(), "slotUpdateThumbnail", Qt::DirectConnection,
                                          Q_ARG(QListWidgetItem *, firstTile), Q_ARG(QImage *, stale), Q_ARG(int, 1),
                                          Q_ARG(QVariant, QVariant()), Q_ARG(bool, true)));
        QVERIFY(freed);
        QCOMPARE(firstTile->data(ThumbnailRole), before);

        QString title;
        bool prevEnabled = true;
        // The viewer is read inside the callback. The starting values, an empty title and true,
        // would fail the checks below if it were not called.
        delegate->setPreviewRunnerForTest([&](dlgPreviewImage *viewer) {
            title = viewer->windowTitle();
            prevEnabled = viewer->form()->btnPrev->isEnabled();
        });
        doubleClick(ui->lstData->viewport(), thumbnailPoint(*page, 0));
        QCOMPARE(title, QStringLiteral("Photo Viewer"));
        QVERIFY(!prevEnabled);

        page->setDetailInfoTipPicture(YvResourceMgr::resourcesPath() + QStringLiteral("/images/review/info.png"));
        const QRect first = ui->lstData->visualItemRect(ui->lstData->item(0));
        QStyleOptionViewItem option;
        option.rect = first;
        QTest::mouseClick(ui->lstData->viewport(), Qt::LeftButton, Qt::NoModifier,
                          delegate->infoIconRect(first).center());
        FrmDetailInfo *popup = delegate->detailInfoPopup();
        QVERIFY(popup->isShown());
        QCOMPARE(popup->form()->lblNameKey->text(), QStringLiteral("Name:"));
        QCOMPARE(popup->form()->lblDeviceKey->text(), QStringLiteral("Camera model:"));
        // Line feeds are taken out, so a name broken over several lines still compares equal.
        QCOMPARE(popup->form()->lblNameValue->text().remove(QLatin1Char(0x0a)),
                 recordOf(ui->lstData->item(0))->value(0));
        delegate->hideDetailInfo();
        QVERIFY(!popup->isShown());

        selectType(*page, 8);
        QCOMPARE(ui->lstData->item(0)->text(), QStringLiteral("Demo clip.avi"));
        MessageBoxAnswer answer({QDialogButtonBox::Ok});
        doubleClick(ui->lstData->viewport(), thumbnailPoint(*page, 0));
        QCOMPARE(answer.texts, QStringList{"The file cannot be previewed, please recover it first."});
    }

    // The photo viewer is open when the phone goes and the user picks
    // Re-Scan in the notice: the page leaves and releases its result, and
    // the viewer, which points into it, closes first.
    void viewerGoesWithTheResult()
    {
        QVERIFY(plugDemo(false));
        auto page = scan(false);
        QVERIFY(page);
        Ui::frmRecoverReview *ui = page->form();
        selectType(*page, 6);
        QVERIFY(ui->lstData->count() >= 2);
        // Set up before the double click, as are the timers, because the click does not return
        // while the viewer is open. The first timer finds the viewer and pulls the phone; closing
        // the notice with 1 then picks Re-Scan.
        DialogAnswer rescan({"DlgDisconnect"}, [](QDialog *d) { d->done(1); });
        QPointer<dlgPreviewImage> viewer;
        bool openAfterLeaving = false;
        QTimer::singleShot(300, this, [&] {
            viewer = page->findChild<dlgPreviewImage *>();
            QVERIFY(viewer && viewer->isVisible());
            QVERIFY(
                VirtualPhoneFixture::pull(DeviceCenter::getInstance()->devices().first()->virtualPhone()->folder()));
        });
        // Ends a viewer still open once the page has gone back.
        QTimer::singleShot(8000, this, [&] {
            if (viewer) {
                openAfterLeaving = viewer->isVisible();
                viewer->reject();
            }
        });
        doubleClick(ui->lstData->viewport(), thumbnailPoint(*page, 0));
        QCOMPARE(rescan.seen, QStringList{"DlgDisconnect"});
        // Either no result or one emptied of photos counts as released.
        QVERIFY(!page->scanResult() || page->scanResult()->dataCount(6, false) == 0);
        QVERIFY(!openAfterLeaving);
        QVERIFY(!viewer);
    }

    // Contacts, messages and WhatsApp chats in their panes; rooted scans
    // see the deleted message.
    void chatPanes_data()
    {
        QTest::addColumn<bool>("rooted");
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("deletedShown");
        // The rooted row's fourth message is the deleted one, so the total grows from 3 to 4 and
        // the deleted count reads 1.
        QTest::newRow("without root") << false << "Total: 3" << false;
        QTest::newRow("rooted") << true << "Total: 4" << true;
    }
    void chatPanes()
    {
        QFETCH(bool, rooted);
        QFETCH(QString, total);
        QFETCH(bool, deletedShown);
        QVERIFY(plugDemo(rooted));
        auto page = scan(rooted);
        QVERIFY(page);
        Ui::frmRecoverReview *ui = page->form();

        selectType(*page, 0);
        QVERIFY(selectRow(*page, "Anna Berg"));
        QCOMPARE(ui->stackedDetail->currentWidget(), ui->pageDetailContact2);
        QCOMPARE(ui->frameDetailContact2->card()->headerLine(0).text, QStringLiteral("Anna Berg"));

        selectType(*page, 1);
        QVERIFY(selectRow(*page, "Anna Berg"));
        QCOMPARE(ui->stackedDetail->currentWidget(), ui->pageDetailMessage);
        Ui::SmsDetailWdg *sms = ui->frmDetailMessageContainer->form();
        QCOMPARE(sms->lblTotal->text(), total);
        // isVisibleTo() asks whether the label would show if its container did, so hidden parents
        // further up do not matter.
        QCOMPARE(sms->lblDeleted->isVisibleTo(ui->frmDetailMessageContainer), deletedShown);
        if (rooted) {
            QCOMPARE(sms->lblDeleted->text(), QStringLiteral("Deleted: <font color ='red'>1</font>"));
            QVERIFY(sms->chkSmsShowDeleted->isVisibleTo(ui->frmDetailMessageContainer));
        }

        selectType(*page, 4);
        QVERIFY(selectRow(*page, "Anna Berg"));
        QCOMPARE(ui->stackedDetail->currentWidget(), ui->pageDetailWhatsApp);
        QCOMPARE(ui->frmDetailWhatsApp->form()->lblSubject->toolTip().contains("Anna Berg"), true);
        // The full name is looked for in the tool tip; of the label just the start is compared, so
        // a shortened text passes too.
        QVERIFY(ui->frmDetailWhatsApp->form()->lblSubject->text().startsWith(QStringLiteral("Anna")));
    }

    // The device strip and "More info".
    void deviceStrip()
    {
        QVERIFY(plugDemo(false));
        auto page = scan(false);
        QVERIFY(page);
        Ui::frmRecoverReview *ui = page->form();
        QCOMPARE(ui->lblDeviceName->text(), QStringLiteral("Device Name: NOTE 3"));
        QCOMPARE(ui->lblDeviceType->text(), QStringLiteral("Device Type: SM-N9005"));
        QCOMPARE(ui->lblAndriodVersion->text(), QStringLiteral("Android Version: 5.0"));
        QVERIFY(ui->lblMoreInfo->text().contains(QStringLiteral("More info")));
        QVERIFY(!ui->lblDevicePicture->pixmap(Qt::ReturnByValue).isNull());

        QString title, cpu, storage;
        // Copies the texts while the dialog is open, then rejects it so that the emit below can
        // return.
        DialogAnswer answer({"DlgDetailInfo"}, [&](QDialog *d) {
            auto *dialog = static_cast<DlgDetailInfo *>(d);
            title = dialog->windowTitle();
            cpu = dialog->form()->lblCPUVersionValue->text();
            storage = dialog->form()->lblPhoneSpaceValue->text();
            dialog->reject();
        });
        emit ui->lblMoreInfo->linkActivated(QStringLiteral("#more-info"));
        QCOMPARE(answer.seen, QStringList{"DlgDetailInfo"});
        QCOMPARE(title, QStringLiteral("Device Information"));
        QCOMPARE(cpu, QStringLiteral("Qualcomm MSM8974"));
        QCOMPARE(storage, QStringLiteral("10.00GB/32.00GB"));
    }
};

// The moc include that follows is needed because a class with Q_OBJECT is declared in a .cpp file.
APP_TEST_MAIN(TestReviewPanes)
#include "tst_reviewpanes.moc"
