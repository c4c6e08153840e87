#pragma once

#include "model/LedgerSnapshot.h"

#include <QList>
#include <QSet>
#include <QString>

#include <memory>

struct LedgerExportScope;
class LedgerExportSelection;

// What a ledger export file shows, read from one selection so that two readings of the same scope
// compare equal whatever order the service listed things in: every list is compared in a fixed
// order of its ids. The selected records are not copied: the evidence keeps the selection's list
// (which shares the snapshot's when the scope selects every record) and orders the records only
// when a comparison needs it.
class LedgerExportEvidence
{
public:
    // The evidence of `selection`, made from `snapshot` under `scope`.
    LedgerExportEvidence(const LedgerSnapshot &snapshot, const LedgerExportSelection &selection,
                         const LedgerExportScope &scope);

    // Whether `snapshot` holds the very record list (shared, hence unchanged) that this evidence
    // selected whole, for a scope without a receipt index: selecting under the same scope would
    // find the same records, members and categories again.
    [[nodiscard]] bool readsSameRecords(const LedgerSnapshot &snapshot) const;
    // The evidence of such a snapshot under the same scope, equal to the one a new selection
    // gives, without reading its records: the checks and the accounts are those of a selection
    // (its failures pass through), and the members and categories are read anew by the ids this
    // evidence found.
    [[nodiscard]] LedgerExportEvidence sameRecordsOf(const LedgerSnapshot &snapshot,
                                                     const LedgerExportScope &scope) const;

    friend bool operator==(const LedgerExportEvidence &, const LedgerExportEvidence &);

private:
    // The ids the records of a whole list use, kept for a later reading of that list.
    struct RecordIDs
    {
        QSet<QString> recordedBy;
        QSet<QString> usedCategories;
    };

    LedgerExportEvidence(const LedgerSnapshot &reduced, std::shared_ptr<const RecordIDs> ids,
                         bool wholeList, const LedgerExportScope &scope);

    struct AccountValue
    {
        QString id;
        QString name;
        QList<QString> currencies; // the kept currencies, ascending; balances do not count
        bool archived = false;
        friend bool operator==(const AccountValue &, const AccountValue &) = default;
    };
    struct MemberValue
    {
        QString id;
        QString name;
        friend bool operator==(const MemberValue &, const MemberValue &) = default;
    };

    [[nodiscard]] bool sameTransactions(const LedgerExportEvidence &other) const;

    QString m_companyName;
    QList<AccountValue> m_accounts;
    QList<MemberValue> m_members; // those who recorded a selected record
    QList<Category> m_categories; // those the selected records use
    QList<LedgerTransaction> m_transactions; // the selected records, all legs, as selected
    QList<Attachment> m_attachments; // the receipt index; empty without one
    std::shared_ptr<const RecordIDs> m_recordIDs;
    bool m_wholeList = false; // m_transactions is the whole list read, without a receipt index
};
