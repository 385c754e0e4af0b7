#pragma once
#include <QString>

// Copies `source` over `target`: the content goes into a temporary file
// beside the target, which then replaces it, so a failed or short copy
// leaves the old target as it was. True only when the source could be
// read to its end, was not empty and every byte reached the target.
bool copyFileOverwrite(const QString &source, const QString &target);
