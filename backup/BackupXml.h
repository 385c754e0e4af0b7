#pragma once
#include <QDomDocument>
#include <QDomElement>
#include <QString>

#include "gendra/XmlDocument.h"

#include <functional>

class QXmlStreamWriter;

// The field element of every backup XML file: an element `name` on
// `document` holding one text node `text`.
QDomElement createTextElement(QDomDocument &document, const QString &name, const QString &text);

// The conventions shared by the XML files of a backup folder.
class BackupXml
{
public:
    // A document with the xml processing instruction and a root `rootName`.
    static QDomDocument newDocument(const QString &rootName);
    // Saves through a UTF-8 text stream with an indent of 4, enciphered
    // with `key` as it is written (BackupFileCipher). False when the file
    // cannot be opened or any byte failed to reach it after the last flush
    // and close; nothing is left at `path` then.
    static bool save(const QDomDocument &document, const QString &path, const QByteArray &key);
    // Writes a data file as it is made, so memory stays flat with its size:
    // the xml declaration, the root `rootName` opening with "Size" `count`,
    // then the records `writeRecords` adds to the root (UTF-8, indent 4),
    // enciphered with `key` as written. False, with nothing left
    // at `path`, when `writeRecords` answers false or any byte failed.
    static bool saveDataStream(const QString &path, const QByteArray &key, const QString &rootName, qint64 count,
                               const std::function<bool(QXmlStreamWriter &)> &writeRecords);
    // Writes the field element `name` holding `text` so that the readers
    // get `text` back: a carriage return as a character reference (a raw
    // one would read as a line feed); characters XML cannot hold at all
    // (control characters, lone surrogates), which would leave the whole
    // file unwritable, are left out.
    static void writeField(QXmlStreamWriter &xml, const QString &name, const QString &text);
    // The text of child `name` of `element` (a record of a data file),
    // empty when missing; numbers 0 then.
    static QString field(const XmlDocument::Element &element, const QString &name);
    static qint64 longField(const XmlDocument::Element &element, const QString &name);
    static int intField(const XmlDocument::Element &element, const QString &name);
};
