#pragma once
#include <QString>
#include <QtGlobal>

// Members every contact entry (phone number, e-mail, address, ...) begins with.
struct ContactProperty
{
    // Category codes, one per list of a contact.
    enum Category {
        CatPhone = 3,
        CatEmail = 4,
        CatAddress = 5,
        CatDate = 12,
        CatIM = 13,
        CatUrl = 22,
        CatRelated = 23,
    };

    qint64 id = 0;
    QString type;  // as the phone's contact store gives it ("mobile", "home", ...)
    QString label; // the user's own label, when the type is a custom one
    qint32 category = 0;
};
