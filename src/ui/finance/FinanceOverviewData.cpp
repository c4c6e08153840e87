/*
 * Computes the figures of one period for a scope of accounts and one currency, in a single walk
 * over the visible records in day order. Both constructors lead to compute, which fixes the period
 * bounds and the scope, restores or builds the balance state before the period, and then files
 * each record's legs under balances, flows, categories and days. The rebuilt balances are then
 * checked against the stored ones and against the opening and closing sums. Amounts are published
 * only if no check raised a doubt, while most id sets are filled either way. Reserves come from
 * calling compute again for each employee account and currency.
 */
#include "finance/FinanceOverviewData.h"

#include "finance/FinanceSnapshotIndex.h"
#include "money/CheckedAmounts.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace {

const QString kReversal = QStringLiteral("reversal");
const QString kOpening = QStringLiteral("opening");
const QString kIncome = QStringLiteral("income");
const QString kExpense = QStringLiteral("expense");
const QString kRefund = QStringLiteral("refund");
const QString kOtherKey = QStringLiteral("__cash_other");

// The category key a period record's cash movement is filed under.
QString financeCategoryKey(const QString &effectiveKind, const std::optional<QString> &categoryID)
{
    // Kinds that get a key of their own, so a transfer is filed under "__cash_transfer". Kinds not
    // named here or handled below share kOtherKey.
    static const QSet<QString> cashKinds{ QStringLiteral("distribution"),
                                          QStringLiteral("capitalContribution"),
                                          QStringLiteral("transfer"), QStringLiteral("exchange"),
                                          kRefund };
    // An income or expense without a category gets the empty key, which keeps it apart from the
    // prefixed cash keys.
    if (effectiveKind == kIncome || effectiveKind == kExpense)
        return categoryID.value_or(QString());
    if (cashKinds.contains(effectiveKind))
        return QStringLiteral("__cash_") + effectiveKind;
    return kOtherKey;
}

// The movement of one day. Both sums are kept as positive amounts, each with the ids of the
// records behind it.
struct FinanceDaySums
{
    QString day;
    LedgerCategorySum inflow;
    LedgerCategorySum outflow;
};

} // namespace

// Builds an index for this run alone, so it walks every visible record; a list of positions would
// serve no second run.
FinanceOverviewData::FinanceOverviewData(const LedgerSnapshot &snapshot, const LedgerPeriod &period,
                                         const QString &accountID, const QString &currency,
                                         const QDateTime &now, bool includeReserves,
                                         const std::optional<QSet<QString>> &selectedAccountIDs)
{
    const FinanceSnapshotIndex index(snapshot);
    compute(index, period, accountID, currency, now, includeReserves, selectedAccountIDs, false);
}

// Uses an index shared with other runs, which makes it worthwhile to walk only the records that
// touch the scope.
FinanceOverviewData::FinanceOverviewData(const FinanceSnapshotIndex &index,
                                         const LedgerPeriod &period, const QString &accountID,
                                         const QString &currency, const QDateTime &now,
                                         bool includeReserves,
                                         const std::optional<QSet<QString>> &selectedAccountIDs)
{
    compute(index, period, accountID, currency, now, includeReserves, selectedAccountIDs, true);
}

void FinanceOverviewData::compute(const FinanceSnapshotIndex &index, const LedgerPeriod &period,
                                  const QString &accountID, const QString &currency,
                                  const QDateTime &now, bool includeReserves,
                                  const std::optional<QSet<QString>> &selectedAccountIDs,
                                  bool narrowWalk)
{
    // Without a currency the amounts are not summed and stay unpublished, but the record ids, the
    // review sets and the currency codes are still collected.
    const bool hasCurrency = !currency.isEmpty();

    // Period bounds.
    periodKind = period.kind();
    periodStart = period.startID();
    periodEnd = period.dayID(period.end());
    const QString today = period.dayID(now);
    // Day ids compare as text in date order. For a month ending 2024-03-31 and a today of
    // 2024-03-12 the cutoff is 2024-03-12; for a month already over it is the last day.
    cutoffDate = today < periodEnd ? today : periodEnd;
    // A period starting 2024-04-01 seen on 2024-03-12 has its cutoff before its start, which is
    // how a future period is recognised.
    isFuturePeriod = cutoffDate < periodStart;

    // Scope: the viewable accounts the request names, and of them those holding the currency.
    QList<const Account *> currencyAccounts;
    QHash<QString, const Account *> currencyAccountByID;
    QSet<QString> codes;
    // A given set of selected accounts decides alone and accountID is then ignored. Without a set,
    // an empty accountID means all viewable accounts.
    for (const Account *account : index.viewableAccounts()) {
        const bool inScope = selectedAccountIDs ? selectedAccountIDs->contains(account->id)
                                                : accountID.isEmpty() || account->id == accountID;
        if (!inScope)
            continue;
        // Collected before the currency test, so currencyCodes also names the currencies of scope
        // accounts that do not hold the requested one.
        for (const QString &code : account->currencies)
            codes.insert(code);
        if (hasCurrency && !account->currencies.contains(currency))
            continue;
        // For a repeated account id the first account stands, so its balance is not compared
        // twice.
        if (!currencyAccountByID.contains(account->id)) {
            currencyAccountByID.insert(account->id, account);
            currencyAccounts.append(account);
        }
    }
    currencyCodes = QList<QString>(codes.cbegin(), codes.cend());
    std::sort(currencyCodes.begin(), currencyCodes.end());

    // The scope accounts by the index's account number: a leg's account is found without hashing.
    std::vector<const Account *> scopeByOrdinal(size_t(index.accountCount()), nullptr);
    for (const Account *account : std::as_const(currencyAccounts))
        scopeByOrdinal[size_t(index.accountOrdinal(account->id))] = account;
    // A leg counts when its account is in scope and holds the leg's currency; a negative ordinal
    // is out of scope. Without a requested currency, any currency the account holds will do.
    const auto matches = [&](const LedgerLeg &leg, int ordinal) {
        const Account *account = ordinal < 0 ? nullptr : scopeByOrdinal[size_t(ordinal)];
        return account && account->currencies.contains(leg.currency)
            && (!hasCurrency || leg.currency == currency);
    };

    // The records to walk: every visible record, or, for an index shared by many runs, only
    // those touching a scope account (no other record can have an in-scope leg).
    const std::vector<const LedgerTransaction *> &visible = index.visibleRecords();
    std::shared_ptr<const std::vector<int>> positions;
    // When the scope takes in as many accounts as are viewable, narrowing is pointless and
    // positions stays null; walkPosition then uses the index as it is.
    const bool walkAll
        = !narrowWalk || currencyAccountByID.size() == qsizetype(index.viewableAccounts().size());
    if (!walkAll)
        positions = index.positionsTouching(scopeByOrdinal);
    const size_t walkSize = walkAll ? visible.size() : positions->size();

    bool overflow = false;
    bool unresolved = false;
    bool invalidDates = false;
    // One balance per account number, taken over all walked records with a valid day, also those
    // after the cutoff, for the later comparison with the stored balances.
    std::vector<qint64> runningBalance(size_t(index.accountCount()), 0);
    qint64 openingSum = 0;
    qint64 closing = 0;
    qint64 inflow = 0;
    qint64 outflow = 0;
    qint64 expenseSum = 0;
    qint64 refundSum = 0;
    LedgerCategorySum bridgeOpening;
    QHash<QString, LedgerCategorySum> inflowByKey;
    QHash<QString, LedgerCategorySum> outflowByKey;
    // Records come in day order, so each new day is appended after the last.
    std::vector<FinanceDaySums> days;
    struct ScopeLeg
    {
        const LedgerLeg *leg;
        int ordinal;
    };
    std::vector<ScopeLeg> legs;

    // A record's day is valid here (checked first), so its key orders it against the period's
    // days, which are valid too unless the calendar left the four-digit years.
    const int startKey = FinanceSnapshotIndex::dayKeyOf(periodStart);
    const int cutoffKey = FinanceSnapshotIndex::dayKeyOf(cutoffDate);
    // A key of 0 means that a bound has no usable key. The walk then compares the day texts.
    const bool keyedBounds = startKey != 0 && cutoffKey != 0;

    // Balance work shared between runs: the records before the period (a leading run of the
    // walk, which is in day-text order) leave the same state in every run of one scope,
    // currency and first day. In a future period some of them may lie after the cutoff, so
    // such a run walks them itself.
    const auto walkPosition = [&](size_t i) {
        return walkAll ? i : size_t((*positions)[i]);
    };
    size_t prefixEnd = 0;
    {
        // Finds the first record of the walk that is not before the period. For the days 01-30,
        // 02-10, 03-01 and 03-05 and a start of 03-01, prefixEnd becomes 2. The search needs the
        // walk to be in day-text order.
        size_t low = 0;
        size_t high = walkSize;
        while (low < high) {
            const size_t middle = low + (high - low) / 2;
            if (visible[walkPosition(middle)]->date < periodStart)
                low = middle + 1;
            else
                high = middle;
        }
        prefixEnd = low;
    }
    const bool sharesPrefix = !isFuturePeriod;
    // The scope is part of the key, so runs over different accounts do not take each other's
    // balances.
    FinanceBalancePrefix::Key prefixKey{ currency, periodStart, scopeByOrdinal };
    std::shared_ptr<const FinanceBalancePrefix> prefix
        = sharesPrefix ? index.balancePrefix(prefixKey) : nullptr;
    size_t first = 0;
    if (prefix) {
        // Restores all that the loop would have gathered before the period, then starts after
        // those records. A new total that records before the period feed must also be stored in
        // keepPrefix and restored here, or it would differ between a first and a later run.
        overflow = prefix->overflow;
        unresolved = prefix->unresolved;
        invalidDates = prefix->invalidDates;
        runningBalance = prefix->runningBalance;
        openingSum = prefix->opening;
        closing = prefix->closing;
        first = prefixEnd;
    }
    // The balance records: those before the period, shared with the runs of one prefix key, then
    // this run's own. Their id sets are made only when read (FinanceRecordIDs).
    FinanceRecordIDs::Part sharedOpening = prefix ? prefix->records : nullptr;
    std::vector<const LedgerTransaction *> opening;
    std::vector<const LedgerTransaction *> inPeriod;
    if (!prefix)
        opening.reserve(prefixEnd);
    // Must run once, after the last record before the period and ahead of the first one in it, so
    // that the stored state holds nothing of this run's period. It moves prefixKey and the opening
    // list away, which is why it cannot run twice.
    const auto keepPrefix = [&] {
        auto state = std::make_shared<FinanceBalancePrefix>();
        state->overflow = overflow;
        state->unresolved = unresolved;
        state->invalidDates = invalidDates;
        state->runningBalance = runningBalance;
        state->opening = openingSum;
        state->closing = closing;
        sharedOpening
            = std::make_shared<const std::vector<const LedgerTransaction *>>(std::move(opening));
        // The moved-from list must be empty, since it is used again as this run's own part;
        // leftovers would be listed twice.
        opening.clear();
        state->records = sharedOpening;
        index.keepBalancePrefix(std::move(prefixKey), std::move(state));
    };

    for (size_t i = first; i < walkSize; ++i) {
        // With no stored prefix the loop itself passes this border and saves the state there. A
        // prefixEnd of 0 saves an empty state at the first record.
        if (sharesPrefix && !prefix && i == prefixEnd)
            keepPrefix();
        const size_t position = walkPosition(i);
        const LedgerTransaction &record = *visible[position];
        legs.clear();
        const int *ordinals = index.legOrdinals(position);
        for (qsizetype leg = 0; leg < record.legs.size(); ++leg) {
            if (matches(record.legs[leg], ordinals[leg]))
                legs.push_back({ &record.legs[leg], ordinals[leg] });
        }
        if (legs.empty())
            continue;
        const int day = index.dayKey(position);
        // Tested after the legs, so a bad date on a record outside the scope does not spoil the
        // figures.
        if (day == 0) {
            invalidDates = true;
            continue;
        }
        // Comes before the cutoff test because the stored balance also contains records dated
        // later.
        if (hasCurrency) {
            for (const ScopeLeg &leg : legs)
                addChecked(runningBalance[size_t(leg.ordinal)], leg.leg->amountMinor, overflow);
        }
        if (isFuturePeriod || (keyedBounds ? day > cutoffKey : record.date > cutoffDate))
            continue;

        // The record's net effect on the scope. A transfer of 100 between two scope accounts gives
        // -100 + 100 = 0, while one that leaves the scope gives -100.
        qint64 amount = 0;
        if (hasCurrency) {
            for (const ScopeLeg &leg : legs)
                addChecked(amount, leg.leg->amountMinor, overflow);
        }
        addChecked(closing, amount, overflow);
        const bool beforePeriod = keyedBounds ? day < startKey : record.date < periodStart;
        if (beforePeriod) {
            addChecked(openingSum, amount, overflow);
            opening.push_back(&record);
        } else {
            inPeriod.push_back(&record);
            periodIDs.insert(record.id);
        }

        QString effectiveKind = record.kind;
        std::optional<QString> categoryID = record.categoryID;
        // A reversal is classified by its original, but keeps its own amounts, date and id.
        if (record.kind == kReversal) {
            const LedgerTransaction *original
                = record.reversalOf ? index.visibleRecord(*record.reversalOf) : nullptr;
            // The amount is already in the closing sum by now. The flag makes the run withhold its
            // figures, so the record's missing flow is not shown as a result.
            if (!original || original->kind == kReversal) {
                unresolved = true;
                continue;
            }
            effectiveKind = original->kind;
            categoryID = original->categoryID;
        }
        // Stands after the reversal check, so a reversal before the period whose original cannot
        // be used still raises the flag.
        if (beforePeriod)
            continue;

        // Signs are turned so that money going out counts positive: an expense of -50 adds 50, and
        // its reversal of +50 takes the 50 off again.
        if (effectiveKind == kRefund) {
            addChecked(refundSum, negatedChecked(amount, overflow), overflow);
            operatingRefundIDs.insert(record.id);
        } else if (effectiveKind == kExpense) {
            addChecked(expenseSum, negatedChecked(amount, overflow), overflow);
            operatingExpenseIDs.insert(record.id);
        }
        // Opening records are kept out of the flows, categories and days. Their sum is held apart
        // because the check of the closing balance needs it.
        if (effectiveKind == kOpening) {
            addChecked(bridgeOpening.amount, amount, overflow);
            bridgeOpening.ids.insert(record.id);
        } else if (hasCurrency) {
            const QString key = financeCategoryKey(effectiveKind, categoryID);
            // Flows are taken leg by leg and not from the net amount. A transfer of 100 inside the
            // scope therefore shows as 100 in and 100 out, which cancel in the net sum.
            for (const ScopeLeg &scopeLeg : legs) {
                const LedgerLeg &leg = *scopeLeg.leg;
                // A zero leg moves nothing, so it neither opens a day nor lists the record.
                if (leg.amountMinor == 0)
                    continue;
                // Comparing with the last day is enough because the walk is in day order. The
                // reference below is taken after the append, which may move the elements.
                if (days.empty() || days.back().day != record.date)
                    days.push_back(FinanceDaySums{ record.date, {}, {} });
                FinanceDaySums &day = days.back();
                if (leg.amountMinor > 0) {
                    addChecked(inflow, leg.amountMinor, overflow);
                    incomeIDs.insert(record.id);
                    LedgerCategorySum &byKey = inflowByKey[key];
                    addChecked(byKey.amount, leg.amountMinor, overflow);
                    byKey.ids.insert(record.id);
                    addChecked(day.inflow.amount, leg.amountMinor, overflow);
                    day.inflow.ids.insert(record.id);
                } else {
                    // The smallest qint64 has no positive counterpart, so the sign change is
                    // checked as well.
                    const qint64 magnitude = negatedChecked(leg.amountMinor, overflow);
                    addChecked(outflow, magnitude, overflow);
                    expenseIDs.insert(record.id);
                    LedgerCategorySum &byKey = outflowByKey[key];
                    addChecked(byKey.amount, magnitude, overflow);
                    byKey.ids.insert(record.id);
                    addChecked(day.outflow.amount, magnitude, overflow);
                    day.outflow.ids.insert(record.id);
                }
            }
        }

        // Review material: a plain income, expense or refund that stands on its own.
        const bool reviewKind
            = record.kind == kIncome || record.kind == kExpense || record.kind == kRefund;
        // Goes by the record's own kind, so reversals are left out, and counts all its legs, also
        // those outside the scope.
        if (reviewKind && !record.reversedBy && record.legs.size() == 1) {
            if (record.attachmentIDs.isEmpty())
                missingReceiptIDs.insert(record.id);
            // A refund may lack a category without being listed; an income or expense may not.
            if (record.kind != kRefund && !record.categoryID)
                uncategorizedIDs.insert(record.id);
        }
    }

    // The loop does not reach prefixEnd when every walked record lies before the period, or when
    // there are none. The state is kept here in that case.
    if (sharesPrefix && !prefix && prefixEnd == walkSize)
        keepPrefix();
    {
        const QList<LedgerTransaction> &records = index.snapshot().transactions;
        // Moves the list into a shared, unchanging part, or gives null for an empty one. The lists
        // must not be read after this.
        const auto part = [](std::vector<const LedgerTransaction *> &list) {
            return list.empty()
                ? nullptr
                : std::make_shared<const std::vector<const LedgerTransaction *>>(std::move(list));
        };
        const FinanceRecordIDs::Part ownOpening = part(opening);
        const FinanceRecordIDs::Part period = part(inPeriod);
        // The sets share their parts: closing is opening plus the period, so no record list is
        // copied for it.
        openingBalanceIDs = FinanceRecordIDs(records, { sharedOpening, ownOpening });
        closingBalanceIDs = FinanceRecordIDs(records, { sharedOpening, ownOpening, period });
        periodRecords = FinanceRecordIDs(records, { period });
    }

    // The service's stored balance is its current one, so it is compared with every visible
    // record, also those after the cutoff.
    bool incomplete = index.hasDuplicateIDs();
    if (hasCurrency) {
        for (const Account *account : std::as_const(currencyAccounts)) {
            // A stored balance that is missing counts as a mismatch, even if the walk arrived at
            // zero.
            const auto stored = account->balances.constFind(currency);
            if (stored == account->balances.cend()
                || *stored != runningBalance[size_t(index.accountOrdinal(account->id))])
                incomplete = true;
        }
    }
    qint64 netSum = 0;
    addChecked(netSum, inflow, overflow);
    addChecked(netSum, negatedChecked(outflow, overflow), overflow);
    if (hasCurrency && !isFuturePeriod) {
        // Opening balance, net flow and opening records must add up to the closing balance: 100 +
        // (80 - 30) + 20 = 170. A difference marks the history as incomplete.
        qint64 bridged = openingSum;
        addChecked(bridged, netSum, overflow);
        addChecked(bridged, bridgeOpening.amount, overflow);
        if (bridged != closing)
            incomplete = true;
    }

    // Trend buckets: consecutive days (week, month) or months (year) up to the cutoff; the day
    // list is in day order, so one pass over it serves every bucket.
    QList<FinanceTrendBucket> buckets;
    if (!isFuturePeriod) {
        const bool monthly = period.kind() == LedgerPeriodKind::year;
        size_t next = 0;
        // The validity test ends the loop if the calendar runs out of dates.
        for (QDate cursor = period.firstDay();
             cursor.isValid() && ledgerDayID(cursor) <= cutoffDate;) {
            const QDate following = monthly ? cursor.addMonths(1) : cursor.addDays(1);
            FinanceTrendBucket bucket;
            bucket.startDate = ledgerDayID(cursor);
            // The last bucket is cut at the cutoff. For a year seen on 2024-03-12 the buckets are
            // January, February and March 1 to 12.
            const QString naturalEnd = ledgerDayID(following.addDays(-1));
            bucket.endDate = naturalEnd < cutoffDate ? naturalEnd : cutoffDate;
            qint64 in = 0;
            qint64 out = 0;
            // Passes over days before the bucket. The position carries on from bucket to bucket,
            // so no day is added twice.
            while (next < days.size() && days[next].day < bucket.startDate)
                ++next;
            for (; next < days.size() && days[next].day <= bucket.endDate; ++next) {
                addChecked(in, days[next].inflow.amount, overflow);
                addChecked(out, days[next].outflow.amount, overflow);
                bucket.incomeIDs.unite(days[next].inflow.ids);
                bucket.expenseIDs.unite(days[next].outflow.ids);
            }
            bucket.income = in;
            bucket.expense = out;
            buckets.append(std::move(bucket));
            cursor = following;
        }
    }

    hasOverflow = overflow;
    hasUnresolvedReversals = unresolved;
    hasInvalidDates = invalidDates;
    hasIncompleteHistory = incomplete;
    // One condition for all amounts: either the whole set of figures is published or none, so a
    // caller does not meet a balance without its flows.
    const bool known = hasCurrency && !currencyAccounts.isEmpty() && !isFuturePeriod && !hasOverflow
        && !hasUnresolvedReversals && !hasInvalidDates && !hasIncompleteHistory;

    if (known) {
        income = inflow;
        expense = outflow;
        operatingExpense = expenseSum;
        operatingRefund = refundSum;
        // Refund movements are already part of the inflow and outflow by the sign of their legs;
        // their sum is in operatingRefund.
        refund = 0;
        netReceipts = inflow;
        net = netSum;
        openingBalance = openingSum;
        closingBalance = closing;
        categories = ledgerCategoryTotals(outflowByKey);
        incomeCategories = ledgerCategoryTotals(inflowByKey);
        dailyTrends.reserve(qsizetype(days.size()));
        // Moves the id sets out of the days, so it must come after the buckets, which copied from
        // them.
        for (FinanceDaySums &day : days) {
            FinanceDayTotal total;
            total.id = day.day;
            total.income = day.inflow.amount;
            total.expense = day.outflow.amount;
            total.incomeIDs = std::move(day.inflow.ids);
            total.expenseIDs = std::move(day.outflow.ids);
            dailyTrends.append(std::move(total));
        }
        trendBuckets = std::move(buckets);
    }
    // The bridge has its one item in every case. Without known figures it still carries the record
    // ids but no amount.
    FinanceBridgeItem bridgeItem;
    bridgeItem.id = kOpening;
    if (known)
        bridgeItem.amount = bridgeOpening.amount;
    bridgeItem.transactionIDs = std::move(bridgeOpening.ids);
    bridge = { std::move(bridgeItem) };

    if (!includeReserves)
        return;
    for (const Account *account : std::as_const(currencyAccounts)) {
        if (!account->isEmployeeAccount())
            continue;
        // The requested currency alone, or every currency of the account when none was requested.
        // Repeats are dropped and the codes sorted, for one reserve per code in a steady order.
        QList<QString> reserveCodes;
        for (const QString &code : account->currencies) {
            if ((!hasCurrency || code == currency) && !reserveCodes.contains(code))
                reserveCodes.append(code);
        }
        std::sort(reserveCodes.begin(), reserveCodes.end());
        for (const QString &code : std::as_const(reserveCodes)) {
            FinanceOverviewData inner;
            // Passing false for the reserves keeps this from recursing further, and the absent
            // selection makes account->id the whole scope. Each inner run makes its own checks, so
            // a reserve's amounts can be absent while this run's are known, or the other way
            // round.
            inner.compute(index, period, account->id, code, now, false, std::nullopt, narrowWalk);
            FinanceReserveTotal total;
            total.accountID = account->id;
            total.ownerMemberID = account->responsibleMemberID().value_or(QString());
            total.currency = code;
            total.balance = inner.closingBalance;
            total.balanceIDs = std::move(inner.closingBalanceIDs);
            total.expense = inner.operatingExpense;
            total.expenseIDs = std::move(inner.operatingExpenseIDs);
            total.refund = inner.operatingRefund;
            total.refundIDs = std::move(inner.operatingRefundIDs);
            reserves.append(std::move(total));
        }
    }
}
