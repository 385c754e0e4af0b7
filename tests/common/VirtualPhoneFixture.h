#pragma once
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>

class AdDevice;
class UniDevice;

// Virtual phones for tests: a private phones folder for the device centre
// (the demo phone off), and helpers that create, plug, script, change and
// remove phones.
class VirtualPhoneFixture
{
public:
    VirtualPhoneFixture();

    QString phonesFolder() const;
    // A folder for phones that are plugged in-process (not watched).
    QString spareFolder() const;

    // A description with the given serial, status and current message.
    static QJsonObject description(const QString &serial, int status = 3, int message = 13);
    // Writes a phone folder `name` (inside the phones folder when `watched`,
    // else in the spare folder) and returns its path.
    QString createPhone(const QString &name, const QJsonObject &description, bool watched = false);
    // Copies the shipped demo phone into `name`; returns its path.
    QString copyDemoPhone(const QString &name, bool watched = false);

    static bool writeDescription(const QString &folder, const QJsonObject &description);
    // Merges `changes` into the description's top-level keys.
    static bool changeDescription(const QString &folder, const QJsonObject &changes);
    static bool writeData(const QString &folder, const QString &fileName, const QJsonArray &records);
    static bool writeStorageFile(const QString &folder, const QString &relative, const QByteArray &bytes);
    static bool removePhone(const QString &folder);

    // In-process plug and pull through the device centre.
    static AdDevice *plug(const QString &folder);
    static bool pull(const QString &folder);
    // Reports a new message (and status, unless negative) of a phone now.
    static void sendMessage(UniDevice *device, int message, int status = -1);
    static void reportConnected(UniDevice *device);
    static void runScript(UniDevice *device, const QJsonArray &script);
    // Looks at the phones folder now.
    static void rescan();

private:
    QTemporaryDir m_root;
};
