#include "tessaron/YvDialogBase.h"

#include <QApplication>
#include <QFrame>
#include <QLayout>
#include <QMenuBar>

YvDialogBase::YvDialogBase(QWidget *parent, Qt::WindowFlags flags, bool modeless)
    : QDialog(parent, flags)
{
    setModal(!modeless);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

YvDialogBase::~YvDialogBase() = default;

void YvDialogBase::postCreateDerivedDialog(bool closable, bool resizable, QMenuBar *menuBar)
{
    m_resizable = resizable;
    if (!QApplication::windowIcon().isNull())
        setWindowIcon(QApplication::windowIcon());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowCloseButtonHint, closable);
    setWindowFlag(Qt::WindowMaximizeButtonHint, resizable);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setSizeGripEnabled(resizable);
    if (menuBar && layout())
        layout()->setMenuBar(menuBar);
    // The skin addresses the client area and the "resizable" state.
    setProperty("resizable", resizable);
    ensurePolished();
}

QFrame *YvDialogBase::clientFrame() const
{
    return findChild<QFrame *>(QStringLiteral("yvDialogExClient"));
}
