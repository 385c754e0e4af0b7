#pragma once
#include <QColor>
#include <QDialog>
#include "tessaron/YvWindowDrag.h"

class QFrame;
class QLabel;
class QMenuBar;
class QToolButton;

// The framework's dialog base. A derived dialog builds its form (whose
// content sits in a frame named "yvDialogExClient", so style sheets can
// address the client area), then calls postCreateDerivedDialog.
//
// Like the main window, a finished dialog draws its own frame: a title bar
// "yvDialogTitleBar" with the window title ("lblDialogTitle") and, when it
// may be closed, "btnDialogClose" (which closes the dialog as the window's
// own close would, through closeEvent); the bar drags the dialog. The skin gives the bar its look and the border its colour
// (`borderColor`).
class YvDialogBase : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)
public:
    // `modeless` keeps the dialog non-modal when it is shown with show().
    explicit YvDialogBase(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags(), bool modeless = false);
    ~YvDialogBase() override;

    // Finishes the dialog after the derived form is set up: window icon,
    // the title bar (a close button when `closable`; a size grip when
    // `resizable`), and an optional menu bar placed above the client area.
    void postCreateDerivedDialog(bool closable, bool resizable, QMenuBar *menuBar);

    // The "yvDialogExClient" frame of the form, or null.
    QFrame *clientFrame() const;
    // The title bar, or null before postCreateDerivedDialog.
    QFrame *titleBar() const { return m_titleBar; }

    bool isResizable() const { return m_resizable; }

    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color);

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildTitleBar(bool closable);
    void fitToContents();
    void placeTitleBar();

    bool m_resizable = true;
    QFrame *m_titleBar = nullptr;
    QLabel *m_titleLabel = nullptr;
    QToolButton *m_closeButton = nullptr;
    QColor m_borderColor;
    YvWindowDrag m_drag;
};
