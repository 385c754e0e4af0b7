#pragma once
#include <QFrame>

class QGridLayout;
class QGroupBox;
class RecommendHelper;
struct RecommendProduct;

namespace Ui {
class frmMoreTools;
}

// The recommended-tools page (page 1 of the main window). Its button at the
// left edge returns to the home page; one tile per product of the
// recommended-products list, three to a row, in an iOS and a video group.
class FrmMoreTools : public QFrame
{
    Q_OBJECT
public:
    explicit FrmMoreTools(QWidget *parent = nullptr);
    ~FrmMoreTools() override;

signals:
    void sgHideMainWindow(int how);

public slots:
    void onBtnHideMainClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void loadTiles();
    void addTile(const RecommendProduct &product);
    static void padGrid(QGridLayout *grid, QGroupBox *group);

    Ui::frmMoreTools *ui;
    RecommendHelper *m_products = nullptr; // lives as long as the program
    int m_iosTiles = 0;
    int m_videoTiles = 0;
};
