/*
 * Builds a dialog whose exec result is the value of a standard button. The static calls share run,
 * which fills a box on the stack, shows it modally and returns the answer. A pressed button ends
 * in onButtonClicked and a dismissal in reject; both record m_clicked and then call done, which
 * ends exec. Code that fills an instance itself has to call setButtons before setDefaultButton.
 */
#include "tessaron/YvMessageBox.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariant>

YvMessageBox::YvMessageBox(QWidget *parent, bool modeless)
    : YvDialogBase(parent, Qt::WindowFlags(), modeless)
{
    setObjectName(QStringLiteral("YvMessageBox"));
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *client = new QFrame(this);
    client->setObjectName(QStringLiteral("yvDialogExClient"));
    outer->addWidget(client);
    auto *clientLayout = new QVBoxLayout(client);
    clientLayout->setObjectName(QStringLiteral("layoutYvDialogExClient"));

    auto *message = new QFrame(client);
    message->setObjectName(QStringLiteral("frmMessage"));
    auto *row = new QHBoxLayout(message);
    row->setObjectName(QStringLiteral("layoutMessage"));
    m_labelIcon = new QLabel(message);
    m_labelIcon->setObjectName(QStringLiteral("labelIcon"));
    m_labelIcon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_labelIcon->hide();
    m_labelInfo = new QLabel(message);
    m_labelInfo->setObjectName(QStringLiteral("labelinfo"));
    m_labelInfo->setWordWrap(true);
    m_labelInfo->setTextFormat(Qt::PlainText);
    // A word-wrapped label can shrink to a narrow column; the minimum width prevents that.
    m_labelInfo->setMinimumWidth(280);
    row->addWidget(m_labelIcon);
    row->addWidget(m_labelInfo, 1);
    clientLayout->addWidget(message, 1);

    m_buttonBox = new QDialogButtonBox(client);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    m_buttonBox->setCenterButtons(false);
    clientLayout->addWidget(m_buttonBox);
    // clicked passes the button itself, while accepted and rejected would not tell Yes from Ok.
    connect(m_buttonBox, &QDialogButtonBox::clicked, this, &YvMessageBox::onButtonClicked);

    postCreateDerivedDialog(true, false, nullptr);
}

YvMessageBox::~YvMessageBox() = default;

void YvMessageBox::setMsgTitle(const QString &title) { setWindowTitle(title); }

void YvMessageBox::setLabelInfo(const QString &text) { m_labelInfo->setText(text); }

// Rich text also makes links in the message open outside the program when clicked.
void YvMessageBox::setRichText(bool on)
{
    m_labelInfo->setTextFormat(on ? Qt::RichText : Qt::PlainText);
    if (on)
        m_labelInfo->setOpenExternalLinks(true);
}

QString YvMessageBox::labelInfo() const { return m_labelInfo->text(); }

void YvMessageBox::setIcon(int icon)
{
    m_icon = icon;
    QStyle::StandardPixmap sp = QStyle::SP_MessageBoxInformation;
    switch (icon) {
    case Information: sp = QStyle::SP_MessageBoxInformation; break;
    case Warning: sp = QStyle::SP_MessageBoxWarning; break;
    case Critical: sp = QStyle::SP_MessageBoxCritical; break;
    case Question: sp = QStyle::SP_MessageBoxQuestion; break;
    // NoIcon and unknown values end here with the label hidden and the property at 0, though
    // icon() still answers the value passed in.
    default:
        m_labelIcon->clear();
        m_labelIcon->hide();
        setProperty("msgIcon", 0);
        return;
    }
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    m_labelIcon->setPixmap(style()->standardIcon(sp, nullptr, this).pixmap(size, size));
    m_labelIcon->show();
    // The skin may draw its own icon per kind.
    setProperty("msgIcon", icon);
}

// Replaces the earlier standard buttons, and with them any default mark. The value is a bit mask:
// Yes and No together are 0x4000 | 0x10000 = 0x14000.
void YvMessageBox::setButtons(int buttons)
{
    m_buttonBox->setStandardButtons(QDialogButtonBox::StandardButtons(buttons));
}

// Clears the old mark first so that two buttons are never both default. NoButton, or a button the
// box lacks, leaves none marked by this call.
void YvMessageBox::setDefaultButton(int button)
{
    for (QAbstractButton *b : m_buttonBox->buttons()) {
        if (auto *push = qobject_cast<QPushButton *>(b))
            push->setDefault(false);
    }
    // The parameter hides the method of the same name, hence this->.
    if (auto *push = qobject_cast<QPushButton *>(this->button(button))) {
        push->setDefault(true);
        push->setFocus();
    }
}

void YvMessageBox::setEscapeButton(int button) { m_escape = button; }

QAbstractButton *YvMessageBox::button(int standardButton) const
{
    if (standardButton == QDialogButtonBox::NoButton)
        return nullptr;
    return m_buttonBox->button(QDialogButtonBox::StandardButton(standardButton));
}

void YvMessageBox::onButtonClicked(QAbstractButton *button)
{
    // Recorded before done, because done emits finished and a receiver may ask clickedButton().
    // The button value becomes the dialog result in place of Accepted or Rejected.
    m_clicked = int(m_buttonBox->standardButton(button));
    done(m_clicked);
}

// Cancel takes precedence over No. A Yes and No box without an escape button answers No; a box
// with only Ok answers NoButton, which is 0.
int YvMessageBox::escapeAnswer() const
{
    // The caller's escape answer stands for closing the box, whether or not
    // it is one of the box's buttons.
    if (m_escape != QDialogButtonBox::NoButton)
        return m_escape;
    if (button(QDialogButtonBox::Cancel))
        return QDialogButtonBox::Cancel;
    if (button(QDialogButtonBox::No))
        return QDialogButtonBox::No;
    return QDialogButtonBox::NoButton;
}

// QDialog calls this for Escape and for closing the window. Calling done directly keeps the escape
// answer as the result, where QDialog::reject would give 0.
void YvMessageBox::reject()
{
    m_clicked = escapeAnswer();
    done(m_clicked);
}

// The default button is looked up among the buttons, so it is set after them. adjustSize follows
// once text, icon and buttons are known, and exec blocks until the box is answered, so the local
// box outlives its use.
int YvMessageBox::run(int icon, QWidget *parent, const QString &title, const QString &text, int buttons,
                      int defaultButton, int escapeButton, bool richText)
{
    YvMessageBox box(parent, false);
    box.setMsgTitle(title);
    box.setRichText(richText);
    box.setLabelInfo(text);
    box.setIcon(icon);
    box.setButtons(buttons);
    box.setDefaultButton(defaultButton);
    box.setEscapeButton(escapeButton);
    box.adjustSize();
    return box.exec();
}

// The three public calls differ in the icon and in the default buttons the header declares. With
// question's defaults, Yes returns 0x4000 and Escape returns No, 0x10000.
int YvMessageBox::information(QWidget *parent, const QString &title, const QString &text, int buttons,
                              int defaultButton, int escapeButton, bool richText)
{
    return run(Information, parent, title, text, buttons, defaultButton, escapeButton, richText);
}

int YvMessageBox::question(QWidget *parent, const QString &title, const QString &text, int buttons, int defaultButton,
                           int escapeButton, bool richText)
{
    return run(Question, parent, title, text, buttons, defaultButton, escapeButton, richText);
}

int YvMessageBox::warning(QWidget *parent, const QString &title, const QString &text, int buttons, int defaultButton,
                          int escapeButton, bool richText)
{
    return run(Warning, parent, title, text, buttons, defaultButton, escapeButton, richText);
}
