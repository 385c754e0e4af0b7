#include "gendra/XmlDocument.h"

#include <QDomDocument>
#include <QXmlStreamReader>

namespace XmlDocument {

bool isWithinDepth(const QByteArray &content, int maxDepth)
{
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
    return !reader.hasError();
}

bool parse(const QByteArray &content, QDomDocument *document, int maxDepth)
{
    if (!document)
        return false;
    document->clear();
    if (content.isEmpty() || !isWithinDepth(content, maxDepth))
        return false;
    return document->setContent(content);
}

} // namespace XmlDocument
