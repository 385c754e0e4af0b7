#pragma once
#include <QFrame>

// The notice over the review page's data area that deleted records may
// already be overwritten on the phone.
class FrmOverwritePrompt : public QFrame
{
    Q_OBJECT
public:
    explicit FrmOverwritePrompt(QWidget *parent = nullptr);

    // The data type the notice speaks of.
    void setType(int dataType);
    int type() const { return m_type; }

private:
    int m_type = -1;
};
