#include "review/SmsDetailWdg.h"

SmsDetailWdg::SmsDetailWdg(QWidget *parent)
    : QFrame(parent)
{
}

void SmsDetailWdg::clear()
{
    m_item = nullptr;
}

void SmsDetailWdg::setItem(PRSMSItem *item)
{
    // does nothing yet but keep the record: the pane's drawing comes later.
    m_item = item;
}
