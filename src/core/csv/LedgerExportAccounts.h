#pragma once

#include "csv/LedgerExportScope.h"
#include "model/LedgerSnapshot.h"

#include <QList>

// The checks of a ledger export selection that read no record: rights, the scope's shape, the
// chosen accounts and currencies, with the failures and their order of LedgerExportSelection.
// Returns the chosen accounts narrowed to the scope's currencies, as the selection keeps them.
[[nodiscard]] QList<Account> checkedExportAccounts(const LedgerSnapshot &snapshot,
                                                   const LedgerExportScope &scope);
