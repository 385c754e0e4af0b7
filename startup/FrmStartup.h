#pragma once
#include <QFrame>
#include <QSet>
#include <QString>

class QMoveEvent;
class QStackedWidget;
class UniDevice;

// The start frame under the main window's title. This is its outline: the
// signals and the operations the main window and the other pages call; the
// start frame's own work fills these in.
class FrmStartup : public QFrame
{
    Q_OBJECT
public:
    explicit FrmStartup(QWidget *parent = nullptr);
    ~FrmStartup() override;

    // Called by the main window.
    void setInWork(bool inWork);                 // does nothing yet
    void setRescanMode(int mode);                // does nothing yet
    void connectDeviceManager();                 // does nothing yet
    bool confirmExit();                          // answers true without asking yet
    bool confirmGoHome();                        // answers true without asking yet
    void brokenRescan(const QString &name);      // does nothing yet

    void showFunction(int functionId);           // does nothing yet
    void showRecoveryStart();                    // does nothing yet
    void restartRecovery();                      // does nothing yet
    void setStackedPage(QStackedWidget *stack, QWidget *page); // does nothing yet
    void startMovie(int index);                  // does nothing yet
    void stopMovie(int index);                   // does nothing yet
    void updateTexts();                          // does nothing yet
    QString tipsGIF() const;                     // answers an empty text yet
    QString showCircling() const;                // answers "0" yet
    void showBrokenStart();                      // does nothing yet
    void showSelectModel();                      // does nothing yet
    void showDisclaimer();                       // does nothing yet
    void showSubmitNoDevice();                   // does nothing yet
    void showDeviceModelTips();                  // does nothing yet
    void showEnterDownloadMode();                // does nothing yet
    void showBrokenFlash();                      // does nothing yet
    void startFlash();                           // does nothing yet
    void startRecover();                         // does nothing yet
    void showFindInDownloadMode();               // does nothing yet
    void showFindInKestroMode();                 // does nothing yet
    void showLeavingMode();                      // does nothing yet

signals:
    void setTask(QSet<int> types, bool rooted, bool broken, QString name);
    void sgBackupOrRestore(int kind);
    void sgHideMainWindow(int how);
    void sgNeedUpdateTitle(int index);

public slots:
    void onBtnRootRetryClicked();                // does nothing yet
    void onLblPermissionBottomBrokenTipClicked(); // does nothing yet
    void onBtnBackupAndRestoreBackClicked();     // does nothing yet
    void slUpdateRecoveryStart();                // does nothing yet
    void slGuideFileTransfer();                  // does nothing yet
    void slGuideUSBDebugging();                  // does nothing yet
    void slGuideInstallDriver();                 // does nothing yet
    void slMoreHelp();                           // does nothing yet
    void slDriverDownloadProgress(int percent);  // does nothing yet
    void slDriverDownloadFinished(int result);   // does nothing yet
    void slDriverInstallProgress(int step);      // does nothing yet
    void slDriverInstallFinished(int result);    // does nothing yet
    void slCheckDisconnectOrFailed();            // does nothing yet
    void slFlashSuccess();                       // does nothing yet
    void slFlashWaitScanningCheck();             // does nothing yet
    void slStartBrokenRecover();                 // does nothing yet
};

bool isSocketErrorState(UniDevice *phone);       // answers false yet
int androidVersionClass();                       // answers 0 yet
