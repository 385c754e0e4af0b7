#pragma once
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVector>

class YvMessageBox;

// Answers the framework message boxes that open while it lives: every
// 10 ms it looks among the top-level widgets for a visible YvMessageBox and
// clicks the next of the given standard buttons in it. The boxes' texts
// are kept in `texts`, in the order they were answered.
//
//     MessageBoxAnswer answer({QDialogButtonBox::Yes});
//     QVERIFY(window.canClose());
//     QCOMPARE(answer.texts.size(), 1);
class MessageBoxAnswer : public QObject
{
    Q_OBJECT
public:
    explicit MessageBoxAnswer(const QVector<int> &buttons, QObject *parent = nullptr);
    ~MessageBoxAnswer() override;

    // The visible message box, or null.
    static YvMessageBox *visibleBox();

    int answered() const { return texts.size(); }
    QStringList texts;
    QStringList titles;

private:
    void poll();

    QVector<int> m_buttons;
    QTimer m_timer;
};
