#pragma once
#include "tessaron/YvMainWindowBase.h"

#include <QRect>

class MainWindow;
class QMenu;

namespace Ui {
class MainWindowBase;
class TitleTool;
} // namespace Ui

// The application's top-level window: the framework frame holding the main
// window in its client area "yvMainWindowClient", with the title tools
// (Facebook, feedback, the drop-down menu). It answers the framework's
// questions, asks the current page before the window closes, keeps the
// normal geometry while maximised and can come to the front as top-most.
class MainWindowBase : public YvMainWindowBase
{
    Q_OBJECT
public:
    // Renames a file; QFile::rename unless a caller needs another.
    typedef bool (*RenameFunction)(const QString &from, const QString &to);

    explicit MainWindowBase(QWidget *parent = nullptr);
    ~MainWindowBase() override;

    // Puts the brand's companion package in place in the resources folder.
    void selectAgentPackage();
    // The same in `folder` for `brand`. For the brand Velmira the shipped
    // pair is moved aside before the brand's pair takes its names and is
    // put back when a rename fails, so the folder always keeps one
    // complete pair. False when a rename failed and the folder was restored.
    static bool selectAgentPackageIn(const QString &folder, const QString &brand, RenameFunction rename = nullptr);

    void startDeviceMonitoring();
    void setStartupDone(bool done);
    void setLimitMaximum(bool limit);

    MainWindow *mainWindow() const { return m_pMainWindow; }
    QMenu *dropdownMenu() const { return m_pDropdownMenu; }
    void buildDropdownMenu();
    QRect normalGeometryKept() const { return m_rcNormal; }

    bool fillProductTitle(QString &title) override;
    bool onRegisterRequest() override;
    bool onBuyRequest(const QString &url) override;
    bool onUpdateRequest(bool silent) override;
    QWidget *customAboutWidget() override;
    bool confirmLanguageChange(const QString &language) override;
    bool showFeedbackRequest(bool show) override;
    bool isFeedbackMenuShown() override;
    bool isStartupDone() override;
    void releaseObject(QObject *object) override;

public slots:
    void showMaximized();
    void showNormal();
    void onDropdownShow();
    void onDropdownHide();
    void onMenuBtnClicked();
    void onFeedbackClicked();
    void onFacebook();
    // Brought to the front, now or 3000 ms later (UICommonUtils calls
    // these by name).
    void setTopMostWindow();
    void bringToTopLater();
    void resetTopMostWindow();

protected:
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setupTitleTools();
    void retranslateTitleTools();

    Ui::MainWindowBase *m_frameUi;
    Ui::TitleTool *m_titleUi;
    QMenu *m_pDropdownMenu = nullptr;
    MainWindow *m_pMainWindow = nullptr;
    bool m_bStartupDone = false;
    QRect m_rcNormal;
};
