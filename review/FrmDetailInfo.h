#pragma once
#include <QFrame>

class PRFileItem;

namespace Ui {
class FrmDetailInfo;
}

// The small popup beside a picture tile with the file's name, size,
// format, date and place taken and camera model. It is never hidden: a
// parked popup sits off screen at size 0 x 0.
class FrmDetailInfo : public QFrame
{
    Q_OBJECT
public:
    explicit FrmDetailInfo(QWidget *parent = nullptr);
    ~FrmDetailInfo() override;

    // Fills and sizes the popup for `item` (show true), or parks it. The
    // caller places it.
    void showInfo(bool show, PRFileItem *item);
    bool isShown() const { return m_shown; }
    Ui::FrmDetailInfo *form() const { return ui; }

protected:
    void leaveEvent(QEvent *event) override;

private:
    void park();

    Ui::FrmDetailInfo *ui;
    bool m_shown = false;
};
