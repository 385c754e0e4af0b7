#pragma once
#include <QFrame>

class CContactWidget;
class PRContactItem;

namespace Ui {
class CContactFrameClass;
}

// The contact pane beside the contact table: a scroll area holding the
// contact card (CContactWidget), which keeps its own width and height.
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

private:
    Ui::CContactFrameClass *ui;
};
