#pragma once
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

// Answers modal dialogs while it lives: every 10 ms it looks for visible
// dialogs whose class is one of `classes` (all dialogs when empty) and runs
// `action` once on each (by default: accept). `seen` keeps their class
// names in the order they were answered.
//
//     DialogAnswer answer({"DlgUSBDebugging"}, [](QDialog *d) { d->done(0); });
class DialogAnswer : public QObject
{
    Q_OBJECT
public:
    explicit DialogAnswer(const QStringList &classes = QStringList(), std::function<void(QDialog *)> action = nullptr,
                          QObject *parent = nullptr);

    QStringList seen;

private:
    void poll();

    QStringList m_classes;
    std::function<void(QDialog *)> m_action;
    QList<QPointer<QDialog>> m_done;
    QTimer m_timer;
};
