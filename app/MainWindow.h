#pragma once
#include <QMainWindow>
#include <QSet>
#include <QString>

class FrmStartupMain;
class MainWindowBase;
class QAction;
class QMoveEvent;
class ThreadBackupAndRestore;

namespace Ui {
class MainWindow;
}

// The window inside the frame: the four pages in one stack (0 start frame,
// 1 recommended tools, 2 review, 3 backup), the home page laid over them
// and slid in and out, and the routing of the pages' signals into page
// switches. Pages never call each other.
class MainWindow : public QMainWindow
{
    Q_OBJECT
    Q_PROPERTY(QString deviceIconDir READ deviceIconDir WRITE setDeviceIconDir)
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    void setMainWindowBase(MainWindowBase *frame);
    void startDeviceMonitoring();
    // Asks the current page whether the application may close.
    bool canClose();
    void onFrameMoved(QMoveEvent *event);
    QString cacheDir() const;
    QAction *preferenceAction() const;
    void updateTitle();
    QString titleText() const;

    QString deviceIconDir() const;
    void setDeviceIconDir(const QString &dir);

    // State the frame and the tests look at.
    int currentFunction() const { return m_nCurrentFunction; }
    bool isHomeShown() const { return m_bHomeShown; }
    FrmStartupMain *homePage() const { return m_pStartupMain; }
    // Whether the product runs without home page.
    static bool isSimpleUi();

public slots:
    void startReview(QSet<int> types, bool rooted, bool broken, QString name);
    void onDataStatisticsReport();
    void onBackHome();
    void onBackRescan();
    void onRootRescan();
    void onBrokenRescan(QString name);
    void slShowBrokenStart();
    void slLostAdb();
    void slBackupOrRestore(int kind);
    void slUpdateTitle(int functionId);
    void onBackupAndRestoreHomeClicked();
    void onBackupAndRestoreBackClicked();
    void slStartRestoreReview(QString a, QString b, QString c, QSet<int> types);
    void slBackToReview();
    void slRestoreReviewBackup();
    void slStartRestore(ThreadBackupAndRestore *worker);
    void showPreferenceDlg();
    void onCreatTopWidget();
    void onShowMainWindow(int functionId);
    void onShowMainWindow();
    void onHideMainWindow(int how);
    void onHideMainWindow();
    void onTitleButtonClicked();
    void onPrivate_hideMainWindow();
    void onPrivate_showMainWindow();
    // An empty device information dialog, as a preview.
    void onShowDetailDlg();

protected:
    void changeEvent(QEvent *event) override;

private:
    void limitMaximum(bool limit);
    void setStartupActive(bool active);
    void setBackupActive(bool active);
    void rescan(int mode, const char *logLine);
    void returnToStartFrame();
    void stopPagesWork();

    Ui::MainWindow *ui;
    MainWindowBase *m_pFrame = nullptr;
    FrmStartupMain *m_pStartupMain = nullptr;
    int m_nSpeed = 0;
    int m_nCurrentFunction = -1;
    bool m_bHomeShown = false;
};
