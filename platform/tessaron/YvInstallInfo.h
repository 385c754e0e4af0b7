#pragma once
#include <QString>

// Where installed products live.
class YvInstallInfo
{
public:
    // The executable of the newest installed version of the product known
    // by `key`, or empty. The framework setting "installed/<key>" names it
    // when set; otherwise a program of that name on the search path.
    static QString latestVersion(const QString &key);
};
