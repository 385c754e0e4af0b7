#include "device/DriverInstallerWorker.h"

#include "device/DriverInstaller.h"
#include "pellith/Log.h"
#include "win/WindowsProcess.h"

#include <QProcess>
#include <QThread>

#include <cmath>

namespace {

const char kLog[] = "DriverInstaller";
const int kStartTries = 10;
const int kWaitMs = 1000; // one wait for the start, the end, a settle piece
const int kKillStep = 98; // still running at this step: killed

// A wait of the installation on the current time scale (at least 1 ms).
int scaled(int ms) { return qMax(1, int(std::lround(ms * DriverInstaller::timeScale()))); }

void stopProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    process.waitForFinished(-1);
}

} // namespace

DriverInstallerWorker::DriverInstallerWorker(const QString &program, const QStringList &arguments,
                                             const std::atomic<bool> *cancel)
    : m_strProgram(program)
    , m_lstArguments(arguments)
    , m_pCancel(cancel)
{
}

void DriverInstallerWorker::slInstall()
{
    const int result = runProcess();
    Log(kLog, 1, "install finished %d", result);
    emit sgFinished(result);
}

void DriverInstallerWorker::step()
{
    ++m_nStep;
    emit sgProgress(m_nStep);
}

int DriverInstallerWorker::runProcess()
{
    m_nStep = 0;
    const ProcessCommand command = windowsProcessCommand(m_strProgram, m_lstArguments);
    QProcess process;
    int result = startProcess(process, command);
    if (result == 0)
        result = runSlices(process);
    if (result != 0) {
        stopProcess(process);
        return result;
    }
    int code = windowsExitCode(command, process.exitCode());
    // A crash is never an installation, even when it leaves no exit code.
    if (process.exitStatus() == QProcess::CrashExit && code == 0)
        code = -3;
    if (code != 0) {
        Log(kLog, 1, "installer exit code %d", code);
        return code;
    }
    return settle();
}

int DriverInstallerWorker::startProcess(QProcess &process, const ProcessCommand &command)
{
    Log(kLog, 1, "start %s", m_strProgram.toUtf8().constData());
    process.start(command.program, command.arguments, QIODevice::ReadWrite);
    for (int i = 0; i < kStartTries; ++i) {
        if (cancelled())
            return -1;
        const bool started = process.waitForStarted(scaled(kWaitMs));
        step();
        if (started)
            return 0;
    }
    Log(kLog, 1, "installer not started: %s", process.errorString().toUtf8().constData());
    return -2;
}

// Slices of 1 s, from step 60 of 3 s, from 80 of 6 s, from 90 of 15 s; a
// process still running at step 98 is killed (about 300 s in all).
int DriverInstallerWorker::runSlices(QProcess &process)
{
    int slice = 1000;
    bool finished = false;
    for (;;) {
        for (int waited = 0; waited < slice && !finished; waited += kWaitMs) {
            if (cancelled())
                return -1;
            finished = process.waitForFinished(scaled(kWaitMs)) || process.state() == QProcess::NotRunning;
        }
        step();
        if (m_nStep == 60)
            slice = 3000;
        else if (m_nStep == 80)
            slice = 6000;
        else if (m_nStep == 90)
            slice = 15000;
        else if (m_nStep >= kKillStep && !finished) {
            Log(kLog, 1, "installer killed at its time limit");
            return -3;
        }
        if (finished)
            return 0;
    }
}

// The driver settles for about 60 s, the steps counting up to 100.
int DriverInstallerWorker::settle()
{
    const int stepMs = 60000 / (100 - m_nStep);
    while (m_nStep < 100) {
        for (int left = scaled(stepMs); left > 0;) {
            if (cancelled())
                return -1;
            const int piece = qMin(left, scaled(kWaitMs));
            QThread::msleep(ulong(piece));
            left -= piece;
        }
        step();
    }
    return 0;
}
