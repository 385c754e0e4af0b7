#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;
class QWidget;

// Keeps a second instance of the application from running for the same
// user. The first instance holds a lock file and listens on a local socket
// in the user's runtime folder; a second start asks it to bring its window
// forward and is told not to run.
class YvSingleInstance : public QObject
{
    Q_OBJECT
public:
    static YvSingleInstance *instance();
    // Gives up the guard and deletes the instance (the next instance() call
    // starts afresh).
    static void release();

    // True when this process holds the guard; false when another instance
    // runs (which is then asked to raise its window).
    bool isAppRunnabled();
    // After isAppRunnabled() answered false: whether the running instance
    // answered that its window came forward (false: it did not within a
    // few seconds, it may hang).
    bool runningInstanceAnswered() const { return m_runningAnswered; }
    // The window to bring forward when another start is attempted.
    void setTopLevelWidget(QWidget *widget);
    QWidget *topLevelWidget() const { return m_topLevel; }

    // The folder holding the lock file and the socket.
    static QString guardFolder();
    static QString serverName();

signals:
    // Another start asked this instance to come forward.
    void activationRequested();

private:
    YvSingleInstance();
    ~YvSingleInstance() override;
    void onNewConnection();
    void raiseWindow();
    bool notifyRunningInstance();

    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    QPointer<QWidget> m_topLevel;
    int m_state = -1; // -1 not asked, 0 second instance, 1 guard held
    bool m_runningAnswered = false;
};
