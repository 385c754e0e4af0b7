#pragma once
#include <QLineEdit>

// A line edit that shows a grey hint while it is empty.
class SubmitLineEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    void setTipText(const QString &text) { setPlaceholderText(text); }
};
