#pragma once
#include <QObject>
#include <QProcess>
#include <QString>

// The flashing library: runs the flashing tool ("dino/dino.exe", on this
// platform "dino/dino") on a package for the phone in download mode and
// reports its progress, its end and its log; restarts a phone out of
// download mode. The phone is the plugged virtual phone at message 33 (the
// device centre's list); its folder is handed to the tool.
//
// A run lives on the thread that created the object (the GUI thread); its
// signals are emitted there. reboot() may be called from any thread.
class FlashSO : public QObject
{
    Q_OBJECT
public:
    // Where a run stands. Finished (4) is reported once per run, also when
    // the tool could not be started.
    enum ProcessState { Idle = 0, Starting = 1, Running = 2, Finished = 4 };
    Q_ENUM(ProcessState)

    // error() codes besides the tool's own non-zero exit code.
    enum Error { NoError = 0, Crashed = -1, NotStarted = -2, Killed = -3 };

    explicit FlashSO(QObject *parent = nullptr);
    // A run still going is killed; no signal follows.
    ~FlashSO() override;

    void setExec(const QString &program);
    void setWorkingDir(const QString &folder);
    // Starts the tool on `packageFile`. `nandErase` is the tool's option of
    // erasing the phone's memory first, which this tool does not offer: it
    // is not passed on. Nothing happens while a run is going.
    void flash(const QString &packageFile, bool nandErase);
    // Everything the tool wrote so far (standard output and error).
    QString log() const { return m_log; }
    // 0 when the run ended without error.
    int error() const { return m_error; }
    // Ends the run at once.
    void kill();

    // Restarts the phone in download mode into its normal state; `timeoutMs`
    // and `mode` are the library's reboot settings, not needed for a
    // virtual phone. False when no phone is in download mode or the phone
    // refuses ("reboot": "fails" in its description).
    static bool reboot(quint32 timeoutMs, quint8 mode);

signals:
    void sgProgressChanged(quint32 percent);
    void sgProcessStateChanged(FlashSO::ProcessState state);

private:
    void readOutput();
    void takeLine(const QString &line);
    void finish(int error);

    QProcess m_process;
    QString m_program;
    QString m_workingDir;
    QString m_log;
    QByteArray m_pending; // an output line not ended yet
    int m_error = NoError;
    bool m_bRunning = false;
    bool m_bKilled = false;
};
