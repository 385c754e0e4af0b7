/*
 * Builds the top-level window around the page window, feeds the title bar's buttons and drop-down
 * menu, and puts a brand's companion package in place on disk. The constructor's order matters:
 * the page window has to exist before the title tools, because the drop-down menu takes an action
 * from it. A close that needs a check and a restart for a new language both depend on the page
 * window's canClose(). showMaximized(), showNormal() and setLimitMaximum() share m_rcNormal, the
 * geometry kept from before maximising. The package swap uses none of this state and works on its
 * arguments alone.
 */
#include "app/MainWindowBase.h"

#include "app/MainEntry.h"
#include "app/MainWindow.h"
#include "ui/DlgFeedback.h"
#include "app/MainWindowBaseControl.h"
#include "device/ThreadAdbConflict.h"
#include "pellith/Log.h"
#include "tessaron/ProductParams.h"
#include "tessaron/YvMessageBox.h"
#include "tessaron/YvProductInfo.h"
#include "tessaron/YvResourceMgr.h"
#include "tessaron/YvSettings.h"
#include "ui/UICommonUtils.h"
#include "ui/UsageEventLog.h"
#include "ui_mainwindowbase.h"
#include "ui_titletool.h"

#include <QCloseEvent>
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QMenu>
#include <QMenuBar>
#include <QMoveEvent>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVector>

MainWindowBase::MainWindowBase(QWidget *parent)
    : YvMainWindowBase(parent, Qt::WindowFlags())
    , m_frameUi(new Ui::MainWindowBase)
    , m_titleUi(new Ui::TitleTool)
{
    logUsageEvent(UsageEvent::MainFrameConstructed, QJsonObject());
    m_frameUi->setupUi(this);
    // Polishes the frame now instead of at its first show, so the widgets built below already meet
    // its final font and palette.
    ensurePolished();

    // The paths of other adb processes go out as one array under "p"; with none found the event is
    // still logged, with an empty array.
    QJsonArray paths;
    for (const QString &path : ThreadAdbConflict::otherAdbProcesses())
        paths.append(path);
    logUsageEvent(UsageEvent::MainFrameAdbProcesses, QJsonObject{{QStringLiteral("p"), paths}});

    m_pMainWindow = new MainWindow(nullptr);
    // A QMainWindow is a window of its own even when it has a parent; setParent() resets that
    // flag, so the page window becomes a plain child of the client area and can be laid out there.
    m_pMainWindow->setParent(m_frameUi->yvMainWindowClient);
    m_pMainWindow->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto *clientLayout = new QVBoxLayout(m_frameUi->yvMainWindowClient);
    clientLayout->setSpacing(0);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->addWidget(m_pMainWindow);

    appendStandardMenus(m_pMainWindow->menuBar());
    postCreateDerivedMainWindow(true, true, nullptr);

    m_pMainWindow->setMainWindowBase(this);
    // The bar stays hidden; the menu the user opens is the drop-down of the title tools.
    m_pMainWindow->menuBar()->hide();

    // Has to follow the creation of m_pMainWindow, whose preferenceAction() goes into the menu
    // built here.
    setupTitleTools();
    setFocus(Qt::OtherFocusReason);

    auto *control = new MainWindowBaseControl(nullptr, nullptr);
    control->setFrame(this);
    setYvCommonMainWindowInt(control);

    // Maximising is off from the start until someone calls setLimitMaximum(false).
    setLimitMaximum(true);
}

// The two Ui structures are plain objects outside Qt's parent tree, so they are deleted by hand;
// the widgets they point to go with their parents.
MainWindowBase::~MainWindowBase()
{
    logUsageEvent(UsageEvent::MainFrameDestroyed, QJsonObject());
    delete m_titleUi;
    delete m_frameUi;
}

void MainWindowBase::setupTitleTools()
{
    auto *tools = new QFrame(nullptr);
    m_titleUi->setupUi(tools);
    setCustomTitleContents(tools);

    // These connections go by slot name: a renamed slot still compiles, but its button then does
    // nothing and Qt only warns at run time.
    connect(m_titleUi->btnFacebook, SIGNAL(clicked()), this, SLOT(onFacebook()));
    connect(m_titleUi->btnFeedback, SIGNAL(clicked()), this, SLOT(onFeedbackClicked()));
    connect(m_titleUi->btnTitleTools, SIGNAL(clicked()), this, SLOT(onMenuBtnClicked()));
    retranslateTitleTools();
    m_titleUi->btnTitleTools->setCheckable(true);
    // The button needs both an address to open and the product's consent.
    m_titleUi->btnFacebook->setVisible(!YvProductInfo::facebookUrl().isEmpty() && YvProductInfo::isFacebookEnabled());

    m_pDropdownMenu = new QMenu(this);
    m_pDropdownMenu->setObjectName(QStringLiteral("menuTitleDropdown"));
    connect(m_pDropdownMenu, SIGNAL(aboutToHide()), this, SLOT(onDropdownHide()));
    connect(m_pDropdownMenu, SIGNAL(aboutToShow()), this, SLOT(onMenuHelpToShow()));
    buildDropdownMenu();
}

// Kept apart from the setup so that changeEvent() can set the texts again after a language change.
void MainWindowBase::retranslateTitleTools()
{
    m_titleUi->btnFacebook->setToolTip(tr("Find us on Facebook"));
    m_titleUi->btnFeedback->setToolTip(tr("Feedback"));
    m_titleUi->btnTitleTools->setToolTip(tr("Menu"));
}

// May be called again at any time: the menu is emptied first, and clear() deletes only actions
// that the menu itself owns and no other widget shows.
void MainWindowBase::buildDropdownMenu()
{
    m_pDropdownMenu->clear();
    bool subMenu = false;
    // A choice needs at least two installed skins; with fewer the sub-menu is left out. The same
    // holds for the languages below.
    if (skinSubMenu() && YvResourceMgr::installSkins().size() >= 2) {
        m_pDropdownMenu->addMenu(skinSubMenu());
        subMenu = true;
    }
    if (languageSubMenu() && YvResourceMgr::installLanguages().size() >= 2) {
        m_pDropdownMenu->addMenu(languageSubMenu());
        subMenu = true;
    }
    m_pDropdownMenu->addAction(m_pMainWindow->preferenceAction());
    // Without a sub-menu no separator is added here, and group 0 follows the preference action
    // directly.
    if (subMenu)
        m_pDropdownMenu->addSeparator();
    // Groups 1 to 3 each get a separator in front, even when a group is empty; QMenu by default
    // shows neighbouring separators as one.
    for (int group = 0; group < 4; ++group) {
        if (group > 0)
            m_pDropdownMenu->addSeparator();
        for (QAction *action : standardActions(group)) {
            if (action)
                m_pDropdownMenu->addAction(action);
        }
    }
}

// The menu opens from the event loop, after the click has been handled: the click toggles the
// checkable button itself, which would otherwise disturb the state onDropdownShow() sets.
void MainWindowBase::onMenuBtnClicked() { QTimer::singleShot(10, this, SLOT(onDropdownShow())); }

void MainWindowBase::onDropdownShow()
{
    QToolButton *button = m_titleUi->btnTitleTools;
    button->setChecked(true);
    // Under the button's left edge, moved left as far as the menu would
    // otherwise reach past the window's right edge.
    QPoint at = button->mapToGlobal(QPoint(0, button->height()));
    // With the window's right edge at 1000, a menu 200 wide and the button at 900, the menu opens
    // at 800; with the button at 700 it opens at 700.
    at.setX(qMin(at.x(), mapToGlobal(QPoint(width(), 0)).x() - m_pDropdownMenu->sizeHint().width()));
    // exec() blocks until the menu closes; onDropdownHide() releases the button, whether an entry
    // was chosen or not.
    m_pDropdownMenu->exec(at);
}

void MainWindowBase::onDropdownHide() { m_titleUi->btnTitleTools->setChecked(false); }

void MainWindowBase::onFeedbackClicked()
{
    DlgFeedback dlg(this);
    dlg.setDatabaseDir(m_pMainWindow->cacheDir());
    dlg.exec();
}

void MainWindowBase::onFacebook() { QDesktopServices::openUrl(QUrl(YvProductInfo::facebookUrl())); }

bool MainWindowBase::fillProductTitle(QString &title)
{
    title = UICommonUtils::instance()->productName();
    return true;
}

bool MainWindowBase::onRegisterRequest() { return false; }
bool MainWindowBase::onBuyRequest(const QString &) { return false; }
bool MainWindowBase::onUpdateRequest(bool) { return false; }
QWidget *MainWindowBase::customAboutWidget() { return nullptr; }

// A restart is offered only when both languages' fonts are installed and differ; otherwise false
// is returned without a question. True means the question was put, even if the user cancelled or
// the current page refused to close, and in those cases the new language is not stored here.
bool MainWindowBase::confirmLanguageChange(const QString &language)
{
    const QString current = YvResourceMgr::currentLanguage();
    const QString oldFont = ProductParams::fontFamily(current);
    const QString newFont = ProductParams::fontFamily(language);
    if (!isFontInstalled(oldFont) || !isFontInstalled(newFont) || oldFont == newFont)
        return false;
    const int answer = YvMessageBox::information(
        window(), UICommonUtils::instance()->productName(), tr("Please restart the program to apply your changes."),
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Ok, QDialogButtonBox::Cancel, false);
    // The restart ends the running work: the current page asks first.
    if (answer == QDialogButtonBox::Ok && m_pMainWindow->canClose()) {
        // Stored before the exit, so that the restarted program finds the new language; 741 is the
        // exit code that asks for the restart.
        YvSettings::setCurrentLanguage(language);
        QCoreApplication::exit(741);
    }
    return true;
}

bool MainWindowBase::showFeedbackRequest(bool show)
{
    if (show)
        onFeedbackClicked();
    return true;
}

bool MainWindowBase::isFeedbackMenuShown() { return true; }

bool MainWindowBase::isStartupDone() { return m_bStartupDone; }

void MainWindowBase::releaseObject(QObject *object) { delete object; }

void MainWindowBase::startDeviceMonitoring() { m_pMainWindow->startDeviceMonitoring(); }

void MainWindowBase::setStartupDone(bool done) { m_bStartupDone = done; }

// Takes the possibility to maximise away or gives it back. A window that is maximised when the
// limit comes on is first returned to its kept normal geometry.
void MainWindowBase::setLimitMaximum(bool limit)
{
    if (limit) {
        if (isMaximized()) {
            m_frameUi->yvMainWindowClient->setProperty("max", QStringLiteral("0"));
            // A style sheet with nothing but a comment adds no rule, but setting it makes Qt
            // evaluate the styles again, which a changed property alone does not do. The same
            // trick serves "limitMaximum" below.
            m_frameUi->yvMainWindowClient->setStyleSheet(QStringLiteral("/**/"));
            showNormal();
            setGeometry(m_rcNormal);
        }
        windowFlagsExChanged(WindowFlagExChanged | WindowFlagExNoMaximize);
    } else {
        windowFlagsExChanged(WindowFlagExChanged);
    }
    setProperty("limitMaximum", limit);
    setStyleSheet(QStringLiteral("/* */"));
}

void MainWindowBase::showMaximized()
{
    // Taken before the call, since afterwards geometry() describes the maximised window. The
    // QWidget function is not virtual, so a call through a QWidget pointer bypasses this one and
    // keeps nothing.
    m_rcNormal = geometry();
    QWidget::showMaximized();
}

void MainWindowBase::showNormal()
{
    QWidget::showNormal();
    // The rectangle is invalid until the first showMaximized(); Qt's own geometry then stands.
    if (m_rcNormal.isValid())
        setGeometry(m_rcNormal);
}

void MainWindowBase::bringToTopLater() { QTimer::singleShot(3000, this, SLOT(setTopMostWindow())); }

// The frame comes to the front without its window flags being touched:
// changing them on a shown window re-creates its native window, which the
// window manager then maps above an open modal dialog whose transient-for
// link still names the old one. A modal dialog open at the time is raised
// after the frame and keeps the input.
void MainWindowBase::setTopMostWindow()
{
    if (!isVisible())
        show();
    raise();
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && modal != this) {
        modal->raise();
        modal->activateWindow();
    } else {
        activateWindow();
    }
}

// Nothing stays top-most, so there is nothing to take back.
void MainWindowBase::resetTopMostWindow() { }

void MainWindowBase::moveEvent(QMoveEvent *event)
{
    m_pMainWindow->onFrameMoved(event);
    QWidget::moveEvent(event);
}

void MainWindowBase::closeEvent(QCloseEvent *event)
{
    // The page is asked only when the framework wants a check; an ignored event leaves the window
    // open.
    if (isNeedCheckWhenClose() && !m_pMainWindow->canClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void MainWindowBase::changeEvent(QEvent *event)
{
    YvMainWindowBase::changeEvent(event);
    // Qt sends this event when a translator is installed or removed.
    if (event->type() == QEvent::LanguageChange)
        retranslateTitleTools();
}

void MainWindowBase::selectAgentPackage()
{
    selectAgentPackageIn(YvResourceMgr::resourcesPath(), YvProductInfo::brand());
}

// True also covers the cases with nothing to do: another brand, or no brand pair in the folder.
// After a successful swap the brand's file names are gone, so a second call finds no pair and
// changes nothing.
bool MainWindowBase::selectAgentPackageIn(const QString &folder, const QString &brand, RenameFunction rename)
{
    // The lambda captures nothing and so converts to the plain function pointer; QFile::rename
    // itself is overloaded.
    if (!rename)
        rename = [](const QString &from, const QString &to) { return QFile::rename(from, to); };
    const QString apk = folder + QStringLiteral("/adagent.apk");
    const QString xml = folder + QStringLiteral("/adagent.xml");
    const QString brandApk = folder + QStringLiteral("/adagent.velmira.apk");
    const QString brandXml = folder + QStringLiteral("/adagent.velmira.xml");
    // Half a pair counts as none and is left where it is.
    const bool brandPair = QFileInfo::exists(brandApk) && QFileInfo::exists(brandXml);

    if (brand != QLatin1String("Velmira")) {
        if (brandPair) {
            QFile::remove(brandApk);
            QFile::remove(brandXml);
        }
        return true;
    }
    if (!brandPair)
        return true;

    // Move the shipped pair aside, give the brand's pair its names, and
    // undo every step done so far when one of them fails.
    const QString oldApk = apk + QStringLiteral(".old");
    const QString oldXml = xml + QStringLiteral(".old");
    // QFile::rename() does not overwrite, so leftovers of an earlier swap would make the first
    // steps fail.
    QFile::remove(oldApk);
    QFile::remove(oldXml);
    struct Step
    {
        QString from, to;
    };
    // The order is fixed by the names: the shipped files must give theirs up before the brand's
    // files can take them.
    const Step steps[] = {{apk, oldApk}, {xml, oldXml}, {brandApk, apk}, {brandXml, xml}};
    QVector<Step> done;
    for (const Step &step : steps) {
        if (step.to == oldApk || step.to == oldXml) {
            // A shipped file that is not there is no failure; its step is skipped and, not being
            // in done, is not undone either.
            if (!QFileInfo::exists(step.from))
                continue;
        }
        if (!rename(step.from, step.to)) {
            Log("MainWindow", 1, "companion package: renaming %s failed, the shipped package is kept",
                QFileInfo(step.from).fileName().toUtf8().constData());
            // Undone backwards, because names are reused. If the fourth step fails, adagent.apk
            // first returns to its brand name, and only then can the two .old files take their
            // names back.
            for (int i = done.size() - 1; i >= 0; --i)
                rename(done.at(i).to, done.at(i).from);
            return false;
        }
        done.append(step);
    }
    // The files moved aside are given up only after all the steps have succeeded.
    QFile::remove(oldApk);
    QFile::remove(oldXml);
    return true;
}
