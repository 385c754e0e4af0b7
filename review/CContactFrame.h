#pragma once
#include <QFrame>

class PRContactItem;

// The contact pane beside the contact table: one contact's card.
class CContactFrame : public QFrame
{
    Q_OBJECT
public:
    explicit CContactFrame(QWidget *parent = nullptr);

    void clear();
    void setContact(PRContactItem *item);
    PRContactItem *shownItem() const { return m_item; }

private:
    PRContactItem *m_item = nullptr;
};
