/*
 * Shows one picture of a list at a time, decoded in the background and turned and shrunk on
 * request. Moving through the list ends in loadCurrent(), which takes a new request number,
 * empties the area and starts a job; the answer is used only if its number is still the latest.
 * m_source holds the decoded picture and m_shown the turned copy, whose address the drawing area
 * keeps. Callers set the backup source, if any, and the items before the index.
 */
#include "review/dlgPreviewImage.h"
#include "review/FrmPreviewImage.h"
#include "review/ImageDecodeJob.h"
#include "review/ReviewImages.h"
#include "ui_dlgPreviewImage.h"

#include "gendra/Utils.h"
#include "morvit/PRFileItem.h"
#include "pellith/Log.h"

#include <QImage>
#include <QTransform>

namespace {

// Only quarter turns count; anything else shows the picture as stored.
int quarterTurn(int degrees) { return degrees == 90 || degrees == 180 || degrees == 270 ? degrees : 0; }

} // namespace

dlgPreviewImage::dlgPreviewImage(QWidget *parent)
    : YvDialogBase(parent, Qt::WindowFlags(), false)
    , ui(new Ui::dlgPreviewImage)
{
    ui->setupUi(this);
    connect(ui->btnPrev, &QToolButton::clicked, this, &dlgPreviewImage::gotoPrev);
    connect(ui->btnNext, &QToolButton::clicked, this, &dlgPreviewImage::gotoNext);
    connect(ui->btnRotateLeft, &QToolButton::clicked, this, &dlgPreviewImage::rotateLeft);
    connect(ui->btnRotateRight, &QToolButton::clicked, this, &dlgPreviewImage::rotateRight);
    postCreateDerivedDialog(true, false, nullptr);
    adjustSize();
}

dlgPreviewImage::~dlgPreviewImage()
{
    // The area holds a bare pointer to m_shown, so it is taken back before the picture is deleted.
    ui->frmPreviewImage->setImage(nullptr);
    delete m_shown;
    delete m_source;
    delete ui;
}

// Applies to loads started afterwards, and holds for the rest of the viewer's life.
void dlgPreviewImage::setBackupSource(const QString &folder, const QString &password)
{
    m_fromBackup = true;
    m_backupFolder = folder;
    m_password = password;
}

// Loads nothing itself; setCurrentIndex() has to follow. The item pointers are not owned.
void dlgPreviewImage::setItems(const QList<PRFileItem *> &items)
{
    // A picture still being decoded belongs to the list that goes.
    ++m_request;
    stopWaiting();
    m_items = items;
}

void dlgPreviewImage::setCurrentIndex(int index)
{
    m_index = index;
    loadCurrent();
}

// Starts decoding the current picture on a pool thread; the area stays
// empty, with a busy cursor, until it is ready (pictureDecoded). False when
// there is nothing to load.
bool dlgPreviewImage::loadCurrent()
{
    // Raised before the checks, so even a call that loads nothing makes an earlier answer stale.
    const int request = ++m_request;
    stopWaiting();
    if (m_index < 0 || m_index >= m_items.size() || !m_items.at(m_index))
        return false;
    const PRFileItem *item = m_items.at(m_index);
    // With no source, a rotation during loading only changes m_rotation; the picture takes that
    // angle when it arrives.
    delete m_source;
    m_source = nullptr;
    m_rotation = quarterTurn(item->detailInfo().rotation);
    ui->btnPrev->setEnabled(m_index != 0);
    // With three pictures, index 2 gives 3 < 3, so Next is off.
    ui->btnNext->setEnabled(m_index + 1 < m_items.size());
    clearArea();
    m_loading = true;
    ui->frmPreviewImage->setCursor(Qt::BusyCursor);
    // The viewer turns the picture itself, so it is read unturned, and at
    // no more than the area shows in any of its turns. The job gets copies
    // only: the item may be released before it ends.
    const QSize area = ui->frmPreviewImage->size();
    // A square on the longer edge covers both orientations: an 800 by 600 area asks for 800 by
    // 800.
    const int side = qMax(area.width(), area.height());
    const bool fromBackup = m_fromBackup;
    const QString path = fromBackup ? backupRecordPath(m_backupFolder, item->filePath()) : item->filePath();
    const QString folder = m_backupFolder;
    const QString password = m_password;
    ImageDecodeJob::run(
        this,
        [fromBackup, path, folder, password, side] {
            const Utils::DecodeSize fit = Utils::fitWithin(QSize(side, side));
            QImage image;
            if (!fromBackup) {
                Utils::imageSafeLoad(image, path, nullptr, nullptr, false, fit);
                return image;
            }
            // The key is worked out inside the job too, which keeps that work off the GUI thread.
            const QByteArray bytes = readBackupPicture(path, backupFolderKey(folder, password));
            // No bytes leave the image null, which ends as an empty area.
            if (!bytes.isEmpty())
                Utils::imageSafeLoadData(image, bytes, nullptr, nullptr, false, fit);
            return image;
        },
        [this, request](const QImage &image) {
            // If Next is pressed during request 5, the number becomes 6 and the answer to 5 is
            // ignored.
            if (request == m_request)
                pictureDecoded(image);
        });
    return true;
}

void dlgPreviewImage::stopWaiting()
{
    m_loading = false;
    ui->frmPreviewImage->unsetCursor();
}

void dlgPreviewImage::pictureDecoded(const QImage &image)
{
    stopWaiting();
    delete m_source;
    m_source = new QImage(image);
    if (!showRotated())
        clearArea();
}

// Turns from m_source each time, so repeated rotations do not add up losses. On failure it returns
// false and leaves the shown picture alone.
bool dlgPreviewImage::showRotated()
{
    if (!m_source || m_source->isNull())
        return false;
    QImage turned = *m_source;
    if (m_rotation != 0) {
        QTransform matrix;
        matrix.rotate(m_rotation);
        turned = m_source->transformed(matrix, Qt::SmoothTransformation);
        if (turned.isNull())
            return false;
    }
    const QSize area = ui->frmPreviewImage->size();
    // Only shrinks: 600 by 800 in an 800 by 600 area becomes 450 by 600, and a smaller picture
    // keeps its size.
    if (turned.width() > area.width() || turned.height() > area.height()) {
        turned = turned.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (turned.isNull())
            return false;
    }
    QImage *old = m_shown;
    m_shown = new QImage(turned);
    // The area gets the new picture before the old one is deleted, so its pointer stays valid.
    ui->frmPreviewImage->setImage(m_shown);
    delete old;
    return true;
}

void dlgPreviewImage::clearArea()
{
    ui->frmPreviewImage->setImage(nullptr);
    delete m_shown;
    m_shown = nullptr;
}

// At the last picture the index stays and the same picture is loaded again, which also resets its
// rotation.
void dlgPreviewImage::gotoNext()
{
    if (m_index + 1 < m_items.size())
        ++m_index;
    if (!loadCurrent())
        clearArea();
}

void dlgPreviewImage::gotoPrev()
{
    if (m_index > 0)
        --m_index;
    if (!loadCurrent())
        clearArea();
}

void dlgPreviewImage::rotateLeft()
{
    // Keeps the angle among 0, 90, 180 and 270: from 0 a left turn gives 270, not -90.
    m_rotation = m_rotation == 0 ? 270 : m_rotation - 90;
    showRotated();
}

void dlgPreviewImage::rotateRight()
{
    m_rotation += 90;
    if (m_rotation == 360)
        m_rotation = 0;
    showRotated();
}

void dlgPreviewImage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        Log("I18N:Preview", 1, " Before ui update");
        ui->retranslateUi(this);
        Log("I18N:Preview", 1, " After ui update");
    }
    YvDialogBase::changeEvent(event);
}
