/*
 * Drives the download and installation workers through Qt's meta-object system, by signal and
 * method name, so their types are not needed here. A page starts a worker, gets its signals in its
 * own slots and releases it after the last one; the message functions then choose what follows for
 * the phone.
 */
#include "device/DriverSteps.h"

#include "device/DeviceManger.h"
#include "vantor/UniDevice.h"

#include <QMetaObject>
#include <QObject>

namespace DriverSteps {

bool start(QObject *worker, QObject *receiver, const char *progressSlot, const char *finishedSlot)
{
    if (!worker)
        return false;
    // Connected before start is invoked, so that even a worker that ends at once reaches the page.
    QObject::connect(worker, SIGNAL(sgProgress(int)), receiver, progressSlot);
    QObject::connect(worker, SIGNAL(sgFinished(int)), receiver, finishedSlot);
    QMetaObject::invokeMethod(worker, "start");
    return true;
}

void release(QObject *&worker)
{
    if (!worker)
        return;
    // Deletion is deferred because release may run in a slot called by this worker's own signal.
    worker->disconnect();
    worker->deleteLater();
    worker = nullptr;
}

void cancel(QObject *downloader, QObject *installer)
{
    for (QObject *worker : {downloader, installer}) {
        if (worker)
            QMetaObject::invokeMethod(worker, "cancel");
    }
}

bool stillLacksDriver(int message)
{
    return message == DeviceMessage::DriverMissing || message == DeviceMessage::DriverInstallFailed;
}

void askAgain(UniDevice *phone) { DeviceManger::instance()->refreshDriverOrAuthorization(phone); }

void refreshBeforeUpdate(UniDevice *phone, int message)
{
    if (message == DeviceMessage::UsbDebuggingUnauthorised)
        DeviceManger::instance()->refreshDriverOrAuthorization(phone);
}

} // namespace DriverSteps
