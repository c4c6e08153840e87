#pragma once

#include "model/LedgerSnapshot.h"

#include <QList>
#include <QString>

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
    LedgerExportEvidence(const LedgerExportSelection &selection, const LedgerExportScope &scope);

    friend bool operator==(const LedgerExportEvidence &, const LedgerExportEvidence &);

private:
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
};
