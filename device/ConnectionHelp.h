#pragma once
#include <QString>

#include <initializer_list>

class QObject;
class QWidget;
class QTimer;
class YvMessageBox;

// The help mechanics the two connection pages (the start frame's and the
// backup page's) share; the pages keep their dialogs, timers and slots and
// hand them in by reference.
// - A help dialog runs modally while the page remembers it (execKept), so
//   that a new message from the phone can close it (closeKept: accepted, so
//   its exec answers 1) and the page can tell its own answer from that one.
// - Ten seconds after a help dialog (the pages' check delay), a check slot
//   looks whether the same phone, by serial, still reports the message the
//   dialog was about (startCheck, endCheck, stillReports).
// - The one adb restart a help dialog asks for (restartAdb).
// GUI thread only.
namespace ConnectionHelp {

// Runs `dialog` with `open` pointing at it while it runs; answers its result.
template<class Open, class Dialog> int execKept(Open *&open, Dialog &dialog)
{
    open = &dialog;
    const int result = dialog.exec();
    if (open == &dialog)
        open = nullptr;
    return result;
}

// Accepts `dialog` when it is an open dialog (its exec answers 1); the page
// still remembers it until its exec returns.
void accept(QWidget *dialog);
// Forgets and accepts the dialog `open` points at, if any.
template<class Open> void closeKept(Open *&open)
{
    Open *dialog = open;
    open = nullptr;
    accept(dialog);
}

// An information box with OK for `text`, kept in `open` while it runs;
// answers the pressed button (1 when the page accepted it).
int execInformation(YvMessageBox &box, YvMessageBox *&open, const QString &title, const QString &text);

// Starts `receiver`'s check `slot` (by signature) `ms` from now, once,
// unless `timer` is already waiting.
void startCheck(QTimer *&timer, QObject *receiver, const char *slot, int ms);
// Ends the check from its slot (or the page's reset); false when there was
// none.
bool endCheck(QTimer *&timer, QObject *receiver, const char *slot);

// Whether the current phone has the serial `serial` and reports one of
// `messages`.
bool stillReports(const QString &serial, std::initializer_list<int> messages);

// Restarts the application's adb server and refreshes the current phone.
void restartAdb();

} // namespace ConnectionHelp
