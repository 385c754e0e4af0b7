/*
 * Carries out the dialog and delayed-check steps for pages that own the state. The page's timer
 * pointer doubles as the marker: startCheck sets it, and it stays set after the timeout until
 * endCheck clears it, so no new check can start before then.
 */
#include "device/ConnectionHelp.h"

#include "device/DeviceManger.h"
#include "tessaron/YvMessageBox.h"

#include <QDialog>
#include <QTimer>

namespace ConnectionHelp {

void accept(QWidget *dialog)
{
    // The cast gives null for a null pointer too, so closeKept may pass one on.
    if (auto *open = qobject_cast<QDialog *>(dialog))
        open->accept();
}

int execInformation(YvMessageBox &box, YvMessageBox *&open, const QString &title, const QString &text)
{
    box.setMsgTitle(title);
    box.setLabelInfo(text);
    box.setIcon(YvMessageBox::Information);
    box.setButtons(QDialogButtonBox::Ok);
    box.setDefaultButton(QDialogButtonBox::Ok);
    box.adjustSize();
    return execKept(open, box);
}

void startCheck(QTimer *&timer, QObject *receiver, const char *slot, int ms)
{
    if (timer)
        return;
    timer = new QTimer;
    timer->setSingleShot(true);
    // The slot must be given in SLOT() form, the same in endCheck for the disconnect to match.
    QObject::connect(timer, SIGNAL(timeout()), receiver, slot);
    timer->start(ms);
}

bool endCheck(QTimer *&timer, QObject *receiver, const char *slot)
{
    if (!timer)
        return false;
    timer->stop();
    QObject::disconnect(timer, SIGNAL(timeout()), receiver, slot);
    // endCheck is called from the timer's own timeout slot, so the timer must outlive this call.
    timer->deleteLater();
    timer = nullptr;
    return true;
}

bool stillReports(const QString &serial, std::initializer_list<int> messages)
{
    for (int message : messages) {
        if (DeviceManger::instance()->isCurrentDeviceMessage(serial, message))
            return true;
    }
    return false;
}

void restartAdb()
{
    DeviceManger *manager = DeviceManger::instance();
    manager->restartAdb();
    manager->refreshAdbState(manager->currentDevice());
}

} // namespace ConnectionHelp
