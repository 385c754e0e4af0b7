/*
 * Runs an external flashing tool through one QProcess and turns its merged output into a log,
 * percentages and state signals. flash() resets the run's state and starts the tool; output passes
 * through readOutput() to takeLine(), and normal exits, crashes, kills and failed starts all meet
 * in finish(). m_bRunning opens and closes a run, so a second flash() or a second finish() has no
 * effect. reboot() stands apart: it uses no member and asks PhoneRestart to restart the phone
 * found at the download message.
 */
#include "brisel/FlashSO.h"

#include "ostrel/DeviceCenter.h"
#include "pellith/Log.h"
#include "vantor/PhoneRestart.h"
#include "vantor/VirtualPhone.h"
#include "win/PlatformNames.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {
const char *const kLog = "Brisel";
// The message of a phone in download mode.
const int kDownloadMode = 33;
// How long a rebooted phone stays away unless its description says
// ("flash": {"restartMs"}).
const int kRestartMs = 3000;
} // namespace

FlashSO::FlashSO(QObject *parent)
    : QObject(parent)
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    connect(&m_process, &QProcess::readyRead, this, &FlashSO::readOutput);
    connect(&m_process, &QProcess::started, this, [this] { emit sgProcessStateChanged(Running); });
    connect(&m_process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this](int code, QProcess::ExitStatus status) {
                // Tested first because a killed process also ends with CrashExit, which would
                // otherwise be reported as Crashed.
                if (m_bKilled)
                    finish(Killed);
                else if (status == QProcess::CrashExit)
                    finish(Crashed);
                else
                    finish(code);
            });
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // QProcess emits no finished() after a failed start, so the run must be ended here. A
        // crash does emit finished() and is left to the handler above.
        if (error == QProcess::FailedToStart) {
            m_log += QStringLiteral("The flashing tool could not be started: %1\n").arg(m_process.errorString());
            finish(NotStarted);
        }
    });
}

FlashSO::~FlashSO()
{
    // Waiting below can still run the handlers and finish(); with signals blocked, receivers hear
    // nothing from an object being destroyed.
    blockSignals(true);
    if (m_process.state() != QProcess::NotRunning) {
        m_bKilled = true;
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

void FlashSO::setExec(const QString &program) { m_program = program; }

void FlashSO::setWorkingDir(const QString &folder) { m_workingDir = folder; }

void FlashSO::flash(const QString &packageFile, bool nandErase)
{
    Q_UNUSED(nandErase);
    if (m_bRunning)
        return;
    // Set before the process starts, because finish() ignores calls while this is false and a
    // failed start would then never report Finished.
    m_bRunning = true;
    m_bKilled = false;
    m_error = NoError;
    m_log.clear();
    m_pending.clear();
    QStringList arguments;
    if (const std::shared_ptr<VirtualPhone> phone = DeviceCenter::connectedPhoneAtMessage(kDownloadMode))
        arguments << QStringLiteral("--device") << phone->folder();
    arguments << packageFile;
    // The program's Windows name ("dino.exe") becomes this platform's.
    const QFileInfo exec(m_program);
    // A program name without a folder gets "." as its path, so "dino.exe" is started as "./" plus
    // the platform name and not searched for in PATH.
    const QString program = exec.path() + QLatin1Char('/') + platformFileName(exec.fileName());
    Log(kLog, 1, "Flash %s with %s", qPrintable(packageFile), qPrintable(program));
    emit sgProcessStateChanged(Starting);
    m_process.setWorkingDirectory(m_workingDir);
    m_process.start(program, arguments, QIODevice::ReadOnly);
}

void FlashSO::kill()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_bKilled = true;
    m_process.kill();
}

void FlashSO::readOutput()
{
    // Output arrives in arbitrary pieces: "Prog" stays pending until "ress 37%\n" completes it.
    // Decoding whole lines also keeps multi-byte characters from being split.
    m_pending += m_process.readAll();
    int end = 0;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(m_pending.left(end)).remove(QLatin1Char('\r'));
        m_pending.remove(0, end + 1);
        takeLine(line);
    }
}

// Every line goes to the log; "<ID:0/001> Progress 37%" also reports the
// percent.
void FlashSO::takeLine(const QString &line)
{
    m_log += line + QLatin1Char('\n');
    static const QRegularExpression progress(QStringLiteral("^<ID:\\d+/\\d+> Progress (\\d{1,3})%$"));
    const QRegularExpressionMatch match = progress.match(line);
    if (!match.hasMatch())
        return;
    const uint percent = match.captured(1).toUInt();
    // The pattern admits three digits, so 101 to 999 match too and are dropped here; the line
    // itself is already in the log.
    if (percent <= 100)
        emit sgProgressChanged(percent);
}

void FlashSO::finish(int error)
{
    if (!m_bRunning)
        return;
    // Takes the remaining output, including a last line without a newline, before Finished is
    // emitted, so receivers of that signal find the complete log and error code.
    readOutput();
    if (!m_pending.isEmpty()) {
        takeLine(QString::fromUtf8(m_pending));
        m_pending.clear();
    }
    m_bRunning = false;
    m_error = error;
    Log(kLog, 1, "Flash finished, error = %d", error);
    emit sgProcessStateChanged(Finished);
}

bool FlashSO::reboot(quint32 timeoutMs, quint8 mode)
{
    Q_UNUSED(timeoutMs);
    Q_UNUSED(mode);
    const std::shared_ptr<VirtualPhone> phone = DeviceCenter::connectedPhoneAtMessage(kDownloadMode);
    if (!phone) {
        Log(kLog, 1, "Reboot: no phone in download mode");
        return false;
    }
    const QJsonObject description = phone->description();
    if (description.value("reboot").toString() == QLatin1String("fails")) {
        Log(kLog, 1, "Reboot refused by the phone");
        return false;
    }
    // A missing or non-numeric "restartMs" gives 3000; a description with 8000 there makes the
    // phone stay away for 8000 ms.
    const int afterMs = description.value("flash").toObject().value("restartMs").toInt(kRestartMs);
    return PhoneRestart::request(*phone, QStringLiteral("normal"), afterMs);
}
