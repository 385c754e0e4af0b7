/*
 * Keeps the owner and context pointers without taking ownership and supplies defaults that show
 * neither line and fill in nothing, so a derived class overrides just what it displays.
 */
#include "tessaron/YvCommonMainWindowInt.h"

YvCommonMainWindowInt::YvCommonMainWindowInt(QObject *owner, QObject *context)
    : m_owner(owner)
    , m_context(context)
{
}

YvCommonMainWindowInt::~YvCommonMainWindowInt() = default;

bool YvCommonMainWindowInt::isProductInfoShown() { return false; }
bool YvCommonMainWindowInt::isVersionInfoShown() { return false; }
void YvCommonMainWindowInt::fillProductInformation(QWidget *) { }
