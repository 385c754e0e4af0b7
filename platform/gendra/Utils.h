#pragma once
#include <QString>

// Small helpers of the common utilities.
class Utils
{
public:
    // Whether the volume that holds `path` (or its nearest existing parent
    // folder) has room for `size` more bytes.
    static bool isSpaceEnough(const QString &path, quint64 size);
    // "12.34 MB": the size in the largest unit that keeps it at or above 1.
    static QString size2string(qint64 bytes, char format = 'f', int precision = 2);
    // Removes everything inside `folder`, keeping the folder itself; true
    // when it is empty afterwards.
    static bool clearDir(const QString &folder);
    // `name` as one safe file-name component: path separators, characters
    // Windows refuses (:*?"<>|) and control characters become "_", and a
    // name made only of dots becomes "_".
    static QString safeFileName(const QString &name);
};
