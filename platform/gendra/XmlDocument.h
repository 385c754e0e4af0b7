#pragma once
#include <QByteArray>
#include <QString>
#include <QVector>

#include <memory>
#include <vector>

class QDomDocument;
class QIODevice;
class QXmlStreamReader;

// Reading XML that comes from outside (downloads, backups, data files). The
// DOM builder recurses once per level of nesting, so a document nested a few
// tens of thousands of levels deep would overflow the stack: such documents
// are refused as damaged, by the DOM reader before any DOM is built and by
// the record reader as it reaches the level.
namespace XmlDocument {

// Deeper documents are refused. The program's own files nest a few levels.
constexpr int kMaxDepth = 64;

// True when `content` is well-formed XML nested at most `maxDepth`
// elements deep (checked in one streaming pass).
bool isWithinDepth(const QByteArray &content, int maxDepth = kMaxDepth);

// Sets `document` from `content` when it is not empty, well-formed and not
// nested deeper than `maxDepth`; false (and `document` cleared) otherwise.
bool parse(const QByteArray &content, QDomDocument *document, int maxDepth = kMaxDepth);

// One element as the record reader read it: its name, the text directly
// inside it and its child elements in document order.
struct Element
{
    QString name;
    QString text;
    std::vector<Element> children;

    // The first child named `childName`, null when there is none.
    const Element *child(const QString &childName) const;
    // The text of the first child named `childName`, empty when missing.
    QString childText(const QString &childName) const;
};

// Reads a document one child of its root at a time, so a file of any size
// passes through in the memory of one record. The depth limit holds as for
// parse(): the root counts as one level.
class RecordReader
{
public:
    explicit RecordReader(QIODevice *device, int maxDepth = kMaxDepth);
    explicit RecordReader(const QByteArray &content, int maxDepth = kMaxDepth);
    ~RecordReader();
    RecordReader(const RecordReader &) = delete;
    RecordReader &operator=(const RecordReader &) = delete;

    // Reads up to the root element; false when there is none (empty, not
    // XML), and the root's name then is empty.
    bool readRoot();
    QString rootName() const { return m_rootName; }
    // The next child element of the root into `element`, whole, or with its
    // name only and its content skipped when `whole` is false; false at the
    // end of the root (the rest of the document is then read too) and on an
    // error.
    bool next(Element *element, bool whole = true);
    // True once the document showed itself not well-formed or too deep.
    bool hasError() const;
    // True when the document was read to its end without an error.
    bool atSoundEnd() const;

private:
    bool readElement(Element *element, int depth);
    bool skipElement(int depth);
    // `name` of the reader's current element as a shared text, so the names
    // of many records take no memory of their own.
    QString sharedName();

    std::unique_ptr<QXmlStreamReader> m_reader;
    int m_maxDepth;
    bool m_tooDeep = false;
    bool m_ended = false;
    QString m_rootName;
    QVector<QString> m_names;
    int m_nameCursor = 0;
};

// The whole of `content` as one element tree (the root), when it is
// well-formed and within `maxDepth`; false otherwise. For small files.
bool readTree(const QByteArray &content, Element *root, int maxDepth = kMaxDepth);

} // namespace XmlDocument
