/*
 * Builds JSON values through tables of plain function pointers, and sends usage records as lines
 * to a callback that the application object carries as a property. logUsageEvent() forms a record
 * and passes it to writeCeipLog(), which maps the bytes through a table and calls the callback.
 * Array and object handles are raw heap pointers: whoever creates one must hand it back to the
 * matching delete function.
 */
#include "ui/UsageEventLog.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QVariant>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <new>

namespace {

constexpr std::array<uint8_t, 256> kByteTable = ceip::byteTable();

// g_callback is written only inside the call_once, so readers that passed it need no lock.
std::once_flag g_lookupOnce;
CeipLogFn g_callback = nullptr;

void lookUpCallback()
{
    // The application and its property must exist before the first line is written. The lookup is
    // not repeated, so when it finds nothing, later lines are dropped as well.
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    // The property holds the function's address as an integer; a value that does not convert gives
    // 0, a null callback.
    const QVariant v = app->property("CEIPLog");
    if (v.isValid())
        g_callback = reinterpret_cast<CeipLogFn>(quintptr(v.toULongLong()));
}

QString wideText(const char16_t *text, int length)
{
    if (!text)
        return QString();
    // A negative length means zero-terminated text; otherwise exactly that many UTF-16 units are
    // read, so "abcd" with 2 gives "ab".
    return length < 0 ? QString::fromUtf16(text) : QString::fromUtf16(text, length);
}

// Null becomes an empty string, for keys as for values; JSON null has its own overloads.
QString utf8Text(const char *text) { return QString::fromUtf8(text ? text : ""); }

// Arrays.
void createJsonArray(JsonArrayHandle *handle)
{
    // When memory runs out the handle becomes null, which the other functions here ignore.
    if (handle)
        *handle = new (std::nothrow) QJsonArray();
}
void deleteJsonArray(JsonArrayHandle *handle)
{
    if (!handle || !*handle)
        return;
    // Only the caller's handle is reset, making a second delete through it harmless; other copies
    // of the pointer are left dangling.
    delete *handle;
    *handle = nullptr;
}
void appendJsonValue(JsonArrayHandle a, JsonObjectHandle v)
{
    // The value is copied in: the caller still owns `v`, and later changes to it do not reach the
    // array.
    if (a && v)
        a->append(*v);
}
void appendJsonValue(JsonArrayHandle a, JsonArrayHandle v)
{
    if (a && v)
        a->append(*v);
}
void appendJsonValue(JsonArrayHandle a, const char *text)
{
    if (a)
        a->append(utf8Text(text));
}
void appendJsonValue(JsonArrayHandle a, const char16_t *text, int length)
{
    if (a)
        a->append(wideText(text, length));
}
void appendJsonValue(JsonArrayHandle a, double v)
{
    if (a)
        a->append(v);
}
void appendJsonValue(JsonArrayHandle a, int64_t v)
{
    // Where int64_t is long, the cast selects QJsonValue's qint64 constructor; without it the call
    // would be ambiguous.
    if (a)
        a->append(qint64(v));
}
void appendJsonValue(JsonArrayHandle a, bool v)
{
    if (a)
        a->append(v);
}
void appendJsonValue(JsonArrayHandle a)
{
    if (a)
        a->append(QJsonValue(QJsonValue::Null));
}

// Objects.
void createJsonObject(JsonObjectHandle *handle)
{
    if (handle)
        *handle = new (std::nothrow) QJsonObject();
}
void deleteJsonObject(JsonObjectHandle *handle)
{
    if (!handle || !*handle)
        return;
    delete *handle;
    *handle = nullptr;
}
void insertJsonValue(JsonObjectHandle o, const char *k, JsonObjectHandle v)
{
    // A key already present gets its value replaced. `v` is copied and stays the caller's.
    if (o && v)
        o->insert(utf8Text(k), *v);
}
void insertJsonValue(JsonObjectHandle o, const char *k, JsonArrayHandle v)
{
    if (o && v)
        o->insert(utf8Text(k), *v);
}
void insertJsonValue(JsonObjectHandle o, const char *k, const char *text)
{
    if (o)
        o->insert(utf8Text(k), utf8Text(text));
}
void insertJsonValue(JsonObjectHandle o, const char *k, const char16_t *text, int length)
{
    if (o)
        o->insert(utf8Text(k), wideText(text, length));
}
void insertJsonValue(JsonObjectHandle o, const char *k, double v)
{
    if (o)
        o->insert(utf8Text(k), v);
}
void insertJsonValue(JsonObjectHandle o, const char *k, int64_t v)
{
    if (o)
        o->insert(utf8Text(k), qint64(v));
}
void insertJsonValue(JsonObjectHandle o, const char *k, bool v)
{
    if (o)
        o->insert(utf8Text(k), v);
}
void insertJsonValue(JsonObjectHandle o, const char *k)
{
    if (o)
        o->insert(utf8Text(k), QJsonValue(QJsonValue::Null));
}

typedef JsonArrayHandle A;
typedef JsonObjectHandle O;
// Initialised by position, so the entries must keep the order of the struct's members. Each cast
// picks one overload of the shared name.
const JsonArrayFunctions kArrayFunctions = {
    createJsonArray,
    deleteJsonArray,
    static_cast<void (*)(A, O)>(appendJsonValue),
    static_cast<void (*)(A, A)>(appendJsonValue),
    static_cast<void (*)(A, const char *)>(appendJsonValue),
    static_cast<void (*)(A, const char16_t *, int)>(appendJsonValue),
    static_cast<void (*)(A, double)>(appendJsonValue),
    static_cast<void (*)(A, int64_t)>(appendJsonValue),
    static_cast<void (*)(A, bool)>(appendJsonValue),
    static_cast<void (*)(A)>(appendJsonValue),
};
// The same positional rule holds here; these signatures also take the key.
const JsonObjectFunctions kObjectFunctions = {
    createJsonObject,
    deleteJsonObject,
    static_cast<void (*)(O, const char *, O)>(insertJsonValue),
    static_cast<void (*)(O, const char *, A)>(insertJsonValue),
    static_cast<void (*)(O, const char *, const char *)>(insertJsonValue),
    static_cast<void (*)(O, const char *, const char16_t *, int)>(insertJsonValue),
    static_cast<void (*)(O, const char *, double)>(insertJsonValue),
    static_cast<void (*)(O, const char *, int64_t)>(insertJsonValue),
    static_cast<void (*)(O, const char *, bool)>(insertJsonValue),
    static_cast<void (*)(O, const char *)>(insertJsonValue),
};

} // namespace

const JsonBuilderFunctions JsonBuilderTable = {&kArrayFunctions, &kObjectFunctions};

void logUsageEvent(qint64 eventId, const QJsonObject &details)
{
    QJsonObject record;
    // Seconds since the epoch. Event 7 at second 100 without details becomes {"e":7,"t":100}, as
    // QJsonObject sorts its keys.
    record.insert(QStringLiteral("t"), qint64(time(nullptr)));
    record.insert(QStringLiteral("e"), eventId);
    if (!details.isEmpty())
        record.insert(QStringLiteral("d"), details);
    writeCeipLog(QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact)));
}

void writeCeipLog(const QString &line)
{
    std::call_once(g_lookupOnce, lookUpCallback);
    const CeipLogFn callback = g_callback;
    if (!callback)
        return;
    const QByteArray utf8 = line.toUtf8();
    const size_t n = size_t(utf8.size());
    // One byte more than the text, for the newline. There is no terminating zero, so the callback
    // depends on the length: "ab" is passed as 3 bytes.
    auto *buffer = static_cast<char *>(calloc(n + 1, 1));
    if (!buffer)
        return;
    // The unsigned cast keeps bytes above 127 from becoming negative indexes.
    for (size_t i = 0; i < n; ++i)
        buffer[i] = char(kByteTable[uint8_t(utf8[int(i)])]);
    // Added after the mapping, so the line end itself stays unmapped.
    buffer[n] = '\n';
    callback(buffer, int32_t(n + 1));
    // The buffer is gone once the callback returns, so the callback must copy whatever it wants to
    // keep.
    free(buffer);
}
