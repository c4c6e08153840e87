/*
 * Turns a snapshot into the ledger page's values in two stages: a source prepared once, then a
 * page derived from it for a browse state. The source cuts the snapshot, groups the cut's records
 * by day text and builds an index over them. Deriving walks those day groups, filters and sorts
 * the records, then passes the surviving addresses on for the flow, totals and settlements.
 * Records travel as pointers into the cut, so the cut has to outlive a derived page. Titles are
 * filled in first, so they exist even without a snapshot.
 */
#include "ledger/LedgerPageData.h"

#include "foundation/L.h"
#include "foundation/LedgerV3Copy.h"
#include "ledger/LedgerFilterCopy.h"
#include "ledger/LedgerSearchQuery.h"
#include "model/SharedTextMemo.h"
#include "period/LedgerDatePresentation.h"
#include "shared/LedgerRowText.h"
#include "shared/ReportCopy.h"
#include "visibility/LedgerOverviewData.h"
#include "visibility/OverviewVisibleSnapshot.h"

#include <QSet>

#include <algorithm>

namespace {

const QString kPageSeparator = QStringLiteral(" · ");
// How many records ahead the grouping loop prefetches; it affects speed only, not the result.
constexpr size_t kDayLookahead = 12;

bool passesReceipts(const LedgerTransaction &transaction, const QString &receiptFilter)
{
    // An empty filter keeps every record; "attached" keeps those with an attachment, and any other
    // text keeps those without.
    if (receiptFilter.isEmpty())
        return true;
    const bool attached = !transaction.attachmentIDs.isEmpty();
    return receiptFilter == QLatin1String("attached") ? attached : !attached;
}

// The six texts of the search, cheapest first; the row text is made only when the record's
// own texts do not already match.
bool passesSearch(const LedgerTransaction &transaction, const LedgerSearchQuery &search,
                  const LedgerRowContext &context)
{
    if (search.isEmpty())
        return true;
    if (search.foundIn(transaction.note) || search.foundIn(transaction.date))
        return true;
    const LedgerRowText text(transaction, context);
    for (const QString *haystack :
         { &text.title, &text.accounts, &text.member, &text.amountSearch }) {
        if (search.foundIn(*haystack))
            return true;
    }
    return false;
}

QString pageAccountName(const LedgerPageSource &source, const QString &accountID,
                        const QString &locale)
{
    // An empty id means no account is chosen, which differs from an id the cut's index does not
    // know: that one gets the unavailable text.
    if (accountID.isEmpty())
        return LedgerV3Copy::text(QStringLiteral("visibleAccounts"), locale);
    const Account *account = source.hasSnapshot() ? source.index()->account(accountID) : nullptr;
    if (!account)
        return ReportCopy::text(QStringLiteral("scopeUnavailable"), locale);
    return account->name;
}

// Only kind and receipt filter are named. A page filtered by search or direction alone has detail
// filters, yet its title is still the "more" text.
QString pageFilterTitle(const LedgerBrowseState &browsing, const QString &locale)
{
    QStringList parts;
    if (!browsing.kind.isEmpty())
        parts.append(L{ locale }(browsing.kind));
    if (!browsing.receiptFilter.isEmpty())
        parts.append(LedgerV3Copy::text(browsing.receiptFilter == QLatin1String("attached")
                                            ? QStringLiteral("withReceipt")
                                            : QStringLiteral("withoutReceipt"),
                                        locale));
    if (parts.isEmpty())
        return LedgerFilterCopy::text(QStringLiteral("more"), locale);
    return parts.join(kPageSeparator);
}

// The index of a cut that keeps the cut alive: whoever holds the index (a row context, a table
// making its rows when they are first shown) may read the records it answers with.
std::shared_ptr<const LedgerSnapshotIndex>
indexHoldingCut(const std::shared_ptr<const OverviewVisibleCut> &cut)
{
    struct Held
    {
        // The index is built from the cut member, so cut must stay declared before index: members
        // are initialised in declaration order.
        explicit Held(std::shared_ptr<const OverviewVisibleCut> made)
            : cut(std::move(made)), index(cut->shell(), cut->records())
        {
        }
        std::shared_ptr<const OverviewVisibleCut> cut;
        LedgerSnapshotIndex index;
    };
    const auto held = std::make_shared<const Held>(cut);
    // The returned pointer shares ownership of the whole Held but points at its index, so the cut
    // is released only with the last holder of the index.
    return { held, &held->index };
}

} // namespace

// A missing snapshot is replaced by an empty one, so the cut and the index exist in either case
// and only m_hasSnapshot tells them apart.
LedgerPageSource::LedgerPageSource(const std::optional<LedgerSnapshot> &snapshot)
    : m_hasSnapshot(snapshot.has_value()),
      m_cut(std::make_shared<const OverviewVisibleCut>(snapshot ? *snapshot : LedgerSnapshot{})),
      m_index(indexHoldingCut(m_cut))
{
    // Days repeat on thousands of records and share their text in a decoded snapshot, so each
    // distinct text is hashed once.
    QHash<QString, size_t> dayNumbers;
    SharedTextMemo<size_t, 4096> dayOf; // room for every day of several years
    const std::vector<const LedgerTransaction *> &records = m_cut->records();
    for (size_t position = 0; position < records.size(); ++position) {
        // Records are read for their day alone: ask for those some way ahead, so the reads of
        // their memory overlap.
        if (position + kDayLookahead < records.size())
            __builtin_prefetch(&records[position + kDayLookahead]->date);
        const LedgerTransaction *record = records[position];
        // Maps a day text to its position in m_days. Positions are used because push_back may move
        // the groups, which would break pointers to them. The first new day gets 0, the next 1;
        // equal texts from different strings meet in dayNumbers and share one group.
        const size_t number = dayOf.get(record->date, [&](const QString &day) {
            const auto found = dayNumbers.constFind(day);
            if (found != dayNumbers.cend())
                return *found;
            m_days.push_back(Day{ day, {} });
            return dayNumbers.insert(day, m_days.size() - 1).value();
        });
        m_days[number].records.push_back(record);
    }
    // Sorting has to wait until the loop is done, because it changes the positions dayNumbers
    // refers to. Text compares descending, so "2024-03-10" comes before "2024-03-09".
    std::sort(m_days.begin(), m_days.end(),
              [](const Day &a, const Day &b) { return a.day > b.day; });

    // The set drops currencies that several accounts share; its order is unspecified, hence the
    // sort afterwards.
    QSet<QString> codes;
    for (const Account &account : m_cut->shell().accounts) {
        for (const QString &code : account.currencies)
            codes.insert(code);
    }
    m_currencies = QStringList(codes.cbegin(), codes.cend());
    std::sort(m_currencies.begin(), m_currencies.end());
    if (snapshot) {
        m_hasOpenAccount = std::any_of(snapshot->accounts.cbegin(), snapshot->accounts.cend(),
                                       [](const Account &a) { return !a.archived; });
    }
}

const LedgerSnapshot &LedgerPageSource::visible() const
{
    // The copy is made once even if several threads ask together. Copies of this source share
    // m_whole, and so share the result too.
    std::call_once(m_whole->made, [this] { m_whole->snapshot = m_cut->toSnapshot(); });
    return m_whole->snapshot;
}

LedgerPageData LedgerPageData::derive(const LedgerPageSource &source,
                                      const LedgerBrowseState &browsing, const QString &locale,
                                      bool canRecord)
{
    LedgerPageData page;
    page.accountName = pageAccountName(source, browsing.accountID, locale);
    page.hasDetailFilters = hasDetailFiltersIn(browsing);
    page.filterTitle = pageFilterTitle(browsing, locale);
    page.canAdd = canRecord && source.hasSnapshot() && source.hasOpenAccount();

    const L words{ locale };
    // Detail filters take precedence over a date range when the empty title is chosen; the month
    // text is the last resort.
    if (page.hasDetailFilters)
        page.emptyTitle = words(QStringLiteral("noResults"));
    else if (browsing.dateRange)
        page.emptyTitle = LedgerV3Copy::text(QStringLiteral("emptyPeriod"), locale);
    else
        page.emptyTitle = words(QStringLiteral("emptyMonth"));
    const QString spanTitle = browsing.dateRange
        ? LedgerDatePresentation::range(browsing.dateRange->start, browsing.dateRange->end, locale)
        : browsing.month.title(locale);
    page.emptyDescription
        = QStringList{ page.accountName, spanTitle,
                       browsing.currency.isEmpty() ? words(QStringLiteral("allCurrencies"))
                                                   : browsing.currency }
              .join(kPageSeparator);
    // Without a snapshot the lists stay empty, while the titles above are already set and canAdd
    // is false.
    if (!source.hasSnapshot())
        return page;

    const LedgerSnapshot &visible = source.visibleShell();
    const LedgerSpanFilter span(browsing.month, browsing.accountID, browsing.currency,
                                browsing.dateRange);
    // The direction is all here whatever browsing.flow says, so the search does not depend on it;
    // the chosen direction is applied only when rows is made.
    const LedgerRowContext searchContext(source.index(), locale, browsing.accountID,
                                         browsing.currency, LedgerFlowDirection::all);
    const LedgerSearchQuery search(browsing.search);
    // Newest first: days in the page's order, and within a day the records of that day sorted
    // stably, which is the whole list sorted stably. A day's records share its day text, so
    // they are ordered by time and id alone.
    for (const LedgerPageSource::Day &day : source.days()) {
        // One test settles a whole day, so records outside the span are not read at all.
        if (!span.matchesDay(day.day))
            continue;
        // Where this day's rows begin. If newer days left 5 rows, first is 5 and the sort below
        // leaves rows 0 to 4 alone.
        const qsizetype first = page.detailRows.size();
        for (const LedgerTransaction *record : day.records) {
            const LedgerTransaction &transaction = *record;
            if (!span.matchesLegs(transaction))
                continue;
            if (!browsing.kind.isEmpty() && transaction.kind != browsing.kind)
                continue;
            if (!passesReceipts(transaction, browsing.receiptFilter))
                continue;
            // The search comes last because it may have to build the row text, which the cheaper
            // tests above can spare.
            if (!passesSearch(transaction, search, searchContext))
                continue;
            page.detailRows.append(&transaction);
        }
        std::stable_sort(page.detailRows.begin() + first, page.detailRows.end(),
                         [](const LedgerTransaction *a, const LedgerTransaction *b) {
                             return ledgerRecordsInOrderWithinDay(*a, *b);
                         });
    }

    const LedgerFlowScope &scope = searchContext.scope();
    const LedgerTransactionIndex &originals = source.index()->transactions();
    page.rows = LedgerFlowData::withMatchingLeg(page.detailRows, scope, originals, browsing.flow);
    // Totals are taken from detailRows and the table's entries from rows, so narrowing the
    // direction removes rows without changing the totals.
    page.cashSummaries = LedgerFlowData(scope, originals, page.detailRows).totals;
    page.settlements = LedgerSettlementPresentation::records(visible, browsing, locale);
    page.entries = LedgerSettlementPresentation::entries(page.rows, page.settlements);
    return page;
}

LedgerBrowseState LedgerPageData::clearingDetailFilters(LedgerBrowseState browsing)
{
    browsing.search.clear();
    browsing.kind.clear();
    browsing.receiptFilter.clear();
    browsing.flow = LedgerFlowDirection::all;
    return browsing;
}

bool LedgerPageData::hasDetailFiltersIn(const LedgerBrowseState &browsing)
{
    // Tests the same four fields that clearingDetailFilters resets, so a cleared state has no
    // detail filters. A new detail filter has to be added to both.
    return !browsing.search.isEmpty() || !browsing.kind.isEmpty()
        || !browsing.receiptFilter.isEmpty() || browsing.flow != LedgerFlowDirection::all;
}
