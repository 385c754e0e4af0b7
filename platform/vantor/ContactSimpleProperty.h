#pragma once
#include "vantor/ContactProperty.h"

// A contact entry with one text value: number, e-mail, web address, related person.
struct ContactSimpleProperty : ContactProperty
{
    QString value;
};
