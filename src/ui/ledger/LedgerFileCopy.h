#pragma once

#include "foundation/FileChooser.h"

#include <QString>

class LedgerStore;

// What a save's chooser writes for a copy of the file at `source`, kept outside the product's
// folders: the file copied whole to the chosen path, or, when that fails, the store's message
// "saveFailed" in `locale`. The file itself chosen is there as it is.
[[nodiscard]] FileChooser::Write ledgerFileCopy(LedgerStore &store, const QString &source,
                                                const QString &locale);
