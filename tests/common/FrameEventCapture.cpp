/*
 * Stores each encoded line as it arrives and decodes the lines only when events() is called; a
 * mutex guards the list, as a writer may be on another thread.
 */
#include "common/FrameEventCapture.h"

#include "programs/ceip/CeipInterface.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QMutex>
#include <QVariant>

namespace {
QMutex g_mutex;
QList<QByteArray> g_lines;

// Copies the bytes, so nothing here depends on the caller's buffer after the return.
void captureLine(const char *bytes, int32_t length)
{
    QMutexLocker lock(&g_mutex);
    g_lines << QByteArray(bytes, length);
}
} // namespace

void FrameEventCapture::install()
{
    // The function travels as a plain integer, so its signature must match what the reader casts
    // it to.
    qApp->setProperty("CEIPLog", QVariant::fromValue<qulonglong>(quintptr(&captureLine)));
}

QList<QJsonObject> FrameEventCapture::events()
{
    static constexpr auto inverse = ceip::inverseByteTable();
    QList<QByteArray> lines;
    {
        QMutexLocker lock(&g_mutex);
        lines = g_lines;
    }
    QList<QJsonObject> out;
    for (QByteArray line : lines) {
        // The last byte is not part of the encoded JSON.
        line.chop(1);
        for (int i = 0; i < line.size(); ++i)
            line[i] = char(inverse[uint8_t(line[i])]);
        out << QJsonDocument::fromJson(line).object();
    }
    return out;
}

QList<qint64> FrameEventCapture::eventIds()
{
    QList<qint64> ids;
    for (const QJsonObject &o : events())
        ids << qint64(o.value(QStringLiteral("e")).toDouble());
    return ids;
}

void FrameEventCapture::clear()
{
    QMutexLocker lock(&g_mutex);
    g_lines.clear();
}
