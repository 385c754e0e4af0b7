#pragma once
#include "tessaron/YvWindowDrag.h"
#include <QColor>
#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <memory>

class QAction;
class QFrame;
class QHBoxLayout;
class QLabel;
class QMenu;
class QMenuBar;
class QSizeGrip;
class QToolButton;
class YvCommonMainWindowInt;

// The framework's main-window base: a frameless top-level widget with the
// framework's title bar (title-button, title text, the derived window's own
// title contents, minimise, maximise/restore and close), the skin and
// language sub-menus, the standard actions, the about box and the default
// window position. The derived window answers the virtual operations.
class YvMainWindowBase : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor LinkDefaultColor READ LinkDefaultColor WRITE setLinkDefaultColor)
public:
    // Values of windowFlagsExChanged: 0x100 marks a change of the extended
    // flags, 0x10 takes the maximise button and double-click away.
    enum WindowFlagEx { WindowFlagExChanged = 0x100, WindowFlagExNoMaximize = 0x10 };

    explicit YvMainWindowBase(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~YvMainWindowBase() override;

    // Builds the skin and language sub-menus and the standard actions
    // (once) and lists them in `menuBar` when one is given.
    void appendStandardMenus(QMenuBar *menuBar);
    // Finishes the window after the derived form: the framework title bar
    // above the widget's layout when `customTitle`, edge resizing when
    // `resizable`, an optional menu bar under the title.
    void postCreateDerivedMainWindow(bool customTitle, bool resizable, QMenuBar *menuBar);
    // The derived window's own widget in the title bar, left of the
    // window buttons (the frame takes it over).
    void setCustomTitleContents(QWidget *contents);
    // The callback interface; the frame takes ownership.
    void setYvCommonMainWindowInt(YvCommonMainWindowInt *callbacks);
    YvCommonMainWindowInt *yvCommonMainWindowInt() const;

    // Shows `title` in the title bar (the product title when empty) and
    // the title-button when `showTitleButton`.
    void updateTitleShow(bool showTitleButton, const QString &title);
    QString titleShown() const;
    bool isTitleButtonShown() const;

    void windowFlagsExChanged(int flags);
    bool isMaximizeAllowed() const { return m_maximizeAllowed; }

    // Whether a close of the window is to be confirmed by the program
    // (true unless switched off, e.g. for a forced shut-down).
    bool isNeedCheckWhenClose() const { return m_needCheckWhenClose; }
    void setNeedCheckWhenClose(bool need) { m_needCheckWhenClose = need; }

    QColor LinkDefaultColor() const { return m_linkColor; }
    // The skin's link colour; it becomes the colour of every link shown.
    void setLinkDefaultColor(const QColor &color);

    void setLargeIcon(const QString &path);
    QString largeIconPath() const { return m_largeIconPath; }
    // Size (0: the default size) and, when `center`, centre on the screen.
    void loadDefaultWindowPos(int width, int height, bool center);

    static void setAppEventLoopStarted(bool started = true);
    static bool isAppEventLoopStarted();

    // Null until appendStandardMenus.
    QMenu *skinSubMenu() const { return m_skinMenu; }
    QMenu *languageSubMenu() const { return m_languageMenu; }
    // The standard actions in four groups of 3, 4, 2 and 1 places; a place
    // the framework does not fill is null.
    QList<QAction *> standardActions(int group) const;

    // Applies a language picked from the language sub-menu: asks
    // confirmLanguageChange and, unless it answers true, switches at once.
    void changeLanguage(const QString &language);
    void changeSkin(const QString &skin);

    // The about box with the product information of the callbacks.
    void showAboutBox();
    // The about content the callbacks fill (frames "frmVertProductVersion",
    // "frmHorzProductVersion", "frmOnlyProductVersion" inside "frmContent").
    QWidget *createAboutContent(QWidget *parent);

    // Virtual operations the derived window answers.
    virtual bool fillProductTitle(QString &title);
    virtual bool onRegisterRequest();
    virtual bool onBuyRequest(const QString &url);
    virtual bool onUpdateRequest(bool silent);
    virtual QWidget *customAboutWidget();
    // True: the derived window handled the change (the framework keeps the
    // language); false: the framework switches the language itself.
    virtual bool confirmLanguageChange(const QString &language);
    virtual bool showFeedbackRequest(bool show);
    virtual bool isFeedbackMenuShown();
    virtual bool isStartupDone();
    virtual void releaseObject(QObject *object);

signals:
    void btnTitleButtonClicked();

public slots:
    // Refreshes the check marks of the skin and language sub-menus.
    void onMenuHelpToShow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void onSkinActionTriggered();
    void onLanguageActionTriggered();
    void onHelpTriggered();
    void onFeedbackTriggered();
    void onAboutTriggered();

private:
    void buildTitleBar();
    void buildStandardActions();
    void retranslateFramework();
    void refreshTitle();
    void updateMaximizeButtons();

    std::unique_ptr<YvCommonMainWindowInt> m_callbacks;
    QFrame *m_titleBar = nullptr;
    QToolButton *m_btnTitle = nullptr;
    QLabel *m_lblTitleIcon = nullptr;
    QLabel *m_lblTitle = nullptr;
    QHBoxLayout *m_customLayout = nullptr;
    QWidget *m_customContents = nullptr;
    QToolButton *m_btnMin = nullptr;
    QToolButton *m_btnMax = nullptr;
    QToolButton *m_btnRestore = nullptr;
    QToolButton *m_btnClose = nullptr;
    QSizeGrip *m_sizeGrip = nullptr;
    QMenu *m_skinMenu = nullptr;
    QMenu *m_languageMenu = nullptr;
    QAction *m_actHelp = nullptr;
    QAction *m_actFeedback = nullptr;
    QAction *m_actAbout = nullptr;
    QString m_title;
    bool m_titleButtonShown = false;
    bool m_maximizeAllowed = true;
    bool m_needCheckWhenClose = true;
    QColor m_linkColor = QColor(0x2f, 0x7f, 0xe0);
    QString m_largeIconPath;
    YvWindowDrag m_drag;
};
