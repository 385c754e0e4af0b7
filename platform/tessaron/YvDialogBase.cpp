#include "tessaron/YvDialogBase.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>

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
    setWindowFlag(Qt::FramelessWindowHint, true);
    setSizeGripEnabled(resizable);
    if (menuBar && layout())
        layout()->setMenuBar(menuBar);
    buildTitleBar(closable);
    // The skin addresses the client area and the "resizable" state.
    setProperty("resizable", resizable);
    ensurePolished();
    placeTitleBar();
}

QFrame *YvDialogBase::clientFrame() const { return findChild<QFrame *>(QStringLiteral("yvDialogExClient")); }

void YvDialogBase::setBorderColor(const QColor &color)
{
    m_borderColor = color;
    update();
}

void YvDialogBase::buildTitleBar(bool closable)
{
    if (!m_titleBar) {
        m_titleBar = new QFrame(this);
        m_titleBar->setObjectName(QStringLiteral("yvDialogTitleBar"));
        auto *row = new QHBoxLayout(m_titleBar);
        row->setObjectName(QStringLiteral("layoutYvDialogTitleBar"));
        row->setSpacing(0);
        row->setContentsMargins(0, 0, 0, 0);
        m_titleLabel = new QLabel(windowTitle(), m_titleBar);
        m_titleLabel->setObjectName(QStringLiteral("lblDialogTitle"));
        m_titleLabel->setTextFormat(Qt::PlainText);
        m_closeButton = new QToolButton(m_titleBar);
        m_closeButton->setObjectName(QStringLiteral("btnDialogClose"));
        m_closeButton->setFocusPolicy(Qt::NoFocus);
        m_closeButton->setAutoRaise(true);
        row->addWidget(m_titleLabel, 1);
        row->addWidget(m_closeButton);
        // As closing the window: a dialog that asks on close asks here too.
        connect(m_closeButton, &QToolButton::clicked, this, &QWidget::close);
        m_titleBar->installEventFilter(this);
        m_titleLabel->installEventFilter(this);
    }
    m_closeButton->setVisible(closable);
    m_titleBar->raise();
}

// The bar lies over the top of the dialog; the contents margins keep the
// form's layout below it and inside the one-pixel border.
void YvDialogBase::placeTitleBar()
{
    if (!m_titleBar)
        return;
    m_titleBar->ensurePolished();
    const int height = m_titleBar->sizeHint().expandedTo(m_titleBar->minimumSize()).height();
    const QMargins margins(1, 1 + height, 1, 1);
    if (contentsMargins() != margins)
        setContentsMargins(margins);
    m_titleBar->setGeometry(1, 1, width() - 2, height);
}

void YvDialogBase::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange && m_titleLabel)
        m_titleLabel->setText(windowTitle());
    else if (event->type() == QEvent::StyleChange)
        placeTitleBar();
}

void YvDialogBase::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeTitleBar();
}

// A form keeps the size it was drawn at unless its texts need more: longer
// translations and wrapped texts grow the dialog before it is placed.
void YvDialogBase::fitToContents()
{
    QLayout *box = layout();
    if (!box)
        return;
    box->activate();
    // Skin minimum widths stand in for a button's own minimum: its text's
    // width comes from the size hint.
    const QSize least = box->totalMinimumSize().expandedTo(QSize(box->totalSizeHint().width(), 0));
    const int w = qMax(width(), least.width());
    int h = qMax(height(), least.height());
    if (box->hasHeightForWidth())
        h = qMax(h, box->totalHeightForWidth(w));
    if (w != width() || h != height())
        resize(w, h);
}

void YvDialogBase::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        fitToContents();
    placeTitleBar();
    QDialog::showEvent(event);
}

void YvDialogBase::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    if (m_titleBar && m_borderColor.isValid()) {
        painter.setPen(m_borderColor);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

bool YvDialogBase::eventFilter(QObject *watched, QEvent *event)
{
    if (m_titleBar && (watched == m_titleBar || watched == m_titleLabel))
        m_drag.handle(this, event);
    return QDialog::eventFilter(watched, event);
}
