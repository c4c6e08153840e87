/*
 * Supplies the dividend views with date ranges, currency codes, the account of a pending command,
 * today's open positions and the preview of an allocation. Apart from the constant list of scopes,
 * no state is kept between calls, so each position request computes a new DividendSummary. Days
 * are taken in LedgerClock's time zone. The lookups and positions return an empty optional where
 * there is no answer, whereas building a preview from an unsuitable command throws DividendError.
 */
#include "dividends/DividendDisplay.h"

#include "books/DividendAllocationCalculator.h"
#include "books/DividendError.h"
#include "books/DividendSummary.h"
#include "model/LedgerDay.h"
#include "period/LedgerClock.h"
#include "service/APICancelled.h"
#include "service/APIError.h"

#include <QSet>

#include <algorithm>

namespace DividendTimeScopes {

const QList<DividendTimeScope> &allCases()
{
    static const QList<DividendTimeScope> cases{ DividendTimeScope::month, DividendTimeScope::year,
                                                 DividendTimeScope::all };
    return cases;
}

QString rawValue(DividendTimeScope scope)
{
    switch (scope) {
    case DividendTimeScope::month:
        return QStringLiteral("month");
    case DividendTimeScope::year:
        return QStringLiteral("year");
    // Leaves the switch for the shared return below, so the function returns a value on every path
    // without a default label that would hide a missing case from compiler warnings.
    case DividendTimeScope::all:
        break;
    }
    return QStringLiteral("all");
}

std::optional<DividendTimeScope> fromRawValue(const QString &raw)
{
    // Searches through rawValue(), so both directions share one spelling. The match is exact,
    // "Month" finds nothing, and a new scope is found only once allCases() lists it.
    for (DividendTimeScope scope : allCases()) {
        if (rawValue(scope) == raw)
            return scope;
    }
    return std::nullopt;
}

// Returns the first and last day of the scope, where an empty first day means no lower limit.
std::pair<std::optional<QString>, QString> bounds(DividendTimeScope scope,
                                                  const LedgerPeriod &period, const QDateTime &now)
{
    const QString today = LedgerDay::localGregorian(now, LedgerClock::timeZone());
    if (scope == DividendTimeScope::all)
        return { std::nullopt, today };
    // The period's own kind plays no part: a week yields the month or year of its anchor day.
    const QDate anchor = period.calendar().day(period.anchor());
    const QDate first = scope == DividendTimeScope::month ? QDate(anchor.year(), anchor.month(), 1)
                                                          : QDate(anchor.year(), 1, 1);
    const QDate last = scope == DividendTimeScope::month
        ? QDate(anchor.year(), anchor.month(), anchor.daysInMonth())
        : QDate(anchor.year(), 12, 31);
    const QString lastID = ledgerDayID(last);
    // The end is capped at today: with today on 10 March, a March anchor ends on 10 March and a
    // February anchor on the last day of February. std::min compares the ids as text, which relies
    // on text order being date order.
    return { ledgerDayID(first), std::min(lastID, today) };
}

} // namespace DividendTimeScopes

namespace DividendDisplay {

// Rethrowing is how the type behind an exception_ptr is found out. The pointer must hold an
// exception, because rethrowing a null one is undefined.
bool isUncertain(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const APICancelled &) {
        return true;
    } catch (const APIError &error) {
        // Status and code are alternatives: a 503 counts whatever its code, while a 404 counts
        // only with one of the two codes named here.
        return error.status() >= 500 || error.code() == APIErrorCode::kNetwork
            || error.code() == APIErrorCode::kInvalidResponse;
    } catch (...) {
        return false;
    }
}

QList<QString> currencies(const LedgerSnapshot &snapshot)
{
    QList<QString> codes;
    // The dividend state's own list wins even when it is empty; codes are gathered from accounts,
    // batches and movements only when there is none.
    if (snapshot.dividends && snapshot.dividends->currencies) {
        codes = *snapshot.dividends->currencies;
    } else {
        for (const Account &account : snapshot.accounts)
            codes += account.currencies;
        if (snapshot.dividends) {
            for (const DividendBatch &batch : snapshot.dividends->batches)
                codes.append(batch.currency);
            for (const DividendMovement &movement : snapshot.dividends->movements)
                codes.append(movement.currency);
        }
    }
    // A code the book repeats would offer one currency twice; each is offered once.
    std::sort(codes.begin(), codes.end());
    // std::unique drops only neighbouring repeats, so the sort must come first: EUR, USD, EUR
    // becomes EUR, EUR, USD and then EUR, USD.
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return codes;
}

std::optional<Account> pendingAccount(const DividendCommand &command,
                                      const LedgerSnapshot &snapshot)
{
    const Member &member = snapshot.currentMember;
    // The rights are checked before the search, so an account the member may not view is not
    // returned. The test for an account id must precede its dereference.
    if (!member.canViewDividends() || !command.accountID
        || !member.can(QStringLiteral("view"), *command.accountID))
        return std::nullopt;
    for (const Account &account : snapshot.accounts) {
        if (account.id == *command.accountID)
            return account;
    }
    return std::nullopt;
}

namespace {

// The two member pointers choose the figure, so unpaid amounts and advances share one calculation:
// the first is read for the whole currency, the second for a single participant.
std::optional<qint64> dividendPositionToday(const DividendState &state, const QString &currency,
                                            const std::optional<QString> &participantID,
                                            qint64 DividendSummary::*total,
                                            qint64 DividendParticipantSummary::*entryField)
{
    const QString today = LedgerDay::localGregorian(LedgerClock::now(), LedgerClock::timeZone());
    try {
        const DividendSummary summary(state, currency, std::nullopt, today);
        if (!participantID)
            return summary.*total;
        for (const DividendParticipantSummary &entry : summary.participants) {
            if (entry.participantID == *participantID)
                return entry.*entryField;
        }
        // A participant without an entry gives no value rather than zero, so callers can tell the
        // cases apart.
        return std::nullopt;
    } catch (const DividendError &) {
        // Only a DividendError becomes an empty result; other exceptions go on to the caller.
        return std::nullopt;
    }
}

} // namespace

std::optional<qint64> outstanding(const DividendState &state, const QString &currency,
                                  const std::optional<QString> &participantID)
{
    return dividendPositionToday(state, currency, participantID, &DividendSummary::unpaidMinor,
                                 &DividendParticipantSummary::unpaidMinor);
}

std::optional<qint64> advances(const DividendState &state, const QString &currency,
                               const std::optional<QString> &participantID)
{
    return dividendPositionToday(state, currency, participantID, &DividendSummary::advanceMinor,
                                 &DividendParticipantSummary::advanceMinor);
}

} // namespace DividendDisplay

namespace {

QList<DividendLine> dividendPreviewLines(const DividendCommand &command,
                                         const QList<DividendParticipant> &participants)
{
    // These tests guard the dereferences below. The currency is required too, although the
    // calculation does not use it.
    if (command.action != QLatin1String("allocate") || !command.amountMinor || !command.shares
        || !command.currency)
        throw DividendError(DividendError::Code::invalidState);
    return DividendAllocationCalculator::allocate(*command.amountMinor, *command.shares,
                                                  participants);
}

} // namespace

// The lines are computed in the initialiser list, so an exception there means no preview object
// comes into being.
DividendAllocationPreview::DividendAllocationPreview(DividendCommand command,
                                                     const QList<DividendParticipant> &participants)
    : lines(dividendPreviewLines(command, participants))
{
    // The move comes last because the initialiser above still reads the parameter. The explicit
    // this is needed, as the parameter hides the member.
    this->command = std::move(command);
}
