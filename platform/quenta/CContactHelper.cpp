/*
 * Turns the entries of a contact card into the text shown for them. preferentialLabel and
 * preferentialIMLabel pick the raw word for an entry, and convertLabel looks such a word up in one
 * fixed table to get its readable form. Address and date values are built straight from their
 * fields, without the table. The class keeps no data between calls, so a text follows the
 * translator and default locale in force when it is asked for.
 */
#include "quenta/CContactHelper.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

QString tr(const char *text) { return QCoreApplication::translate("CContactHelper", text); }

struct Label
{
    const char *key;
    const char *text;
};

// Keys must be lower case, because convertLabel lowers its input and then compares exactly.
// QT_TRANSLATE_NOOP only marks a text for the translation files; the lookup happens later in tr,
// which has to use the same context name.
const Label kLabels[] = {
    {"mobile", QT_TRANSLATE_NOOP("CContactHelper", "Mobile")},
    {"home", QT_TRANSLATE_NOOP("CContactHelper", "Home")},
    {"work", QT_TRANSLATE_NOOP("CContactHelper", "Work")},
    {"main", QT_TRANSLATE_NOOP("CContactHelper", "Main")},
    {"fax_work", QT_TRANSLATE_NOOP("CContactHelper", "Work fax")},
    {"fax_home", QT_TRANSLATE_NOOP("CContactHelper", "Home fax")},
    {"pager", QT_TRANSLATE_NOOP("CContactHelper", "Pager")},
    {"other", QT_TRANSLATE_NOOP("CContactHelper", "Other")},
    {"custom", QT_TRANSLATE_NOOP("CContactHelper", "Custom")},
    {"anniversary", QT_TRANSLATE_NOOP("CContactHelper", "Anniversary")},
    {"birthday", QT_TRANSLATE_NOOP("CContactHelper", "Birthday")},
    {"homepage", QT_TRANSLATE_NOOP("CContactHelper", "Homepage")},
    {"blog", QT_TRANSLATE_NOOP("CContactHelper", "Blog")},
    {"spouse", QT_TRANSLATE_NOOP("CContactHelper", "Spouse")},
    {"child", QT_TRANSLATE_NOOP("CContactHelper", "Child")},
    {"mother", QT_TRANSLATE_NOOP("CContactHelper", "Mother")},
    {"father", QT_TRANSLATE_NOOP("CContactHelper", "Father")},
    {"parent", QT_TRANSLATE_NOOP("CContactHelper", "Parent")},
    {"brother", QT_TRANSLATE_NOOP("CContactHelper", "Brother")},
    {"sister", QT_TRANSLATE_NOOP("CContactHelper", "Sister")},
    {"friend", QT_TRANSLATE_NOOP("CContactHelper", "Friend")},
    {"assistant", QT_TRANSLATE_NOOP("CContactHelper", "Assistant")},
    {"manager", QT_TRANSLATE_NOOP("CContactHelper", "Manager")},
    {"partner", QT_TRANSLATE_NOOP("CContactHelper", "Partner")},
};

} // namespace

QString CContactHelper::preferentialLabel(const ContactProperty &property) const
{
    // The entry's own label counts only when the type is empty or "custom" in any case: type
    // "home" with label "Cabin" gives "home", type "Custom" with the same label gives "Cabin". A
    // custom entry with a blank label falls through to its type.
    if (!property.label.trimmed().isEmpty()
        && (property.type.isEmpty() || property.type.compare(QLatin1String("custom"), Qt::CaseInsensitive) == 0))
        return property.label.trimmed();
    return property.type;
}

QString CContactHelper::preferentialIMLabel(const ContactIM &account) const
{
    // Without a service name the account is treated like any other property, so its label and type
    // decide.
    if (!account.strService.trimmed().isEmpty())
        return account.strService.trimmed();
    return preferentialLabel(account);
}

QString CContactHelper::convertLabel(const QString &label, bool translate) const
{
    const QString key = label.trimmed().toLower();
    if (key.isEmpty())
        return translate ? tr("Other") : QStringLiteral("Other");
    for (const Label &l : kLabels)
        if (key == QLatin1String(l.key))
            return translate ? tr(l.text) : QString::fromLatin1(l.text);
    // The trimmed original is returned, not the lowered key, so an unknown label such as "Boat
    // House" keeps its capitals.
    return label.trimmed();
}

QString CContactHelper::convertGroupLabel(int code) const
{
    switch (code) {
    case ContactProperty::CatPhone: return tr("Phone");
    case ContactProperty::CatEmail: return tr("Email");
    case ContactProperty::CatAddress: return tr("Address");
    case ContactProperty::CatDate: return tr("Dates");
    case ContactProperty::CatIM: return tr("Instant messaging");
    case ContactProperty::CatUrl: return tr("Website");
    case ContactProperty::CatRelated: return tr("Related people");
    default: return QString();
    }
}

QString CContactHelper::buildAddressValue(const ContactAddress &a) const
{
    QStringList lines;
    if (!a.street.trimmed().isEmpty())
        lines << a.street.trimmed();
    // The join puts a space between the two even when one is missing, and the outer trim removes
    // it: an empty code and "Berlin" give "Berlin", two empty parts give an empty text and no
    // line.
    const QString city = QStringList{a.postalCode.trimmed(), a.city.trimmed()}.join(QLatin1Char(' ')).trimmed();
    if (!city.isEmpty())
        lines << city;
    if (!a.state.trimmed().isEmpty())
        lines << a.state.trimmed();
    if (!a.country.trimmed().isEmpty())
        lines << a.country.trimmed();
    // The whole-address text is a fallback only; it is never mixed with separate parts.
    if (lines.isEmpty())
        return a.address.trimmed();
    return lines.join(QLatin1Char('\n'));
}

QString CContactHelper::buildDateValue(const ContactDate &date) const
{
    return getDateDesc(date.dtValue, date.haveYear, nullptr);
}

QString CContactHelper::labelForBirthday() const { return tr("Birthday"); }

QString CContactHelper::labelForGroup() const { return tr("Groups"); }

QString CContactHelper::labelForGroupTag() const { return tr("Group"); }

QString CContactHelper::groupLabelForNotes() const { return tr("Notes"); }

QString CContactHelper::getDateDesc(const QDateTime &date, bool hasYear, const char *format)
{
    if (!date.isValid())
        return QString();
    // A given format decides alone: `hasYear` is not looked at here.
    if (format)
        return date.toString(QString::fromLatin1(format));
    const QLocale locale;
    if (hasYear)
        return locale.toString(date.date(), QLocale::LongFormat);
    // The order of day and month is fixed by the pattern; the locale supplies only the month's
    // name.
    return locale.toString(date.date(), QStringLiteral("d MMMM"));
}
