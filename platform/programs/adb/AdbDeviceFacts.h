#pragma once
#include <QJsonObject>
#include <QString>
#include <QStringList>

// The adb program's answers to the shell commands that read a phone's
// facts ("cat /system/build.prop", "cat /proc/cpuinfo", "df /data") for a
// phone whose "shell" table has no entry of its own for them: made from its
// description (androidVersion, properties 21, 17, 18, 5 and 4). False for
// any other command.
bool deviceFactsAnswer(const QJsonObject &description, const QStringList &command, QString *output);
