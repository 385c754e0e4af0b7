#pragma once
#include <QString>

// File helpers of the framework.
class YvFileUtils
{
public:
    // True when `path` is an existing folder in which this user can create
    // files (tried with a temporary file).
    static bool isFolderPathWritable(const QString &path);
};
