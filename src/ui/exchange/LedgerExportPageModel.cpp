/*
 * Computes what the export page offers and what it exports, as free functions over a snapshot,
 * with no state kept between calls. A seed from the ledger view and the snapshot give the first
 * LedgerExportChoices; the date shortcuts and reconcileCurrencies then edit those in place. Both
 * evaluate, for the preview or the reason there is none, and makeRequest, for the export, build
 * their scope through the same function, so preview and file are asked for on the same terms. Days
 * travel as text in records and scopes and as QDate in the choices.
 */
#include "exchange/LedgerExportPageModel.h"

#include "csv/LedgerExportSelection.h"
#include "exchange/LedgerExportCopy.h"
#include "service/APIError.h"

#include <QCollator>

#include <algorithm>

namespace LedgerExportPageModel {

// This list is a filter as well as an order: availableKinds and the unseeded initial choice walk
// it, so a kind found in the records but absent here is neither offered nor preselected.
const QList<QString> &kindOrder()
{
    static const QList<QString> kinds{ "income",
                                       "expense",
                                       "transfer",
                                       "exchange",
                                       "opening",
                                       "refund",
                                       "capitalContribution",
                                       "distribution",
                                       "reversal" };
    return kinds;
}

// Lenient reading of a day: pieces that are not whole numbers are skipped, and exactly three
// numbers must remain. Record days go through the stricter validDay check before they are sorted.
std::optional<QDate> date(const QString &day)
{
    QList<int> numbers;
    for (const QString &piece : day.split(u'-', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int value = piece.toInt(&ok);
        if (ok)
            numbers.append(value);
    }
    if (numbers.size() != 3)
        return std::nullopt;
    // The calendar decides what an out-of-range month or day becomes, as a date builder would.
    const QDate first(numbers[0], 1, 1);
    if (!first.isValid())
        return std::nullopt;
    // Counting on from 1 January lets the excess roll over: "2024-02-31" becomes 1 February plus
    // 30 days, which is 2 March 2024.
    const QDate built = first.addMonths(numbers[1] - 1).addDays(numbers[2] - 1);
    return built.isValid() ? std::optional<QDate>(built) : std::nullopt;
}

// The zero padding makes text order equal calendar order for four-digit years;
// LedgerExportSeed::ledger relies on it when it compares days as strings.
QString dayID(const QDate &date)
{
    return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
}

namespace {

bool viewable(const LedgerSnapshot &s, const Account &account)
{
    return s.currentMember.can(QStringLiteral("view"), account.id);
}

// One matching leg is enough, so a transfer between a viewable and a hidden account counts for the
// viewable one.
bool touches(const LedgerTransaction &t, const QSet<QString> &accountIDs)
{
    return std::any_of(t.legs.cbegin(), t.legs.cend(),
                       [&](const LedgerLeg &leg) { return accountIDs.contains(leg.accountID); });
}

QSet<QString> viewableIDs(const LedgerSnapshot &s)
{
    QSet<QString> ids;
    for (const Account &account : s.accounts) {
        if (viewable(s, account))
            ids.insert(account.id);
    }
    return ids;
}

// The strictly valid record days of the records touching `accountIDs`, ascending. A day the
// strict check refuses would sort out of calendar order, so it takes no part.
QList<QString> recordDays(const LedgerSnapshot &s, const QSet<QString> &accountIDs)
{
    QList<QString> days;
    for (const LedgerTransaction &t : s.transactions) {
        if (touches(t, accountIDs) && LedgerExportSelection::validDay(t.date))
            days.append(t.date);
    }
    std::sort(days.begin(), days.end());
    return days;
}

} // namespace

// Accounts whose names compare equal keep their snapshot order, so the list does not shuffle
// between calls.
QList<Account> visibleAccounts(const std::optional<LedgerSnapshot> &snapshot)
{
    QList<Account> accounts;
    if (!snapshot)
        return accounts;
    for (const Account &account : snapshot->accounts) {
        if (viewable(*snapshot, account))
            accounts.append(account);
    }
    QCollator collator; // the system's locale, not the interface language
    std::stable_sort(accounts.begin(), accounts.end(), [&](const Account &a, const Account &b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return accounts;
}

QSet<QString> allAccountIDs(const std::optional<LedgerSnapshot> &snapshot)
{
    return snapshot ? viewableIDs(*snapshot) : QSet<QString>{};
}

QList<QString> availableCurrencies(const std::optional<LedgerSnapshot> &snapshot,
                                   const QSet<QString> &selectedAccountIDs)
{
    QSet<QString> codes;
    if (snapshot) {
        for (const Account &account : snapshot->accounts) {
            // A chosen id alone is not enough: the account must also be viewable, so a seeded
            // account the member may not view adds no currencies.
            if (selectedAccountIDs.contains(account.id) && viewable(*snapshot, account)) {
                for (const QString &code : account.currencies)
                    codes.insert(code);
            }
        }
    }
    // A QSet has no dependable order, so the codes are sorted to keep the rows steady.
    QList<QString> sorted(codes.cbegin(), codes.cend());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

QList<QString> availableKinds(const std::optional<LedgerSnapshot> &snapshot)
{
    QSet<QString> present;
    if (snapshot) {
        const QSet<QString> visible = viewableIDs(*snapshot);
        for (const LedgerTransaction &t : snapshot->transactions) {
            if (touches(t, visible))
                present.insert(t.kind);
        }
    }
    QList<QString> kinds;
    for (const QString &kind : kindOrder()) {
        if (present.contains(kind))
            kinds.append(kind);
    }
    return kinds;
}

// Seed fields win over the snapshot one by one, and an empty field falls back to everything
// viewable. A seeded account is kept even when it is not viewable.
LedgerExportChoices initialChoices(const std::optional<LedgerSnapshot> &snapshot,
                                   const std::optional<LedgerExportSeed> &seed, const QDate &today)
{
    LedgerExportChoices choices;
    const QSet<QString> visibleIDs = allAccountIDs(snapshot);
    choices.accountIDs
        = seed && !seed->accountID.isEmpty() ? QSet<QString>{ seed->accountID } : visibleIDs;
    // Currencies, kinds and days are drawn from this overlap. With a seeded account that is not
    // viewable it is empty, so unseeded currencies and kinds stay empty and unseeded dates fall to
    // today.
    QSet<QString> preselected = visibleIDs;
    preselected.intersect(choices.accountIDs);

    if (seed && !seed->currency.isEmpty()) {
        choices.currencies = { seed->currency };
    } else if (snapshot) {
        for (const Account &account : snapshot->accounts) {
            if (preselected.contains(account.id))
                choices.currencies.unite(
                    QSet<QString>(account.currencies.cbegin(), account.currencies.cend()));
        }
    }

    QList<QString> days;
    if (seed && !seed->kind.isEmpty()) {
        choices.kinds = { seed->kind };
    } else if (snapshot) {
        QSet<QString> present;
        for (const LedgerTransaction &t : snapshot->transactions) {
            if (touches(t, preselected))
                present.insert(t.kind);
        }
        for (const QString &kind : kindOrder()) {
            if (present.contains(kind))
                choices.kinds.insert(kind);
        }
    }
    if (snapshot)
        days = recordDays(*snapshot, preselected);

    // Each end of the range is settled separately: the seed's day, else the first or last record
    // day, else today. A day that cannot be read also becomes today.
    const QString todayID = dayID(today);
    const QString start = seed && seed->startDate ? *seed->startDate
        : !days.isEmpty()                         ? days.first()
                                                  : todayID;
    const QString end = seed && seed->endDate ? *seed->endDate
        : !days.isEmpty()                     ? days.last()
                                              : todayID;
    choices.startDate = date(start).value_or(today);
    choices.endDate = date(end).value_or(today);
    return choices;
}

// The range spans the records of all viewable accounts, whatever accounts are ticked, unlike the
// first range, which follows the preselected ones. Without usable record days both ends are today.
void selectAllHistory(LedgerExportChoices &choices, const std::optional<LedgerSnapshot> &snapshot,
                      const QDate &today)
{
    const QList<QString> days
        = snapshot ? recordDays(*snapshot, viewableIDs(*snapshot)) : QList<QString>{};
    choices.startDate = days.isEmpty() ? today : date(days.first()).value_or(today);
    choices.endDate = days.isEmpty() ? today : date(days.last()).value_or(today);
}

void selectThisMonth(LedgerExportChoices &choices, const QDate &today)
{
    choices.startDate = QDate(today.year(), today.month(), 1);
    choices.endDate = today;
}

void selectThisYear(LedgerExportChoices &choices, const QDate &today)
{
    choices.startDate = QDate(today.year(), 1, 1);
    choices.endDate = today;
}

// To be run after the accounts change, since the offered currencies depend on them. With CNY
// chosen and only USD offered, the overlap is empty and USD is taken; with USD and IDR offered the
// choice stays empty, and evaluate then asks for a selection.
void reconcileCurrencies(LedgerExportChoices &choices,
                         const std::optional<LedgerSnapshot> &snapshot)
{
    const QList<QString> offered = availableCurrencies(snapshot, choices.accountIDs);
    choices.currencies.intersect(QSet<QString>(offered.cbegin(), offered.cend()));
    if (choices.currencies.isEmpty() && offered.size() == 1)
        choices.currencies = { offered.first() };
}

LedgerExportScope scope(const LedgerExportChoices &choices,
                        const std::optional<LedgerSnapshot> &snapshot)
{
    LedgerExportScope s;
    s.startDate = dayID(choices.startDate);
    s.endDate = dayID(choices.endDate);
    s.accountIDs = choices.accountIDs;
    s.currencies = choices.currencies;
    s.kinds = choices.kinds;
    // The two flags compare whole sets, so one extra id that is no longer viewable makes the first
    // false even when every viewable account is ticked.
    s.includesAllVisibleAccounts = choices.accountIDs == allAccountIDs(snapshot);
    const QList<QString> offered = availableCurrencies(snapshot, choices.accountIDs);
    s.includesAllVisibleCurrencies
        = choices.currencies == QSet<QString>(offered.cbegin(), offered.cend());
    s.includesReceiptIndex = choices.includesReceiptIndex;
    return s;
}

// Fills either the preview or the validation message. The cheap checks run first, so a reversed
// range is reported before an empty group, and the selection code runs only on choices that pass
// both.
LedgerExportEvaluation evaluate(const LedgerExportChoices &choices,
                                const std::optional<LedgerSnapshot> &snapshot,
                                const QString &locale)
{
    LedgerExportEvaluation result;
    // Equal dates pass, which gives a one-day export.
    if (choices.startDate > choices.endDate) {
        result.validationMessage = LedgerExportCopy::text(QStringLiteral("invalidRange"), locale);
        return result;
    }
    if (choices.accountIDs.isEmpty() || choices.currencies.isEmpty() || choices.kinds.isEmpty()) {
        result.validationMessage = LedgerExportCopy::text(QStringLiteral("emptySelection"), locale);
        return result;
    }
    if (!snapshot) {
        result.validationMessage = LedgerExportCopy::text(QStringLiteral("noRecords"), locale);
        return result;
    }
    try {
        result.preview = LedgerExportSelection::previewOf(*snapshot, scope(choices, snapshot));
    } catch (...) {
        // A lost right, an unapproved company or a stale scope says so, instead of claiming
        // that the scope holds no records.
        result.validationMessage = LedgerExportCopy::error(std::current_exception(), locale);
    }
    return result;
}

// Unlike evaluate, this lets failures out as exceptions; LedgerExportCopy::error can turn them
// into words. The range and empty-group checks belong to evaluate and are not repeated here.
LedgerExportRequest makeRequest(const LedgerExportChoices &choices,
                                const std::optional<LedgerSnapshot> &snapshot,
                                const QString &locale)
{
    if (!snapshot)
        throw APIError(0, APIErrorCode::kNoSession);
    return LedgerExportRequest(*snapshot, scope(choices, snapshot), locale);
}

} // namespace LedgerExportPageModel

// Carries the ledger view's filters over to the export. An explicit range is taken as it stands;
// otherwise the shown month is used, ending no later than today where that is possible.
LedgerExportSeed LedgerExportSeed::ledger(const LedgerBrowseState &state, const QDate &today)
{
    LedgerExportSeed seed;
    if (state.dateRange) {
        seed.startDate = state.dateRange->start;
        seed.endDate = state.dateRange->end;
    } else {
        const QDate first(state.month.year, state.month.month, 1);
        const QString monthStart = LedgerExportPageModel::dayID(first);
        const QString monthEnd
            = LedgerExportPageModel::dayID(QDate(first.year(), first.month(), first.daysInMonth()));
        const QString todayID = LedgerExportPageModel::dayID(today);
        seed.startDate = monthStart;
        // With today at 2024-06-12, June ends on 2024-06-12 and May on 2024-05-31. For July the
        // inner max lifts the end to 2024-07-01, so the end does not fall before the start.
        seed.endDate = std::min(std::max(todayID, monthStart), monthEnd);
    }
    seed.accountID = state.accountID;
    seed.currency = state.currency;
    seed.kind = state.kind;
    return seed;
}
