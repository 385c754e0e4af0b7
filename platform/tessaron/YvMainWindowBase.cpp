/*
 * Assembles a main window in stages and then keeps its title, buttons, menus and texts in step
 * with stored state. A derived window lays out its form, then calls postCreateDerivedMainWindow
 * for the title bar and size grip and appendStandardMenus for the menus and actions. Either call
 * may come first or be left out, so the shared update methods test their pointers before use.
 * Titles go through refreshTitle, captions through retranslateFramework and the maximise pair
 * through updateMaximizeButtons; Qt change events lead back to the same three. Language and skin
 * choices pass from the menu actions to YvSettings and YvResourceMgr.
 */
#include "tessaron/YvMainWindowBase.h"

#include "tessaron/YvCommonMainWindowInt.h"
#include "tessaron/YvDialogBase.h"
#include "tessaron/YvProductInfo.h"
#include "tessaron/YvResourceMgr.h"
#include "tessaron/YvSettings.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QSizeGrip>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// One flag for the whole process rather than per window, false until setAppEventLoopStarted is
// called.
bool g_eventLoopStarted = false;

QToolButton *titleToolButton(QWidget *parent, const char *name)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    // A click on a title button must not take the keyboard focus from the field being edited.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    return b;
}

// Uses the language's own name for itself, so "fr" gives "français", shown as "Français". Without
// a native name the code itself is returned, which also keeps name[0] from touching an empty
// string.
QString languageDisplayName(const QString &language)
{
    QString name = QLocale(language).nativeLanguageName();
    if (name.isEmpty())
        return language;
    name[0] = name[0].toUpper();
    return name;
}
} // namespace

YvMainWindowBase::YvMainWindowBase(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
}

// Defined here because the header only forward-declares YvCommonMainWindowInt, and std::unique_ptr
// needs the complete type to delete it.
YvMainWindowBase::~YvMainWindowBase() = default;

void YvMainWindowBase::appendStandardMenus(QMenuBar *menuBar)
{
    // buildStandardActions makes m_skinMenu first, so a set pointer marks the work as done. A null
    // menu bar just creates the menus; a second bar receives the same menus and actions, not
    // copies.
    if (!m_skinMenu)
        buildStandardActions();
    if (!menuBar)
        return;
    menuBar->addMenu(m_skinMenu);
    menuBar->addMenu(m_languageMenu);
    for (int g = 0; g < 4; ++g) {
        for (QAction *a : standardActions(g)) {
            if (a)
                menuBar->addAction(a);
        }
    }
}

// Creates the actions and menus without captions and lets retranslateFramework name them at the
// end, so the first build and a language change share one path. Skin and language entries carry
// their raw identifier as data because the visible name can differ. Their check marks stay unset
// until onMenuHelpToShow runs.
void YvMainWindowBase::buildStandardActions()
{
    m_skinMenu = new QMenu(this);
    m_skinMenu->setObjectName(QStringLiteral("menuSkin"));
    for (const QString &skin : YvResourceMgr::installSkins()) {
        QAction *a = m_skinMenu->addAction(skin);
        a->setData(skin);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, &YvMainWindowBase::onSkinActionTriggered);
    }
    m_languageMenu = new QMenu(this);
    m_languageMenu->setObjectName(QStringLiteral("menuLanguage"));
    for (const QString &language : YvResourceMgr::installLanguages()) {
        QAction *a = m_languageMenu->addAction(languageDisplayName(language));
        a->setData(language);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, &YvMainWindowBase::onLanguageActionTriggered);
    }
    // Help and Feedback are decided once, here. When one is left out its pointer stays null, and
    // standardActions reports its place as empty.
    if (!YvProductInfo::supportUrl().isEmpty()) {
        m_actHelp = new QAction(this);
        m_actHelp->setObjectName(QStringLiteral("actionOnlineHelp"));
        connect(m_actHelp, &QAction::triggered, this, &YvMainWindowBase::onHelpTriggered);
    }
    if (isFeedbackMenuShown()) {
        m_actFeedback = new QAction(this);
        m_actFeedback->setObjectName(QStringLiteral("actionFeedback"));
        connect(m_actFeedback, &QAction::triggered, this, &YvMainWindowBase::onFeedbackTriggered);
    }
    m_actAbout = new QAction(this);
    m_actAbout->setObjectName(QStringLiteral("actionAbout"));
    connect(m_actAbout, &QAction::triggered, this, &YvMainWindowBase::onAboutTriggered);
    retranslateFramework();
}

// Places are fixed, so a caller can rely on an index: Feedback is the first of group 1 whether or
// not it exists. Before appendStandardMenus all places are null, and a group outside 0 to 3 gives
// an empty list.
QList<QAction *> YvMainWindowBase::standardActions(int group) const
{
    switch (group) {
    case 0: return {m_actHelp, nullptr, nullptr};
    case 1: return {m_actFeedback, nullptr, nullptr, nullptr};
    case 2: return {nullptr, nullptr};
    case 3: return {m_actAbout};
    default: return {};
    }
}

// Call this after the derived form has set its layout and before the window is shown, since
// changing a window flag hides a visible widget in Qt. The title bar is made before the menu bar
// is placed because the insert position depends on it: 1 below a title bar, 0 without one.
void YvMainWindowBase::postCreateDerivedMainWindow(bool customTitle, bool resizable, QMenuBar *menuBar)
{
    if (customTitle) {
        setWindowFlag(Qt::FramelessWindowHint, true);
        buildTitleBar();
    }
    if (menuBar) {
        // Only a box layout takes a widget at an index; with any other layout the menu bar stays
        // where the caller put it.
        if (auto *box = qobject_cast<QBoxLayout *>(layout()))
            box->insertWidget(m_titleBar ? 1 : 0, menuBar);
    }
    // The grip lies over the layout rather than in it, so it is raised above the content and
    // resizeEvent has to place it.
    if (resizable) {
        m_sizeGrip = new QSizeGrip(this);
        m_sizeGrip->setObjectName(QStringLiteral("yvSizeGrip"));
        m_sizeGrip->resize(m_sizeGrip->sizeHint());
        m_sizeGrip->raise();
    }
    refreshTitle();
}

void YvMainWindowBase::buildTitleBar()
{
    if (m_titleBar)
        return;
    m_titleBar = new QFrame(this);
    m_titleBar->setObjectName(QStringLiteral("yvTitleBar"));
    auto *row = new QHBoxLayout(m_titleBar);
    row->setObjectName(QStringLiteral("layoutYvTitleBar"));
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    m_btnTitle = titleToolButton(m_titleBar, "btnTitleButton");
    m_btnTitle->hide();
    connect(m_btnTitle, &QToolButton::clicked, this, &YvMainWindowBase::btnTitleButtonClicked);
    m_lblTitleIcon = new QLabel(m_titleBar);
    m_lblTitleIcon->setObjectName(QStringLiteral("lblTitleIcon"));
    m_lblTitle = new QLabel(m_titleBar);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_lblTitle->setTextFormat(Qt::PlainText);
    auto *custom = new QFrame(m_titleBar);
    custom->setObjectName(QStringLiteral("yvTitleCustom"));
    m_customLayout = new QHBoxLayout(custom);
    m_customLayout->setSpacing(0);
    m_customLayout->setContentsMargins(0, 0, 0, 0);
    m_btnMin = titleToolButton(m_titleBar, "btnMin");
    m_btnMax = titleToolButton(m_titleBar, "btnMax");
    m_btnRestore = titleToolButton(m_titleBar, "btnRestore");
    m_btnClose = titleToolButton(m_titleBar, "btnClose");
    row->addWidget(m_btnTitle);
    row->addWidget(m_lblTitleIcon);
    row->addWidget(m_lblTitle);
    // The stretch gives the custom frame all spare width, which keeps the window buttons at the
    // right edge even when the frame is empty.
    row->addWidget(custom, 1);
    row->addWidget(m_btnMin);
    row->addWidget(m_btnMax);
    row->addWidget(m_btnRestore);
    row->addWidget(m_btnClose);
    // By signature, so a derived window's own showMaximized()/showNormal()
    // slots answer the buttons.
    connect(m_btnMin, SIGNAL(clicked()), this, SLOT(showMinimized()));
    connect(m_btnMax, SIGNAL(clicked()), this, SLOT(showMaximized()));
    connect(m_btnRestore, SIGNAL(clicked()), this, SLOT(showNormal()));
    connect(m_btnClose, SIGNAL(clicked()), this, SLOT(close()));
    // The label covers part of the bar, so eventFilter has to watch both for drags and
    // double-clicks.
    m_titleBar->installEventFilter(this);
    m_lblTitle->installEventFilter(this);
    // Index 0 puts the bar above the form. A window without a layout gets a vertical one, which
    // postCreateDerivedMainWindow can then use for the menu bar.
    if (auto *box = qobject_cast<QBoxLayout *>(layout()))
        box->insertWidget(0, m_titleBar);
    else if (!layout())
        (new QVBoxLayout(this))->addWidget(m_titleBar);
    // Contents handed over before the bar existed were only parented to the window; they move into
    // the bar now.
    if (m_customContents)
        m_customLayout->addWidget(m_customContents);
    updateMaximizeButtons();
    retranslateFramework();
}

// Works before or after the title bar is built, because buildTitleBar picks up the remembered
// widget. Null only clears that memory; a widget already placed in the bar stays there.
void YvMainWindowBase::setCustomTitleContents(QWidget *contents)
{
    m_customContents = contents;
    if (!contents)
        return;
    if (m_customLayout)
        m_customLayout->addWidget(contents);
    else
        contents->setParent(this);
}

// Setting a new object deletes the earlier one, so a pointer from yvCommonMainWindowInt must not
// be kept across this call. With null, the about box hides its product and version lines.
void YvMainWindowBase::setYvCommonMainWindowInt(YvCommonMainWindowInt *callbacks) { m_callbacks.reset(callbacks); }

YvCommonMainWindowInt *YvMainWindowBase::yvCommonMainWindowInt() const { return m_callbacks.get(); }

// Keeps the request in members so that refreshTitle can repeat it after a language change or once
// the title bar is built.
void YvMainWindowBase::updateTitleShow(bool showTitleButton, const QString &title)
{
    m_titleButtonShown = showTitleButton;
    m_title = title;
    refreshTitle();
}

// Sets two titles: the window title is the product title in either case, while the bar prefers
// m_title. With product title "P" and m_title "Report", the window title is "P" and the bar reads
// "Report". If fillProductTitle answers false, anything it wrote to its argument is replaced.
void YvMainWindowBase::refreshTitle()
{
    QString product;
    if (!fillProductTitle(product))
        product = YvProductInfo::productName();
    setWindowTitle(product);
    if (m_lblTitle)
        m_lblTitle->setText(m_title.isEmpty() ? product : m_title);
    if (m_btnTitle)
        m_btnTitle->setVisible(m_titleButtonShown);
}

// Without a title bar this answers the product title, even if updateTitleShow was given another
// one.
QString YvMainWindowBase::titleShown() const { return m_lblTitle ? m_lblTitle->text() : windowTitle(); }

bool YvMainWindowBase::isTitleButtonShown() const { return m_titleButtonShown; }

// Calls without the change mark are ignored: 0x110 takes maximising away, 0x100 gives it back, and
// 0x10 alone does nothing.
void YvMainWindowBase::windowFlagsExChanged(int flags)
{
    if (!(flags & WindowFlagExChanged))
        return;
    m_maximizeAllowed = !(flags & WindowFlagExNoMaximize);
    updateMaximizeButtons();
}

// Testing m_btnMax is enough because buildTitleBar creates both buttons together. At most one is
// visible, and neither while maximising is not allowed.
void YvMainWindowBase::updateMaximizeButtons()
{
    if (!m_btnMax)
        return;
    const bool maximized = isMaximized();
    m_btnMax->setVisible(m_maximizeAllowed && !maximized);
    m_btnRestore->setVisible(m_maximizeAllowed && maximized);
}

// The path is kept even if it yields no icon, since showAboutBox loads its logo from it. For the
// icon to appear in the title bar, call this after the bar is built, as the label does not exist
// earlier.
void YvMainWindowBase::setLargeIcon(const QString &path)
{
    m_largeIconPath = path;
    const QIcon icon(path);
    if (!icon.isNull())
        setWindowIcon(icon);
    if (m_lblTitleIcon && !icon.isNull())
        m_lblTitleIcon->setPixmap(icon.pixmap(16, 16));
}

void YvMainWindowBase::loadDefaultWindowPos(int width, int height, bool center)
{
    QSize size(width, height);
    // One missing dimension discards both: 800 by 0 falls back to the default size. That is at
    // least 960 by 640 times the zoom, so 1440 by 960 at 1.5, before the screen limit below.
    if (width <= 0 || height <= 0) {
        size = sizeHint().expandedTo(minimumSize());
        const double zoom = YvResourceMgr::getZoomDPI();
        size = size.expandedTo(QSize(int(960 * zoom), int(640 * zoom)));
    }
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    size = size.boundedTo(avail.size());
    resize(size);
    // The centre is that of the available area, so its offset is included. An area of 1920 by 1040
    // at the origin has its centre at 959, 519, which puts a 960 by 640 window at 479, 199.
    if (center)
        move(avail.center() - QPoint(size.width() / 2, size.height() / 2));
}

void YvMainWindowBase::setAppEventLoopStarted(bool started) { g_eventLoopStarted = started; }

bool YvMainWindowBase::isAppEventLoopStarted() { return g_eventLoopStarted; }

void YvMainWindowBase::changeLanguage(const QString &language)
{
    if (language.isEmpty() || language == YvResourceMgr::currentLanguage())
        return;
    // On true neither the setting nor the resource manager is touched here.
    if (confirmLanguageChange(language))
        return;
    YvSettings::setCurrentLanguage(language);
    YvResourceMgr::setCurrentLanguage(language);
}

void YvMainWindowBase::changeSkin(const QString &skin)
{
    if (skin.isEmpty() || skin == YvResourceMgr::currentSkin())
        return;
    YvSettings::setCurrentSkin(skin);
    YvResourceMgr::setCurrentSkin(skin);
}

// sender() is the clicked action only while its signal is delivered; a direct call just refreshes
// the marks. The refresh is needed because Qt toggles a checkable action on click: picking the
// current skin unchecks it, and changeSkin returns early.
void YvMainWindowBase::onSkinActionTriggered()
{
    if (auto *a = qobject_cast<QAction *>(sender()))
        changeSkin(a->data().toString());
    onMenuHelpToShow();
}

void YvMainWindowBase::onLanguageActionTriggered()
{
    if (auto *a = qobject_cast<QAction *>(sender()))
        changeLanguage(a->data().toString());
    // Also takes the mark off a language that confirmLanguageChange kept from being switched.
    onMenuHelpToShow();
}

// The actions form no exclusive group, so these loops are what clears the previous choice.
// setChecked does not emit triggered, so no further change is started.
void YvMainWindowBase::onMenuHelpToShow()
{
    if (m_skinMenu) {
        const QString skin = YvResourceMgr::currentSkin();
        for (QAction *a : m_skinMenu->actions())
            a->setChecked(a->data().toString() == skin);
    }
    if (m_languageMenu) {
        const QString language = YvResourceMgr::currentLanguage();
        for (QAction *a : m_languageMenu->actions())
            a->setChecked(a->data().toString() == language);
    }
}

void YvMainWindowBase::onHelpTriggered() { QDesktopServices::openUrl(QUrl(YvProductInfo::supportUrl())); }

void YvMainWindowBase::onFeedbackTriggered() { showFeedbackRequest(true); }

void YvMainWindowBase::onAboutTriggered() { showAboutBox(); }

QWidget *YvMainWindowBase::createAboutContent(QWidget *parent)
{
    auto *content = new QFrame(parent);
    content->setObjectName(QStringLiteral("frmContent"));
    auto *column = new QVBoxLayout(content);
    const auto addLine = [content, column](const char *frameName, const char *labelName, const QString &text) {
        auto *frame = new QFrame(content);
        frame->setObjectName(QLatin1String(frameName));
        auto *row = new QHBoxLayout(frame);
        row->setContentsMargins(0, 0, 0, 0);
        auto *label = new QLabel(text, frame);
        label->setObjectName(QLatin1String(labelName));
        label->setTextFormat(Qt::PlainText);
        row->addWidget(label);
        column->addWidget(frame);
        return frame;
    };
    const bool product = m_callbacks && m_callbacks->isProductInfoShown();
    const bool version = m_callbacks && m_callbacks->isVersionInfoShown();
    // Both layouts of the name are there for the product-information
    // callback to fill; the box shows the name once, in the row layout.
    addLine("frmVertProductVersion", "labelProduct_2", YvProductInfo::productName())->setVisible(false);
    addLine("frmHorzProductVersion", "labelProduct", YvProductInfo::productName())->setVisible(product);
    addLine("frmOnlyProductVersion", "lblOnlyProductVersion", YvProductInfo::productVersion())->setVisible(version);
    // Both values go into one arg call, so a place marker inside the first value would not be
    // replaced by the second.
    addLine(
        "frmCopyright", "lblCopyright",
        QStringLiteral("Copyright \u00a9 %1 %2").arg(YvProductInfo::foundToYear(), YvProductInfo::companyFullName()));
    // Runs last, so the callback finds every frame in place and its changes are not overwritten.
    if (m_callbacks)
        m_callbacks->fillProductInformation(content);
    return content;
}

void YvMainWindowBase::showAboutBox()
{
    auto *box = new YvDialogBase(window());
    box->setObjectName(QStringLiteral("yvAboutBox"));
    box->setWindowTitle(windowTitle());
    auto *outer = new QVBoxLayout(box);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *client = new QFrame(box);
    client->setObjectName(QStringLiteral("yvDialogExClient"));
    outer->addWidget(client);
    auto *column = new QVBoxLayout(client);
    column->setObjectName(QStringLiteral("yvDialogExClientLayout"));
    if (!m_largeIconPath.isEmpty()) {
        auto *logo = new QLabel(client);
        logo->setObjectName(QStringLiteral("lblAboutLogo"));
        logo->setPixmap(QIcon(m_largeIconPath).pixmap(64, 64));
        logo->setAlignment(Qt::AlignCenter);
        column->addWidget(logo);
    }
    column->addWidget(createAboutContent(client));
    // The layout gives this widget to the client frame, so it is destroyed with the box; an
    // override has to return a new widget on each call.
    if (QWidget *extra = customAboutWidget())
        column->addWidget(extra);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, client);
    connect(buttons, &QDialogButtonBox::accepted, box, &QDialog::accept);
    column->addWidget(buttons);
    box->postCreateDerivedDialog(true, false, nullptr);
    box->exec();
    // exec has returned by now, so the box can be deleted at once rather than later.
    releaseObject(box);
}

// An invalid colour is stored but not applied. An unchanged one is skipped because setPalette
// notifies the application's widgets; changing a copy of the palette keeps its other roles.
void YvMainWindowBase::setLinkDefaultColor(const QColor &color)
{
    m_linkColor = color;
    if (!color.isValid() || QApplication::palette().color(QPalette::Link) == color)
        return;
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Link, color);
    QApplication::setPalette(palette);
}

// With these defaults a window shows the plain product name, adds nothing to the about box and
// lets language changes through. The Feedback action is present, and its request answers false.
bool YvMainWindowBase::fillProductTitle(QString &) { return false; }
bool YvMainWindowBase::onRegisterRequest() { return false; }
bool YvMainWindowBase::onBuyRequest(const QString &) { return false; }
bool YvMainWindowBase::onUpdateRequest(bool) { return false; }
QWidget *YvMainWindowBase::customAboutWidget() { return nullptr; }
bool YvMainWindowBase::confirmLanguageChange(const QString &) { return false; }
bool YvMainWindowBase::showFeedbackRequest(bool) { return false; }
bool YvMainWindowBase::isFeedbackMenuShown() { return true; }
bool YvMainWindowBase::isStartupDone() { return true; }

void YvMainWindowBase::releaseObject(QObject *object) { delete object; }

// Runs after the menus are built, after the title bar is built and on a language change, so either
// part may not exist yet. m_btnMin stands for the three buttons tested with it, which are created
// together.
void YvMainWindowBase::retranslateFramework()
{
    if (m_skinMenu)
        m_skinMenu->setTitle(tr("Skin"));
    if (m_languageMenu)
        m_languageMenu->setTitle(tr("Language"));
    if (m_actHelp)
        m_actHelp->setText(tr("Online Help"));
    if (m_actFeedback)
        m_actFeedback->setText(tr("Feedback"));
    if (m_actAbout)
        m_actAbout->setText(tr("About"));
    if (m_btnTitle)
        m_btnTitle->setToolTip(tr("Home"));
    if (m_btnMin) {
        m_btnMin->setToolTip(tr("Minimize"));
        m_btnMax->setToolTip(tr("Maximize"));
        m_btnRestore->setToolTip(tr("Restore"));
        m_btnClose->setToolTip(tr("Close"));
    }
}

// Watches without consuming: the base class result is returned, so the bar and label still get
// their events.
bool YvMainWindowBase::eventFilter(QObject *watched, QEvent *event)
{
    if (m_titleBar && (watched == m_titleBar || watched == m_lblTitle)) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            // Invoked by name, like the title buttons' connections, so a slot declared by the
            // derived window is the one found.
            if (m_maximizeAllowed)
                QMetaObject::invokeMethod(this, isMaximized() ? "showNormal" : "showMaximized");
        } else {
            m_drag.handle(this, event, !isMaximized());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void YvMainWindowBase::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateFramework();
        refreshTitle();
    } else if (event->type() == QEvent::WindowStateChange) {
        updateMaximizeButtons();
    }
}

void YvMainWindowBase::resizeEvent(QResizeEvent *event)
{
    // Keeps the grip in the lower right corner: a 16 by 16 grip in a 960 by 640 window goes to
    // 944, 624.
    QWidget::resizeEvent(event);
    if (m_sizeGrip)
        m_sizeGrip->move(width() - m_sizeGrip->width(), height() - m_sizeGrip->height());
}
