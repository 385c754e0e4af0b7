/*
 * Declares the message pane together with the look it lends to its delegate. The Q_PROPERTY
 * entries let a Qt style sheet set colours, image paths and borders through qproperty- rules; the
 * setters load or parse the values, and the delegate fetches them through the plain getters. What
 * is shown is driven separately, by setItem, clear and the deleted-only switch. The conversation
 * itself is only pointed to, while the form, model and delegate belong to the pane.
 */
#pragma once
#include "review/PaneMargins.h"

#include <QColor>
#include <QFrame>
#include <QPixmap>
#include <QString>

class PRSMSItem;
class QListView;
class SMSChartDelegate;
class SmsChartModel;

namespace Ui {
// The form class that uic generates, distinct from the widget of the same name outside this
// namespace.
class SmsDetailWdg;
}

// The message pane beside the message table: one conversation as a chat,
// with its contacts, counts and a deleted-only switch in the header and a
// list of time lines and bubbles (painted by SMSChartDelegate). It only
// displays; GUI thread only.
class SmsDetailWdg : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QColor chartDateTimeColor READ chartDateTimeColor WRITE setChartDateTimeColor)
    Q_PROPERTY(QColor chartMsgMemberColor READ chartMsgMemberColor WRITE setChartMsgMemberColor)
    Q_PROPERTY(QString chartRecvMsgImage READ chartRecvMsgImage WRITE setChartRecvMsgImage)
    Q_PROPERTY(QString chartRecvMsgImageBorder READ chartRecvMsgImageBorder WRITE setChartRecvMsgImageBorder)
    Q_PROPERTY(QColor chartRecvMsgColor READ chartRecvMsgColor WRITE setChartRecvMsgColor)
    Q_PROPERTY(QString chartSendMsgImage READ chartSendMsgImage WRITE setChartSendMsgImage)
    Q_PROPERTY(QString chartSendMsgImageBorder READ chartSendMsgImageBorder WRITE setChartSendMsgImageBorder)
    Q_PROPERTY(QColor chartSendMsgColor READ chartSendMsgColor WRITE setChartSendMsgColor)
    Q_PROPERTY(QString chartCheckMsgImage READ chartCheckMsgImage WRITE setChartCheckMsgImage)
    Q_PROPERTY(QString chartEditLineImage READ chartEditLineImage WRITE setChartEditLineImage)
    Q_PROPERTY(QString chartMediaImage READ chartMediaImage WRITE setChartMediaImage)
    Q_PROPERTY(QString sendMsgFailedImage READ sendMsgFailedImage WRITE setSendMsgFailedImage)
    Q_PROPERTY(
        QString chartRecvMsgDeletedFlagBorder READ chartRecvMsgDeletedFlagBorder WRITE setChartRecvMsgDeletedFlagBorder)
    Q_PROPERTY(
        QString chartSendMsgDeletedFlagBorder READ chartSendMsgDeletedFlagBorder WRITE setChartSendMsgDeletedFlagBorder)
    Q_PROPERTY(QColor charMsgDeletedColor READ charMsgDeletedColor WRITE setCharMsgDeletedColor)
    Q_PROPERTY(int chartAttachXOffset READ chartAttachXOffset WRITE setChartAttachXOffset)
public:
    // Border values: left, top, right, bottom.
    using Border = PaneMargins;

    explicit SmsDetailWdg(QWidget *parent = nullptr);
    ~SmsDetailWdg() override;

    // Returns false for null, leaving rows and header as they are. A conversation without messages
    // still returns true and gets an emptied header.
    bool setItem(PRSMSItem *item);
    // Removes the rows, forgets the conversation and turns the deleted-only filter off; the header
    // keeps its texts until the next setItem.
    void clear();
    PRSMSItem *currentItem() const { return m_item; }
    PRSMSItem *shownItem() const { return m_item; }
    bool showOnlyDeleted() const { return m_showOnlyDeleted; }
    QListView *chartListView() const;
    SmsChartModel *chartModel() const { return m_chartModel; }
    // Valid only as long as the pane, whose destructor deletes it.
    Ui::SmsDetailWdg *form() const { return ui; }

    // Null until the matching image property has loaded a picture. Returning by value is cheap,
    // since QPixmap shares its data.
    QPixmap recvMsgPixmap() const { return m_recvImage; }
    QPixmap sendMsgPixmap() const { return m_sendImage; }
    // The widths that split the bubble image into nine pieces; they have to fit the picture set
    // beside them, so change the two together.
    Border recvMsgBorder() const { return m_recvBorder; }
    Border sendMsgBorder() const { return m_sendBorder; }
    QPixmap sendMsgFailedPixmap() const { return m_failedImage; }
    // The icon of a message part of piece type `type` that shows no picture.
    QPixmap mediaIcon(int type) const;

    QColor chartDateTimeColor() const { return m_dateTimeColor; }
    void setChartDateTimeColor(const QColor &color) { m_dateTimeColor = color; }
    QColor chartMsgMemberColor() const { return m_memberColor; }
    void setChartMsgMemberColor(const QColor &color) { m_memberColor = color; }
    // The image getters return the text exactly as it was set, even when nothing could be loaded
    // from it.
    QString chartRecvMsgImage() const { return m_recvImageText; }
    void setChartRecvMsgImage(const QString &text);
    // Unlike the image paths, border text is not stored: the getter writes it anew from the parsed
    // values, so it may differ in form from what was set.
    QString chartRecvMsgImageBorder() const { return paneMarginsText(m_recvBorder); }
    void setChartRecvMsgImageBorder(const QString &text) { readPaneMargins(text, m_recvBorder); }
    QColor chartRecvMsgColor() const { return m_recvColor; }
    // Keeps the colour for the property and hands it on to SMSHelper as well; the sent colour is
    // treated alike.
    void setChartRecvMsgColor(const QColor &color);
    QString chartSendMsgImage() const { return m_sendImageText; }
    // Takes two paths joined by '*'; sendMsgPixmap() returns the first.
    void setChartSendMsgImage(const QString &text);
    QString chartSendMsgImageBorder() const { return paneMarginsText(m_sendBorder); }
    void setChartSendMsgImageBorder(const QString &text) { readPaneMargins(text, m_sendBorder); }
    QColor chartSendMsgColor() const { return m_sendColor; }
    void setChartSendMsgColor(const QColor &color);
    QString chartCheckMsgImage() const { return m_checkImageText; }
    void setChartCheckMsgImage(const QString &text);
    QString chartEditLineImage() const { return m_editLineText; }
    void setChartEditLineImage(const QString &text);
    QString chartMediaImage() const { return m_mediaImageText; }
    // Takes six paths joined by '*', in the order of piece types given at m_mediaIcons.
    void setChartMediaImage(const QString &text);
    QString sendMsgFailedImage() const { return m_failedImageText; }
    void setSendMsgFailedImage(const QString &text);
    QString chartRecvMsgDeletedFlagBorder() const { return paneMarginsText(m_recvDeletedBorder); }
    void setChartRecvMsgDeletedFlagBorder(const QString &text) { readPaneMargins(text, m_recvDeletedBorder); }
    QString chartSendMsgDeletedFlagBorder() const { return paneMarginsText(m_sendDeletedBorder); }
    void setChartSendMsgDeletedFlagBorder(const QString &text) { readPaneMargins(text, m_sendDeletedBorder); }
    QColor charMsgDeletedColor() const { return m_deletedColor; }
    void setCharMsgDeletedColor(const QColor &color) { m_deletedColor = color; }
    int chartAttachXOffset() const { return m_attachXOffset; }
    void setChartAttachXOffset(int offset) { m_attachXOffset = offset; }

public slots:
    // Ignores the state passed in and flips the current filter, so each call that is not held off
    // by m_settingCheckBox counts as one toggle.
    void onShowDeletedStateChanged(int state);

protected:
    void changeEvent(QEvent *event) override;

private:
    // Needs a non-null item; setItem checks that before calling.
    void fillHeader(PRSMSItem *item);
    void resetHeader();
    // Adds no row when the text is empty.
    void addTimeLine(const QString &text, bool deleted, bool out);
    // Does nothing unless the value changes and the shown conversation carries the deleted flag.
    void setShowOnlyDeleted(bool on);
    // Returns false and leaves both pixmaps alone when the text holds fewer than two parts.
    static bool loadPair(const QString &text, QPixmap &first, QPixmap &second);

    Ui::SmsDetailWdg *ui;
    QColor m_dateTimeColor;
    QColor m_memberColor;
    QString m_recvImageText;
    QPixmap m_recvImage;
    QPixmap m_recvImage2;
    Border m_recvBorder;
    QColor m_recvColor;
    QString m_sendImageText;
    QPixmap m_sendImage;
    QPixmap m_sendImage2;
    Border m_sendBorder;
    QColor m_sendColor;
    QString m_checkImageText;
    QPixmap m_checkImages[2];
    QString m_editLineText;
    QPixmap m_editLineImage;
    Border m_recvDeletedBorder;
    Border m_sendDeletedBorder;
    QString m_mediaImageText;
    QPixmap m_mediaIcons[6]; // piece types 3, 2, 1, 7, 5, 4
    QString m_failedImageText;
    QPixmap m_failedImage;
    QColor m_deletedColor = QColor(Qt::red);
    int m_attachXOffset = 0;
    // Both a QObject child of the pane and deleted by its destructor; deleting a child detaches it
    // from its parent, so it is freed once.
    SmsChartModel *m_chartModel = nullptr;
    SMSChartDelegate *m_delegate = nullptr;
    // Not deleted by the pane. Null before the first setItem and after clear(), so check it before
    // use.
    PRSMSItem *m_item = nullptr;
    // Read by setItem while it picks the messages, so it has to be set before the rows are built.
    bool m_showOnlyDeleted = false;
    // True only while fillHeader sets the check box, to tell that change from a user's click.
    bool m_settingCheckBox = false;
};
