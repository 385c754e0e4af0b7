#pragma once
// What the program and the usage-statistics library ("CEIP/CEIP.dll",
// built here as CEIP/libCEIP.so) share: the table of JSON-building
// functions handed to CEIPInitialize, the byte substitution of the lines
// handed to CEIPLog, and the signatures of the library's exports.
// Plain C types only: the library does not link Qt.
#include <array>
#include <cstddef>
#include <cstdint>

class QJsonArray;
class QJsonObject;

extern "C" {

// A handle is the address of a QJsonArray or QJsonObject created by the
// program; the library treats it as opaque.
typedef QJsonArray *JsonArrayHandle;
typedef QJsonObject *JsonObjectHandle;

struct JsonArrayFunctions
{
    void (*createJsonArray)(JsonArrayHandle *handle);
    void (*deleteJsonArray)(JsonArrayHandle *handle);
    void (*appendObject)(JsonArrayHandle array, JsonObjectHandle value);
    void (*appendArray)(JsonArrayHandle array, JsonArrayHandle value);
    void (*appendText)(JsonArrayHandle array, const char *text);
    void (*appendWideText)(JsonArrayHandle array, const char16_t *text, int length);
    void (*appendDouble)(JsonArrayHandle array, double value);
    void (*appendInt64)(JsonArrayHandle array, int64_t value);
    void (*appendBool)(JsonArrayHandle array, bool value);
    void (*appendNull)(JsonArrayHandle array);
};

struct JsonObjectFunctions
{
    void (*createJsonObject)(JsonObjectHandle *handle);
    void (*deleteJsonObject)(JsonObjectHandle *handle);
    void (*insertObject)(JsonObjectHandle object, const char *key, JsonObjectHandle value);
    void (*insertArray)(JsonObjectHandle object, const char *key, JsonArrayHandle value);
    void (*insertText)(JsonObjectHandle object, const char *key, const char *text);
    void (*insertWideText)(JsonObjectHandle object, const char *key, const char16_t *text, int length);
    void (*insertDouble)(JsonObjectHandle object, const char *key, double value);
    void (*insertInt64)(JsonObjectHandle object, const char *key, int64_t value);
    void (*insertBool)(JsonObjectHandle object, const char *key, bool value);
    void (*insertNull)(JsonObjectHandle object, const char *key);
};

struct JsonBuilderFunctions
{
    const JsonArrayFunctions *arrays;
    const JsonObjectFunctions *objects;
};

// Exports of the statistics library.
typedef void (*CeipInitializeFn)(const char16_t *dataFile, const JsonBuilderFunctions *json, JsonObjectHandle info);
typedef void (*CeipLogFn)(const char *bytes, int32_t length);
typedef void (*CeipCloseFn)();
}

namespace ceip {

// The byte substitution of statistics lines: entry b is written in place of
// byte b. A permutation; the line feed maps to itself, so no other byte
// becomes a line feed.
constexpr std::array<uint8_t, 256> byteTable()
{
    std::array<uint8_t, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[std::size_t(b)] = uint8_t(((b * 167 + 89) & 0xFF) ^ 0x5C);
    int lfSource = 0;
    for (int b = 0; b < 256; ++b)
        if (t[std::size_t(b)] == 0x0A)
            lfSource = b;
    const uint8_t lfImage = t[0x0A];
    t[0x0A] = 0x0A;
    t[std::size_t(lfSource)] = lfImage;
    return t;
}

constexpr std::array<uint8_t, 256> inverseByteTable()
{
    const std::array<uint8_t, 256> t = byteTable();
    std::array<uint8_t, 256> inv{};
    for (int b = 0; b < 256; ++b)
        inv[t[std::size_t(b)]] = uint8_t(b);
    return inv;
}

} // namespace ceip
