#include "ui/CustomTextEdit.h"
#include "ui/TextWidget.h"

#include <QEvent>

CustomTextEdit::CustomTextEdit(QWidget *parent)
    : QTextEdit(parent)
    , m_tip(new TextWidget(this))
{
    m_tip->hide();
    // Clicks on the hint reach the edit below it.
    m_tip->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tip->installEventFilter(this);
    connect(this, &QTextEdit::textChanged, this, &CustomTextEdit::updateTip);
}

void CustomTextEdit::setTipText(const QString &text)
{
    m_tipText = text;
    m_tip->setText(text);
    updateTip();
    update();
    viewport()->update();
}

bool CustomTextEdit::eventFilter(QObject *watched, QEvent *event)
{
    // The hint lies over the edit but takes no input: the edit gets it.
    if (watched == m_tip && event->type() != QEvent::Paint)
        return true;
    return QAbstractScrollArea::eventFilter(watched, event);
}

void CustomTextEdit::paintEvent(QPaintEvent *event) { QTextEdit::paintEvent(event); }

void CustomTextEdit::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    updateTip();
}

// The hint is placed and shown outside painting: a widget shown from inside
// the viewport's paint is not painted on screen until something else asks.
void CustomTextEdit::updateTip()
{
    if (toPlainText().isEmpty() && !m_tipText.isEmpty()) {
        QRect r = rect();
        r.setLeft(r.left() + 6);
        r.setTop(r.top() + 4);
        m_tip->setGeometry(r);
        m_tip->show();
        m_tip->raise();
    } else {
        m_tip->hide();
    }
}
