#pragma once

#include "model/LedgerSnapshot.h"

#include <QHash>
#include <QString>

// The account and category names an import may use, indexed once per snapshot so that planning
// a long file looks each cell up instead of scanning every account and category per row. A name
// shared by two candidates maps to no record: such a name is ambiguous and never matches.
// Holds pointers into the snapshot, which must outlive it.
class LedgerImportNames
{
public:
    explicit LedgerImportNames(const LedgerSnapshot &snapshot);

    // The one unarchived, viewable account named by the trimmed cell, letter case ignored.
    [[nodiscard]] const Account *account(const QString &cell) const;
    // The one unarchived category of the row kind's side named by the trimmed cell.
    [[nodiscard]] const Category *category(const QString &cell, const QString &rowKind) const;

private:
    // Folded name -> the single candidate, or nullptr once a second one appeared.
    QHash<QString, const Account *> m_accounts;
    QHash<QString, const Category *> m_incomeCategories;
    QHash<QString, const Category *> m_expenseCategories;
};
