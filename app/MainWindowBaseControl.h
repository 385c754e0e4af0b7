#pragma once
#include "tessaron/YvCommonMainWindowInt.h"

class MainWindowBase;

// The frame's answers to the framework's callback interface: the about box
// shows the display product name and the version.
class MainWindowBaseControl : public YvCommonMainWindowInt
{
public:
    MainWindowBaseControl(QObject *owner, QObject *context);
    ~MainWindowBaseControl() override;

    void setFrame(MainWindowBase *frame) { m_pFrame = frame; }

    bool isProductInfoShown() override;
    bool isVersionInfoShown() override;
    void fillProductInformation(QWidget *widget) override;

private:
    MainWindowBase *m_pFrame = nullptr;
};
