#pragma once
#include "tessaron/YvDialogBase.h"

#include <QList>
#include <QString>

class PRFileItem;
class QImage;

namespace Ui {
class dlgPreviewImage;
}

// The photo viewer: the pictures of the tile list one at a time, with
// previous, next and the two rotations. Runs modally for one exec(); a
// backup's pictures are deciphered with the backup's key. Pictures are
// read and decoded on a pool thread; an answer for a picture no longer
// current, or for a viewer already gone, is dropped.
class dlgPreviewImage : public YvDialogBase
{
    Q_OBJECT
public:
    explicit dlgPreviewImage(QWidget *parent = nullptr);
    ~dlgPreviewImage() override;

    void setBackupSource(const QString &folder, const QString &password);
    void setItems(const QList<PRFileItem *> &items);
    void setCurrentIndex(int index);

    int currentIndex() const { return m_index; }
    // The current picture is being decoded (the area is empty meanwhile).
    bool isLoading() const { return m_loading; }
    int rotation() const { return m_rotation; }
    // The picture the drawing area paints, or null.
    const QImage *shownImage() const { return m_shown; }
    Ui::dlgPreviewImage *form() const { return ui; }

public slots:
    void gotoPrev();
    void gotoNext();
    void rotateLeft();
    void rotateRight();

protected:
    void changeEvent(QEvent *event) override;

private:
    bool loadCurrent();
    void pictureDecoded(const QImage &image);
    void stopWaiting();
    bool showRotated();
    void clearArea();

    Ui::dlgPreviewImage *ui;
    QList<PRFileItem *> m_items;
    int m_index = -1;
    QImage *m_source = nullptr;
    QImage *m_shown = nullptr;
    int m_rotation = 0;
    int m_request = 0; // the decode whose answer is awaited
    bool m_loading = false;
    bool m_fromBackup = false;
    QString m_backupFolder;
    QString m_password;
};
