#pragma once
#include <QString>

// Small helpers of the common utilities.
class Utils
{
public:
    // Whether the volume that holds `path` (or its nearest existing parent
    // folder) has room for `size` more bytes.
    static bool isSpaceEnough(const QString &path, quint64 size);
};
