#pragma once
#include <QComboBox>
#include <QVariantList>

class PrivateListWidget;

// A combo box whose popup rows carry a delete icon (the feedback dialog's
// attachment list). Hidden while it has no rows.
class CustomCombox : public QComboBox
{
    Q_OBJECT
public:
    explicit CustomCombox(QWidget *parent = nullptr);
    ~CustomCombox() override;

    void addItem(const QString &text, const QVariant &data = QVariant());
    QVariantList itemDatas() const;
    QStringList itemTexts() const;
    PrivateListWidget *popupList() const { return m_list; }

    int rowToDelete() const { return m_rowToDelete; }
    void setRowToDelete(int row) { m_rowToDelete = row; }
    // Left x of the text, measured on the first paint; -1 before it.
    int textLeft() const { return m_textLeft; }

    void hidePopup() override;

public slots:
    // Deletes the row noted by the popup's delegate.
    void removeItem();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_rowToDelete = -1;
    int m_textLeft = -1;
    PrivateListWidget *m_list;
};
