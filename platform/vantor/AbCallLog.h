#pragma once
#include <QString>
#include <QtGlobal>

// One entry of the phone's call history. A copyable value.
struct AbCallLog
{
    // Call type codes of the phone's call log.
    enum Type { Incoming = 1, Outgoing = 2, Missed = 3, Voicemail = 4, Rejected = 5, Blocked = 6 };
    // Codes of one maker's call logs; its phones (this vendor id) keep them,
    // every other phone takes the standard code.
    enum VendorType { VendorRejected = 813, VendorIncoming = 814 };
    static constexpr const char kOwnCodesVendor[] = "1004";

    QString address;    // the other party's number
    qint64 date = 0;    // milliseconds since 1970
    int duration = 0;   // seconds
    int flagOrType = 0; // one of Type
    QString name;       // contact name stored with the entry
    qint64 contactId = 0;
    QString countryCode;
    int isNew = 0;

    bool deleted = false; // found among the deleted rows
};
