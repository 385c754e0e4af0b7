/*
 * Writes the XML files of a backup and reads fields back from parsed records. A document built in
 * memory is stored by save(), while saveDataStream() lets its caller write records straight to the
 * file, with writeField() making text fit for that stream. Both run inside
 * BackupFileCipher::write(), so a false answer from their lambdas discards the file.
 */
#include "backup/BackupXml.h"

#include "backup/BackupFileCipher.h"

#include <QIODevice>
#include <QTextStream>
#include <QXmlStreamWriter>

QDomElement createTextElement(QDomDocument &document, const QString &name, const QString &text)
{
    QDomElement element = document.createElement(name);
    element.appendChild(document.createTextNode(text));
    return element;
}

QDomDocument BackupXml::newDocument(const QString &rootName)
{
    QDomDocument document;
    // The xml instruction must be appended before the root, because XML allows it only at the very
    // start.
    document.appendChild(document.createProcessingInstruction(QStringLiteral("xml"),
                                                              QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    document.appendChild(document.createElement(rootName));
    return document;
}

bool BackupXml::save(const QDomDocument &document, const QString &path, const QByteArray &key)
{
    return BackupFileCipher::write(path, key, [&document](QIODevice *device) {
        QTextStream stream(device);
        stream.setCodec("UTF-8");
        document.save(stream, 4, QDomNode::EncodingFromTextStream);
        // Text still buffered in the stream must reach the device before the status is asked, or a
        // failed write would go unseen here.
        stream.flush();
        return stream.status() == QTextStream::Ok;
    });
}

bool BackupXml::saveDataStream(const QString &path, const QByteArray &key, const QString &rootName, qint64 count,
                               const std::function<bool(QXmlStreamWriter &)> &writeRecords)
{
    return BackupFileCipher::write(path, key, [&](QIODevice *device) {
        QXmlStreamWriter xml(device);
        xml.setCodec("UTF-8");
        xml.setAutoFormatting(true);
        xml.setAutoFormattingIndent(4);
        xml.writeStartDocument();
        xml.writeStartElement(rootName);
        // The count goes out before the records exist, so the caller must know it beforehand; it
        // is not compared with what `writeRecords` adds.
        xml.writeTextElement(QStringLiteral("Size"), QString::number(count));
        if (!writeRecords(xml))
            return false;
        xml.writeEndElement();
        xml.writeEndDocument();
        return !xml.hasError();
    });
}

namespace {
// Whether XML 1.0 can hold the character at `i` of `text` as it is.
bool isPlainXmlChar(const QString &text, int i)
{
    const ushort c = text.at(i).unicode();
    // A carriage return is missing here although XML allows it, which sends it to the reference
    // branch of writeField().
    if (c < 0x20)
        return c == '\t' || c == '\n';
    if (QChar::isHighSurrogate(c))
        return i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
    if (QChar::isLowSurrogate(c))
        return i > 0 && text.at(i - 1).isHighSurrogate();
    return c != 0xfffe && c != 0xffff;
}
} // namespace

void BackupXml::writeField(QXmlStreamWriter &xml, const QString &name, const QString &text)
{
    int i = 0;
    while (i < text.size() && isPlainXmlChar(text, i))
        ++i;
    if (i == text.size()) {
        xml.writeTextElement(name, text);
        return;
    }
    xml.writeStartElement(name);
    // `start` marks the first character not yet written. For "a", carriage return, "b", a 0x01
    // character and "c", this writes "a", then "&#13;", then "b", drops the 0x01 and ends with
    // "c".
    int start = 0;
    for (i = 0; i < text.size(); ++i) {
        if (isPlainXmlChar(text, i))
            continue;
        xml.writeCharacters(text.mid(start, i - start));
        if (text.at(i) == QLatin1Char('\r'))
            xml.writeEntityReference(QStringLiteral("#13"));
        start = i + 1;
    }
    xml.writeCharacters(text.mid(start));
    xml.writeEndElement();
}

QString BackupXml::field(const XmlDocument::Element &element, const QString &name) { return element.childText(name); }

qint64 BackupXml::longField(const XmlDocument::Element &element, const QString &name)
{
    return field(element, name).toLongLong();
}

int BackupXml::intField(const XmlDocument::Element &element, const QString &name)
{
    // Text that is no number or does not fit also gives 0: "3000000000" is 0 here but keeps its
    // value in longField().
    return field(element, name).toInt();
}
