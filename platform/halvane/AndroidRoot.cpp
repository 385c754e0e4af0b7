/*
 * Reports and changes the root state kept in the "root" object of a VirtualPhone's description.
 * rootDevice() plays the process as timed steps and then stores "rooted" back through the phone.
 * The phone is looked up by serial on each call, while the superuser type is remembered from the
 * last getRootState() call, which must therefore come first.
 */
#include "halvane/AndroidRoot.h"

#include "ostrel/DeviceCenter.h"
#include "pellith/Log.h"
#include "vantor/VirtualPhone.h"

#include <QJsonObject>
#include <QThread>

namespace {
const char kLog[] = "Halvane";

std::shared_ptr<VirtualPhone> phoneOf(const QString &serial) { return DeviceCenter::connectedPhone(serial); }
} // namespace

AndroidRoot::RootProgress::~RootProgress() = default;

AndroidRoot::AndroidRoot(QObject *parent)
    : QObject(parent)
{
}

int AndroidRoot::init(const QString &adbPath, const QString &resourceFolder)
{
    m_adbPath = adbPath;
    m_resourceFolder = resourceFolder;
    return 0;
}

int AndroidRoot::getRootState(const QString &serial)
{
    // Reset before the lookup, so a missing phone does not leave the previous phone's type behind.
    m_superuserType = 0;
    const auto phone = phoneOf(serial);
    if (!phone)
        return 0;
    const QJsonObject root = phone->description().value("root").toObject();
    const bool rooted = root.value("rooted").toBool();
    // Explicit "stateBits" win; without them a rooted phone counts as 1 + 2 + 4 = 7 and any other
    // as 0.
    const int bits = root.value("stateBits").toInt(rooted ? (RootedBit | SuBinaryBit | SuperuserBit) : 0);
    m_superuserType = (bits & SuperuserBit) ? root.value("superuserType").toInt(1) : 0;
    return bits;
}

int AndroidRoot::getSupueruserType() { return m_superuserType; }

int AndroidRoot::rootDevice(const QString &serial, RootProgress *progress)
{
    const auto phone = phoneOf(serial);
    if (!phone) {
        Log(kLog, 1, "Root: no phone %s", qPrintable(serial));
        return RootFailed;
    }
    const QJsonObject root = phone->description().value("root").toObject();
    // At least one step keeps the division below valid and lets progress reach its maximum. The
    // defaults block the calling thread for about 10 x 200 ms = 2 s and, with a maximum of 100,
    // report 10, 20 and so on to 100.
    const int steps = qBound(1, root.value("steps").toInt(10), 1000);
    const int stepMs = qBound(0, root.value("stepMs").toInt(200), 10000);
    const double max = progress ? progress->progressMax() : 100.0;
    for (int i = 1; i <= steps; ++i) {
        QThread::msleep(ulong(stepMs));
        // A stop is honoured even at the last step, and the description is still unchanged then.
        if (progress && !progress->onProgress(max * i / steps))
            return RootCancelled;
    }
    // A phone that restarts while it is being rooted is still rooted.
    if (!root.value("succeeds").toBool(true))
        return root.value("failResult").toInt(RootFailed);
    // A copy of the whole object, so the other "root" settings are written back along with the new
    // flag.
    QJsonObject rooted = root;
    rooted["rooted"] = true;
    phone->updateDescription(QJsonObject{{"root", rooted}});
    return root.value("result").toInt(RootSucceeded);
}
