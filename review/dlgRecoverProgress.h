#pragma once
#include "tessaron/YvDialogBase.h"

#include <QByteArray>
#include <QString>

class PRBackup;
class ThreadRecoverData;
class UniDevice;

namespace Ui {
class dlgRecoverProgress;
}

// The modal dialog of an export: "Recovering data, please wait..." with a
// progress bar. It owns the export worker, asks before stopping it, and
// closes by itself (result 1) when the worker's thread ends. A phone whose
// status is 5 is stopped without asking (result 0 at once). The destructor
// waits for a worker still running.
class dlgRecoverProgress : public YvDialogBase
{
    Q_OBJECT
public:
    explicit dlgRecoverProgress(QWidget *parent = nullptr);
    ~dlgRecoverProgress() override;

    void setRecoverInfo(PRBackup *result, const QString &outputFolder, UniDevice *phone, int mode,
                        const QByteArray &key, const QString &backupFolder);
    void startRecover();
    // The export lost the phone connection (error code 1).
    bool connectionLost() const { return m_connectionLost; }
    // The export's error code (0 none, 1 phone lost, 3 disk full, 4 some
    // records failed) and how many records failed; read after exec.
    int exportErrorCode() const;
    int failedCount() const;
    // Whether the export was stopped by the user, and whether it ended
    // having written everything; read after exec.
    bool exportStopped() const;
    bool exportSucceeded() const;
    ThreadRecoverData *worker() const { return m_worker; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void onThreadRecoverDataStarted();
    void onThreadRecoverDataFinished();
    void slotRangeChanged(int total);
    void slotProgressChanged(double progress);
    void slotFinished();

private:
    void disconnectWorker();

    Ui::dlgRecoverProgress *ui;
    ThreadRecoverData *m_worker = nullptr;
    bool m_running = false;
    UniDevice *m_phone = nullptr;
    bool m_connectionLost = false;
};
