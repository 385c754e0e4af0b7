#pragma once
#include "tessaron/YvDialogBase.h"

namespace Ui {
class DlgAdbInvalid;
}

// Shown while the phone has USB debugging on but the computer is not
// authorised: a picture of the phone's "Allow USB debugging" prompt in the
// user's language, a "Show again" button (only a signal: the owner restarts
// adb) and what to do when no prompt appears. Every way of closing it
// answers 1.
class DlgAdbInvalid : public YvDialogBase
{
    Q_OBJECT
    // Path of the prompt picture with %1 for the language; set by the skin.
    Q_PROPERTY(QString imgAllowUSBDebugging READ imgAllowUSBDebugging WRITE setImgAllowUSBDebugging)
public:
    explicit DlgAdbInvalid(QWidget *parent = nullptr);
    ~DlgAdbInvalid() override;

    bool isBrokenClicked() const { return m_bBrokenClicked; }
    QString imgAllowUSBDebugging() const { return m_strImgAllowUSBDebugging; }
    void setImgAllowUSBDebugging(const QString &path) { m_strImgAllowUSBDebugging = path; }
    // The picture file shown, empty when none was found.
    QString pictureFile() const { return m_strPictureFile; }

signals:
    void onShowAgainClicked();

public slots:
    void onLblBrokenClicked();
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    Ui::DlgAdbInvalid *ui;
    bool m_bBrokenClicked = false;
    QString m_strImgAllowUSBDebugging;
    QString m_strPictureFile;
};
