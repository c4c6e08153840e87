/*
 * Records who asked for a report, its scope and the ledger data behind it, then checks a later
 * snapshot against that record. The constructor and validate() both go through requireAccess() and
 * visibleIDs(), so preparing and rechecking apply the same access rules. Both also build Evidence
 * with the same constructor, which lets plain equality reveal a change. A refusal leaves as an
 * APIError through refuse(); a normal return means the check passed.
 */
#include "csv/ReportExportAuthorization.h"

#include "csv/SortedByID.h"
#include "model/AccountGrant.h"

#include "service/APIError.h"

#include <algorithm>

namespace {

[[noreturn]] void refuse(qint64 status, const QString &code)
{
    throw APIError(status, code, QString());
}

bool mayExportReports(const Member &member)
{
    if (!member.active)
        return false;
    // A permission list, once present, replaces the role entirely: an owner whose list lacks
    // "exportData" is refused.
    if (member.permissions)
        return member.permissions->contains(QStringLiteral("viewCompany"))
            && member.permissions->contains(QStringLiteral("exportData"));
    return member.role == u"owner" || member.role == u"admin";
}

} // namespace

ReportExportAuthorization::Evidence::Evidence(const LedgerSnapshot &snapshot,
                                              const QSet<QString> &accountIDs,
                                              const QString &currency)
    : companyName(snapshot.company.name)
{
    for (const Account &account : snapshot.accounts) {
        if (accountIDs.contains(account.id))
            accounts.append(account);
    }
    sortByID(accounts);
    for (const LedgerTransaction &transaction : snapshot.transactions) {
        // One single leg must match both currency and account. For a USD report on account A, a
        // transaction with a EUR leg on A and a USD leg on an uncovered B is left out. A match
        // keeps the whole transaction, so a later change to its other legs counts too.
        const bool covered
            = std::any_of(transaction.legs.cbegin(), transaction.legs.cend(), [&](const auto &leg) {
                  return leg.currency == currency && accountIDs.contains(leg.accountID);
              });
        if (covered)
            transactions.append(transaction);
    }
    sortByID(transactions);
    // Not narrowed to the categories in use, so adding an unrelated category also makes validate()
    // report a change.
    categories = snapshot.categories;
    sortByID(categories);
    if (snapshot.financialSettings) {
        bookkeepingStartDate = snapshot.financialSettings->bookkeepingStartDate;
        initializationMode = snapshot.financialSettings->initializationMode;
    }
}

ReportExportAuthorization::ReportExportAuthorization(const LedgerSnapshot &snapshot,
                                                     const QSet<QString> &accountIDs,
                                                     const QString &currency,
                                                     bool includesAllVisibleAccounts)
    : m_companyID(snapshot.company.id), m_userID(snapshot.currentMember.userID),
      m_memberID(snapshot.currentMember.id), m_currency(currency), m_accountIDs(accountIDs),
      m_includesAllVisibleAccounts(includesAllVisibleAccounts),
      m_evidence(snapshot, accountIDs, currency)
{
    // An empty account set has to be stopped here, because the loop in requireAccess() would find
    // nothing to refuse.
    if (currency.isEmpty() || accountIDs.isEmpty())
        refuse(0, ReportExportCode::kScopeChanged);
    requireAccess(snapshot, accountIDs, currency);
    // requireAccess() has already shown that each requested account is visible, so a difference
    // here means a visible one was left out: {A, B} requested while {A, B, C} is visible.
    if (includesAllVisibleAccounts && visibleIDs(snapshot, currency) != accountIDs)
        refuse(0, ReportExportCode::kScopeChanged);
}

bool ReportExportAuthorization::matchesIdentity(const LedgerSnapshot &snapshot) const
{
    return snapshot.company.id == m_companyID && snapshot.currentMember.id == m_memberID
        && snapshot.currentMember.userID == m_userID;
}

void ReportExportAuthorization::validate(const LedgerSnapshot &snapshot) const
{
    // Identity first: another member's rights or data are not compared at all.
    if (!matchesIdentity(snapshot))
        refuse(0, ReportExportCode::kScopeChanged);
    requireAccess(snapshot, m_accountIDs, m_currency);
    // A covered account that is no longer visible has already failed above with 403, so this
    // catches accounts that became visible since the export was prepared.
    if (m_includesAllVisibleAccounts && visibleIDs(snapshot, m_currency) != m_accountIDs)
        refuse(0, ReportExportCode::kChanged);
    if (Evidence(snapshot, m_accountIDs, m_currency) != m_evidence)
        refuse(0, ReportExportCode::kChanged);
}

QSet<QString> ReportExportAuthorization::visibleIDs(const LedgerSnapshot &snapshot,
                                                    const QString &currency)
{
    QSet<QString> visible;
    for (const Account &account : snapshot.accounts) {
        if (account.currencies.contains(currency)
            && snapshot.currentMember.can(AccountAction::view, account.id))
            visible.insert(account.id);
    }
    return visible;
}

void ReportExportAuthorization::requireAccess(const LedgerSnapshot &snapshot,
                                              const QSet<QString> &accountIDs,
                                              const QString &currency)
{
    const std::optional<QString> &approval = snapshot.company.approvalStatus;
    if (approval && *approval != u"approved")
        refuse(403, APIErrorCode::kForbidden);
    if (!mayExportReports(snapshot.currentMember))
        refuse(403, APIErrorCode::kForbidden);
    // An account that was removed or no longer holds the currency is missing from this set too,
    // and ends in the same 403 as a lost right.
    const QSet<QString> visible = visibleIDs(snapshot, currency);
    for (const QString &id : accountIDs) {
        if (!visible.contains(id))
            refuse(403, APIErrorCode::kForbidden);
    }
}
