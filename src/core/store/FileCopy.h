#pragma once

#include <QString>

namespace FileCopy {

// Copies `source` to `target` whole or not at all: a file already at `target` is replaced only
// once the copy is complete, so a failed copy leaves it as it was. False when anything failed.
[[nodiscard]] bool whole(const QString &source, const QString &target);

} // namespace FileCopy
