#pragma once
#include <QDialog>

class QFrame;
class QMenuBar;

// The framework's dialog base. A derived dialog builds its form (whose
// content sits in a frame named "yvDialogExClient", so style sheets can
// address the client area), then calls postCreateDerivedDialog.
class YvDialogBase : public QDialog
{
    Q_OBJECT
public:
    // `modeless` keeps the dialog non-modal when it is shown with show().
    explicit YvDialogBase(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags(),
                          bool modeless = false);
    ~YvDialogBase() override;

    // Finishes the dialog after the derived form is set up: window icon,
    // title buttons (a close button when `closable`; a maximise button and
    // a size grip when `resizable`), and an optional menu bar placed above
    // the client area.
    void postCreateDerivedDialog(bool closable, bool resizable, QMenuBar *menuBar);

    // The "yvDialogExClient" frame of the form, or null.
    QFrame *clientFrame() const;

    bool isResizable() const { return m_resizable; }

private:
    bool m_resizable = true;
};
