#include "review/CContactFrame.h"
#include "review/CContactWidget.h"
#include "ui_CContactFrame.h"

#include <QScrollBar>

CContactFrame::CContactFrame(QWidget *parent)
    : QFrame(parent)
    , ui(new Ui::CContactFrameClass)
{
    ui->setupUi(this);
    ui->contactContents->setScrollBarReserve(ui->scrollArea->verticalScrollBar()->sizeHint().width());
}

CContactFrame::~CContactFrame() { delete ui; }

void CContactFrame::clear()
{
    ui->contactContents->clear();
    ui->contactContents->setContact(nullptr);
}

bool CContactFrame::setContact(PRContactItem *item)
{
    // Each contact is read from its top.
    ui->scrollArea->verticalScrollBar()->setValue(0);
    return ui->contactContents->setContact(item);
}

PRContactItem *CContactFrame::shownItem() const { return ui->contactContents->contact(); }

CContactWidget *CContactFrame::card() const { return ui->contactContents; }
