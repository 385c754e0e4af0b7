#pragma once
#include <QString>

#include <functional>

// The check of a downloaded flash package. A package ends in one text line:
// the 32 lower-case hexadecimal digits of the MD5 digest of everything
// before them, two separator characters, the file name without ".md5" and
// the line end. Any thread.
namespace FlashPackageCheck {

enum Result : int {
    Match = 0,
    Aborted = -1,  // `abort` answered true; nothing was decided
    Mismatch = -4, // digest differs, trailer missing or the file unreadable
};

// Whether the digest in the trailer of the file `path` is the MD5 of its
// body. `fileName` is the package's name; its trailer names it without
// every ".md5". The file is read in blocks (memory stays small for
// packages of any size); `abort` is asked between blocks.
int verify(const QString &path, const QString &fileName, const std::function<bool()> &abort = {});

// Whether `name` is one plain file-name component: not empty, not "." or
// "..", without a path separator or a control character.
bool isPlainFileName(const QString &name);

} // namespace FlashPackageCheck
