#pragma once
#include "morvit/PRFileItem.h"

// A document or any other file that is no picture, video or audio file.
class PRDocumentItem : public PRFileItem
{
public:
    PRDocumentItem();
    static PRDocumentItem *createItem();
};
