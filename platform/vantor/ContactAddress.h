#pragma once
#include "vantor/ContactProperty.h"

// A postal address of a contact.
struct ContactAddress : ContactProperty
{
    QString country;
    QString countryCode;
    QString state;
    QString city;
    QString street;
    QString postalCode;
    QString address; // the whole address as one text
};
