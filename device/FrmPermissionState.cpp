/*
 * Shows one permission as a picture, a text and an optional link, all redrawn by refresh from the
 * stored state. setState is the way in; a click on the link comes back as sgRetry with the number
 * given to setType, which tells the listener which row asked.
 */
#include "device/FrmPermissionState.h"

#include "ui_FrmPermissionState.h"

#include "gendra/AppOptions.h"

#include <QFile>
#include <QMetaEnum>
#include <QMovie>
#include <QPixmap>

FrmPermissionState::FrmPermissionState(QWidget *parent)
    : QFrame(parent)
    , ui(new Ui::FrmPermissionState)
{
    ui->setupUi(this);
    // The order follows PermissionState, whose value is the index: PS_FAILED, 1, gives
    // "Authorization failed" and PS_NONE an empty text.
    m_lstStateTexts << QString() << tr("Authorization failed") << tr("Successful authorization")
                    << tr("Waiting for authorization...");
    const QString animation = AppOptions::permissionPixmap() + QStringLiteral(".gif");
    if (QFile::exists(animation))
        m_pMovie = new QMovie(animation, QByteArray(), this);
    connect(ui->lblRetry, &QLabel::linkActivated, this, &FrmPermissionState::onRetry);
}

FrmPermissionState::~FrmPermissionState() { delete ui; }

void FrmPermissionState::setState(PermissionState state)
{
    m_state = state;
    refresh();
}

void FrmPermissionState::setType(int type) { m_nType = type; }

void FrmPermissionState::onRetry() { emit sgRetry(m_nType); }

void FrmPermissionState::refresh()
{
    ui->lblTip->setText(m_lstStateTexts.value(m_state));
    if (m_state == PS_WAITING) {
        // Without the animation the row keeps the picture it showed.
        if (m_pMovie) {
            ui->lblPix->setMovie(m_pMovie);
            m_pMovie->start();
        }
    } else {
        if (m_pMovie && m_pMovie->state() == QMovie::Running)
            m_pMovie->stop();
        // The state's number picks the file: PS_SUCCEED gives the prefix plus "_2.png". Setting a
        // pixmap also takes the movie off the label.
        ui->lblPix->setPixmap(QPixmap(AppOptions::permissionPixmap() + QStringLiteral("_%1.png").arg(int(m_state))));
    }
    ui->lblPix->repaint();
    ui->lblRetry->setText(m_state == PS_FAILED ? tr("<a href=\"a\">Retry</a>") : QString());
    ui->lblTip->setProperty("State", QString::fromLatin1(QMetaEnum::fromType<PermissionState>().valueToKey(m_state)));
    // Setting a style sheet, even one holding only a comment, makes Qt style the label again, so
    // that rules selecting on "State" take effect; changing the property alone would not do that.
    ui->lblTip->setStyleSheet(QStringLiteral("/* */"));
    adjustSize();
}
