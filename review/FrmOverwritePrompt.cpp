#include "review/FrmOverwritePrompt.h"

FrmOverwritePrompt::FrmOverwritePrompt(QWidget *parent)
    : QFrame(parent)
{
    hide();
}

void FrmOverwritePrompt::setType(int dataType)
{
    // does nothing yet but remember the type: the notice's texts come later.
    m_type = dataType;
}
