/*
 * Indexes a snapshot's accounts and categories by case-folded name, so that a cell resolves with
 * one hash lookup. The constructor filters the candidates and fills the tables; the lookups only
 * trim, fold and read.
 */
#include "csv/LedgerImportNames.h"

namespace {

template <typename T>
void addCandidate(QHash<QString, const T *> &table, const QString &folded, const T *candidate)
{
    // A second candidate blanks the entry instead of removing it, so a third with the same name
    // finds nullptr and cannot pass as unique.
    auto it = table.find(folded);
    if (it == table.end())
        table.insert(folded, candidate);
    else if (it.value() != candidate)
        it.value() = nullptr;
}

} // namespace

LedgerImportNames::LedgerImportNames(const LedgerSnapshot &snapshot)
{
    const Member &me = snapshot.currentMember;
    for (const Account &account : snapshot.accounts) {
        // Accounts left out here cannot make a name ambiguous: an archived "Cash" does not block a
        // live "cash".
        if (!account.archived && me.can(QStringLiteral("view"), account.id))
            addCandidate(m_accounts, account.name.toCaseFolded(), &account);
    }
    for (const Category &category : snapshot.categories) {
        if (category.archived)
            continue;
        QHash<QString, const Category *> *table = nullptr;
        if (category.kind == u"income")
            table = &m_incomeCategories;
        else if (category.kind == u"expense")
            table = &m_expenseCategories;
        else
            continue;
        // A category counts once per name, even when two languages spell it alike.
        QSet<QString> names;
        for (const QString &name : category.names)
            names.insert(name.toCaseFolded());
        for (const QString &name : names)
            addCandidate(*table, name, &category);
    }
}

const Account *LedgerImportNames::account(const QString &cell) const
{
    // Unknown and ambiguous names both give nullptr, so callers cannot tell them apart.
    return m_accounts.value(cell.trimmed().toCaseFolded(), nullptr);
}

const Category *LedgerImportNames::category(const QString &cell, const QString &rowKind) const
{
    const auto &table = rowKind == u"expense" ? m_expenseCategories : m_incomeCategories;
    return table.value(cell.trimmed().toCaseFolded(), nullptr);
}
