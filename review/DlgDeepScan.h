#pragma once
#include "tessaron/YvDialogBase.h"

#include <QString>

class AdDevice;

namespace Ui {
class DlgDeepScan;
}

// The deep-scan offer: what a deep scan is and why it needs root, a link to
// root tools for the phone, and Start Deep Scan (see Result). Each step is
// reported as a "kDeepScan" record with the serial number read at
// construction, also after the phone has gone.
class DlgDeepScan : public YvDialogBase
{
    Q_OBJECT
public:
    // What exec answers.
    enum Result { Closed = 0, Close = 1 /* OK */, StartDeepScan = 10 };

    DlgDeepScan(AdDevice *phone, QWidget *parent = nullptr);
    ~DlgDeepScan() override;

    void onStartDeepScan();
    void onRootToolsLinkActivated(const QString &link);
    void onDeviceDisconnected(const QString &serial);
    void reportEvent(const QByteArray &data);

    AdDevice *phone() const { return m_phone; }
    QString serial() const { return m_serial; }

private:
    Ui::DlgDeepScan *ui;
    AdDevice *m_phone = nullptr;
    QString m_serial;
};
