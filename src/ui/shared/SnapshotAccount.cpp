/*
 * Finds an account by a linear scan; the pointer holds only while the snapshot's account list is
 * unchanged.
 */
#include "shared/SnapshotAccount.h"

const Account *snapshotAccount(const std::optional<LedgerSnapshot> &snapshot, const QString &id)
{
    if (!snapshot)
        return nullptr;
    for (const Account &account : snapshot->accounts) {
        if (account.id == id)
            return &account;
    }
    return nullptr;
}
