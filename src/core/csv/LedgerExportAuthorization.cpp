#include "csv/LedgerExportAuthorization.h"

#include "csv/LedgerExportSelection.h"
#include "csv/SortedByID.h"
#include "service/APIError.h"

#include <QSet>

#include <algorithm>

LedgerExportAuthorization::Evidence::Evidence(const LedgerExportSelection &selection,
                                              const LedgerExportScope &scope)
{
    const LedgerSnapshot &s = selection.snapshot();
    companyName = s.company.name;

    for (const Account &account : s.accounts) {
        QList<QString> currencies = account.currencies;
        std::sort(currencies.begin(), currencies.end());
        accounts.append(AccountValue{ account.id, account.name, currencies, account.archived });
    }
    sortByID(accounts);

    QSet<QString> recordedBy;
    QSet<QString> usedCategories;
    for (const LedgerTransaction &t : s.transactions) {
        recordedBy.insert(t.memberID);
        if (t.categoryID)
            usedCategories.insert(*t.categoryID);
    }
    for (const Member &member : s.members) {
        if (recordedBy.contains(member.id))
            members.append(MemberValue{ member.id, member.name });
    }
    sortByID(members);
    for (const Category &category : s.categories) {
        if (usedCategories.contains(category.id))
            categories.append(category);
    }
    sortByID(categories);

    transactions = s.transactions;
    sortByID(transactions);

    if (scope.includesReceiptIndex) {
        attachments = s.attachments;
        sortByID(attachments);
    }
}

LedgerExportAuthorization::LedgerExportAuthorization(const LedgerSnapshot &snapshot,
                                                     const LedgerExportScope &scope)
    : LedgerExportAuthorization(snapshot, scope, LedgerExportSelection(snapshot, scope))
{
}

LedgerExportAuthorization::LedgerExportAuthorization(const LedgerSnapshot &snapshot,
                                                     const LedgerExportScope &scope,
                                                     const LedgerExportSelection &selection)
    : m_companyID(snapshot.company.id), m_userID(snapshot.currentMember.userID),
      m_memberID(snapshot.currentMember.id), m_scope(scope), m_evidence(selection, scope)
{
}

bool LedgerExportAuthorization::matchesIdentity(const LedgerSnapshot &snapshot) const
{
    return snapshot.company.id == m_companyID && snapshot.currentMember.userID == m_userID
        && snapshot.currentMember.id == m_memberID;
}

void LedgerExportAuthorization::requireIdentity(const LedgerSnapshot &snapshot) const
{
    if (!matchesIdentity(snapshot))
        throw APIError(0, LedgerExportCode::kScopeChanged, QString());
}

void LedgerExportAuthorization::validate(const LedgerSnapshot &snapshot) const
{
    // Identity first: another member's rights or data must not be compared at all.
    requireIdentity(snapshot);
    const LedgerExportSelection selection(snapshot, m_scope);
    if (Evidence(selection, m_scope) != m_evidence)
        throw APIError(0, LedgerExportCode::kChanged, QString());
}
