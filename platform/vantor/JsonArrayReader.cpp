/*
 * Splits a JSON array into elements without parsing the whole. open() consumes everything up to
 * the opening bracket, so it must succeed before next() is called. next() scans the buffer that
 * fill() reloads, copies one element's bytes between brackets of its own and lets QJsonDocument
 * judge them. get() and the scan share one read position.
 */
#include "vantor/JsonArrayReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {
constexpr int kBufferSize = 64 * 1024;

bool isBlank(int c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
} // namespace

JsonArrayReader::JsonArrayReader(const QString &path)
    : m_file(path)
{
}

bool JsonArrayReader::open()
{
    if (!m_file.open(QIODevice::ReadOnly))
        return false;
    m_buffer.resize(kBufferSize);
    m_element.reserve(4096); // kept between elements
    // A UTF-8 byte order mark may stand before the array.
    int c = get();
    if (c == 0xEF) {
        if (get() != 0xBB || get() != 0xBF)
            return false;
        c = get();
    }
    while (isBlank(c))
        c = get();
    return c == '[';
}

bool JsonArrayReader::fill()
{
    if (m_at < m_size)
        return true;
    if (m_readFailed)
        return false;
    const qint64 n = m_file.read(m_buffer.data(), m_buffer.size());
    if (n <= 0) {
        m_readFailed = true;
        return false;
    }
    m_size = int(n);
    m_at = 0;
    return true;
}

// The cast keeps byte 0xFF as 255, apart from the -1 that means no more bytes.
int JsonArrayReader::get() { return fill() ? quint8(m_buffer.at(m_at++)) : -1; }

int JsonArrayReader::getNonBlank()
{
    int c = get();
    while (isBlank(c))
        c = get();
    return c;
}

JsonArrayReader::Result JsonArrayReader::next(QJsonValue &value)
{
    if (m_done)
        return End;
    int c = getNonBlank();
    // An empty array is accepted only before the first element; in [1,] the same bracket is
    // scanned as an element and fails the size test below.
    if (m_first && c == ']') {
        m_done = getNonBlank() == -1;
        return m_done ? End : Error;
    }
    m_first = false;
    if (c == -1)
        return Error;
    --m_at; // the element starts with that byte, still in the buffer
    m_element.resize(0);
    m_element += '[';
    // The element runs up to the comma or bracket that follows it outside
    // strings and nested values; its own parse checks it.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (;;) {
        const char *data = m_buffer.constData();
        int at = m_at;
        int end = -1;
        for (; at < m_size; ++at) {
            const char ch = data[at];
            if (inString) {
                if (escaped)
                    escaped = false;
                else if (ch == '\\')
                    escaped = true;
                else if (ch == '"')
                    inString = false;
            } else if (ch == '"') {
                inString = true;
            } else if (ch == '{' || ch == '[') {
                // Only depth is counted, so a mismatch such as [} is left to the parse. In
                // [1,{"a":[2]}] the second element goes through depths 1, 2, 1, 0 and ends at the
                // outer bracket.
                ++depth;
            } else if (ch == '}' || (ch == ']' && depth > 0)) {
                if (--depth < 0)
                    return Error;
            } else if (depth == 0 && (ch == ',' || ch == ']')) {
                end = at;
                break;
            }
        }
        // Copied before fill() overwrites the buffer; depth, inString and escaped carry over, so
        // an element may span several refills.
        m_element.append(data + m_at, at - m_at);
        m_at = at;
        if (end >= 0) {
            c = data[end];
            ++m_at;
            break;
        }
        if (!fill())
            return Error;
    }
    const bool last = c == ']';
    m_element += ']';
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(m_element, &err);
    // An element with no bytes, as in [1,,2], parses as an empty array and is refused by its size.
    if (err.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1)
        return Error;
    value = doc.array().at(0);
    if (last) {
        m_done = true;
        if (getNonBlank() != -1)
            return Error;
    }
    return Element;
}
