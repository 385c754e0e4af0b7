#pragma once
#include "tessaron/YvDialogBase.h"

#include <QDialogButtonBox>

class QAbstractButton;
class QLabel;

// The framework's message box: an icon, the text label "labelinfo" and a
// row of standard buttons inside the "yvDialogExClient" frame. exec()
// answers the pressed standard button (QDialogButtonBox and QMessageBox
// share the values); Escape or the close button answers the escape button
// (when none is set: Cancel, else No, when present; else NoButton).
//
// Buttons are passed as int so that both QMessageBox::StandardButtons and
// QDialogButtonBox::StandardButtons can be given.
class YvMessageBox : public YvDialogBase
{
    Q_OBJECT
public:
    // Icon values (the same as QMessageBox::Icon).
    enum Icon { NoIcon = 0, Information = 1, Warning = 2, Critical = 3, Question = 4 };

    explicit YvMessageBox(QWidget *parent = nullptr, bool modeless = false);
    ~YvMessageBox() override;

    void setMsgTitle(const QString &title);
    // The message; shown as plain text unless rich text is switched on.
    void setLabelInfo(const QString &text);
    void setRichText(bool on);
    void setIcon(int icon);
    void setButtons(int buttons);
    void setDefaultButton(int button);
    void setEscapeButton(int button);

    QString labelInfo() const;
    int icon() const { return m_icon; }
    // The push button of a standard button, null when the box has none.
    QAbstractButton *button(int standardButton) const;
    // The button that answered the box (NoButton before).
    int clickedButton() const { return m_clicked; }

    static int information(QWidget *parent, const QString &title, const QString &text,
                           int buttons = QDialogButtonBox::Ok, int defaultButton = QDialogButtonBox::NoButton,
                           int escapeButton = QDialogButtonBox::NoButton, bool richText = false);
    static int question(QWidget *parent, const QString &title, const QString &text,
                        int buttons = QDialogButtonBox::Yes | QDialogButtonBox::No,
                        int defaultButton = QDialogButtonBox::NoButton, int escapeButton = QDialogButtonBox::NoButton,
                        bool richText = false);
    static int warning(QWidget *parent, const QString &title, const QString &text, int buttons = QDialogButtonBox::Ok,
                       int defaultButton = QDialogButtonBox::NoButton, int escapeButton = QDialogButtonBox::NoButton,
                       bool richText = false);

public slots:
    void reject() override;

private slots:
    void onButtonClicked(QAbstractButton *button);

private:
    static int run(int icon, QWidget *parent, const QString &title, const QString &text, int buttons, int defaultButton,
                   int escapeButton, bool richText);
    int escapeAnswer() const;

    QLabel *m_labelIcon = nullptr;
    QLabel *m_labelInfo = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    int m_icon = NoIcon;
    int m_escape = QDialogButtonBox::NoButton;
    int m_clicked = QDialogButtonBox::NoButton;
};
