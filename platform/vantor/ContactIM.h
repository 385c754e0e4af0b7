#pragma once
#include "vantor/ContactProperty.h"

// An instant-messaging account of a contact.
struct ContactIM : ContactProperty
{
    qint32 nService = 0;
    QString strService;
    QString user;
};
