#include "review/CContactFrame.h"

CContactFrame::CContactFrame(QWidget *parent)
    : QFrame(parent)
{
}

void CContactFrame::clear()
{
    m_item = nullptr;
}

void CContactFrame::setContact(PRContactItem *item)
{
    // does nothing yet but keep the record: the pane's drawing comes later.
    m_item = item;
}
