/*
 * Keeps the contact card as wide as the scroll area around it and passes contacts on to it. A
 * resize of the scroll area reaches eventFilter(), which has fitCardWidth() set the card's width;
 * the card then lays itself out and sets its own height.
 */
#include "review/CContactFrame.h"
#include "review/CContactWidget.h"
#include "tessaron/YvResourceMgr.h"
#include "ui_CContactFrame.h"

#include <QEvent>
#include <QScrollBar>

CContactFrame::CContactFrame(QWidget *parent)
    : QFrame(parent)
    , ui(new Ui::CContactFrameClass)
{
    ui->setupUi(this);
    ui->contactContents->setScrollBarReserve(ui->scrollArea->verticalScrollBar()->sizeHint().width());
    ui->scrollArea->installEventFilter(this);
}

bool CContactFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->scrollArea && event->type() == QEvent::Resize)
        fitCardWidth();
    return QFrame::eventFilter(watched, event);
}

void CContactFrame::fitCardWidth()
{
    // The inside without the vertical scroll bar: the card keeps the bar's
    // room free itself, so its width does not change when the bar comes.
    const int width = ui->scrollArea->width() - 2 * ui->scrollArea->frameWidth();
    if (width > 0 && width != ui->contactContents->width())
        ui->contactContents->resize(width, ui->contactContents->height());
}

// Frees only the struct of pointers; the widgets belong to the frame as its children and go with
// it.
CContactFrame::~CContactFrame() { delete ui; }

void CContactFrame::clear()
{
    // Both calls are needed: setContact(nullptr) forgets the record but leaves the card's texts
    // and photo as they are.
    ui->contactContents->clear();
    ui->contactContents->setContact(nullptr);
}

bool CContactFrame::setContact(PRContactItem *item)
{
    // Each contact is read from its top.
    ui->scrollArea->verticalScrollBar()->setValue(0);
    return ui->contactContents->setContact(item);
}

QSize CContactFrame::sizeHint() const
{
    const QScrollArea *area = ui->scrollArea;
    // At a zoom of 1.5 and a frame of 1 this is 300 + 2 = 302.
    const int width = int(YvResourceMgr::getZoomDPI() * 200) + 2 * area->frameWidth();
    return QSize(width, QFrame::sizeHint().height());
}

PRContactItem *CContactFrame::shownItem() const { return ui->contactContents->contact(); }

CContactWidget *CContactFrame::card() const { return ui->contactContents; }
