#pragma once
#include <QByteArray>
#include <QFile>
#include <QJsonValue>
#include <QString>

// Reads a file holding one JSON array, one element at a time, through a
// fixed buffer: each element is parsed on its own bytes, so memory grows
// with the largest element, not with the file. The file as a whole is held
// to the same rules as a parse of all of it: anything that is not an
// array, a truncated or malformed element, and bytes after the closing
// bracket fail.
class JsonArrayReader
{
public:
    enum Result { Element, End, Error };

    explicit JsonArrayReader(const QString &path);
    // Opens the file and reads up to the first element; false when it
    // cannot be read or does not start an array.
    bool open();
    // The next element into `value`; End once the array closed (and only
    // white space followed), Error for a file that is no valid array.
    Result next(QJsonValue &value);

private:
    // Refills the buffer once it is used up; false at the end of the file
    // or on a read error.
    bool fill();
    // The next byte, -1 at the end of the file or on a read error.
    int get();
    int getNonBlank();

    QFile m_file;
    QByteArray m_buffer;
    int m_at = 0;
    int m_size = 0;
    bool m_readFailed = false;
    bool m_first = true;
    bool m_done = false;
    QByteArray m_element; // the element's bytes inside "[" and "]"
};
