// FrmStartup: the choice of data types to scan.
#include "startup/FrmStartup.h"

#include <QCheckBox>

void FrmStartup::deleteTypeCheckBoxes()
{
    qDeleteAll(m_lstTypeChecks);
    m_lstTypeChecks.clear();
    delete m_pChkMessage;
    delete m_pChkMedia;
    delete m_pChkAll;
    m_pChkMessage = m_pChkMedia = m_pChkAll = nullptr;
}

void FrmStartup::onShowChooseFile()
{
    // does nothing yet
}

void FrmStartup::onBtnChoseFileClicked()
{
    // does nothing yet
}

void FrmStartup::onMessageClicked(int)
{
    // does nothing yet
}

void FrmStartup::onMediaClicked(int)
{
    // does nothing yet
}

void FrmStartup::onCBoxAllClicked(int)
{
    // does nothing yet
}

void FrmStartup::onSelChanged(int)
{
    // does nothing yet
}

void FrmStartup::buildTypeCheckBoxes()
{
    // does nothing yet
}
