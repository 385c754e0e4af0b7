/*
 * Turns a chat record into list rows and holds the pictures that its delegate and rows draw with.
 * The constructor joins list, delegate and row model; setItem() then walks the messages and
 * appends the rows. Picture setters load at once and keep the path or text for reading back. Rows
 * point into the chat record, so clear() has to run before that record is released.
 */
#include "review/WhatsappDetailWdg.h"
#include "review/WhatsappChartDelegate.h"
#include "review/WhatsappChartItem.h"
#include "review/WhatsappChartModel.h"
#include "ui_WhatsappDetailWdg.h"

#include "gendra/Utils.h"
#include "morvit/PRWhatsappChat.h"

#include <QApplication>
#include <QFile>
#include <QStandardItemModel>
#include <QTextDocument>

WhatsappDetailWdg::WhatsappDetailWdg(QWidget *parent)
    : QFrame(parent)
    , ui(new Ui::WhatsappDetailWdg)
{
    ui->setupUi(this);
    m_chartModel = new WhatsappChartModel(this);
    m_delegate = new WhatsappChartDelegate(this);
    m_delegate->setDetailWdg(this);
    m_delegate->setChartModel(m_chartModel);
    ui->listMsgChart->setItemDelegate(m_delegate);
    ui->listMsgChart->setModel(m_chartModel->model());
    ui->listMsgChart->setSelectionMode(QAbstractItemView::NoSelection);
    ui->listMsgChart->setFocusPolicy(Qt::NoFocus);
    ui->listMsgChart->viewport()->setAttribute(Qt::WA_Hover);
}

WhatsappDetailWdg::~WhatsappDetailWdg()
{
    // The view lets go of the model first, then the rows go while the pane they point to still
    // exists.
    ui->listMsgChart->setModel(nullptr);
    delete m_chartModel;
    delete ui;
}

QListView *WhatsappDetailWdg::chartListView() const { return ui->listMsgChart; }

// Appends to the rows already there, so a change of chat needs clear() first. A null chat adds
// nothing and still returns true.
bool WhatsappDetailWdg::setItem(PRWhatsappChat *chat)
{
    m_chat = chat;
    if (!chat)
        return true;
    ui->lblIcon->setProperty("chatType", chat->type());
    // Setting a style sheet makes Qt evaluate the style again, so rules that select on chatType
    // see the new value.
    ui->lblIcon->setStyleSheet(QStringLiteral("/* */"));
    // The subject comes from the phone or a backup: plain text only.
    const QString subject = chat->subject();
    // The text is cut once, to the label's width at this moment; the tooltip carries the full
    // subject.
    ui->lblSubject->setText(
        QFontMetrics(QApplication::font()).elidedText(subject, Qt::ElideRight, ui->lblSubject->width()));
    ui->lblSubject->setToolTip(subject.isEmpty() ? QString() : Qt::convertFromPlainText(subject, Qt::WhiteSpaceNormal));
    for (const PRWhatsappMsg &message : chat->messages()) {
        const QString time = Utils::datetimeToMinute(message.msgDate(), true);
        // A message without a time text gets no time line, only its own row.
        if (!time.isEmpty()) {
            auto *line = new WhatsappChartItem(this);
            line->setTimeLine(time, message.deleted());
            m_chartModel->appendRow(line);
        }
        auto *row = new WhatsappChartItem(this);
        // The row keeps this address, so the message has to stay in place while the row exists.
        row->setMessage(&message);
        m_chartModel->appendRow(row);
    }
    return true;
}

void WhatsappDetailWdg::clear()
{
    m_chartModel->clear();
    m_chat = nullptr;
}

QPixmap WhatsappDetailWdg::mediaIcon(int type, bool hover) const
{
    // Types count from 1 and slots from 0: type 9 reads slot 8, while 0 or 10 gives a null pixmap.
    if (type < 1 || type > 9)
        return QPixmap();
    return hover ? m_mediaIconsHover[type - 1] : m_mediaIcons[type - 1];
}

void WhatsappDetailWdg::setChartRecvMsgImage(const QString &path)
{
    m_recvImagePath = path;
    m_recvImage = QPixmap(path);
}

void WhatsappDetailWdg::setChartSendMsgImage(const QString &path)
{
    m_sendImagePath = path;
    m_sendImage = QPixmap(path);
}

void WhatsappDetailWdg::setSendMsgFailedImage(const QString &path)
{
    m_failedImagePath = path;
    m_failedImage = QPixmap(path);
}

void WhatsappDetailWdg::setChartMediaIcon(const QString &text)
{
    m_mediaIconText = text;
    loadIcons(text, m_mediaIcons);
}

void WhatsappDetailWdg::setChartMediaIconHover(const QString &text)
{
    m_mediaIconHoverText = text;
    loadIcons(text, m_mediaIconsHover);
}

// Fills the slots in the order of the "|" parts: "a.png|b.png" sets slots 0 and 1 and leaves the
// others as they were. Parts after the ninth are ignored.
void WhatsappDetailWdg::loadIcons(const QString &text, QPixmap *icons)
{
    const QStringList parts = text.split(QLatin1Char('|'));
    const qreal ratio = qApp->devicePixelRatio();
    for (int i = 0; i < parts.size() && i < 9; ++i) {
        QString path = parts.at(i);
        const int dot = path.lastIndexOf(QLatin1Char('.'));
        if (ratio > 1.0 && dot >= 0) {
            const QString twin = path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
            if (QFile::exists(twin))
                path = twin;
        }
        icons[i] = QPixmap(path);
    }
}
