#include "ui/ControlHint.h"

#include "tessaron/YvProductInfo.h"
#include "tessaron/YvResourceMgr.h"

QFont ControlHint::font()
{
    QString family = YvProductInfo::extendParam(QStringLiteral("fontFamily"), YvResourceMgr::currentLanguage());
    if (family.isEmpty())
        family = QStringLiteral("Tahoma");
    QFont f(family, 10, QFont::Normal, false);
    return f;
}

QColor ControlHint::color()
{
    return QColor(Qt::lightGray);
}
