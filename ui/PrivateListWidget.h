#pragma once
#include <QListWidget>
#include <QPixmap>
#include <QStringList>
#include <QVariantList>

class CustomCombox;
class PrivateListWidgetDelegate;

// The popup list of a CustomCombox. It keeps the rows' texts and data
// itself; its items carry no text and the delegate paints each row with a
// delete icon.
class PrivateListWidget : public QListWidget
{
    Q_OBJECT
    Q_PROPERTY(QString deletedPicture READ deletedPicture WRITE setDeletedPicture)
public:
    PrivateListWidget(QWidget *parent, CustomCombox *combo);

    void appendRow(const QString &text, const QVariant &data);
    // Drops the row from both lists; false when there is none.
    bool takeRow(int row);
    // One empty item per row text.
    void rebuildItems();

    const QStringList &rowTexts() const { return m_texts; }
    const QVariantList &rowData() const { return m_data; }

    QString deletedPicture() const { return m_deletedPicturePath; }
    // Stores the path and loads the icon (null when it does not load).
    void setDeletedPicture(const QString &path);
    const QPixmap &deleteIcon() const { return m_deleteIcon; }

private:
    QStringList m_texts;
    QVariantList m_data;
    QString m_deletedPicturePath;
    QPixmap m_deleteIcon;
    PrivateListWidgetDelegate *m_delegate;
};
