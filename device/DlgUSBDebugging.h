#pragma once
#include "tessaron/YvDialogBase.h"

#include <QList>
#include <QString>

namespace Ui {
class DlgUSBDebugging;
}

// The guide that walks the user through switching on USB debugging: three
// tabs by Android version, and in the middle one a guide per phone maker
// chosen by the phone's USB vendor id. Steps are shown four at a time.
// Result 1 after OK, after the broken-phone link (isBrokenClicked) or when
// the owner accepts it; 0 when closed.
class DlgUSBDebugging : public YvDialogBase
{
    Q_OBJECT
public:
    explicit DlgUSBDebugging(QWidget *parent = nullptr);
    ~DlgUSBDebugging() override;

    // Stores the vendor id and shows the first page of the selected guide.
    void setVid(const QString &vid);
    bool isBrokenClicked() const { return m_bBrokenClicked; }

    // What the guide shows now (for the owner's log and for tests).
    QStringList stepFrameNames() const { return m_lstStepFrameNames; }
    QStringList stepTexts() const { return m_lstStepTexts; }
    QString skipText() const { return m_strSkipText; }
    int firstStep() const { return m_nFirstStep; }

public slots:
    void onBtnVersionClicked();
    void onBtnPrevClicked();
    void onBtnNextClicked();
    void onLblBrokenClicked();

private:
    void updateSteps();
    void showStep();
    void openHelpUrl();

    Ui::DlgUSBDebugging *ui;
    QString m_strVid;
    int m_nFirstStep = 0;
    int m_nStepCount = 0;
    QStringList m_lstStepFrameNames;
    QStringList m_lstStepTexts;
    QString m_strSkipText;
    bool m_bBrokenClicked = false;
};
