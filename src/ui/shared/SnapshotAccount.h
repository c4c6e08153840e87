#pragma once

#include "model/LedgerSnapshot.h"

#include <QString>

#include <optional>

// The first account of the snapshot with that id, as the ledger's first-match rule reads it;
// null without a snapshot or such an account. Points into the snapshot.
[[nodiscard]] const Account *snapshotAccount(const std::optional<LedgerSnapshot> &snapshot,
                                             const QString &id);
