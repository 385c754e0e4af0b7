#pragma once
#include "vantor/ContactAddress.h"
#include "vantor/ContactDate.h"
#include "vantor/ContactIM.h"
#include "vantor/ContactSimpleProperty.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QStringList>

// One contact of the phone's contact store. A copyable value.
struct ContactItem
{
    qint64 id = 0;
    QString displayName;
    QString prefix;
    QString firstName;
    QString firstNameYomi;
    QString middleName;
    QString middleNameYomi;
    QString lastName;
    QString lastNameYomi;
    QString suffix;
    QString nickName;
    QString company;
    QString department;
    QString jobTitle;
    bool birthdayHaveYear = false;
    QDateTime birthday; // invalid when the contact has none
    QString notes;
    QByteArray photo; // image bytes; empty when the contact has none
    QList<ContactSimpleProperty> phones;
    QList<ContactSimpleProperty> emails;
    QList<ContactAddress> addresses;
    QList<ContactDate> dates;
    QList<ContactIM> ims;
    QList<ContactSimpleProperty> urls;
    QList<ContactSimpleProperty> relateds;

    // Not carried by backups.
    QStringList groups;   // names of the groups the contact belongs to
    bool deleted = false; // found among the store's deleted rows
};
