/*
 * Builds file records whose type is fixed to Document.
 */
#include "morvit/PRDocumentItem.h"

PRDocumentItem::PRDocumentItem()
    : PRFileItem(Document)
{
}

PRDocumentItem *PRDocumentItem::createItem() { return new PRDocumentItem; }
