/*
 * Wraps a single run of a program: start() launches it and feeds its input, checkFinished() is
 * polled for the end, and getOutput() and exitCode() read the result. Output gathers as raw bytes
 * in m_output on the way.
 */
#include "druvel/AdbCommand.h"

AdbCommand::AdbCommand(QObject *parent, const QString &program, const QStringList &arguments)
    : QObject(parent)
    , m_program(program)
    , m_arguments(arguments)
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

AdbCommand::~AdbCommand()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

void AdbCommand::start(const QString &input)
{
    // An object serves one run; later calls are ignored, even after a failed start.
    if (m_started)
        return;
    m_started = true;
    m_process.setProgram(m_program);
    m_process.setArguments(m_arguments);
    m_process.start(QIODevice::ReadWrite);
    if (!m_process.waitForStarted(5000))
        return;
    if (!input.isEmpty())
        m_process.write(input.toUtf8());
    // Signals end of input; a program that reads its input to the end would otherwise keep
    // waiting.
    m_process.closeWriteChannel();
}

bool AdbCommand::checkFinished(int msecs)
{
    if (!m_started || m_process.state() == QProcess::NotRunning) {
        m_output += m_process.readAll();
        return true;
    }
    // waitForFinished() also returns false when the process is no longer running, so the state
    // decides then.
    const bool done = m_process.waitForFinished(msecs) || m_process.state() == QProcess::NotRunning;
    m_output += m_process.readAll();
    return done;
}

QString AdbCommand::getOutput()
{
    m_output += m_process.readAll();
    return QString::fromUtf8(m_output);
}

int AdbCommand::exitCode() const
{
    // A failed start leaves exitStatus() at NormalExit, hence the separate check of error().
    if (!m_started || m_process.state() != QProcess::NotRunning || m_process.exitStatus() != QProcess::NormalExit
        || m_process.error() == QProcess::FailedToStart)
        return -1;
    return m_process.exitCode();
}
