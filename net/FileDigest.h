#pragma once
#include <QByteArray>
#include <QString>

// The MD5 digest (16 raw bytes) of a whole file, read in blocks; empty when
// the file cannot be opened or read.
QByteArray fileMd5(const QString &path);
