/*
 * Keeps the choices of the ledger and summary pages consistent as accounts change and as other
 * pages open the ledger. Showing an activity or an account overwrites all the ledger's fields, so
 * no earlier filter leaks into the new view. A date range set that way also switches off
 * reconciling, while the summary always reconciles.
 */
#include "period/LedgerBrowseState.h"

#include "model/Account.h"
#include "period/LedgerActivityRoute.h"
#include "period/LedgerClock.h"

#include <algorithm>
#include <climits>

namespace {

// A day text read as the start of that day in the current zone, without a check that the
// numbers name a real day beyond what QDate accepts.
std::optional<QDateTime> readDay(const QString &dayID)
{
    const QList<qint64> numbers = ledgerIdentifierNumbers(dayID);
    // The limits are checked before narrowing to int: 4294969320 could otherwise wrap to 2024 and
    // pass as a year.
    if (numbers.size() != 3 || numbers[0] > INT_MAX || numbers[1] > INT_MAX || numbers[2] > INT_MAX)
        return std::nullopt;
    const QDateTime start = QDate(int(numbers[0]), int(numbers[1]), int(numbers[2]))
                                .startOfDay(LedgerClock::timeZone());
    // QDate refuses impossible days such as 30 February, and their start is then invalid too.
    if (!start.isValid())
        return std::nullopt;
    return start;
}

// Clears each filter independently, so an account can stay while its currency filter goes. An
// empty account list clears both.
void reconcileFilters(QString &accountID, QString &currency, const QList<Account> &accounts)
{
    if (!accountID.isEmpty()) {
        const bool listed = std::any_of(accounts.cbegin(), accounts.cend(),
                                        [&](const Account &a) { return a.id == accountID; });
        if (!listed)
            accountID.clear();
    }
    // Any listed account carrying the currency keeps it, not only the selected one.
    if (!currency.isEmpty()) {
        const bool carried = std::any_of(accounts.cbegin(), accounts.cend(), [&](const Account &a) {
            return a.currencies.contains(currency);
        });
        if (!carried)
            currency.clear();
    }
}

} // namespace

LedgerBrowseState::LedgerBrowseState() : month(LedgerClock::now()) { }

LedgerPeriod LedgerBrowseState::browsingPeriod() const
{
    if (selectedPeriod)
        return *selectedPeriod;
    if (dateRange) {
        // An unreadable start falls through to the month below instead of failing.
        if (const std::optional<QDateTime> start = readDay(dateRange->start))
            return LedgerPeriod(LedgerPeriodKind::month, *start);
    }
    const QDateTime now = LedgerClock::now();
    if (month == LedgerMonth(now))
        return LedgerPeriod(LedgerPeriodKind::month, now);
    return LedgerPeriod(LedgerPeriodKind::month, month.date());
}

void LedgerBrowseState::reconcile(const QList<Account> &accounts)
{
    if (dateRange)
        return;
    reconcileFilters(accountID, currency, accounts);
}

void LedgerBrowseState::showActivity(const LedgerActivityRoute &route)
{
    // browsingPeriod() looks at this first, so a leftover choice would hide the route's period.
    selectedPeriod.reset();
    month = LedgerMonth(route.period.anchor());
    // The range ends at the cut-off, not the period's end, so later records stay out of the
    // figure.
    dateRange = LedgerDateRange{ route.period.startID(), route.cutoffDate };
    currency = route.currency;
    accountID = route.accountID;
    search.clear();
    kind.clear();
    receiptFilter.clear();
    flow = LedgerFlowDirection::all;
}

void LedgerBrowseState::showAccount(const QString &account, const QString &currencyCode,
                                    const std::optional<QString> &day)
{
    selectedPeriod.reset();
    month = LedgerMonth(LedgerClock::now());
    dateRange.reset();
    // Equal ends make contains() match that one identifier. Without a day the range stays unset,
    // and a later reconcile() may drop the account or currency set below.
    if (day)
        dateRange = LedgerDateRange{ *day, *day };
    accountID = account;
    currency = currencyCode;
    search.clear();
    kind.clear();
    receiptFilter.clear();
    flow = LedgerFlowDirection::all;
}

SummaryBrowseState::SummaryBrowseState() : period(LedgerPeriodKind::month, LedgerClock::now()) { }

void SummaryBrowseState::reconcile(const QList<Account> &accounts)
{
    reconcileFilters(accountID, currency, accounts);
}
