#pragma once
#include <QMutex>
#include <QString>
#include <QStringList>

// Which files of the phone's storage a scan lists, read from the product's
// "recovery.ini":
//
//   [Filter]
//   MinPictureSize=1024        ; bytes; smaller pictures are skipped
//   ExcludePaths=.thumbnails,Android/data/com.example.cache
//
// Without the file every file is listed.
class FileFilterConfiguration
{
public:
    static FileFilterConfiguration *instance();

    // Reads the settings; false when the file is missing (defaults stay).
    bool init(const QString &iniPath);

    // Whether a file of the data type is listed; `phonePath` is the path on
    // the phone.
    bool accepts(int dataType, const QString &phonePath, quint64 size) const;

    quint64 minPictureSize() const;
    QStringList excludePaths() const;

private:
    FileFilterConfiguration() = default;
    mutable QMutex m_lock;
    quint64 m_minPictureSize = 0;
    QStringList m_excludePaths;
};
