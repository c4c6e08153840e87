#pragma once

#include "model/LedgerSnapshot.h"
#include "period/LedgerBrowseState.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <variant>

// A non-cash dividend settlement shown among the ledger's records: an advance offset (an
// "application" movement without a ledger transaction) or the reversal of one. Movements that
// move money reach the ledger through their own transactions and never become one of these.
struct LedgerSettlementRecord
{
    QString movementID; // the application, or the reversal
    QString originalApplicationID; // equal to movementID for an application
    QString participantName; // "—" when no participant has the id
    QString currency;
    qint64 amountMinor = 0; // > 0 for an application, < 0 (negated) for a reversal
    QString date; // the movement's own day
    QString createdAt; // the movement's own time
    std::optional<QString> batchPeriod;
    std::optional<QString> advanceDate;
    bool isReversal = false;
    bool wasReversed = false; // an application reversed later; never with isReversal

    // "settlement:" + movementID
    [[nodiscard]] QString id() const;
    friend bool operator==(const LedgerSettlementRecord &, const LedgerSettlementRecord &)
        = default;
};

// One line of the ledger: a transaction of the snapshot the page shows (by address; the
// snapshot outlives the line) or a settlement record. Its identity is "transaction:" + the
// transaction's id or "settlement:" + the movement id. A settlement is held through a shared
// pointer: a year lists tens of thousands of lines and very few settlements, and a line the size
// of a whole record would make every list of lines many times larger than its transactions need.
class LedgerDisplayEntry
{
public:
    explicit LedgerDisplayEntry(const LedgerTransaction *transaction) : m_payload(transaction) { }
    explicit LedgerDisplayEntry(LedgerSettlementRecord settlement)
        : m_payload(std::make_shared<const LedgerSettlementRecord>(std::move(settlement)))
    {
    }

    [[nodiscard]] const LedgerTransaction *transaction() const;
    [[nodiscard]] const LedgerSettlementRecord *settlement() const;
    [[nodiscard]] QString id() const;
    // The identity of the line of the transaction with `transactionID`.
    [[nodiscard]] static QString transactionIdentity(const QString &transactionID);
    [[nodiscard]] const QString &date() const;
    [[nodiscard]] const QString &createdAt() const;

    // Newest first: date, then creation time, then identity, each descending; a transaction
    // therefore precedes a settlement of the same day and time.
    [[nodiscard]] static bool inOrder(const LedgerDisplayEntry &a, const LedgerDisplayEntry &b);

private:
    std::variant<const LedgerTransaction *, std::shared_ptr<const LedgerSettlementRecord>> m_payload;
};

namespace LedgerSettlementPresentation {

// The record of one movement, or nothing when it is no non-cash settlement, the member may not
// view dividends or the snapshot has no dividend book.
[[nodiscard]] std::optional<LedgerSettlementRecord> record(const QString &movementID,
                                                           const LedgerSnapshot &snapshot);

// The settlement records of the browsed span and currency, newest first. None while an
// account, kind, receipt or direction filter is set: settlements have none of these.
[[nodiscard]] QList<LedgerSettlementRecord>
records(const LedgerSnapshot &snapshot, const LedgerBrowseState &browsing, const QString &locale);

// The page's records and the settlement records merged in one newest-first order (stable).
[[nodiscard]] QList<LedgerDisplayEntry>
entries(const QList<const LedgerTransaction *> &transactions,
        const QList<LedgerSettlementRecord> &settlements);

// The title of a record: the offset word (or the reversal word) · the participant.
[[nodiscard]] QString title(const LedgerSettlementRecord &record, const QString &locale);

} // namespace LedgerSettlementPresentation
