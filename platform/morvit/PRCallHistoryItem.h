#pragma once
#include "morvit/PRAbstractItem.h"

// A call-log record. Columns: 0 name, 1 number, 2 date (sort value: the
// phone's time in milliseconds), 3 type, 4 duration (sort value: seconds).
class PRCallHistoryItem : public PRAbstractItem
{
public:
    static PRCallHistoryItem *createItem();
};
