/*
 * Creates empty call-log records on the heap; the base class does the rest.
 */
#include "morvit/PRCallHistoryItem.h"

PRCallHistoryItem *PRCallHistoryItem::createItem() { return new PRCallHistoryItem; }
