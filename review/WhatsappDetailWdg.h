#pragma once
#include <QFrame>

class PRWhatsappChat;

// The WhatsApp pane beside the chat table: one chat.
class WhatsappDetailWdg : public QFrame
{
    Q_OBJECT
public:
    explicit WhatsappDetailWdg(QWidget *parent = nullptr);

    void clear();
    void setItem(PRWhatsappChat *item);
    PRWhatsappChat *shownItem() const { return m_item; }

private:
    PRWhatsappChat *m_item = nullptr;
};
