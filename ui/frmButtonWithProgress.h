#pragma once
#include <QString>
#include <QWidget>

class RecommendHelper;

namespace Ui {
class frmButtonWithProgress;
}

// One tile of the tools page: the product's button and its name. A click
// starts the product or opens its download page.
class frmButtonWithProgress : public QWidget
{
    Q_OBJECT
public:
    explicit frmButtonWithProgress(int index, QWidget *parent = nullptr);
    ~frmButtonWithProgress() override;

    void setProduct(RecommendHelper *list, const QString &name, const QString &toolTip, const QString &productId);
    int index() const { return m_index; }

public slots:
    void onBtnRecClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void showName(const QString &name, const QString &toolTip);

    Ui::frmButtonWithProgress *ui;
    RecommendHelper *m_list = nullptr;
    QString m_productId;
    int m_index;
};
