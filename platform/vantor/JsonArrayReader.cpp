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

int JsonArrayReader::get()
{
    if (m_at == m_size) {
        if (m_readFailed)
            return -1;
        const qint64 n = m_file.read(m_buffer.data(), m_buffer.size());
        if (n <= 0) {
            m_readFailed = true;
            return -1;
        }
        m_size = int(n);
        m_at = 0;
    }
    return quint8(m_buffer.at(m_at++));
}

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
    m_element.resize(0);
    m_element += '[';
    int depth = 0;
    bool inString = false;
    int c = getNonBlank();
    if (m_first && c == ']') {
        m_done = getNonBlank() == -1;
        return m_done ? End : Error;
    }
    m_first = false;
    // The element runs up to the comma or bracket that follows it outside
    // strings and nested values; its own parse checks it.
    for (;; c = get()) {
        if (c == -1)
            return Error;
        if (inString) {
            if (c == '\\') {
                m_element += char(c);
                c = get();
                if (c == -1)
                    return Error;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || (c == ']' && depth > 0)) {
            if (--depth < 0)
                return Error;
        } else if (depth == 0 && (c == ',' || c == ']')) {
            break;
        }
        m_element += char(c);
    }
    const bool last = c == ']';
    m_element += ']';
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(m_element, &err);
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
