/*
 * Reads XML under a nesting limit, either into a Qt DOM or into a light tree of elements. The DOM
 * path scans the whole document first and builds nothing unless the scan succeeds. The record path
 * works in a single pass: readRoot() must succeed before next() gives anything, next() hands out
 * the root's children one by one, and atSoundEnd() tells whether that loop stopped at the end or
 * on an error.
 */
#include "gendra/XmlDocument.h"

#include <QDomDocument>
#include <QXmlStreamReader>

namespace XmlDocument {

bool isWithinDepth(const QByteArray &content, int maxDepth)
{
    // With `maxDepth` 2, an element a holding b holding c takes `depth` through 1, 2 and 3, and
    // the scan stops at c without reading the rest.
    QXmlStreamReader reader(content);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > maxDepth)
                return false;
            break;
        case QXmlStreamReader::EndElement: --depth; break;
        default: break;
        }
    }
    // The loop ends on a parse error as well as at the real end, so only this check tells a broken
    // or empty document from a sound one.
    return !reader.hasError();
}

bool parse(const QByteArray &content, QDomDocument *document, int maxDepth)
{
    if (!document)
        return false;
    // Cleared before the checks, so a document they refuse does not leave the caller with the old
    // content.
    document->clear();
    if (content.isEmpty() || !isWithinDepth(content, maxDepth))
        return false;
    return document->setContent(content);
}

const Element *Element::child(const QString &childName) const
{
    for (const Element &c : children)
        if (c.name == childName)
            return &c;
    return nullptr;
}

QString Element::childText(const QString &childName) const
{
    const Element *c = child(childName);
    return c ? c->text : QString();
}

RecordReader::RecordReader(QIODevice *device, int maxDepth)
    : m_reader(std::make_unique<QXmlStreamReader>(device))
    , m_maxDepth(maxDepth)
{
}

RecordReader::RecordReader(const QByteArray &content, int maxDepth)
    : m_reader(std::make_unique<QXmlStreamReader>(content))
    , m_maxDepth(maxDepth)
{
}

RecordReader::~RecordReader() = default;

bool RecordReader::hasError() const { return m_tooDeep || m_reader->hasError(); }

bool RecordReader::atSoundEnd() const { return m_ended && !hasError(); }

QString RecordReader::sharedName()
{
    // Records repeat their fields in one order: the name after the last one
    // found is tried first.
    const QStringRef name = m_reader->name();
    // After names a, b, c the cursor is 3, and (3 + 0) % 3 = 0 finds the next record's a at the
    // first try. With no names yet the loop is skipped, so the remainder is never taken by zero.
    const int n = m_names.size();
    for (int k = 0; k < n; ++k) {
        const int at = (m_nameCursor + k) % n;
        if (m_names.at(at) == name) {
            m_nameCursor = at + 1;
            return m_names.at(at);
        }
    }
    m_names.append(name.toString());
    m_nameCursor = 0;
    return m_names.last();
}

bool RecordReader::readRoot()
{
    while (!m_reader->atEnd()) {
        if (m_reader->readNext() == QXmlStreamReader::StartElement) {
            // The root itself is level 1, so a limit below 1 refuses it.
            if (m_maxDepth < 1) {
                m_tooDeep = true;
                return false;
            }
            // The reader now stands just inside the root, so the next start tag that next() meets
            // is a direct child.
            m_rootName = m_reader->name().toString();
            return true;
        }
    }
    return false;
}

bool RecordReader::next(Element *element, bool whole)
{
    if (m_rootName.isEmpty() || m_ended || hasError())
        return false;
    while (!m_reader->atEnd()) {
        switch (m_reader->readNext()) {
        // The element is replaced first, so nothing of the previous record stays in it and one the
        // caller has moved from can be reused.
        case QXmlStreamReader::StartElement:
            *element = Element();
            element->name = sharedName();
            // A child of the root is level 2. Both calls stop on that child's own end tag, which
            // is why an end tag met by this loop can only be the root's.
            return whole ? readElement(element, 2) : skipElement(2);
        case QXmlStreamReader::EndElement:
            // The root's end: the rest of the document must be sound too.
            while (!m_reader->atEnd())
                m_reader->readNext();
            // Stray content after the root is an error here, even though all the records were
            // already given out.
            m_ended = !m_reader->hasError();
            return false;
        default: break;
        }
    }
    return false;
}

// `depth` is the level of `element` itself. The recursion stops at `m_maxDepth`, which bounds the
// stack used; on false the element may be partly filled.
bool RecordReader::readElement(Element *element, int depth)
{
    if (depth > m_maxDepth) {
        m_tooDeep = true;
        return false;
    }
    while (!m_reader->atEnd()) {
        switch (m_reader->readNext()) {
        case QXmlStreamReader::StartElement: {
            element->children.emplace_back();
            // The reference stays valid during the recursion, which adds to the child's own list
            // and never to this one.
            Element &child = element->children.back();
            child.name = sharedName();
            if (!readElement(&child, depth + 1))
                return false;
            break;
        }
        case QXmlStreamReader::Characters:
            // Most fields are one piece of text: kept at its size, since
            // records keep their fields' texts.
            if (element->text.isEmpty())
                element->text = m_reader->text().toString();
            else
                element->text += m_reader->text();
            break;
        case QXmlStreamReader::EndElement: return true;
        default: break;
        }
    }
    return false;
}

bool RecordReader::skipElement(int depth)
{
    if (depth > m_maxDepth) {
        m_tooDeep = true;
        return false;
    }
    // `open` counts this element and those open inside it, so a new start tag is at level `depth +
    // open`: with depth 2 and open 1 it is level 3. Counting replaces recursion, and skipped names
    // do not enter `m_names`.
    int open = 1;
    while (!m_reader->atEnd()) {
        switch (m_reader->readNext()) {
        case QXmlStreamReader::StartElement:
            if (depth + open > m_maxDepth) {
                m_tooDeep = true;
                return false;
            }
            ++open;
            break;
        case QXmlStreamReader::EndElement:
            if (--open == 0)
                return true;
            break;
        default: break;
        }
    }
    return false;
}

bool readTree(const QByteArray &content, Element *root, int maxDepth)
{
    *root = Element();
    RecordReader reader(content, maxDepth);
    if (!reader.readRoot())
        return false;
    // Built aside and moved out only after a sound end, so a failure leaves `*root` empty. Text
    // directly inside the root is not kept, since next() passes over it.
    Element tree;
    tree.name = reader.rootName();
    Element record;
    while (reader.next(&record))
        tree.children.push_back(std::move(record));
    // next() answers false at the end and on an error alike; this separates the two.
    if (!reader.atSoundEnd())
        return false;
    *root = std::move(tree);
    return true;
}

} // namespace XmlDocument
