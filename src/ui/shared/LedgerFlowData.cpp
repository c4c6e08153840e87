/*
 * Adds up the money that came in and went out, per currency, for the accounts the current member
 * may view, and picks the records and legs that belong to such a view. A LedgerFlowScope first
 * fixes the accounts and their currencies, and each leg is then tested against it. For whole lists
 * the scope is turned into numbers, so that a leg is tested by table lookup. A reversal is judged
 * by its original, found in the snapshot's transactions. Openings stay out of the totals and out
 * of lists that ask for a direction.
 */
#include "shared/LedgerFlowData.h"

#include "model/SharedTextMemo.h"
#include "shared/LedgerTransactionIndex.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// The first is the permission asked of Member::can; the other two are transaction kinds, compared
// as exact text.
const QString kFlowView = QStringLiteral("view");
const QString kFlowOpening = QStringLiteral("opening");
const QString kFlowReversal = QStringLiteral("reversal");

// The running sums of one currency; a sum that overflowed keeps its wrapped value, which is
// never shown because the flag withholds it.
struct LedgerFlowAccumulator
{
    // Both sums are kept as positive magnitudes: a leg of -300 adds 300 to outflow.
    qint64 inflow = 0;
    qint64 outflow = 0;
    bool hasOverflow = false;
    bool hasUnresolvedReversals = false;

    // Adds a signed amount to its side; zero changes nothing. Once hasOverflow is set, no later
    // amount clears it.
    void add(qint64 amount)
    {
        if (amount > 0) {
            // The addition stands left of || so that it runs even when the flag is already set.
            hasOverflow = __builtin_add_overflow(inflow, amount, &inflow) || hasOverflow;
        } else if (amount == std::numeric_limits<qint64>::min()) {
            hasOverflow = true; // its magnitude does not fit
        } else if (amount < 0) {
            // The negation cannot overflow, because the branch above has taken out the one value
            // without a positive counterpart.
            hasOverflow = __builtin_add_overflow(outflow, -amount, &outflow) || hasOverflow;
        }
    }
};

// What a reversal's original makes of it: counted, skipped (the reversal of an opening) or
// unresolved (no usable original).
enum class LedgerReversalStanding { counted, skipped, unresolved };

// Looks one step back only: the reversal of a reversal is unresolved and is not followed further,
// as is one that names no original or one the index does not hold.
LedgerReversalStanding reversalStanding(const LedgerTransaction &reversal,
                                        const LedgerTransactionIndex &originals)
{
    const LedgerTransaction *original
        = reversal.reversalOf ? originals.find(*reversal.reversalOf) : nullptr;
    if (original == nullptr || original->kind == kFlowReversal)
        return LedgerReversalStanding::unresolved;
    // An opening of 1000 is not counted as inflow, so counting its reversal of -1000 would show an
    // outflow with nothing to match it.
    if (original->kind == kFlowOpening)
        return LedgerReversalStanding::skipped;
    return LedgerReversalStanding::counted;
}

// Whether a leg in scope moves money the way `direction` asks.
bool goesWith(const LedgerLeg &leg, LedgerFlowDirection direction)
{
    switch (direction) {
    case LedgerFlowDirection::all:
        // This includes legs with an amount of zero, which neither direction below accepts.
        return true;
    case LedgerFlowDirection::inflow:
        return leg.amountMinor > 0;
    case LedgerFlowDirection::outflow:
        return leg.amountMinor < 0;
    }
    return false;
}

// Tests a leg by hashing its strings on each call, which suits single records; LedgerLegMatcher is
// the form for long lists.
bool legMatches(const LedgerLeg &leg, const LedgerFlowScope &scope, LedgerFlowDirection direction)
{
    return scope.contains(leg) && goesWith(leg, direction);
}

// Under a direction, openings and reversals without a plain original list nothing.
bool kindListsUnderDirection(const LedgerTransaction &transaction,
                             const LedgerTransactionIndex &originals, LedgerFlowDirection direction)
{
    // Without a direction, openings and unresolved reversals are listed too, so a list can hold
    // records that the totals leave out.
    if (direction == LedgerFlowDirection::all)
        return true;
    if (transaction.kind == kFlowOpening)
        return false;
    if (transaction.kind == kFlowReversal)
        return reversalStanding(transaction, originals) == LedgerReversalStanding::counted;
    return true;
}

// The scope as numbers: which currency numbers each scope account counts. Legs share their
// account and currency texts (a decoded snapshot shares equal short strings), so each shared text
// is looked up once and every other leg reads a table instead of hashing its strings. Only legs of
// records that outlive it may be asked about (see SharedTextMemo).
class LedgerScopeNumbers
{
public:
    // A currency's number is its index in currencies(), and flowTotals relies on this for its
    // sums. With account A counting USD and B counting EUR and USD, EUR is 0 and USD is 1; the row
    // of A is {false, true} and that of B {true, true}.
    explicit LedgerScopeNumbers(const LedgerFlowScope &scope) : m_currencies(scope.currencies())
    {
        for (qsizetype at = 0; at < m_currencies.size(); ++at)
            m_currencyNumber.insert(m_currencies[at], int(at));
        for (auto it = scope.accounts().cbegin(); it != scope.accounts().cend(); ++it) {
            // The size is read before the row is added, so the number is the index of the row that
            // the next line appends.
            m_accountNumber.insert(it.key(), int(m_counted.size()));
            std::vector<bool> &codes = m_counted.emplace_back(size_t(m_currencies.size()), false);
            for (const QString &code : it.value())
                codes[size_t(m_currencyNumber.value(code))] = true;
        }
    }

    [[nodiscard]] const QStringList &currencies() const { return m_currencies; }

    // The currency number of an in-scope leg, -1 for a leg outside the scope.
    int currencyOf(const LedgerLeg &leg)
    {
        // Real numbers start at 0, so -1 can stand for an account outside the scope; it must be
        // caught before it is used as an index.
        const int account = m_accountOf.get(
            leg.accountID, [&](const QString &id) { return m_accountNumber.value(id, -1); });
        if (account < 0)
            return -1;
        const int currency = m_currencyOf.get(
            leg.currency, [&](const QString &code) { return m_currencyNumber.value(code, -1); });
        // Knowing both numbers is not enough: in the example at the constructor, a EUR leg on
        // account A has both and is still outside the scope.
        return currency >= 0 && m_counted[size_t(account)][size_t(currency)] ? currency : -1;
    }

private:
    QStringList m_currencies;
    QHash<QString, int> m_currencyNumber;
    QHash<QString, int> m_accountNumber;
    std::vector<std::vector<bool>> m_counted; // by account number, then currency number
    // The two memos fill up as legs are asked about, which is why currencyOf is not const.
    SharedTextMemo<int> m_accountOf;
    SharedTextMemo<int> m_currencyOf;
};

// Gives one row for each currency of the scope in sorted order, with zeros for a currency that had
// no movement. The records are pointers that must not be null.
template <class Records>
QList<LedgerCurrencyFlow> flowTotals(const LedgerFlowScope &scope,
                                     const LedgerTransactionIndex &originals,
                                     const Records &records)
{
    LedgerScopeNumbers numbers(scope);
    const QStringList &currencies = numbers.currencies();
    std::vector<LedgerFlowAccumulator> sums(size_t(currencies.size())); // by currency number
    // Gives the currency number and not a yes or no: results must be compared with 0, since
    // currency 0 is in scope but would read as false.
    const auto inScope = [&](const LedgerLeg &leg) { return numbers.currencyOf(leg); };

    for (const LedgerTransaction *transaction : records) {
        const QList<LedgerLeg> &legs = transaction->legs;
        // Records without a leg in scope drop out here, before the originals are searched for a
        // reversal.
        const bool anyInScope = std::any_of(
            legs.cbegin(), legs.cend(), [&](const LedgerLeg &leg) { return inScope(leg) >= 0; });
        if (!anyInScope || transaction->kind == kFlowOpening)
            continue;
        if (transaction->kind == kFlowReversal) {
            const LedgerReversalStanding standing = reversalStanding(*transaction, originals);
            if (standing == LedgerReversalStanding::skipped)
                continue;
            if (standing == LedgerReversalStanding::unresolved) {
                // The amounts of such a reversal are not added. Only the currencies it touches in
                // scope are flagged, so the other rows keep their sums.
                for (const LedgerLeg &leg : legs) {
                    if (const int currency = inScope(leg); currency >= 0)
                        sums[size_t(currency)].hasUnresolvedReversals = true;
                }
                continue;
            }
        }
        // A transfer of 500 between two accounts in scope has legs of -500 and +500 and gives
        // inflow 500, outflow 500 and net 0. With one of the accounts out of scope, only the other
        // leg counts.
        for (const LedgerLeg &leg : legs) {
            if (const int currency = inScope(leg); currency >= 0)
                sums[size_t(currency)].add(leg.amountMinor);
        }
    }

    QList<LedgerCurrencyFlow> totals;
    totals.reserve(currencies.size());
    for (qsizetype at = 0; at < currencies.size(); ++at) {
        const QString &currency = currencies[at];
        const LedgerFlowAccumulator &sum = sums[size_t(at)];
        qint64 net = 0;
        LedgerCurrencyFlow row;
        row.currency = currency;
        // Two sums that did not overflow lie between 0 and the maximum, so their difference fits;
        // sums that wrapped may overflow again here.
        row.hasOverflow = __builtin_sub_overflow(sum.inflow, sum.outflow, &net) || sum.hasOverflow;
        row.hasUnresolvedReversals = sum.hasUnresolvedReversals;
        // A flagged row gets no amounts at all, so the flags have to be read before inflow,
        // outflow and net.
        if (!row.hasOverflow && !row.hasUnresolvedReversals) {
            row.inflow = sum.inflow;
            row.outflow = sum.outflow;
            row.net = net;
        }
        totals.append(row);
    }
    return totals;
}

} // namespace

// Builds the map from account id to the currencies that count. An empty accountID or currency sets
// no limit. An inactive member gets an empty scope, which gives no rows and matches no leg.
LedgerFlowScope::LedgerFlowScope(const LedgerSnapshot &snapshot, const QString &accountID,
                                 const QString &currency)
{
    const Member &member = snapshot.currentMember;
    if (!member.active)
        return;
    for (const Account &account : snapshot.accounts) {
        // Permission is asked per account and before the filter, so naming an account in accountID
        // does not replace the right to view it.
        if (!member.can(kFlowView, account.id))
            continue;
        if (!accountID.isEmpty() && account.id != accountID)
            continue;
        // For an account with USD and EUR, the filter "USD" keeps {USD}. The filter "JPY" keeps
        // nothing and the account stays out, so each entry in the map has at least one currency.
        QSet<QString> kept;
        for (const QString &code : account.currencies) {
            if (currency.isEmpty() || code == currency)
                kept.insert(code);
        }
        // A later account with the same id replaces an earlier one, unless it has nothing in
        // scope.
        if (!kept.isEmpty())
            m_accounts.insert(account.id, kept);
    }
}

// Account and currency must match as a pair: a currency counted for another account does not bring
// the leg into scope.
bool LedgerFlowScope::contains(const LedgerLeg &leg) const
{
    const auto found = m_accounts.constFind(leg.accountID);
    return found != m_accounts.cend() && found->contains(leg.currency);
}

QStringList LedgerFlowScope::currencies() const
{
    QSet<QString> all;
    for (const QSet<QString> &codes : m_accounts)
        all.unite(codes);
    QStringList sorted(all.cbegin(), all.cend());
    // The order of a QSet is not fixed; sorting gives the rows and the currency numbers the same
    // order each time.
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// The originals come from the snapshot's full list and not from `transactions`, so a reversal in a
// filtered list still finds an original that was filtered out.
LedgerFlowData::LedgerFlowData(const LedgerSnapshot &snapshot,
                               const QList<LedgerTransaction> &transactions,
                               const QString &accountID, const QString &currency)
{
    const LedgerFlowScope scope(snapshot, accountID, currency);
    const LedgerTransactionIndex originals(snapshot.transactions);
    QList<const LedgerTransaction *> records;
    records.reserve(transactions.size());
    // The pointers refer to the caller's list, which outlives them because they are used only
    // within this constructor.
    for (const LedgerTransaction &transaction : transactions)
        records.append(&transaction);
    totals = flowTotals(scope, originals, records);
}

// Takes a scope and an index that are already built, so several lists can be summed without
// building them again.
LedgerFlowData::LedgerFlowData(const LedgerFlowScope &scope,
                               const LedgerTransactionIndex &originals,
                               const QList<const LedgerTransaction *> &transactions)
    : totals(flowTotals(scope, originals, transactions))
{
}

QList<LedgerLeg> LedgerFlowData::matchingLegs(const LedgerTransaction &transaction,
                                              const LedgerSnapshot &snapshot,
                                              const QString &accountID, const QString &currency,
                                              LedgerFlowDirection direction)
{
    // One record's originals are looked up in the snapshot's list directly; building an index
    // for a single question would cost more than the scan.
    if (direction != LedgerFlowDirection::all && transaction.kind == kFlowReversal) {
        // An empty reversalOf equals no id, so the search then runs to the end of the list.
        const auto original = std::find_if(
            snapshot.transactions.cbegin(), snapshot.transactions.cend(),
            [&](const LedgerTransaction &t) { return transaction.reversalOf == t.id; });
        // The end of the list is tested before `original` is dereferenced. What follows is the
        // rule of reversalStanding: only a reversal with a plain original lists anything under a
        // direction.
        if (!transaction.reversalOf || original == snapshot.transactions.cend()
            || original->kind == kFlowReversal || original->kind == kFlowOpening)
            return {};
    }
    if (direction != LedgerFlowDirection::all && transaction.kind == kFlowOpening)
        return {};
    const LedgerFlowScope scope(snapshot, accountID, currency);
    QList<LedgerLeg> legs;
    for (const LedgerLeg &leg : transaction.legs) {
        if (legMatches(leg, scope, direction))
            legs.append(leg);
    }
    return legs;
}

// Applies the same rules with a prepared scope and index, and turns a record away by its kind
// before looking at its legs.
QList<LedgerLeg> LedgerFlowData::matchingLegs(const LedgerTransaction &transaction,
                                              const LedgerFlowScope &scope,
                                              const LedgerTransactionIndex &originals,
                                              LedgerFlowDirection direction)
{
    if (!kindListsUnderDirection(transaction, originals, direction))
        return {};
    QList<LedgerLeg> legs;
    for (const LedgerLeg &leg : transaction.legs) {
        if (legMatches(leg, scope, direction))
            legs.append(leg);
    }
    return legs;
}

// Gives LedgerLegMatcher a nested type to hold, so that the numbering class itself can stay
// private to this file.
class LedgerLegMatcher::Numbers : public LedgerScopeNumbers
{
public:
    using LedgerScopeNumbers::LedgerScopeNumbers;
};

// Numbers the scope once for all the records to be asked about; the direction is fixed here as
// well.
LedgerLegMatcher::LedgerLegMatcher(const LedgerFlowScope &scope,
                                   const LedgerTransactionIndex &originals,
                                   LedgerFlowDirection direction)
    : m_numbers(std::make_unique<Numbers>(scope)), m_originals(originals), m_direction(direction)
{
}

// Defined here because the unique_ptr needs the complete type of Numbers to delete it.
LedgerLegMatcher::~LedgerLegMatcher() = default;

// Judges the kind of the record alone; whether a leg is in scope is the question of matches().
bool LedgerLegMatcher::lists(const LedgerTransaction &transaction) const
{
    return kindListsUnderDirection(transaction, m_originals, m_direction);
}

bool LedgerLegMatcher::matches(const LedgerLeg &leg)
{
    return m_numbers->currencyOf(leg) >= 0 && goesWith(leg, m_direction);
}

// The legs are tested first, so that the index is searched only for records with a matching leg.
bool LedgerLegMatcher::hasMatchingLeg(const LedgerTransaction &transaction)
{
    const bool anyLeg = std::any_of(transaction.legs.cbegin(), transaction.legs.cend(),
                                    [&](const LedgerLeg &leg) { return matches(leg); });
    return anyLeg && lists(transaction);
}

// Keeps the order of the input and returns the same pointers, so the result is valid only as long
// as the records are. One matcher serves the whole list, which lets later records reuse the
// lookups of earlier ones.
QList<const LedgerTransaction *>
LedgerFlowData::withMatchingLeg(const QList<const LedgerTransaction *> &transactions,
                                const LedgerFlowScope &scope,
                                const LedgerTransactionIndex &originals,
                                LedgerFlowDirection direction)
{
    LedgerLegMatcher matcher(scope, originals, direction);
    QList<const LedgerTransaction *> kept;
    kept.reserve(transactions.size());
    for (const LedgerTransaction *transaction : transactions) {
        if (matcher.hasMatchingLeg(*transaction))
            kept.append(transaction);
    }
    return kept;
}

// Answers for one record without numbering the scope; for a whole list, withMatchingLeg saves the
// repeated hashing.
bool LedgerFlowData::hasMatchingLeg(const LedgerTransaction &transaction,
                                    const LedgerFlowScope &scope,
                                    const LedgerTransactionIndex &originals,
                                    LedgerFlowDirection direction)
{
    const bool anyLeg
        = std::any_of(transaction.legs.cbegin(), transaction.legs.cend(),
                      [&](const LedgerLeg &leg) { return legMatches(leg, scope, direction); });
    return anyLeg && kindListsUnderDirection(transaction, originals, direction);
}

QHash<QString, QSet<QString>> LedgerFlowData::scopeAccounts(const LedgerSnapshot &snapshot,
                                                            const QString &accountID,
                                                            const QString &currency)
{
    // The map is returned by value, because the scope it comes from is gone after this statement.
    return LedgerFlowScope(snapshot, accountID, currency).accounts();
}
