#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>

class QProcess;
struct ProcessCommand;

// The installation of DriverInstaller, on its thread: starts the process
// (through the platform's mapping of Windows programs), follows it slice by
// slice, and waits for the driver to settle after a successful exit.
class DriverInstallerWorker : public QObject
{
    Q_OBJECT
public:
    DriverInstallerWorker(const QString &program, const QStringList &arguments, const std::atomic<bool> *cancel);

signals:
    void sgProgress(int step);
    void sgFinished(int result);

public slots:
    void slInstall();

private:
    int runProcess();
    int startProcess(QProcess &process, const ProcessCommand &command);
    int runSlices(QProcess &process);
    int settle();
    void step();
    bool cancelled() const { return m_pCancel->load(); }

    QString m_strProgram;
    QStringList m_lstArguments;
    const std::atomic<bool> *m_pCancel;
    int m_nStep = 0;
};
