#pragma once

#include "model/LedgerSnapshot.h"
#include "period/LedgerFlowDirection.h"
#include "shared/LedgerFlowData.h"
#include "shared/LedgerSignedAmount.h"
#include "shared/LedgerSnapshotIndex.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

// What row texts are resolved against: a snapshot indexed once, the interface locale and the
// view's account, currency and direction. A page builds one per change of snapshot, locale or
// scope and makes every row of that view from it; the snapshot must outlive it unchanged.
class LedgerRowContext
{
public:
    LedgerRowContext(const LedgerSnapshot &snapshot, const QString &locale,
                     const QString &accountID, const QString &currency, LedgerFlowDirection flow);
    // Shares an index already made for the snapshot.
    LedgerRowContext(std::shared_ptr<const LedgerSnapshotIndex> index, const QString &locale,
                     const QString &accountID, const QString &currency, LedgerFlowDirection flow);

    [[nodiscard]] const LedgerSnapshotIndex &index() const { return *m_index; }
    [[nodiscard]] const LedgerSnapshot &snapshot() const { return m_index->snapshot(); }
    [[nodiscard]] const QString &locale() const { return m_locale; }
    [[nodiscard]] const LedgerFlowScope &scope() const { return m_scope; }
    [[nodiscard]] LedgerFlowDirection flow() const { return m_flow; }
    // The display name of a category in the locale; "uncategorized" for one without names.
    [[nodiscard]] QString categoryName(const Category &category) const;

private:
    std::shared_ptr<const LedgerSnapshotIndex> m_index;
    QString m_locale;
    LedgerFlowScope m_scope;
    LedgerFlowDirection m_flow;
    QHash<QString, QString> m_categoryNames;
};

// What one ledger row says about one transaction, in a locale, for a scope of one account, one
// currency and one direction (each may be left open). Pure; never fails.
struct LedgerRowText
{
    QString title;
    QString symbol; // symbol name of the row icon
    QString accounts; // names of the accounts of `legs`, each once, joined by " → "
    QString member; // name of the member who recorded it; empty when not in the snapshot
    QList<LedgerLeg> legs; // the legs in scope and direction, in the record's order
    QString amountSearch; // each leg's display text and plain decimal text, for the search
    QString financialKind; // the reversed record's kind for a reversal that has one

    LedgerRowText(const LedgerTransaction &transaction, const LedgerSnapshot &snapshot,
                  const QString &locale, const QString &accountID, const QString &currency,
                  LedgerFlowDirection flow);
    // Whether amountSearch is made: only the page's search reads it, and formatting every leg
    // twice more is a good part of what a row costs.
    enum class Search { included, omitted };

    LedgerRowText(const LedgerTransaction &transaction, const LedgerRowContext &context,
                  Search search = Search::included);

    // The title alone, the same text `title` holds: a table measures every row's title before
    // it makes the rest of the row's texts.
    [[nodiscard]] static QString titleOf(const LedgerTransaction &transaction,
                                         const LedgerRowContext &context);

    // The colour kind of the row: dividend and capital records by the signs of their legs,
    // every other kind as it is.
    [[nodiscard]] QString colorKind() const;
};

// Newest first: later date, then later creation time, then greater id (plain text order).
[[nodiscard]] bool ledgerRecordsInOrder(const LedgerTransaction &a, const LedgerTransaction &b);
// The same order for two records of one day, which need not compare their days.
[[nodiscard]] bool ledgerRecordsInOrderWithinDay(const LedgerTransaction &a,
                                                 const LedgerTransaction &b);
