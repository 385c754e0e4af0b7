#pragma once
#include <QString>
#include <functional>

class QApplication;
class QNetworkAccessManager;
class QWidget;

// The application framework: creates the application object and answers
// the start-up questions. The answers of the pop-URL, quit and forced-update
// checks are those of a normal start unless the environment says otherwise
// (APP_FW_POP_URL=1, APP_FW_SHOULD_QUIT=1, APP_FW_REFUSE_UPDATE=1) or a
// setter below changed them. A termination request (SIGTERM, SIGINT,
// SIGHUP) ends the event loop, and before the loop makes isShouldQuitApp
// answer true.
class Framework
{
public:
    typedef void (*LogHook)(const char *text);

    // Creates the QApplication (organisation and application names set).
    static bool init(int kind, int argc, char **argv);
    static void uninit();
    static void startService();
    static bool isInitialized();

    static bool isAppUsedToPopUrl();
    static bool isShouldQuitApp();
    static bool forceUpdatedCheck(const std::function<void()> &callback = nullptr);

    // Writes the machine id (at most 32 characters and a terminating zero)
    // into `buffer` of `size` bytes. Derived from /etc/machine-id.
    static bool getMachineID(char *buffer, int size, bool refresh);

    static void setAboutIcnShow(bool show);
    static bool isAboutIcnShow();

    static void customizeWidgetStyle(QWidget *widget);
    static void customStyleNoEtchWin8(QWidget *widget);

    // One manager shared by the GUI thread.
    static QNetworkAccessManager *networkAccessManager();

    // Sends a framework line to the program's log when set.
    static void log(const QString &text);
    static LogHook m_pLog;

    // Overrides of the checks' answers.
    static void setAppUsedToPopUrl(bool value);
    static void setShouldQuitApp(bool value);
    static void setForceUpdateAccepted(bool value);
};
