#include "review/WhatsappDetailWdg.h"

WhatsappDetailWdg::WhatsappDetailWdg(QWidget *parent)
    : QFrame(parent)
{
}

void WhatsappDetailWdg::clear()
{
    m_item = nullptr;
}

void WhatsappDetailWdg::setItem(PRWhatsappChat *item)
{
    // does nothing yet but keep the record: the pane's drawing comes later.
    m_item = item;
}
