/*
 * Turns a ledger snapshot into the rows of the opening-balance list, and destinations and statuses
 * into the string keys the page looks them up by. blocks() evaluates the opening rules once for
 * the whole snapshot and then walks accounts and verdicts in step.
 */
#include "settings/BookkeepingSetupRows.h"

#include "model/AccountGrant.h"
#include "rules/OpeningBalancePolicy.h"

QString SetupDestination::id() const
{
    switch (kind) {
    case Kind::opening:
        return QStringLiteral("opening/") + accountID + u'/' + currency;
    case Kind::accounts:
        return QStringLiteral("accounts");
    case Kind::capital:
        return QStringLiteral("capital");
    }
    return {};
}

namespace BookkeepingSetupRows {

QList<SetupOpeningBlock> blocks(const LedgerSnapshot &snapshot)
{
    const bool started
        = snapshot.financialSettings && snapshot.financialSettings->bookkeepingStartDate;
    const QList<OpeningBalanceEligibility> verdicts = OpeningBalancePolicy::evaluateAll(snapshot);
    QList<SetupOpeningBlock> result;
    qsizetype next = 0; // verdicts run over every account's currencies in snapshot order
    for (const Account &account : snapshot.accounts) {
        // Archived and hidden accounts must advance the index as well: with 2, 1 and 2 currencies,
        // the third account's verdicts start at 3 even when the second is skipped.
        const qsizetype first = next;
        next += account.currencies.size();
        // The list says it shows only accounts the member may view: an account hidden from the
        // member is not named here at all.
        if (account.archived || !snapshot.currentMember.can(AccountAction::view, account.id))
            continue;
        SetupOpeningBlock block{ account.id, account.name, {} };
        for (qsizetype i = 0; i < account.currencies.size(); ++i) {
            const OpeningBalanceEligibility &verdict = verdicts.at(first + i);
            SetupOpeningStatus status = SetupOpeningStatus::notRecorded;
            // The order matters. A pair that could be recorded but lacks a confirmed start falls
            // through to the later tests, incomplete history outranks any opening found, and what
            // remains keeps notRecorded.
            if (verdict.canRecord() && started)
                status = SetupOpeningStatus::enter;
            else if (!verdict.historyComplete)
                status = SetupOpeningStatus::unknown;
            else if (!verdict.activeOpeningIDs.isEmpty())
                status = SetupOpeningStatus::recorded;
            block.rows.append({ account.currencies.at(i), status });
        }
        result.append(std::move(block));
    }
    return result;
}

QString statusKey(SetupOpeningStatus status)
{
    switch (status) {
    case SetupOpeningStatus::enter:
        return {};
    case SetupOpeningStatus::recorded:
        return QStringLiteral("openingRecorded");
    case SetupOpeningStatus::notRecorded:
        return QStringLiteral("openingNotRecorded");
    case SetupOpeningStatus::unknown:
        return QStringLiteral("openingUnknown");
    }
    // Reached only by a value outside the enumeration, as the switch covers every status.
    return {};
}

} // namespace BookkeepingSetupRows
