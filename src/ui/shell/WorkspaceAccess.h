#pragma once

#include <QString>

class LedgerStore;
struct LedgerSnapshot;

// What the workspace asks about the signed-in member and the company's features to decide its
// pages, their titles and its extras. The `member...` answers come from the current member of
// the snapshot the workspace was built with; the others are the store's getters over its
// current snapshot (the two only differ while a new snapshot is being handed down).
struct WorkspaceAccess
{
    bool memberCanViewCompany = false;
    bool memberCanManage = false;
    QString memberRole;
    bool snapshotHasAccounts = false;
    bool snapshotShowsCapitalNavigation = false;

    bool canManage = false;
    bool canRecord = false;
    bool showsCapitalNavigation = false;
    bool canAccessCapital = false;
    bool canViewCapital = false;
    bool contributionsEnabled = false;
    bool dividendsEnabled = false;

    // The answers for a workspace built with `snapshot` over `store`.
    [[nodiscard]] static WorkspaceAccess of(const LedgerSnapshot &snapshot,
                                            const LedgerStore &store);
    // The answers a store holding `snapshot` would give; for previews of a workspace without a
    // signed-in store.
    [[nodiscard]] static WorkspaceAccess preview(const LedgerSnapshot &snapshot);

    friend bool operator==(const WorkspaceAccess &, const WorkspaceAccess &) = default;
};
