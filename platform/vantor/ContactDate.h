#pragma once
#include "vantor/ContactProperty.h"

#include <QDateTime>

// A further date (anniversary, event) of a contact.
struct ContactDate : ContactProperty
{
    bool haveYear = false;
    QDateTime dtValue;
};
