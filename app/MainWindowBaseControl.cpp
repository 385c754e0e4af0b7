/*
 * Fills the framework's about box by looking up its labels by object name. The product name goes
 * into two frames and the version into a third; a frame or label that a given box lacks is passed
 * over.
 */
#include "app/MainWindowBaseControl.h"

#include "tessaron/YvProductInfo.h"
#include "ui/UICommonUtils.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>

namespace {
// The label is searched inside its own frame, so a label of the same name elsewhere in the box is
// not touched.
void setLabel(QWidget *content, const char *frameName, const char *labelName, const QString &text)
{
    auto *frame = content->findChild<QFrame *>(QLatin1String(frameName));
    if (!frame)
        return;
    if (auto *label = frame->findChild<QLabel *>(QLatin1String(labelName)))
        label->setText(text);
}
} // namespace

MainWindowBaseControl::MainWindowBaseControl(QObject *owner, QObject *context)
    : YvCommonMainWindowInt(owner, context)
{
}

MainWindowBaseControl::~MainWindowBaseControl() = default;

bool MainWindowBaseControl::isProductInfoShown() { return true; }
bool MainWindowBaseControl::isVersionInfoShown() { return true; }

void MainWindowBaseControl::fillProductInformation(QWidget *widget)
{
    if (!widget)
        return;
    const QString product = UICommonUtils::instance()->productName();
    // The translation is looked up under the context "FrameworkExt", which has to match the
    // translation files.
    const QString version
        = QCoreApplication::translate("FrameworkExt", "Version: %1").arg(YvProductInfo::productVersion());
    // findChild() looks only at descendants, so the widget's own name is tested first.
    QWidget *content = widget->objectName() == QLatin1String("frmContent")
        ? widget
        : widget->findChild<QFrame *>(QStringLiteral("frmContent"));
    if (!content)
        return;
    setLabel(content, "frmVertProductVersion", "labelProduct_2", product);
    setLabel(content, "frmHorzProductVersion", "labelProduct", product);
    setLabel(content, "frmOnlyProductVersion", "lblOnlyProductVersion", version);
}
