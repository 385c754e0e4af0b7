#pragma once
#include "tessaron/YvMainWindowBase.h"

#include <QColor>
#include <QDialogButtonBox>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class QListWidgetItem;
class QModelIndex;
class QWidget;

// The program's functions: the home page's choice, the title of the frame and
// the index of the start frame's top page; Tools only on the home page.
namespace FunctionId {
enum : int { Recover = 0, BrokenPhone = 1, BackupRestore = 2, Tools = 3 };
} // namespace FunctionId

// How the home page slides out when a function page takes the window: on
// its own, or with the right-hand tip panel beside it.
namespace HomeSlide {
enum : int { WithoutRightTip = 0, WithRightTip = 1 };
} // namespace HomeSlide

// UI helpers shared by every window: the brand's texts, the product's
// message box, the link colour, 64-bit item ids in item data role 257 and
// bringing the main window to the front. Created on first use on the GUI
// thread, never deleted.
class UICommonUtils : public QObject
{
    Q_OBJECT
public:
    static UICommonUtils *instance();

    void setMainWindow(YvMainWindowBase *frame);
    YvMainWindowBase *mainWindow() const { return m_mainWindow; }

    // The display product name: the title of every dialog and message box.
    QString productName() const;
    // The product name used in folder names, statistics and reports.
    QString productNativeName() const;
    // The brand's translated start-window title; empty for an unknown brand.
    QString mainWindowStartTitle() const;
    // The brand's translated title of a function (0 recover, 1 broken phone,
    // 2 backup and restore); empty for other numbers or an unknown brand.
    QString functionTitle(int functionId) const;

    // Opens a local folder in the desktop's file browser; when the desktop
    // cannot (no file manager), a box over `parent` says so (unless `quiet`)
    // and the answer is false.
    static bool openFolder(QWidget *parent, const QString &folder, bool quiet = false);
    static QString folderNotOpenedText(const QString &folder);

    // The main frame's link colour; blue while no frame is set.
    QColor linkColor() const;

    // Item ids are kept as 64-bit integers in data role 257.
    static constexpr int ItemIdRole = Qt::UserRole + 1;
    qint64 itemId(QListWidgetItem *item) const;
    // Nothing for a null item or an id of 0.
    void setItemId(QListWidgetItem *item, qint64 id) const;
    qint64 indexId(const QModelIndex &index) const;

    // A modal message box titled with productName(); returns the pressed
    // standard button. Its text can be selected and copied.
    int execMessageBox(QWidget *parent, const QString &text,
                       QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok,
                       QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::NoButton);

    // The frame comes to the front as top-most for a second, now or 3000 ms
    // later (its slots "setTopMostWindow" and "bringToTopLater"); nothing
    // while no frame is set.
    void raiseMainWindow();
    void raiseMainWindowLater();

    // The first free name of "fb.cnf", "fb_1.cnf", "fb_2.cnf", ... in the
    // product data folder's "feedback" folder (created when missing).
    static QString feedbackConfigPath();

    // The brand keys the program knows, in the order they are tested.
    static const QStringList &knownBrands();

    // Links of `label` whose page is not set are shown as plain text, and
    // the label's tip then says that no page is set. `addresses` maps a
    // link's href to the page it opens; the empty key stands for every link
    // not named. Called after the label's text was set.
    static void showUnsetLinksAsText(QLabel *label, const QMap<QString, QString> &addresses);

private:
    UICommonUtils() = default;
    void invokeFrameSlot(const char *slot);
    // The brand key when it is one of the known brands, else empty.
    static QString knownBrand();

    // Cleared when the frame goes.
    QPointer<YvMainWindowBase> m_mainWindow;
};
