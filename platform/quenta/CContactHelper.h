#pragma once
#include "vantor/ContactItem.h"

#include <QDateTime>
#include <QString>

// Label and value texts of a contact card in the current language.
class CContactHelper
{
public:
    // The entry's own label for a custom type, else its type.
    QString preferentialLabel(const ContactProperty &property) const;
    // The account's service name.
    QString preferentialIMLabel(const ContactIM &account) const;
    // The text to show for a label or type ("mobile" -> "Mobile"); with
    // `translate` the known ones in the current language; an unknown one
    // as it stands, an empty one as "Other".
    QString convertLabel(const QString &label, bool translate) const;
    // Title of a group of the card by its category code (3 phones, 4
    // e-mails, 5 addresses, 12 dates, 13 instant messaging, 22 web
    // addresses, 23 related people).
    QString convertGroupLabel(int code) const;
    // The address as lines: street, postal code and city, state, country;
    // the whole-address text when the parts are empty.
    QString buildAddressValue(const ContactAddress &address) const;
    QString buildDateValue(const ContactDate &date) const;
    QString labelForBirthday() const;
    QString labelForGroup() const;
    QString labelForGroupTag() const;
    QString groupLabelForNotes() const;

    // A date as text: `format` when given, else the locale's long date,
    // without the year when `hasYear` is false; empty for an invalid date.
    static QString getDateDesc(const QDateTime &date, bool hasYear, const char *format);
};
