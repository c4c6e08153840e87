// Money accounts: creation, changes, funding members and archiving.
#include "BookkeepingService.h"

#include "RequestChecks.h"
#include "ServiceError.h"

#include "rules/AccessPermissionTemplate.h"
#include "rules/ReserveFundingPlan.h"

namespace {

// Opens and changes money accounts. Both entry points fill a local Account value field by field,
// have helpers check it against the company as stored, and put it into the company late, then
// answer with a snapshot for the caller. The purpose steers the flow: "operating", or no purpose
// at all, means an ordinary account, while the other two make a reserve account, which can have a
// return account and funding members. Funding members are not kept on the account; they exist as
// "transferIn" grants on the members, so changing them edits member records.
const QString kOperating = QStringLiteral("operating");

QString checkedName(const QString &name)
{
    return RequestChecks::checkedName(name, ShownName::kAccountName,
                                      QStringLiteral("An account needs a name."));
}

// Starting the seen set with the currencies already held lets one test catch both kinds of repeat.
// With USD held, [USD] is refused at once; with nothing held, [USD, USD] fails on its second
// entry. An empty list passes, so a caller that needs a currency must check for that itself.
void checkCurrencies(const QList<QString> &codes, const QList<QString> &existing)
{
    QSet<QString> seen(existing.cbegin(), existing.cend());
    for (const QString &code : codes) {
        if (!RequestChecks::knownCurrency(code) || seen.contains(code))
            throw ServiceError::invalidInput(QStringLiteral("Unknown or repeated currency."));
        seen.insert(code);
    }
}

QString checkedPurpose(const QString &purpose)
{
    // The match is exact, so a different letter case is refused.
    static const QSet<QString> purposes{ kOperating, QStringLiteral("employee"),
                                         QStringLiteral("refund") };
    if (!purposes.contains(purpose))
        throw ServiceError::invalidInput(QStringLiteral("Unknown account purpose."));
    return purpose;
}

// An empty text clears the operator; any other must be an active member.
std::optional<QString> checkedOperator(CompanyState &company, const QString &memberID)
{
    if (memberID.isEmpty())
        return std::nullopt;
    const Member *member = company.member(memberID);
    if (!member || !member->active)
        throw ServiceError::invalidInput(QStringLiteral("The operator is not an active member."));
    return memberID;
}

// The company's members and accounts, as the client's funding rules read them.
LedgerSnapshot fundingView(const CompanyState &company)
{
    // Only members and accounts are filled in; a rule that reads other parts of the snapshot would
    // find them at their defaults.
    LedgerSnapshot view;
    view.members = company.members;
    view.accounts = company.accounts;
    return view;
}

QSet<QString> currencySet(const QList<QString> &codes)
{
    return QSet<QString>(codes.cbegin(), codes.cend());
}

// A return account is an unarchived ordinary account sharing a currency with the account; only
// the stored purpose counts, so an old owner-only account without one still qualifies.
std::optional<QString> checkedReturnAccount(const CompanyState &company, const QString &accountID,
                                            const QString &selfID, const QList<QString> &currencies)
{
    if (accountID.isEmpty())
        return std::nullopt;
    const Account *target = company.account(accountID);
    if (!target || !ReserveFundingPlan::isReturnCandidate(*target, selfID, currencySet(currencies)))
        throw ServiceError::invalidInput(QStringLiteral("Unusable return account."));
    return accountID;
}

// Only an employee account may be run by a member in the employee role.
void checkOperatorRole(CompanyState &company, const Account &account)
{
    // An account without a stored purpose does not equal "employee", so the role check applies to
    // it as to an ordinary one.
    if (!account.operatorMemberID || account.purpose == QLatin1String("employee"))
        return;
    const Member *member = company.member(*account.operatorMemberID);
    if (member && member->role == QLatin1String("employee"))
        throw ServiceError::invalidInput(
            QStringLiteral("An employee can only operate an employee account."));
}

// Funding members must be able to send money from an ordinary account in a shared currency.
void checkFundingEligibility(const CompanyState &company, const Account &account,
                             const QList<QString> &memberIDs)
{
    // The currencies come from the account value being edited, so one added in the same request
    // counts, while members and accounts are read as stored. One ineligible ID refuses the whole
    // list; an empty list passes.
    const QSet<QString> eligible = ReserveFundingPlan::eligibleMemberIDs(
        fundingView(company), currencySet(account.currencies), account.id);
    for (const QString &id : memberIDs) {
        if (!eligible.contains(id))
            throw ServiceError::invalidInput(QStringLiteral("Unusable funding member."));
    }
}

// A currency added to a reserve account needs a return account holding it and a funding member
// who can send that currency from an ordinary account.
void checkAddedCurrencyCoverage(const CompanyState &company, const Account &account,
                                const QList<QString> &added, const QSet<QString> &funders)
{
    // Without this exit, a reserve account that has no return account could not even be renamed.
    if (added.isEmpty())
        return;
    const Account *target
        = account.returnAccountID ? company.account(*account.returnAccountID) : nullptr;
    const LedgerSnapshot view = fundingView(company);
    // Each currency is tested alone, because sharing one currency with the return account says
    // nothing about the others. If USD and EUR are added and the return account holds only USD,
    // EUR is refused. Different funders may cover different currencies: one match per currency is
    // enough.
    for (const QString &code : added) {
        const bool returnable = target && !target->archived
            && ReserveFundingPlan::isOrdinaryAccount(*target) && target->currencies.contains(code);
        if (!returnable
            || !ReserveFundingPlan::eligibleMemberIDs(view, { code }, account.id)
                    .intersects(funders))
            throw ServiceError::invalidInput(
                QStringLiteral("A new currency needs a return account and a funding member."));
    }
}

// Switches one action for one account in the member's grants, working on a copy that is written
// back at the end. If several entries name the account, switching on touches only the first, while
// switching off clears the action from all of them. An entry left with no actions stays in the
// list.
void setAction(Member &member, const QString &accountID, const QString &action, bool on)
{
    QList<AccountGrant> grants = member.accountGrants.value_or(QList<AccountGrant>{});
    bool present = false;
    for (AccountGrant &grant : grants) {
        if (grant.accountID != accountID)
            continue;
        if (on && !present && !grant.actions.contains(action))
            grant.actions.append(action);
        if (!on)
            grant.actions.removeAll(action);
        present = true;
    }
    if (!present && on)
        grants.append({ accountID, { action } });
    // Switching off an action for a member who has no grant list must not give them an empty one,
    // so absent stays absent.
    if (on || member.accountGrants)
        member.accountGrants = grants;
}

// The funding members of an employee account are the members outside the employee role who
// may transfer into it; the list given becomes exactly that set.
void setFundingMembers(CompanyState &company, const QString &accountID,
                       const QList<QString> &memberIDs)
{
    // The whole list is checked before the first grant changes, so a bad ID late in the list
    // leaves no member half updated.
    for (const QString &id : memberIDs) {
        const Member *member = company.member(id);
        if (!member || !member->active || member->role == QLatin1String("employee"))
            throw ServiceError::invalidInput(QStringLiteral("Unusable funding member."));
    }
    for (Member &member : company.members) {
        if (member.role == QLatin1String("employee"))
            continue;
        const bool funds = memberIDs.contains(member.id);
        // Members who neither fund nor hold the right are left alone. With m1 holding it and a
        // list of [m2], m1 loses "transferIn" and m2 gains it; an empty list takes it from every
        // holder outside the employee role.
        if (funds || member.can(QStringLiteral("transferIn"), accountID))
            setAction(member, accountID, QStringLiteral("transferIn"), funds);
    }
}

// The owner of a reserve account is its operator; ordinary accounts have no owner.
void ownerFollowsOperator(Account &account)
{
    if (account.purpose.value_or(kOperating) == kOperating)
        account.ownerMemberID.reset();
    else
        account.ownerMemberID = account.operatorMemberID;
}

} // namespace

LedgerSnapshot BookkeepingService::createAccount(const Session &session,
                                                 const AccountCreate &request)
{
    const Context ctx = managerContext(session);
    CompanyState &company = ctx.company;
    Account account;
    account.id = newID("acc");
    account.name = checkedName(request.name);
    if (request.currencies.isEmpty())
        throw ServiceError::invalidInput(QStringLiteral("An account holds a currency."));
    checkCurrencies(request.currencies, {});
    account.currencies = request.currencies;
    account.purpose = checkedPurpose(request.purpose.value_or(kOperating));
    account.operatorMemberID = checkedOperator(company, request.operatorMemberID.value_or(""));
    const bool reserve = *account.purpose != kOperating;
    // For an ordinary account, a return account or funding list in the request is ignored, not
    // refused.
    if (reserve)
        account.returnAccountID = checkedReturnAccount(
            company, request.returnAccountID.value_or(""), account.id, account.currencies);
    // Needs the purpose and operator set above, since it derives the owner from both.
    ownerFollowsOperator(account);
    checkOperatorRole(company, account);
    if (reserve && request.fundingMemberIDs)
        checkFundingEligibility(company, account, *request.fundingMemberIDs);
    company.accounts.append(account);
    // Whoever opens an account may work with it as far as its purpose lets them; other members
    // get rights through their grants.
    for (const QString &action : AccountGrant::orderedActions()) {
        if (AccessPermissionTemplate::allowed(action, account, ctx.member.id))
            setAction(*company.member(ctx.member.id), account.id, action, true);
    }
    // Runs after the creator's own grants because the list has the last word: a creator outside
    // the employee role who is not on it loses the "transferIn" just given.
    if (reserve && request.fundingMemberIDs)
        setFundingMembers(company, account.id, *request.fundingMemberIDs);
    return company.snapshot(*company.member(ctx.member.id));
}

LedgerSnapshot BookkeepingService::updateAccount(const Session &session, const QString &accountID,
                                                 const AccountUpdate &request)
{
    const Context ctx = managerContext(session);
    CompanyState &company = ctx.company;
    const Account *stored = company.account(accountID);
    if (!stored)
        throw ServiceError::notFound(QStringLiteral("Account"));
    // Edits go to a copy, so a check that throws further down leaves the stored account as it was,
    // and the stored values remain for comparison.
    Account account = *stored;

    if (request.name)
        account.name = checkedName(*request.name);
    if (request.addCurrencies) {
        checkCurrencies(*request.addCurrencies, account.currencies);
        // Appended before the return account and funding checks, which must see the enlarged list.
        account.currencies.append(*request.addCurrencies);
    }
    if (request.purpose)
        account.purpose = checkedPurpose(*request.purpose);
    // An absent field keeps the operator, while an empty text clears it. Clearing needs no
    // confirmation, as nobody new gains access.
    if (request.operatorMemberID) {
        const auto next = checkedOperator(company, *request.operatorMemberID);
        const auto previous = account.responsibleMemberID();
        bool hasHistory = false;
        for (const LedgerTransaction &t : company.transactions) {
            for (const LedgerLeg &leg : t.legs)
                hasHistory = hasHistory || leg.accountID == account.id;
            if (hasHistory)
                break;
        }
        // A new operator sees the account's whole history; the manager confirms that.
        if (next && next != previous && hasHistory
            && !request.acknowledgeHistoryAccess.value_or(false))
            throw ServiceError(409, QStringLiteral("history_acknowledgement_required"),
                               QStringLiteral("Confirm the new operator's access to the history."));
        account.operatorMemberID = next;
    }
    // Read after any change of purpose, so the rest of the update follows the new purpose.
    const bool reserve = account.purpose.value_or(kOperating) != kOperating;
    if (request.returnAccountID)
        account.returnAccountID = reserve ? checkedReturnAccount(company, *request.returnAccountID,
                                                                 account.id, account.currencies)
                                          : std::nullopt;
    // Skipped when neither field is given: a mere rename would otherwise wipe the owner of an old
    // account that has no stored purpose.
    if (request.purpose || request.operatorMemberID)
        ownerFollowsOperator(account);
    // A stored operator left alone keeps its place; one given now, or kept through a change of
    // purpose, must suit the purpose.
    const bool purposeChanged = account.purpose != stored->purpose;
    // Giving "operating" to an account with no stored purpose counts as a change here, because an
    // absent value differs from any text.
    if (purposeChanged || account.operatorMemberID != stored->operatorMemberID)
        checkOperatorRole(company, account);
    if (reserve) {
        if (request.fundingMemberIDs)
            checkFundingEligibility(company, account, *request.fundingMemberIDs);
        // Without a list in the request, the current funders are read from the stored grants. A
        // list that is given replaces them for this check too, so an empty one makes any added
        // currency fail.
        const QList<QString> funders = request.fundingMemberIDs
            ? *request.fundingMemberIDs
            : QList<QString>(
                ReserveFundingPlan::fundingMemberIDs(fundingView(company), account.id).values());
        checkAddedCurrencyCoverage(company, account,
                                   request.addCurrencies.value_or(QList<QString>{}),
                                   currencySet(funders));
    }
    // Checked only on the step from open to archived; reopening, or archiving again, skips it.
    if (request.archived && *request.archived && !account.archived) {
        const auto sums = company.balances().value(account.id);
        // Currencies never offset each other: 100 in one and -100 in another still blocks
        // archiving. An account with no sums passes.
        for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
            if (it.value() != 0)
                throw ServiceError(409, QStringLiteral("nonzero_balance"),
                                   QStringLiteral("Settle every currency before archiving."));
        }
    }
    if (request.archived)
        account.archived = *request.archived;

    if (reserve && request.fundingMemberIDs)
        setFundingMembers(company, account.id, *request.fundingMemberIDs);
    *company.account(accountID) = account;
    return company.snapshot(*company.member(ctx.member.id));
}
