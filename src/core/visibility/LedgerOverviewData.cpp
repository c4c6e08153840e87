/*
 * Computes the figures of one ledger span from the visible cut of a snapshot. Records that match
 * the span are collected first, then each is classified as income, refund or expense and its
 * matching legs are summed. The sums gather in local variables and reach the public fields only
 * when every reversal was resolved and nothing overflowed; the id sets and the record list are
 * filled regardless. The balance is added up separately from the accounts.
 */
#include "visibility/LedgerOverviewData.h"

#include "money/CheckedAmounts.h"
#include "visibility/OverviewVisibleSnapshot.h"

#include <QHash>

#include <algorithm>

namespace {

const QString kIncomeKind = QStringLiteral("income");
const QString kExpenseKind = QStringLiteral("expense");
const QString kRefundKind = QStringLiteral("refund");
const QString kReversalKind = QStringLiteral("reversal");

} // namespace

QList<LedgerCategoryTotal> ledgerCategoryTotals(const QHash<QString, LedgerCategorySum> &sums)
{
    QList<LedgerCategoryTotal> list;
    list.reserve(sums.size());
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
        LedgerCategoryTotal total;
        total.id = it.key();
        if (!it.key().isEmpty())
            total.categoryID = it.key();
        total.amount = it->amount;
        total.transactionIDs = it->ids;
        list.append(std::move(total));
    }
    std::sort(list.begin(), list.end(),
              [](const LedgerCategoryTotal &a, const LedgerCategoryTotal &b) {
                  if (a.amount != b.amount)
                      return a.amount > b.amount;
                  return a.id < b.id;
              });
    return list;
}

// The month is kept as a text prefix ending in a hyphen, so a day matches only when the whole
// month id is followed by one.
LedgerSpanFilter::LedgerSpanFilter(const LedgerMonth &month, const QString &accountID,
                                   const QString &currency,
                                   const std::optional<LedgerDateRange> &dateRange)
    : m_monthPrefix(month.id() + QLatin1Char('-')), m_accountID(accountID), m_currency(currency),
      m_dateRange(dateRange)
{
}

bool LedgerSpanFilter::matchesDay(const QString &day) const
{
    return m_dateRange ? m_dateRange->contains(day) : day.startsWith(m_monthPrefix);
}

bool LedgerSpanFilter::matches(const LedgerTransaction &t) const
{
    return matchesDay(t.date) && matchesLegs(t);
}

bool LedgerSpanFilter::matchesLegs(const LedgerTransaction &t) const
{
    // Both conditions must hold on the same leg: a record with a EUR leg on account A and a USD
    // leg on account B does not match USD on A. A record without legs never matches, even when
    // both filters are empty.
    return std::any_of(t.legs.cbegin(), t.legs.cend(), [&](const LedgerLeg &leg) {
        return (m_currency.isEmpty() || leg.currency == m_currency)
            && (m_accountID.isEmpty() || leg.accountID == m_accountID);
    });
}

LedgerOverviewData::LedgerOverviewData(const LedgerSnapshot &snapshot, const LedgerMonth &month,
                                       const QString &accountID, const QString &currency,
                                       const std::optional<LedgerDateRange> &dateRange)
{
    const LedgerSnapshot cut = overviewVisibleSnapshot(snapshot);

    // The pointers lead into cut.transactions, so the cut must stay alive and unchanged while they
    // are used.
    QHash<QString, const LedgerTransaction *> byID;
    byID.reserve(cut.transactions.size());
    // Filled from the back so that, of two records sharing an id, the first one counts.
    for (auto it = cut.transactions.crbegin(); it != cut.transactions.crend(); ++it)
        byID.insert(it->id, &*it);

    const LedgerSpanFilter span(month, accountID, currency, dateRange);
    for (const LedgerTransaction &t : cut.transactions) {
        if (span.matches(t))
            monthlyTransactions.append(t);
    }
    if (currency.isEmpty())
        return;

    qint64 incomeTotal = 0;
    qint64 refundTotal = 0;
    qint64 expenseTotal = 0;
    QHash<QString, LedgerCategorySum> byCategory;
    for (const LedgerTransaction &t : std::as_const(monthlyTransactions)) {
        // A reversal counts as what it reverses, with its own (opposite) amounts, so it takes
        // back exactly what the reversed record added.
        const LedgerTransaction *classifying = &t;
        if (t.kind == kReversalKind) {
            // The original is looked up in the whole cut, not just the span, because it may be
            // dated outside it.
            const LedgerTransaction *reversed
                = t.reversalOf ? byID.value(*t.reversalOf, nullptr) : nullptr;
            if (!reversed) {
                hasUnresolvedReversals = true;
                continue;
            }
            classifying = reversed;
        }
        const QString &kind = classifying->kind;
        // Records of other kinds stay in monthlyTransactions but enter no figure.
        if (kind != kIncomeKind && kind != kExpenseKind && kind != kRefundKind)
            continue;

        qint64 amount = 0;
        for (const LedgerLeg &leg : t.legs) {
            if (leg.currency == currency && (accountID.isEmpty() || leg.accountID == accountID))
                addChecked(amount, leg.amountMinor, hasOverflow);
        }

        if (kind == kIncomeKind) {
            addChecked(incomeTotal, amount, hasOverflow);
            incomeIDs.insert(t.id);
        } else if (kind == kRefundKind) {
            addChecked(refundTotal, negatedChecked(amount, hasOverflow), hasOverflow);
            refundIDs.insert(t.id);
        } else {
            // Refunds and expenses are counted with the sign turned: legs summing to -500 add 500
            // to the total, and a reversal with +500 adds -500, which brings it back to 0.
            const qint64 spent = negatedChecked(amount, hasOverflow);
            addChecked(expenseTotal, spent, hasOverflow);
            expenseIDs.insert(t.id);
            // The category comes from the classifying record, so a reversal lowers the same
            // category its original raised.
            LedgerCategorySum &category = byCategory[classifying->categoryID.value_or(QString())];
            addChecked(category.amount, spent, hasOverflow);
            category.ids.insert(t.id);
        }
    }

    qint64 netReceiptsTotal = 0;
    qint64 netTotal = 0;
    // Two totals that each fit in 64 bits can still have a difference that does not.
    if (__builtin_sub_overflow(incomeTotal, refundTotal, &netReceiptsTotal))
        hasOverflow = true;
    if (__builtin_sub_overflow(netReceiptsTotal, expenseTotal, &netTotal))
        hasOverflow = true;

    // The figures are given or withheld together: without its original, a reversal cannot be
    // assigned to any one total.
    if (!hasUnresolvedReversals && !hasOverflow) {
        income = incomeTotal;
        refund = refundTotal;
        netReceipts = netReceiptsTotal;
        expense = expenseTotal;
        net = netTotal;
        categories = ledgerCategoryTotals(byCategory);
    }

    // The balance stands apart from the month's flags: it is the service's own figure.
    bool anyAccount = false;
    // One matching account without an entry in this currency withholds the whole balance instead
    // of counting as zero.
    bool complete = true;
    qint64 balanceTotal = 0;
    bool balanceOverflow = false;
    for (const Account &account : cut.accounts) {
        if (!account.currencies.contains(currency)
            || (!accountID.isEmpty() && account.id != accountID))
            continue;
        anyAccount = true;
        const auto entry = account.balances.constFind(currency);
        if (entry == account.balances.cend()) {
            complete = false;
            continue;
        }
        addChecked(balanceTotal, *entry, balanceOverflow);
    }
    // This comes after the figures were assigned, so a balance overflow raises the flag but leaves
    // income, expense and net in place.
    if (balanceOverflow)
        hasOverflow = true;
    // With no matching account the balance stays absent rather than 0.
    if (anyAccount && complete && !balanceOverflow)
        balance = balanceTotal;
}
