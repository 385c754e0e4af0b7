#pragma once
#include <QByteArray>
#include <QString>

// Reads the EXIF data of a photo: rotation, date taken, camera and place.
// One object is used by one thread at a time.
class PhotoExif
{
public:
    PhotoExif();
    ~PhotoExif();
    PhotoExif(const PhotoExif &) = delete;
    PhotoExif &operator=(const PhotoExif &) = delete;

    // False when the file cannot be read or holds no EXIF data; the
    // getters then give 0 and empty texts.
    bool loadFromFile(const QString &path);
    // The same for the bytes of a picture already read (a deciphered
    // backup file).
    bool loadFromData(const QByteArray &bytes);

    // Degrees the picture has to be turned clockwise to stand upright.
    int getRotateAngle() const { return m_rotation; }
    // "yyyy:MM:dd hh:mm:ss", empty when unknown.
    QString getDateTime() const { return m_dateTime; }
    // Maker and model of the camera.
    QString getDeviceInfo() const { return m_device; }
    // Latitude and longitude in degrees ("48.858370, 2.294481"), empty
    // when the photo has no position.
    QString getGPSInfo() const { return m_gps; }

private:
    void clear();
    bool fill(struct _ExifData *data);

    int m_rotation = 0;
    QString m_dateTime;
    QString m_device;
    QString m_gps;
};
