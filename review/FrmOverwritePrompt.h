#pragma once
#include <QFrame>
#include <QList>
#include <QTimer>

namespace Ui {
class FrmOverwritePrompt;
}

// The notice laid over the top of the review page's table area that
// deleted records of a type (contacts, messages, call logs, WhatsApp) may be
// partly overwritten. It is shown at most once per type until resetShown(),
// and hides itself 10,000 ms after it was shown.
class FrmOverwritePrompt : public QFrame
{
    Q_OBJECT
public:
    explicit FrmOverwritePrompt(QWidget *parent = nullptr);
    ~FrmOverwritePrompt() override;

    // Stores the type and shows its notice (as show()).
    void setType(int dataType);
    int type() const { return m_type; }
    // Forgets which types were prompted; the strip stays as it is.
    void resetShown();
    bool wasShown(int dataType) const { return m_prompted.contains(dataType); }
    // The notice text of a data type; empty for types without one.
    static QString promptText(int dataType);

public slots:
    // Shows the notice of the stored type unless it was shown before.
    void show();
    void hide();

protected:
    void changeEvent(QEvent *event) override;

private:
    // The notice takes a row of its own at the top of its parent: the
    // parent's layout starts below it while it is shown.
    void reserveRow(bool shown);

    Ui::FrmOverwritePrompt *ui;
    QTimer m_timer;
    int m_type = -1;
    QList<int> m_prompted;
};
