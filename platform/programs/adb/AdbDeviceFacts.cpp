/*
 * Builds text replies from a phone's JSON description. deviceFactsAnswer joins the arguments with
 * blanks, compares the result with three exact strings and passes the description to the matching
 * builder, which reads numbered entries through property(). Nothing is kept between calls, so a
 * reply depends on the arguments alone.
 */
#include "AdbDeviceFacts.h"

namespace {

QString property(const QJsonObject &description, int key)
{
    // toString() converts only JSON strings, so a missing entry or one stored as a number gives an
    // empty text.
    return description.value(QStringLiteral("properties")).toObject().value(QString::number(key)).toString();
}

QString buildProp(const QJsonObject &d)
{
    // One arg() call fills all places in a single pass, so a value that itself contains "%2" is
    // not substituted again.
    return QStringLiteral("# begin build properties\n"
                          "ro.build.id=%1\n"
                          "ro.build.display.id=%1\n"
                          "ro.build.version.release=%2\n"
                          "ro.product.model=%3\n"
                          "ro.product.manufacturer=%4\n"
                          "# end build properties\n")
        .arg(property(d, 21), d.value(QStringLiteral("androidVersion")).toString(),
             d.value(QStringLiteral("model")).toString(), d.value(QStringLiteral("maker")).toString());
}

QString cpuInfo(const QJsonObject &d)
{
    const QString model = property(d, 17);
    // The empty text still counts as an answer: deviceFactsAnswer returns true and the command
    // prints nothing.
    if (model.isEmpty())
        return QString();
    const int cores = qMax(1, property(d, 18).toInt());
    QString text = QStringLiteral("Processor\t: %1\n").arg(model);
    for (int i = 0; i < cores; ++i)
        text += QStringLiteral("processor\t: %1\nBogoMIPS\t: 38.40\n\n").arg(i);
    text += QStringLiteral("Hardware\t: %1\n").arg(model);
    return text;
}

// Sizes of properties 5 (total) and 4 (free) are MB; df counts 1-KiB blocks.
QString df(const QJsonObject &d)
{
    const qint64 total = property(d, 5).toLongLong() * 1024;
    const qint64 free = qBound<qint64>(0, property(d, 4).toLongLong() * 1024, total);
    const qint64 used = total - free;
    // Rounds up: 1024 used of 3072 blocks gives 34, not 33. A total of 0 would divide by zero.
    const int percent = total > 0 ? int((used * 100 + total - 1) / total) : 0;
    return QStringLiteral("Filesystem     1K-blocks    Used Available Use% Mounted on\n"
                          "/dev/block/dm-0 %1 %2 %3 %4% /data\n")
        .arg(total)
        .arg(used)
        .arg(free)
        .arg(percent);
}

} // namespace

bool deviceFactsAnswer(const QJsonObject &description, const QStringList &command, QString *output)
{
    const QString key = command.join(QLatin1Char(' '));
    if (key == QLatin1String("cat /system/build.prop"))
        *output = buildProp(description);
    else if (key == QLatin1String("cat /proc/cpuinfo"))
        *output = cpuInfo(description);
    else if (key == QLatin1String("df /data"))
        *output = df(description);
    else
        return false;
    return true;
}
