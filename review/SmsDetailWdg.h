#pragma once
#include <QFrame>

class PRSMSItem;

// The message pane beside the message table: one conversation.
class SmsDetailWdg : public QFrame
{
    Q_OBJECT
public:
    explicit SmsDetailWdg(QWidget *parent = nullptr);

    void clear();
    void setItem(PRSMSItem *item);
    PRSMSItem *shownItem() const { return m_item; }

private:
    PRSMSItem *m_item = nullptr;
};
