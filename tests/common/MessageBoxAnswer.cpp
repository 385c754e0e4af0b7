/*
 * Answers message boxes from a timer, using the number of recorded texts as the index of the next
 * button.
 */
#include "common/MessageBoxAnswer.h"

#include "tessaron/YvMessageBox.h"

#include <QAbstractButton>
#include <QApplication>

MessageBoxAnswer::MessageBoxAnswer(const QVector<int> &buttons, QObject *parent)
    : QObject(parent)
    , m_buttons(buttons)
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &MessageBoxAnswer::poll);
    m_timer.start();
}

MessageBoxAnswer::~MessageBoxAnswer() = default;

YvMessageBox *MessageBoxAnswer::visibleBox()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<YvMessageBox *>(w)) {
            if (box->isVisible())
                return box;
        }
    }
    return nullptr;
}

void MessageBoxAnswer::poll()
{
    // With two buttons given, a third box stays open and unanswered.
    if (texts.size() >= m_buttons.size()) {
        m_timer.stop();
        return;
    }
    YvMessageBox *box = visibleBox();
    if (!box)
        return;
    const int button = m_buttons.at(texts.size());
    // Recorded before the click, so a box opened by it gets the next button.
    texts << box->labelInfo();
    titles << box->windowTitle();
    // A box without the wanted button is rejected, which still uses up that entry.
    if (QAbstractButton *b = box->button(button))
        b->click();
    else
        box->reject();
}
