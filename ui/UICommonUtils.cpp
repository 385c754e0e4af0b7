/*
 * Gives all windows one shared object for brand texts, message boxes, item ids and calls into the
 * main frame, with static helpers for folders, feedback file names and label links. Translated
 * brand titles are looked up under a key built from the brand and a suffix, after the brand was
 * checked against a fixed list. Calls that bring the frame forward need setMainWindow() first.
 */
#include "ui/UICommonUtils.h"

#include "tessaron/YvProductInfo.h"
#include "tessaron/YvMessageBox.h"
#include "tessaron/YvResourceMgr.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidgetItem>
#include <QModelIndex>
#include <QRegularExpression>

namespace {
const char *const kContext = "UICommonUtils";

// "Nordav" with "_win_Backup" looks up "Nordav_win_Backup". translate() returns the key itself
// when it finds no translation. The key is a named local so that its character pointer stays valid
// during the call.
QString translatedKey(const QString &brand, const char *suffix)
{
    const QByteArray key = (brand + QLatin1String(suffix)).toUtf8();
    return QCoreApplication::translate(kContext, key.constData());
}
} // namespace

UICommonUtils *UICommonUtils::instance()
{
    // The static is a pointer, so no destructor runs at program exit, when Qt's own objects may be
    // gone.
    static UICommonUtils *utils = new UICommonUtils();
    return utils;
}

void UICommonUtils::setMainWindow(YvMainWindowBase *frame) { m_mainWindow = frame; }

const QStringList &UICommonUtils::knownBrands()
{
    static const QStringList brands = {
        QStringLiteral("Nordav"),   QStringLiteral("Dorvanti"), QStringLiteral("Quillon"),  QStringLiteral("Pexuna"),
        QStringLiteral("Strandix"), QStringLiteral("Velmira"),  QStringLiteral("Orbisant"), QStringLiteral("Trivane"),
    };
    return brands;
}

QString UICommonUtils::knownBrand()
{
    const QString brand = YvProductInfo::brand();
    // The match is exact in case: "nordav" counts as unknown and gives an empty string.
    return knownBrands().contains(brand, Qt::CaseSensitive) ? brand : QString();
}

QString UICommonUtils::productName() const
{
    if (YvProductInfo::brand() == QLatin1String("Velmira"))
        return mainWindowStartTitle();
    return YvProductInfo::productName();
}

QString UICommonUtils::productNativeName() const
{
    // A fixed, untranslated text, so names built from it do not change with the language.
    if (YvProductInfo::brand() == QLatin1String("Velmira"))
        return QStringLiteral("Velmira for Android");
    return YvProductInfo::productNativeName();
}

QString UICommonUtils::mainWindowStartTitle() const
{
    const QString brand = knownBrand();
    return brand.isEmpty() ? QString() : translatedKey(brand, "_win_MainWindowStartTitle");
}

QString UICommonUtils::functionTitle(int functionId) const
{
    // Indexed by function id, so the order must follow FunctionId. Tools (3) has no suffix and
    // gets an empty title.
    static const char *const suffixes[] = {"_win_Recover", "_win_Broken", "_win_Backup"};
    const QString brand = knownBrand();
    if (brand.isEmpty() || functionId < 0 || functionId > 2)
        return QString();
    return translatedKey(brand, suffixes[functionId]);
}

QColor UICommonUtils::linkColor() const { return m_mainWindow ? m_mainWindow->LinkDefaultColor() : QColor(Qt::blue); }

// Data that was not set converts to 0, so 0 stands for "no id".
qint64 UICommonUtils::itemId(QListWidgetItem *item) const { return item ? item->data(ItemIdRole).toLongLong() : 0; }

void UICommonUtils::setItemId(QListWidgetItem *item, qint64 id) const
{
    // An id of 0 is not stored, so an earlier id stays on the item and cannot be cleared this way.
    if (item && id != 0)
        item->setData(ItemIdRole, QVariant::fromValue<qint64>(id));
}

qint64 UICommonUtils::indexId(const QModelIndex &index) const
{
    return index.isValid() ? index.data(ItemIdRole).toLongLong() : 0;
}

int UICommonUtils::execMessageBox(QWidget *parent, const QString &text, QDialogButtonBox::StandardButtons buttons,
                                  QDialogButtonBox::StandardButton defaultButton)
{
    YvMessageBox box(parent, false);
    box.setMsgTitle(productName());
    box.setLabelInfo(text);
    box.setIcon(YvMessageBox::Information);
    box.setButtons(int(buttons));
    box.setDefaultButton(int(defaultButton));
    box.adjustSize();
    // The label is found by its object name; without a match the box still works, only its text
    // gets no extra flag. The OR keeps the flags already set.
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("labelinfo")))
        label->setTextInteractionFlags(label->textInteractionFlags() | Qt::TextSelectableByMouse);
    return box.exec();
}

// The helpers stay below the application's frame: they reach its slots by
// name. A frame without them (the framework's plain one) stays as it is.
void UICommonUtils::invokeFrameSlot(const char *slot)
{
    YvMainWindowBase *frame = m_mainWindow;
    // indexOfSlot() needs the signature with parentheses, while invokeMethod() below takes the
    // bare name.
    if (!frame || frame->metaObject()->indexOfSlot(QByteArray(slot) + "()") < 0)
        return;
    QMetaObject::invokeMethod(frame, slot);
}

void UICommonUtils::raiseMainWindow() { invokeFrameSlot("setTopMostWindow"); }

void UICommonUtils::raiseMainWindowLater() { invokeFrameSlot("bringToTopLater"); }

QString UICommonUtils::feedbackConfigPath()
{
    const QString dir = YvResourceMgr::productDataDir() + QStringLiteral("/feedback");
    QDir().mkpath(dir);
    QString path = dir + QStringLiteral("/fb.cnf");
    // With "fb.cnf" and "fb_1.cnf" present the answer is "fb_2.cnf". No file is created, so a
    // second call before the caller writes one returns the same name.
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = dir + QStringLiteral("/fb_%1.cnf").arg(n);
    return path;
}

void UICommonUtils::showUnsetLinksAsText(QLabel *label, const QMap<QString, QString> &addresses)
{
    // Capture 1 is the href, capture 2 the link's inner text. The lazy inner match stops at the
    // first closing tag, which keeps neighbouring links apart.
    static const QRegularExpression anchor(QStringLiteral("<a\\s[^>]*href\\s*=\\s*[\"']([^\"']*)[\"'][^>]*>(.*?)</a>"),
                                           QRegularExpression::CaseInsensitiveOption
                                               | QRegularExpression::DotMatchesEverythingOption);
    const QString text = label->text();
    QString shown;
    int from = 0;
    bool unset = false;
    QRegularExpressionMatchIterator it = anchor.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString href = m.captured(1);
        // A named href uses its own entry even when that is blank; the empty key serves only hrefs
        // not in the map. With neither, value() gives an empty string and the link counts as
        // unset.
        const QString address = addresses.contains(href) ? addresses.value(href) : addresses.value(QString());
        if (!address.trimmed().isEmpty())
            continue;
        // Copies the text since the last replaced link, then the bare inner text. Links that keep
        // their page were skipped without moving `from`, so they are copied along unchanged.
        shown += text.mid(from, m.capturedStart() - from) + m.captured(2);
        from = m.capturedEnd();
        unset = true;
    }
    if (!unset)
        return;
    label->setText(shown + text.mid(from));
    label->setToolTip(tr("No page is set for this link."));
}

bool UICommonUtils::openFolder(QWidget *parent, const QString &folder, bool quiet)
{
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::fromNativeSeparators(folder))))
        return true;
    if (!quiet)
        YvMessageBox::warning(parent, instance()->productName(), folderNotOpenedText(folder), QDialogButtonBox::Ok);
    return false;
}

QString UICommonUtils::folderNotOpenedText(const QString &folder)
{
    return tr("The folder \"%1\" could not be opened. Please open it in your file manager.")
        .arg(QDir::toNativeSeparators(folder));
}
