/*
 * Polls the top-level widgets from a timer, which keeps firing in a modal dialog's own event loop,
 * and answers at most one dialog per tick.
 */
#include "common/DialogAnswer.h"

#include <QApplication>

DialogAnswer::DialogAnswer(const QStringList &classes, std::function<void(QDialog *)> action, QObject *parent)
    : QObject(parent)
    , m_classes(classes)
    , m_action(action ? std::move(action) : [](QDialog *d) { d->accept(); })
{
    connect(&m_timer, &QTimer::timeout, this, &DialogAnswer::poll);
    m_timer.start(10);
}

void DialogAnswer::poll()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QDialog *>(w);
        if (!dialog || !dialog->isVisible() || m_done.contains(dialog))
            continue;
        const QString name = QString::fromLatin1(dialog->metaObject()->className());
        if (!m_classes.isEmpty() && !m_classes.contains(name))
            continue;
        // Marked before the action, which may run an event loop and so let poll() in again.
        m_done << dialog;
        seen << name;
        m_action(dialog);
        return;
    }
}
