/*
 * Shows the facts of one file in a panel that is put away by park(), which moves it to far
 * negative coordinates at zero size instead of hiding it. showInfo() fills and sizes the panel but
 * does not move it into view, so its caller has to place it. m_shown follows both showInfo() and
 * the pointer leaving the panel.
 */
#include "review/FrmDetailInfo.h"
#include "ui_FrmDetailInfo.h"

#include "gendra/Utils.h"
#include "morvit/PRFileItem.h"
#include "tessaron/YvResourceMgr.h"

#include <QLayout>

FrmDetailInfo::FrmDetailInfo(QWidget *parent)
    : QFrame(parent)
    , ui(new Ui::FrmDetailInfo)
{
    ui->setupUi(this);
    // File names and EXIF texts come from the phone: never markup.
    for (QLabel *value : {static_cast<QLabel *>(ui->lblNameValue), ui->lblSizeValue, ui->lblFormatValue,
                          ui->lblTimeValue, ui->lblLocateValue, ui->lblDeviceTypeValue})
        value->setTextFormat(Qt::PlainText);
    park();
}

FrmDetailInfo::~FrmDetailInfo() { delete ui; }

void FrmDetailInfo::park()
{
    move(-1000, -1000);
    resize(0, 0);
}

void FrmDetailInfo::showInfo(bool show, PRFileItem *item)
{
    m_shown = show;
    if (!show) {
        park();
        return;
    }
    // A null item keeps the texts of the last fill and only sizes the panel again.
    if (item) {
        // The captions are translated on each fill, so they follow a language change.
        ui->lblNameKey->setText(tr("Name:"));
        ui->lblSizeKey->setText(tr("Size:"));
        ui->lblFormatKey->setText(tr("Format:"));
        ui->lblTimeKey->setText(tr("Date taken:"));
        ui->lblLocateKey->setText(tr("Place taken:"));
        ui->lblDeviceKey->setText(tr("Camera model:"));
        auto orNone = [](const QString &text) { return text.isEmpty() ? QStringLiteral("N/A") : text; };
        const PRFileItem::DetailInfo &detail = item->detailInfo();
        ui->lblNameValue->setWrappedText(int(YvResourceMgr::getZoomDPI() * 200), item->value(0));
        ui->lblSizeValue->setText(orNone(Utils::size2string(item->size(), 'f', 2)));
        ui->lblFormatValue->setText(orNone(detail.format));
        ui->lblTimeValue->setText(orNone(detail.dateText));
        ui->lblLocateValue->setText(orNone(detail.place));
        ui->lblDeviceTypeValue->setText(orNone(detail.camera));
    }
    // Sized by activating the layouts only: processing events here could
    // run a queued refill that deletes the tile under the caller.
    for (QWidget *row : {ui->wdgName, ui->wdgSize, ui->wdgFormat, ui->wdgTime, ui->wdgLocate, ui->wdgDevice})
        row->layout()->activate();
    // Comes after the rows, since the size hint of the whole panel is built from theirs.
    layout()->activate();
    resize(sizeHint() + QSize(10, 30));
}

void FrmDetailInfo::leaveEvent(QEvent *event)
{
    m_shown = false;
    park();
    QFrame::leaveEvent(event);
}
