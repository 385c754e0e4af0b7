/*
 * Turns the splash program's switch and value pairs into the fields of SplashArguments. parse()
 * walks the list two entries at a time and decodes each value before it looks at the switch, so an
 * unknown switch drops its value too.
 */
#include "programs/splash/SplashArguments.h"

#include <QByteArray>

namespace {
// Strict decoding: one bad character makes the whole value empty instead of yielding a partial
// text.
QString decoded(const QString &value)
{
    const auto result = QByteArray::fromBase64Encoding(value.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return QString();
    return QString::fromUtf8(*result);
}
} // namespace

bool SplashArguments::parse(const QStringList &arguments)
{
    bool complete = true;
    for (int i = 0; i < arguments.size(); i += 2) {
        const QString &name = arguments.at(i);
        // A last switch without a value ends the parse with false, but fields read before it stay
        // set, and a bare "-f" is still noted.
        if (i + 1 >= arguments.size()) {
            complete = false;
            if (name == QLatin1String("-f"))
                hasFontFamily = true;
            break;
        }
        const QString value = decoded(arguments.at(i + 1));
        if (name == QLatin1String("-l"))
            language = value;
        else if (name == QLatin1String("-m1"))
            messages[0] = value;
        else if (name == QLatin1String("-m2"))
            messages[1] = value;
        else if (name == QLatin1String("-m3"))
            messages[2] = value;
        else if (name == QLatin1String("-m4"))
            messages[3] = value;
        else if (name == QLatin1String("-c"))
            copyright = value;
        else if (name == QLatin1String("-v"))
            version = value;
        else if (name == QLatin1String("-f")) {
            hasFontFamily = true;
            fontFamily = value;
        }
    }
    return complete;
}
