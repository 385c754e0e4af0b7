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
}

void CustomTextEdit::setTipText(const QString &text)
{
    m_tipText = text;
    m_tip->setText(text);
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

void CustomTextEdit::paintEvent(QPaintEvent *event)
{
    QTextEdit::paintEvent(event);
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
