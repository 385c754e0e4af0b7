/*
 * Declares a frame whose colours, pictures and margins are Qt properties, so a style sheet can set
 * them through qproperty rules. The setters store or load the values, and the plain getters hand
 * them out for painting. The same object owns the row model and remembers the chat on show, which
 * setItem() sets and clear() forgets. Values not yet set stay at their defaults: invalid colours
 * and null pixmaps.
 */
#pragma once
#include "review/PaneMargins.h"

#include <QColor>
#include <QFrame>
#include <QPixmap>
#include <QString>

class PRWhatsappChat;
class QListView;
class WhatsappChartDelegate;
class WhatsappChartModel;

namespace Ui {
class WhatsappDetailWdg;
}

// The WhatsApp pane beside the chat table: the chat's kind and subject,
// and its messages, each after its time line (painted by
// WhatsappChartDelegate). It only displays; GUI thread only.
class WhatsappDetailWdg : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QColor chartDateTimeColor READ chartDateTimeColor WRITE setChartDateTimeColor)
    Q_PROPERTY(QString chartRecvMsgImage READ chartRecvMsgImage WRITE setChartRecvMsgImage)
    Q_PROPERTY(QString chartRecvMsgImageBorder READ chartRecvMsgImageBorder WRITE setChartRecvMsgImageBorder)
    Q_PROPERTY(QColor chartRecvMsgColor READ chartRecvMsgColor WRITE setChartRecvMsgColor)
    Q_PROPERTY(QString chartSendMsgImage READ chartSendMsgImage WRITE setChartSendMsgImage)
    Q_PROPERTY(QString chartSendMsgImageBorder READ chartSendMsgImageBorder WRITE setChartSendMsgImageBorder)
    Q_PROPERTY(QColor chartSendMsgColor READ chartSendMsgColor WRITE setChartSendMsgColor)
    Q_PROPERTY(QColor chartMsgMemberColor READ chartMsgMemberColor WRITE setChartMsgMemberColor)
    Q_PROPERTY(QColor chartColorDeleted READ chartColorDeleted WRITE setChartColorDeleted)
    Q_PROPERTY(QString chartFlagFilm READ chartFlagFilm WRITE setChartFlagFilm)
    Q_PROPERTY(QString chartMediaIcon READ chartMediaIcon WRITE setChartMediaIcon)
    Q_PROPERTY(QString chartMediaIconHover READ chartMediaIconHover WRITE setChartMediaIconHover)
    Q_PROPERTY(QString sendMsgFailedImage READ sendMsgFailedImage WRITE setSendMsgFailedImage)
    Q_PROPERTY(
        QString chartRecvMsgDeletedFlagBorder READ chartRecvMsgDeletedFlagBorder WRITE setChartRecvMsgDeletedFlagBorder)
    Q_PROPERTY(
        QString chartSendMsgDeletedFlagBorder READ chartSendMsgDeletedFlagBorder WRITE setChartSendMsgDeletedFlagBorder)
    Q_PROPERTY(QString chartFlagBroadcastBorder READ chartFlagBroadcastBorder WRITE setChartFlagBroadcastBorder)
public:
    // Margins: left, top, right, bottom.
    using Margins = PaneMargins;

    // The list is ready for rows once this returns; no chat is shown until setItem().
    explicit WhatsappDetailWdg(QWidget *parent = nullptr);
    ~WhatsappDetailWdg() override;

    // Adds the chat's rows after the present ones and keeps the pointer. The chat stays the
    // caller's and has to outlive the rows.
    bool setItem(PRWhatsappChat *chat);
    // Drops the rows and the chat pointer, not the pictures and colours, so the next chat is drawn
    // in the same style.
    void clear();
    // Null before the first setItem() and after clear().
    PRWhatsappChat *shownItem() const { return m_chat; }
    QListView *chartListView() const;
    WhatsappChartModel *chartModel() const { return m_chartModel; }
    Ui::WhatsappDetailWdg *form() const { return ui; }

    // These return loaded pictures, not paths; a path that could not be loaded gives a null
    // pixmap.
    QPixmap recvMsgPixmap() const { return m_recvImage; }
    QPixmap sendMsgPixmap() const { return m_sendImage; }
    QPixmap sendMsgFailedPixmap() const { return m_failedImage; }
    // Margins come parsed, so painting need not read the property text again.
    Margins recvMsgBorder() const { return m_recvMargins; }
    Margins sendMsgBorder() const { return m_sendMargins; }
    Margins recvDeletedFlagBorder() const { return m_recvDeletedMargins; }
    Margins sendDeletedFlagBorder() const { return m_sendDeletedMargins; }
    Margins broadcastFlagBorder() const { return m_broadcastMargins; }
    // The icon of message type `type` (1 to 9), normal or for a row under
    // the mouse.
    QPixmap mediaIcon(int type, bool hover) const;

    QColor chartDateTimeColor() const { return m_dateTimeColor; }
    // Colour setters only store the value and ask for no repaint.
    void setChartDateTimeColor(const QColor &color) { m_dateTimeColor = color; }
    QString chartRecvMsgImage() const { return m_recvImagePath; }
    // Loads the picture on the calling thread, at once; the getter returns the path even when
    // loading failed.
    void setChartRecvMsgImage(const QString &path);
    // The text is built from the stored margins, so it may be written differently from what was
    // set.
    QString chartRecvMsgImageBorder() const { return paneMarginsText(m_recvMargins); }
    // The parser writes straight into the member that the painting getter returns.
    void setChartRecvMsgImageBorder(const QString &text) { readPaneMargins(text, m_recvMargins); }
    QColor chartRecvMsgColor() const { return m_recvColor; }
    void setChartRecvMsgColor(const QColor &color) { m_recvColor = color; }
    QString chartSendMsgImage() const { return m_sendImagePath; }
    void setChartSendMsgImage(const QString &path);
    QString chartSendMsgImageBorder() const { return paneMarginsText(m_sendMargins); }
    void setChartSendMsgImageBorder(const QString &text) { readPaneMargins(text, m_sendMargins); }
    QColor chartSendMsgColor() const { return m_sendColor; }
    void setChartSendMsgColor(const QColor &color) { m_sendColor = color; }
    QColor chartMsgMemberColor() const { return m_memberColor; }
    void setChartMsgMemberColor(const QColor &color) { m_memberColor = color; }
    QColor chartColorDeleted() const { return m_deletedColor; }
    void setChartColorDeleted(const QColor &color) { m_deletedColor = color; }
    QString chartFlagFilm() const { return m_filmPath; }
    // Only the path is kept; unlike the other picture properties, nothing is loaded here.
    void setChartFlagFilm(const QString &path) { m_filmPath = path; }
    QString chartMediaIcon() const { return m_mediaIconText; }
    // Takes up to nine paths parted by "|", the first for message type 1.
    void setChartMediaIcon(const QString &text);
    QString chartMediaIconHover() const { return m_mediaIconHoverText; }
    // Same order as the normal icons, so both sets answer to the same type number.
    void setChartMediaIconHover(const QString &text);
    QString sendMsgFailedImage() const { return m_failedImagePath; }
    void setSendMsgFailedImage(const QString &path);
    QString chartRecvMsgDeletedFlagBorder() const { return paneMarginsText(m_recvDeletedMargins); }
    void setChartRecvMsgDeletedFlagBorder(const QString &text) { readPaneMargins(text, m_recvDeletedMargins); }
    QString chartSendMsgDeletedFlagBorder() const { return paneMarginsText(m_sendDeletedMargins); }
    void setChartSendMsgDeletedFlagBorder(const QString &text) { readPaneMargins(text, m_sendDeletedMargins); }
    QString chartFlagBroadcastBorder() const { return paneMarginsText(m_broadcastMargins); }
    void setChartFlagBroadcastBorder(const QString &text) { readPaneMargins(text, m_broadcastMargins); }

private:
    // Writes up to nine pixmaps, so the array passed needs at least nine places.
    static void loadIcons(const QString &text, QPixmap *slots);

    // Owned; deleted by hand in the destructor, since the form object is no QObject child.
    Ui::WhatsappDetailWdg *ui;
    QColor m_dateTimeColor;
    // Paths and icon texts are kept for the properties' READ side; painting uses the pixmaps.
    QString m_recvImagePath;
    QPixmap m_recvImage;
    Margins m_recvMargins;
    QColor m_recvColor;
    QString m_sendImagePath;
    QPixmap m_sendImage;
    Margins m_sendMargins;
    QColor m_sendColor;
    Margins m_recvDeletedMargins;
    Margins m_sendDeletedMargins;
    Margins m_broadcastMargins;
    QColor m_memberColor;
    QColor m_deletedColor;
    QString m_filmPath;
    QString m_mediaIconText;
    QString m_mediaIconHoverText;
    // Indexed by message type minus one, as is the hover set.
    QPixmap m_mediaIcons[9];
    QPixmap m_mediaIconsHover[9];
    QString m_failedImagePath;
    QPixmap m_failedImage;
    // Owned, and deleted before the form so that the rows go first.
    WhatsappChartModel *m_chartModel = nullptr;
    // A child of the pane, so Qt deletes it.
    WhatsappChartDelegate *m_delegate = nullptr;
    // Not owned; the rows' message pointers depend on the same record.
    PRWhatsappChat *m_chat = nullptr;
};
