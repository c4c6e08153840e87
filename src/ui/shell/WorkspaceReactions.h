#pragma once

#include "shell/WorkspaceNavigation.h"

struct LedgerSnapshot;

// How the workspace keeps its open record and ledger path consistent with what the member may
// see after the member record changed in a refreshed snapshot.
namespace WorkspaceReactions {

// Closes the record detail when its record is no longer visible, and keeps only the visible
// records of the ledger path, in their order. The page fallback is the caller's.
void afterMemberChange(WorkspaceNavigation &navigation, const LedgerSnapshot &snapshot);

} // namespace WorkspaceReactions
