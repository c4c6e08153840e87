#pragma once

#include "model/LedgerSnapshot.h"
#include "period/LedgerFlowDirection.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class LedgerTransactionIndex;

// The cash-flow figures of one currency over the records in view. The three figures are all
// present or all absent: absent exactly when a sum left the 64-bit range or a reversal in scope
// has no usable original, so a figure that cannot be trusted is never shown.
struct LedgerCurrencyFlow
{
    QString currency;
    std::optional<qint64> inflow; // sum of the positive in-scope amounts
    std::optional<qint64> outflow; // sum of the magnitudes of the negative ones
    std::optional<qint64> net; // inflow − outflow
    bool hasOverflow = false;
    bool hasUnresolvedReversals = false;

    [[nodiscard]] const QString &id() const { return currency; }
    friend bool operator==(const LedgerCurrencyFlow &, const LedgerCurrencyFlow &) = default;
};

// Which legs a ledger view counts: the accounts the current member may view, narrowed to one
// account and one currency when those are chosen, each with the currencies of it in scope. An
// inactive member has no scope at all.
class LedgerFlowScope
{
public:
    LedgerFlowScope() = default;
    // An empty `accountID` or `currency` means all of them.
    LedgerFlowScope(const LedgerSnapshot &snapshot, const QString &accountID,
                    const QString &currency);

    [[nodiscard]] bool isEmpty() const { return m_accounts.isEmpty(); }
    [[nodiscard]] bool contains(const LedgerLeg &leg) const;
    // Account id → its in-scope currencies; every set is non-empty.
    [[nodiscard]] const QHash<QString, QSet<QString>> &accounts() const { return m_accounts; }
    // Every in-scope currency once, in plain character order.
    [[nodiscard]] QStringList currencies() const;

private:
    QHash<QString, QSet<QString>> m_accounts;
};

// Which legs of records one scope and direction count, as LedgerFlowData::matchingLegs decides,
// for passes over many records: each shared account and currency text (see SharedTextMemo) is
// looked up once instead of every leg being hashed. The records asked about must outlive it.
class LedgerLegMatcher
{
public:
    LedgerLegMatcher(const LedgerFlowScope &scope, const LedgerTransactionIndex &originals,
                     LedgerFlowDirection direction);
    ~LedgerLegMatcher();
    LedgerLegMatcher(const LedgerLegMatcher &) = delete;
    LedgerLegMatcher &operator=(const LedgerLegMatcher &) = delete;

    // Whether the record's kind lets it list legs at all under the direction.
    [[nodiscard]] bool lists(const LedgerTransaction &transaction) const;
    // Whether a leg of a record that lists is in scope and direction.
    [[nodiscard]] bool matches(const LedgerLeg &leg);
    // LedgerFlowData::hasMatchingLeg.
    [[nodiscard]] bool hasMatchingLeg(const LedgerTransaction &transaction);

private:
    class Numbers;
    std::unique_ptr<Numbers> m_numbers;
    const LedgerTransactionIndex &m_originals;
    LedgerFlowDirection m_direction;
};

// The per-currency inflow, outflow and net of a set of records, and the rule that decides which
// legs of one record belong to a view's scope and direction. Openings never count; a reversal
// counts by its own legs when its original is an ordinary record of the snapshot, not at all
// when the original is an opening, and withholds its currencies' figures otherwise.
struct LedgerFlowData
{
    // One element per scope currency in ascending code order, also for a currency no record
    // moved (all figures 0).
    QList<LedgerCurrencyFlow> totals;

    // `snapshot` defines the member, the accounts and the originals of reversals (the ledger
    // passes its member-visible cut); `transactions` are the records summed, in any order.
    LedgerFlowData(const LedgerSnapshot &snapshot, const QList<LedgerTransaction> &transactions,
                   const QString &accountID, const QString &currency);
    // The same over records given by address, with a scope and an index of the snapshot's
    // records made once for many computations.
    LedgerFlowData(const LedgerFlowScope &scope, const LedgerTransactionIndex &originals,
                   const QList<const LedgerTransaction *> &transactions);

    // The legs of one record inside the scope and matching the direction, in the record's
    // order. Under `all` every in-scope leg, zero amounts included; under the two directions an
    // opening gives none, and so does a reversal whose original is missing, a reversal or an
    // opening.
    [[nodiscard]] static QList<LedgerLeg>
    matchingLegs(const LedgerTransaction &transaction, const LedgerSnapshot &snapshot,
                 const QString &accountID, const QString &currency, LedgerFlowDirection direction);
    [[nodiscard]] static QList<LedgerLeg> matchingLegs(const LedgerTransaction &transaction,
                                                       const LedgerFlowScope &scope,
                                                       const LedgerTransactionIndex &originals,
                                                       LedgerFlowDirection direction);
    // Whether matchingLegs would give at least one leg, without building the list.
    [[nodiscard]] static bool hasMatchingLeg(const LedgerTransaction &transaction,
                                             const LedgerFlowScope &scope,
                                             const LedgerTransactionIndex &originals,
                                             LedgerFlowDirection direction);

    // The records for which hasMatchingLeg holds, in their order: the legs' account and currency
    // texts are looked up once per shared text, not per leg. The records must outlive the call.
    [[nodiscard]] static QList<const LedgerTransaction *>
    withMatchingLeg(const QList<const LedgerTransaction *> &transactions,
                    const LedgerFlowScope &scope, const LedgerTransactionIndex &originals,
                    LedgerFlowDirection direction);

    [[nodiscard]] static QHash<QString, QSet<QString>> scopeAccounts(const LedgerSnapshot &snapshot,
                                                                     const QString &accountID,
                                                                     const QString &currency);
};
