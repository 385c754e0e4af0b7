#pragma once
#include <QObject>
#include <QProcess>
#include <QStringList>

// One run of the application's adb program. The program is started
// directly with its argument list, never through a shell, so no argument
// is ever interpreted as a command.
class AdbCommand : public QObject
{
    Q_OBJECT
public:
    AdbCommand(QObject *parent, const QString &program, const QStringList &arguments);
    // A run still going is killed.
    ~AdbCommand() override;

    // Starts the program; a non-empty `input` is written to its standard
    // input, which is then closed.
    void start(const QString &input);
    // Waits at most `msecs` for the end; true once the run has ended (or
    // could not start).
    bool checkFinished(int msecs);
    // What the program wrote (standard output and error) so far.
    QString getOutput();
    // The exit code; -1 while running, after a crash or a failed start.
    int exitCode() const;

private:
    QProcess m_process;
    QString m_program;
    QStringList m_arguments;
    QByteArray m_output;
    bool m_started = false;
};
