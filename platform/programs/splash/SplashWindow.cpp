/*
 * Builds the splash window from the parsed command line and lets the progress message be changed
 * later. The labels are created first and put into the layout from top to bottom afterwards,
 * because the logo above them depends on whether the picture loads.
 */
#include "programs/splash/SplashWindow.h"

#include "programs/splash/SplashArguments.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

SplashWindow::SplashWindow(const SplashArguments &args, const QString &picture, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("splashScreen"));
    setFixedSize(480, 280);
    // Selected by object name, so the border is drawn on the window and not on the labels inside
    // it.
    setStyleSheet(QStringLiteral("QWidget#splashScreen { background: white; border: 1px solid #d0d0d0; }"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    auto *version = new QLabel(args.version, this);
    version->setObjectName(QStringLiteral("version"));
    m_message = new QLabel(args.messages.value(0), this);
    m_message->setObjectName(QStringLiteral("message"));
    auto *copyright = new QLabel(args.copyright, this);
    copyright->setObjectName(QStringLiteral("copyright"));
    copyright->setWordWrap(true);
    // Markup in the command line's texts is rendered, not shown as typed.
    for (QLabel *l : {version, m_message, copyright})
        l->setTextFormat(Qt::RichText);
    const QPixmap icon(picture);
    // Without a picture the logo and the stretch above it are left out, and the version moves to
    // the top.
    if (!icon.isNull()) {
        auto *logo = new QLabel(this);
        logo->setObjectName(QStringLiteral("logo"));
        logo->setPixmap(icon.scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        logo->setAlignment(Qt::AlignCenter);
        layout->addStretch(1);
        layout->addWidget(logo);
    }
    version->setAlignment(Qt::AlignCenter);
    layout->addWidget(version);
    layout->addStretch(1);
    layout->addWidget(m_message);
    layout->addWidget(copyright);
}

void SplashWindow::setMessage(const QString &text)
{
    if (!text.isEmpty())
        m_message->setText(text);
}
