#pragma once
#include "morvit/PRAbstractItem.h"

#include <QDateTime>
#include <QImage>
#include <QString>

// A file record: photo, video, audio, document, folder, contact card or
// calendar. Its path lies inside the scan cache, or is relative to the
// backup folder for a record loaded from a backup.
class PRFileItem : public PRAbstractItem
{
public:
    enum FileType {
        Photo = 0,
        Video = 1,
        Audio = 2,
        Document = 3, // document or any other file
        Folder = 4,
        ContactCard = 5,
        Calendar = 7,
    };

    // What the EXIF reader and the backup tell about a file.
    struct DetailInfo
    {
        bool leading = false; // a leading record (no details of its own to show)
        int rotation = -1;    // degrees clockwise; -1 unknown (the EXIF data decides)
        QString format;
        QDateTime date;   // taken, else modified
        QString dateText; // the date as shown
        QString place;
        QString camera;
    };

    explicit PRFileItem(int fileType = Document);
    ~PRFileItem() override;

    // kind 0 picture, 1 video, 2 audio; any other kind makes a document.
    static PRFileItem *createItem(int kind);

    int fileType() const { return m_fileType; }
    void setFileType(int type) { m_fileType = type; }
    bool isImage() const { return m_fileType == Photo; }
    bool isVideo() const { return m_fileType == Video; }

    QString filePath() const { return m_filePath; }
    // `onDevice`: the path names the file on the phone, not yet pulled.
    void setFilePath(const QString &path, bool onDevice);
    bool isFileOnDevice() const { return m_onDevice; }

    // The loaded thumbnail, else the default picture, else null.
    QImage *thumbnail() const;
    // The item takes the image; a previous one is deleted.
    void setThumbnail(QImage *image);
    // A picture the item shows while none is loaded; not owned.
    void setThumbnailDefault(QImage *image) { m_defaultThumbnail = image; }
    bool thumbnailLoaded() const { return m_thumbnailLoaded; }
    void setThumbnailLoaded(bool loaded) { m_thumbnailLoaded = loaded; }

    const DetailInfo &detailInfo() const { return m_detail; }
    DetailInfo &detailInfoToUpdate() { return m_detail; }

    static bool isImageExt(const QString &path);
    static bool isVideoExt(const QString &path);
    static bool isAudioExt(const QString &path);

private:
    QString m_filePath;
    QImage *m_thumbnail = nullptr;
    QImage *m_defaultThumbnail = nullptr;
    DetailInfo m_detail;
    int m_fileType;
    bool m_onDevice = false;
    bool m_thumbnailLoaded = false;
};
