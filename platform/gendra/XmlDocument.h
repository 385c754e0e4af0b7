#pragma once
#include <QByteArray>

class QDomDocument;

// Reading XML that comes from outside (downloads, backups, data files) into
// a DOM. The DOM builder recurses once per level of nesting, so a document
// nested a few tens of thousands of levels deep would overflow the stack:
// such documents are refused as damaged before any DOM is built.
namespace XmlDocument {

// Deeper documents are refused. The program's own files nest a few levels.
constexpr int kMaxDepth = 64;

// True when `content` is well-formed XML nested at most `maxDepth`
// elements deep (checked in one streaming pass).
bool isWithinDepth(const QByteArray &content, int maxDepth = kMaxDepth);

// Sets `document` from `content` when it is not empty, well-formed and not
// nested deeper than `maxDepth`; false (and `document` cleared) otherwise.
bool parse(const QByteArray &content, QDomDocument *document, int maxDepth = kMaxDepth);

} // namespace XmlDocument
