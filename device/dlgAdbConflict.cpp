#include "device/dlgAdbConflict.h"

#include "ui_dlgAdbConflict.h"
#include "ui_dlgAdbConflict2.h"

#include "device/HelpPages.h"
#include "device/ThreadAdbConflict.h"
#include "tessaron/Framework.h"
#include "tessaron/YvProductInfo.h"
#include "ui/UsageEventLog.h"
#include "ui/UICommonUtils.h"

#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonObject>
#include <QMovie>
#include <QTimer>
#include <QUrl>

namespace {
void usageEvent(qint64 id) { logUsageEvent(id, QJsonObject()); }

// Each click writes its event before its action.
template<typename Sender, typename Signal, typename Action>
void connectWithEvent(QDialog *dialog, Sender *sender, Signal signal, qint64 id, Action action)
{
    QObject::connect(sender, signal, dialog, [id, action] {
        usageEvent(id);
        action();
    });
}
} // namespace

AdbConflictList::AdbConflictList(QDialog *dialog, QStackedWidget *stack, QListWidget *list, QLabel *gif,
                                 QToolButton *refresh, qint64 listEvent)
    : m_dialog(dialog)
    , m_stack(stack)
    , m_list(list)
    , m_gif(gif)
    , m_refresh(refresh)
    , m_listEvent(listEvent)
{
}

void AdbConflictList::loadProcesses()
{
    const QStringList paths = ThreadAdbConflict::otherAdbProcesses();
    m_stack->setCurrentIndex(paths.isEmpty() ? 1 : 0);
    m_list->addItems(paths);
    logUsageEvent(m_listEvent, QJsonObject{{QStringLiteral("p"), QJsonArray::fromStringList(paths)}});
}

void AdbConflictList::startBusyAnimation()
{
    auto *movie = new QMovie(m_dialog);
    if (!busyAnimationFile.isEmpty())
        movie->setFileName(busyAnimationFile);
    m_gif->setMovie(movie);
    movie->start();
}

void AdbConflictList::refreshProcesses()
{
    m_refresh->setEnabled(false);
    m_list->clear();
    startBusyAnimation();
    QTimer::singleShot(500, m_dialog, [this] {
        loadProcesses();
        QMovie *movie = m_gif->movie();
        m_gif->setMovie(nullptr);
        m_gif->clear();
        if (movie)
            movie->deleteLater();
        m_refresh->setEnabled(true);
    });
}

void AdbConflictList::openHelp()
{
    const QString url = multiAdbHelpPageUrl();
    if (!url.isEmpty())
        QDesktopServices::openUrl(QUrl(url, QUrl::TolerantMode));
}

dlgAdbConflict::dlgAdbConflict(QWidget *parent)
    : YvDialogBase(parent, Qt::WindowFlags(), false)
    , ui((usageEvent(UsageEvent::AdbConflictConstructed), new Ui::dlgAdbConflict))
    , m_list(this, nullptr, nullptr, nullptr, nullptr, UsageEvent::AdbConflictListed)
{
    ui->setupUi(this);
    m_list = AdbConflictList(this, ui->stackedWidget, ui->lstProcesses, ui->lblGif, ui->btnRefresh,
                             UsageEvent::AdbConflictListed);
    Framework::customizeWidgetStyle(ui->lstProcesses);
    setWindowTitle(YvProductInfo::productName());
    UICommonUtils::showUnsetLinksAsText(ui->lblLink, {{QString(), multiAdbHelpPageUrl()}});
    connectWithEvent(this, ui->lblLink, &QLabel::linkActivated, UsageEvent::AdbConflictHelp,
                     [] { AdbConflictList::openHelp(); });
    connectWithEvent(this, ui->btnRefresh, &QToolButton::clicked, UsageEvent::AdbConflictRefresh,
                     [this] { m_list.refreshProcesses(); });
    connectWithEvent(this, ui->btnOk, &QToolButton::clicked, UsageEvent::AdbConflictOk, [this] { accept(); });
    m_list.loadProcesses();
    postCreateDerivedDialog(true, false, nullptr);
}

dlgAdbConflict::~dlgAdbConflict()
{
    usageEvent(UsageEvent::AdbConflictDestroyed);
    delete ui;
}

dlgAdbConflict2::dlgAdbConflict2(QWidget *parent)
    : YvDialogBase(parent, Qt::WindowFlags(), false)
    , ui((usageEvent(UsageEvent::AdbConflict2Constructed), new Ui::dlgAdbConflict2))
    , m_list(this, nullptr, nullptr, nullptr, nullptr, UsageEvent::AdbConflict2Listed)
{
    ui->setupUi(this);
    m_list = AdbConflictList(this, ui->stackedWidget, ui->lstProcesses, ui->lblGif, ui->btnRefresh,
                             UsageEvent::AdbConflict2Listed);
    Framework::customizeWidgetStyle(ui->lstProcesses);
    setWindowTitle(YvProductInfo::productName());
    connect(this, &QDialog::rejected, this, [] { usageEvent(UsageEvent::AdbConflict2Rejected); });
    UICommonUtils::showUnsetLinksAsText(ui->lblLink, {{QString(), multiAdbHelpPageUrl()}});
    connectWithEvent(this, ui->lblLink, &QLabel::linkActivated, UsageEvent::AdbConflict2Help,
                     [] { AdbConflictList::openHelp(); });
    connectWithEvent(this, ui->btnRefresh, &QToolButton::clicked, UsageEvent::AdbConflict2Refresh,
                     [this] { m_list.refreshProcesses(); });
    connectWithEvent(this, ui->btnRestart, &QToolButton::clicked, UsageEvent::AdbConflict2Rescan, [this] { accept(); });
    connectWithEvent(this, ui->btnAbort, &QToolButton::clicked, UsageEvent::AdbConflict2ViewAndRecover,
                     [this] { reject(); });
    m_list.loadProcesses();
    postCreateDerivedDialog(true, false, nullptr);
}

dlgAdbConflict2::~dlgAdbConflict2()
{
    usageEvent(UsageEvent::AdbConflict2Destroyed);
    delete ui;
}
