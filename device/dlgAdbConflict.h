#pragma once
#include "tessaron/YvDialogBase.h"

#include <QString>

class QLabel;
class QListWidget;
class QStackedWidget;
class QToolButton;

namespace Ui {
class dlgAdbConflict;
class dlgAdbConflict2;
} // namespace Ui

// The process list both adb-conflict dialogs show: other programs' adb
// processes (never the application's own), a page that says none is left,
// a Refresh that lists them again 500 ms later, and the help link.
class AdbConflictList
{
public:
    AdbConflictList(QDialog *dialog, QStackedWidget *stack, QListWidget *list, QLabel *gif, QToolButton *refresh,
                    qint64 listEvent);
    void loadProcesses();
    void refreshProcesses();
    static void openHelp();
    // The busy animation's file; nothing sets it, so nothing moves.
    QString busyAnimationFile;

private:
    void startBusyAnimation();

    QDialog *m_dialog;
    QStackedWidget *m_stack;
    QListWidget *m_list;
    QLabel *m_gif;
    QToolButton *m_refresh;
    qint64 m_listEvent;
};

// Another program took adb again after the application took it back once:
// the user closes the listed programs and goes on with OK (1; closing: 0).
class dlgAdbConflict : public YvDialogBase
{
    Q_OBJECT
public:
    explicit dlgAdbConflict(QWidget *parent = nullptr);
    ~dlgAdbConflict() override;

    void loadProcesses() { m_list.loadProcesses(); }
    void refreshProcesses() { m_list.refreshProcesses(); }

private:
    Ui::dlgAdbConflict *ui;
    AdbConflictList m_list;
};

// Other adb processes blocked a scan: close them and re-scan (1), or keep
// the results and view them (0, also when closed).
class dlgAdbConflict2 : public YvDialogBase
{
    Q_OBJECT
public:
    explicit dlgAdbConflict2(QWidget *parent = nullptr);
    ~dlgAdbConflict2() override;

    void loadProcesses() { m_list.loadProcesses(); }
    void refreshProcesses() { m_list.refreshProcesses(); }

private:
    Ui::dlgAdbConflict2 *ui;
    AdbConflictList m_list;
};
