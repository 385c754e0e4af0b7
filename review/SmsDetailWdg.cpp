/*
 * Fills the message pane from one conversation and stores the images and colours used to paint it.
 * setItem writes the header, then appends a row for each message that passes the filter and has
 * pieces, with a time line ahead of it when the date changes. It adds to the rows already there,
 * so clear() has to come first when another conversation was shown. Switching the deleted-only
 * filter does just that: clear, set the filter, fill again.
 */
#include "review/SmsDetailWdg.h"
#include "review/SMSChartDelegate.h"
#include "review/SMSChartItem.h"
#include "review/SmsChartModel.h"
#include "ui_SmsDetailWdg.h"

#include "gendra/Utils.h"
#include "morvit/PRSMSItem.h"
#include "quenta/SMSHelper.h"

#include <QEvent>
#include <QStandardItemModel>
#include <QTextDocument>

SmsDetailWdg::SmsDetailWdg(QWidget *parent)
    : QFrame(parent)
    , ui(new Ui::SmsDetailWdg)
{
    ui->setupUi(this);
    // Contacts come from the phone or a backup: never markup.
    ui->lblMsgContacts->setTextFormat(Qt::PlainText);
    ui->lblTotal->setTextFormat(Qt::PlainText);
    m_delegate = new SMSChartDelegate(this);
    m_chartModel = new SmsChartModel(this);
    m_delegate->setDetailWdg(this);
    m_delegate->setChartModel(m_chartModel);
    ui->listSMSChart->setItemDelegate(m_delegate);
    ui->listSMSChart->setModel(m_chartModel->model());
    ui->listSMSChart->setSelectionMode(QAbstractItemView::NoSelection);
    ui->listSMSChart->setFocusPolicy(Qt::NoFocus);
    ui->listSMSChart->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(ui->chkSmsShowDeleted, &QCheckBox::stateChanged, this, &SmsDetailWdg::onShowDeletedStateChanged);
}

SmsDetailWdg::~SmsDetailWdg()
{
    // The view lets go of the model before the model is deleted. Deleting ui frees only the struct
    // of pointers; the widgets are children of this frame and go with it. The rows, which point
    // back to the pane, die here with the model.
    ui->listSMSChart->setModel(nullptr);
    delete ui;
    delete m_chartModel;
}

QListView *SmsDetailWdg::chartListView() const { return ui->listSMSChart; }

QPixmap SmsDetailWdg::mediaIcon(int type) const
{
    // Slot i holds the icon of type order[i], matching the order in which setChartMediaImage loads
    // them: type 7 is found at i = 3 and gives the fourth icon. A type not in the table gives a
    // null pixmap.
    static const int order[6] = {3, 2, 1, 7, 5, 4};
    for (int i = 0; i < 6; ++i) {
        if (order[i] == type)
            return m_mediaIcons[i];
    }
    return QPixmap();
}

bool SmsDetailWdg::setItem(PRSMSItem *item)
{
    m_item = item;
    if (!item)
        return false;
    const AbMsgSession &session = item->detailContent();
    if (!session.contents.isEmpty())
        fillHeader(item);
    else
        resetHeader();
    QDateTime last;
    for (const AbMsgContent &m : session.contents) {
        // Filtered messages are skipped before last is touched, so a shown message with the same
        // date still gets its time line.
        if (m_showOnlyDeleted && m.deleted == 0)
            continue;
        // last starts out invalid, so the first message counts as a new time. Dates A, A, B give
        // time lines before the first and third message.
        const bool newTime = !last.isValid() || last != m.date;
        if (newTime)
            last = m.date;
        if (m.pieces.isEmpty())
            continue;
        if (newTime)
            addTimeLine(Utils::datetimeToMinute(last, true), m.deleted != 0, m.outgoing > 0);
        auto *row = new SMSChartItem(this);
        // The row keeps a pointer into the session's contents, so the conversation must stay alive
        // and its message list unchanged until the rows are cleared.
        row->setMessage(&m);
        m_chartModel->appendRow(row);
    }
    return true;
}

void SmsDetailWdg::addTimeLine(const QString &text, bool deleted, bool out)
{
    if (text.isEmpty())
        return;
    auto *row = new SMSChartItem(this);
    row->setTimeLine(text, deleted, out);
    m_chartModel->appendRow(row);
}

void SmsDetailWdg::fillHeader(PRSMSItem *item)
{
    const QStringList contacts = SMSHelper::smsContacts(item->detailContent(), false);
    ui->lblMsgContacts->setText(contacts.join(QStringLiteral(", ")));
    // A tooltip guesses whether its text is markup, so the contacts are escaped here; the line
    // breaks survive as one contact per line.
    ui->lblMsgContacts->setToolTip(Qt::convertFromPlainText(contacts.join(QLatin1Char('\n')), Qt::WhiteSpaceNormal));
    const int total = item->msgTotalCount();
    const int deleted = item->msgDeleteCount();
    ui->lblTotal->setText(tr("Total: %1").arg(total));
    ui->lblDeleted->setText(tr("Deleted: <font color ='red'>%1</font>").arg(deleted));
    ui->lblDeleted->setVisible(deleted > 0);
    // The switch is offered only when it would change the list: 3 deleted of 10 shows it, 0 or 10
    // of 10 hides it.
    const bool switchable = deleted > 0 && deleted != total;
    ui->frmSmsShowDeleted->setVisible(switchable);
    if (switchable) {
        // setChecked emits stateChanged, and the slot flips the filter whatever the new state is.
        // Without this guard, bringing the box into line would flip the filter and fill the list
        // again from inside setItem.
        m_settingCheckBox = true;
        ui->chkSmsShowDeleted->setChecked(m_showOnlyDeleted);
        m_settingCheckBox = false;
    }
}

// A conversation without messages shows no one else's contacts or counts.
void SmsDetailWdg::resetHeader()
{
    ui->lblMsgContacts->setText(QString());
    ui->lblMsgContacts->setToolTip(QString());
    ui->lblTotal->setText(tr("Total: %1").arg(0));
    ui->lblDeleted->setText(QString());
    ui->lblDeleted->setVisible(false);
    ui->frmSmsShowDeleted->setVisible(false);
}

void SmsDetailWdg::clear()
{
    m_chartModel->clear();
    m_item = nullptr;
    m_showOnlyDeleted = false;
    ui->listSMSChart->scrollToTop();
}

void SmsDetailWdg::onShowDeletedStateChanged(int)
{
    if (m_settingCheckBox)
        return;
    setShowOnlyDeleted(!m_showOnlyDeleted);
}

void SmsDetailWdg::setShowOnlyDeleted(bool on)
{
    if (on == m_showOnlyDeleted || !m_item || !m_item->flag(PRAbstractItem::FlagDeleted))
        return;
    // clear() resets both m_item and the filter, so the item is kept aside and the filter set
    // between clear() and setItem(), which reads it.
    PRSMSItem *item = m_item;
    clear();
    m_showOnlyDeleted = on;
    setItem(item);
}

void SmsDetailWdg::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}

// ---- style properties ----

bool SmsDetailWdg::loadPair(const QString &text, QPixmap &first, QPixmap &second)
{
    const QStringList parts = text.split(QLatin1Char('*'));
    // "a.png*b.png" gives two paths. Text without a '*', the empty string included, leaves both
    // earlier images in place.
    if (parts.size() < 2)
        return false;
    first = QPixmap();
    second = QPixmap();
    first.load(parts.at(0));
    second.load(parts.at(1));
    return true;
}

void SmsDetailWdg::setChartRecvMsgImage(const QString &text)
{
    m_recvImageText = text;
    loadPair(text, m_recvImage, m_recvImage2);
}

void SmsDetailWdg::setChartSendMsgImage(const QString &text)
{
    m_sendImageText = text;
    loadPair(text, m_sendImage, m_sendImage2);
}

void SmsDetailWdg::setChartCheckMsgImage(const QString &text)
{
    m_checkImageText = text;
    loadPair(text, m_checkImages[0], m_checkImages[1]);
}

void SmsDetailWdg::setChartEditLineImage(const QString &text)
{
    m_editLineText = text;
    m_editLineImage = QPixmap();
    m_editLineImage.load(text);
}

void SmsDetailWdg::setChartMediaImage(const QString &text)
{
    m_mediaImageText = text;
    const QStringList parts = text.split(QLatin1Char('*'));
    // With fewer than six paths no icon is replaced, so the set is never half changed; paths after
    // the sixth are ignored.
    if (parts.size() < 6)
        return;
    for (int i = 0; i < 6; ++i) {
        m_mediaIcons[i] = QPixmap();
        m_mediaIcons[i].load(parts.at(i));
    }
}

void SmsDetailWdg::setSendMsgFailedImage(const QString &text)
{
    m_failedImageText = text;
    m_failedImage = QPixmap();
    m_failedImage.load(text);
}

void SmsDetailWdg::setChartRecvMsgColor(const QColor &color)
{
    m_recvColor = color;
    SMSHelper::setMsgRecieveColor(color);
}

void SmsDetailWdg::setChartSendMsgColor(const QColor &color)
{
    m_sendColor = color;
    SMSHelper::setMsgSendColor(color);
}
