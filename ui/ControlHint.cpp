/*
 * Nothing is cached here: a call to font() asks the product parameters for the family again and
 * builds a new font.
 */
#include "ui/ControlHint.h"

#include "tessaron/ProductParams.h"
#include "tessaron/YvProductInfo.h"
#include "tessaron/YvResourceMgr.h"

QFont ControlHint::font()
{
    QString family = ProductParams::fontFamily();
    if (family.isEmpty())
        family = QStringLiteral("Tahoma");
    QFont f(family, 10, QFont::Normal, false);
    return f;
}

QColor ControlHint::color() { return QColor(Qt::lightGray); }
