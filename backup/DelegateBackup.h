#pragma once
#include <QStyledItemDelegate>
#include <QTableWidgetItem>

class QToolButton;

// The size cell of the backup list: sorts by bytes (role Qt::UserRole + 1)
// when both sizes are known, else by the display text.
class TableBackupListItem : public QTableWidgetItem
{
public:
    explicit TableBackupListItem(const QString &text = QString());
    bool operator<(const QTableWidgetItem &other) const override;
};

// Draws the size text and a delete button in the size column of the backup
// list; a left click released on the button asks the page to delete the
// row's backup (sgDeleteClicked). The
// button is drawn after a hidden model button "btnCellWidgetDelete", so the
// skin styles it.
class DelegateBackup : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit DelegateBackup(QObject *parent = nullptr);
    ~DelegateBackup() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // Where the button lies in a cell.
    QRect buttonRect(const QRect &cell) const;

signals:
    // The delete button of the row of `index` was clicked (the page asks).
    void sgDeleteClicked(const QModelIndex &index);

private:
    QToolButton *m_button;
};
