/*
 * Lays a warning strip over the top of its parent and makes room for it through the top margin of
 * the parent's layout. setType() stores a type and calls show(), which goes no further for a type
 * already in the prompted list. The timer and the close button both end in hide(), which gives the
 * row back. A language change fetches the text again for the stored type.
 */
#include "review/FrmOverwritePrompt.h"
#include "ui_FrmOverwritePrompt.h"

#include "morvit/PRBackup.h"

#include <QEvent>
#include <QLayout>

FrmOverwritePrompt::FrmOverwritePrompt(QWidget *parent)
    : QFrame(parent)
    , ui(new Ui::FrmOverwritePrompt)
{
    ui->setupUi(this);
    m_timer.setSingleShot(true);
    m_timer.setInterval(10000);
    connect(&m_timer, &QTimer::timeout, this, &FrmOverwritePrompt::hide);
    connect(ui->btnClose, &QToolButton::clicked, this, &FrmOverwritePrompt::hide);
    // The base hide() is named because this class's own hide() would also set the top margin of
    // the parent's layout to 0.
    QFrame::hide();
}

FrmOverwritePrompt::~FrmOverwritePrompt() { delete ui; }

QString FrmOverwritePrompt::promptText(int dataType)
{
    switch (dataType) {
    case DataType::Contacts:
        return tr("As the new data overwrite some parts of the deleted contacts, so you will see some incorrect "
                  "time, data and messy code in the scanned contacts. Don't worry, that will not affect the correct "
                  "contacts.");
    case DataType::Messages:
        return tr("As the new data overwrite some parts of the deleted messages, so you will see some incorrect "
                  "time, data and messy code in the scanned messages. Don't worry, that will not affect the correct "
                  "messages.");
    case DataType::CallLogs:
        return tr("As the new data overwrite some parts of the deleted call logs, so you will see some incorrect "
                  "time, data and messy code in the scanned call logs. Don't worry, that will not affect the "
                  "correct call logs.");
    case DataType::WhatsApp:
        return tr("As the new data overwrite some parts of the deleted WhatsApp chat log, so you will see some "
                  "incorrect time, data and messy code in the scanned WhatsApp chat log. Don't worry, that will not "
                  "affect the correct WhatsApp chat log.");
    default: return QString();
    }
}

void FrmOverwritePrompt::setType(int dataType)
{
    m_type = dataType;
    show();
}

void FrmOverwritePrompt::show()
{
    if (m_prompted.contains(m_type))
        return;
    m_prompted.append(m_type);
    ui->lblPrompt->setText(promptText(m_type));
    QFrame::show();
    raise();
    reserveRow(true);
    // Starting a running timer begins its interval again, so a second type shown after 6,000 ms
    // still gets its full 10,000 ms.
    m_timer.start();
}

void FrmOverwritePrompt::hide()
{
    m_timer.stop();
    QFrame::hide();
    reserveRow(false);
}

void FrmOverwritePrompt::reserveRow(bool shown)
{
    QWidget *parent = parentWidget();
    QLayout *rows = parent ? parent->layout() : nullptr;
    if (!rows)
        return;
    // The top margin is replaced, not added to: it is the strip's height while shown and 0
    // afterwards. The other three margins are kept.
    QMargins margins = rows->contentsMargins();
    int height = 0;
    if (shown) {
        const int width = parent->width();
        // Wrapped text needs more height in a narrower parent, so the height is worked out for the
        // parent's width where the layout supports that.
        height = layout() && layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : sizeHint().height();
        setGeometry(0, 0, width, height);
    }
    margins.setTop(height);
    rows->setContentsMargins(margins);
}

void FrmOverwritePrompt::resetShown() { m_prompted.clear(); }

void FrmOverwritePrompt::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->lblPrompt->setText(promptText(m_type));
}
