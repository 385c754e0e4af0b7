#pragma once
#include <QFrame>

class CContactWidget;
class PRContactItem;

namespace Ui {
class CContactFrameClass;
}

// The contact pane beside the contact table: a scroll area holding the
// contact card (CContactWidget). The card is as wide as the scroll area's
// inside and sets its own height; the area scrolls it vertically.
class CContactFrame : public QFrame
{
    Q_OBJECT
public:
    explicit CContactFrame(QWidget *parent = nullptr);
    ~CContactFrame() override;

    void clear();
    bool setContact(PRContactItem *item);
    PRContactItem *shownItem() const;
    CContactWidget *card() const;
    // The pane asks for the room of a card of its usual width, whatever
    // width the card took from the pane.
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitCardWidth();

    Ui::CContactFrameClass *ui;
};
