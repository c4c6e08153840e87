#pragma once

#include "ledger/LedgerSettlement.h"
#include "model/LedgerSnapshot.h"
#include "period/LedgerBrowseState.h"
#include "shared/LedgerFlowData.h"
#include "shared/LedgerSnapshotIndex.h"
#include "visibility/OverviewVisibleSnapshot.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// What the ledger page derives from one snapshot, made once when the snapshot changes: the
// member-visible cut with its index, the currency choices and whether any account is open for
// new entries. Every browse change reuses it. The cut shares the records it keeps unchanged with
// the store's snapshot (OverviewVisibleCut) instead of copying them.
class LedgerPageSource
{
public:
    // No snapshot: nothing is visible.
    explicit LedgerPageSource(const std::optional<LedgerSnapshot> &snapshot);

    [[nodiscard]] bool hasSnapshot() const { return m_hasSnapshot; }
    // The member-visible cut as one snapshot (empty without a snapshot). Its records are copied
    // on the first call; the page itself reads visibleShell() and visibleRecords().
    [[nodiscard]] const LedgerSnapshot &visible() const;
    // The cut without its records: accounts, members, categories, receipts, books.
    [[nodiscard]] const LedgerSnapshot &visibleShell() const { return m_cut->shell(); }
    // The cut's records in the snapshot's order.
    [[nodiscard]] const std::vector<const LedgerTransaction *> &visibleRecords() const
    {
        return m_cut->records();
    }
    [[nodiscard]] const std::shared_ptr<const LedgerSnapshotIndex> &index() const
    {
        return m_index;
    }
    // The cut's records grouped by their day text, latest day first in the order the page lists
    // records (plain text order, whatever the text), each group in the snapshot's order. A page
    // for a span reads only the days inside it.
    struct Day
    {
        QString day;
        std::vector<const LedgerTransaction *> records;
    };
    [[nodiscard]] const std::vector<Day> &days() const { return m_days; }
    [[nodiscard]] const QStringList &currencies() const { return m_currencies; }
    // Some account of the whole snapshot is not archived.
    [[nodiscard]] bool hasOpenAccount() const { return m_hasOpenAccount; }

private:
    struct Whole
    {
        std::once_flag made;
        LedgerSnapshot snapshot;
    };

    bool m_hasSnapshot;
    std::shared_ptr<const OverviewVisibleCut> m_cut;
    std::shared_ptr<Whole> m_whole = std::make_shared<Whole>();
    std::shared_ptr<const LedgerSnapshotIndex> m_index;
    std::vector<Day> m_days;
    QStringList m_currencies;
    bool m_hasOpenAccount = false;
};

// Everything the ledger page shows for one browse state, locale and right to record, derived
// from a source in one go. Records are given by address into the source's cut, which must
// outlive this value.
struct LedgerPageData
{
    QString accountName;
    // The browsed span and scope after search, receipt and kind filters, newest first.
    QList<const LedgerTransaction *> detailRows;
    // detailRows narrowed by the direction.
    QList<const LedgerTransaction *> rows;
    // Totals of detailRows: the direction does not change them.
    QList<LedgerCurrencyFlow> cashSummaries;
    QList<LedgerSettlementRecord> settlements;
    // rows and settlements merged: what the table shows and the footer counts.
    QList<LedgerDisplayEntry> entries;
    bool canAdd = false;
    bool hasDetailFilters = false;
    QString filterTitle;
    QString emptyTitle;
    QString emptyDescription;

    static LedgerPageData derive(const LedgerPageSource &source, const LedgerBrowseState &browsing,
                                 const QString &locale, bool canRecord);

    // The browse state with search, kind and receipt filter cleared and the direction set to
    // all; account, currency, month, period and range stay.
    [[nodiscard]] static LedgerBrowseState clearingDetailFilters(LedgerBrowseState browsing);
    [[nodiscard]] static bool hasDetailFiltersIn(const LedgerBrowseState &browsing);
};
