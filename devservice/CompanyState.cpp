/*
 * Finds, extends and presents the records of one company. New ledger entries go through record(),
 * which starts from the sums of balances(), tries the legs on its own copy and appends only when
 * the checks pass. balances() carries its sums from call to call, and snapshot() lays them over
 * copied accounts before adding what depends on the member. The lookups scan their lists in order
 * and return a pointer into them, or null when no id matches.
 */
#include "CompanyState.h"

#include "ServiceError.h"

// A company with no approval status counts as approved; once a status is set, only the exact text
// "approved" does.
bool CompanyState::isApproved() const
{
    return !company.approvalStatus || *company.approvalStatus == QLatin1String("approved");
}

// The pointer leads into `members`, so use it before members are added or removed. Looping over
// the non-const list detaches it from shared copies, such as one in a snapshot, which keeps later
// writes out of them.
Member *CompanyState::member(const QString &memberID)
{
    for (Member &m : members) {
        if (m.id == memberID)
            return &m;
    }
    return nullptr;
}

Member *CompanyState::memberOfUser(const QString &userID)
{
    for (Member &m : members) {
        if (m.userID == userID)
            return &m;
    }
    return nullptr;
}

const Account *CompanyState::account(const QString &accountID) const
{
    for (const Account &a : accounts) {
        if (a.id == accountID)
            return &a;
    }
    return nullptr;
}

const Category *CompanyState::category(const QString &categoryID) const
{
    for (const Category &c : categories) {
        if (c.id == categoryID)
            return &c;
    }
    return nullptr;
}

// Overload resolution follows the constness of the state, not of the result: record() gets this
// version even though it stores a const pointer.
Account *CompanyState::account(const QString &accountID)
{
    for (Account &a : accounts) {
        if (a.id == accountID)
            return &a;
    }
    return nullptr;
}

// Leave the legs of the returned entry as they are: balances() does not read summed entries again
// while its count and last id still match.
LedgerTransaction *CompanyState::transaction(const QString &transactionID)
{
    for (LedgerTransaction &t : transactions) {
        if (t.id == transactionID)
            return &t;
    }
    return nullptr;
}

Attachment *CompanyState::attachment(const QString &attachmentID)
{
    for (Attachment &a : attachments) {
        if (a.id == attachmentID)
            return &a;
    }
    return nullptr;
}

void CompanyState::record(const LedgerTransaction &transaction)
{
    // Without legs, both loops below would pass and an empty entry would be appended.
    if (transaction.legs.isEmpty())
        throw ServiceError::invalidInput(QStringLiteral("A transaction needs at least one leg."));
    // A working copy: a throw further down leaves the list and the stored sums untouched.
    auto sums = balances();
    for (const LedgerLeg &leg : transaction.legs) {
        const Account *target = account(leg.accountID);
        if (!target)
            throw ServiceError::notFound(QStringLiteral("Account"));
        if (target->archived || !target->currencies.contains(leg.currency))
            throw ServiceError::invalidInput(QStringLiteral("The account cannot take this leg."));
        // A missing account or currency starts at zero, and several legs on one account add up
        // here.
        qint64 &sum = sums[leg.accountID][leg.currency];
        if (__builtin_add_overflow(sum, leg.amountMinor, &sum))
            throw ServiceError(409, QStringLiteral("balance_limit"),
                               QStringLiteral("The balance would be out of range."));
    }
    // Checked only after the last leg is added, so the order of legs does not matter: with 100
    // held, legs of -150 and +80 end at 30 and pass, though the first alone would give -50.
    for (const LedgerLeg &leg : transaction.legs) {
        if (sums[leg.accountID][leg.currency] < 0)
            throw ServiceError(409, QStringLiteral("insufficient_funds"),
                               QStringLiteral("The account does not hold enough money."));
    }
    transactions.append(transaction);
}

// The start day itself passes, and without settings or a start date there is no limit.
void CompanyState::requireAfterStart(const QString &day) const
{
    if (financialSettings && financialSettings->bookkeepingStartDate
        && day < *financialSettings->bookkeepingStartDate)
        throw ServiceError(409, QStringLiteral("financial_before_start_date"),
                           QStringLiteral("The day is before the bookkeeping start date."));
}

// With 5 entries summed and 7 in the list, only indexes 5 and 6 are read. Although const, it
// writes m_balanceSums, so concurrent calls on one state need a lock outside.
QMap<QString, QMap<QString, qint64>> CompanyState::balances() const
{
    BalanceSums next = m_balanceSums;
    // The size test comes first to keep at() within the list. After three entries ending in "c", a
    // list of two, or one with "d" in third place, is summed from the start.
    if (next.count > transactions.size()
        || (next.count > 0 && transactions.at(next.count - 1).id != next.lastID))
        next = BalanceSums{};
    for (qsizetype i = next.count; i < transactions.size(); ++i) {
        for (const LedgerLeg &leg : transactions.at(i).legs) {
            qint64 &sum = next.sums[leg.accountID][leg.currency];
            // Recording refuses legs that would overflow, so this only guards stored state.
            if (__builtin_add_overflow(sum, leg.amountMinor, &sum))
                throw ServiceError(500, QStringLiteral("balance_limit"),
                                   QStringLiteral("A balance is out of range."));
        }
    }
    // Skipped when nothing was appended, which also keeps last() off an empty list.
    if (next.count < transactions.size()) {
        next.count = transactions.size();
        next.lastID = transactions.last().id;
    }
    // Stored only after the whole loop succeeded, so a throw keeps the previous sums.
    m_balanceSums = next;
    return next.sums;
}

LedgerSnapshot CompanyState::snapshot(const Member &current) const
{
    const auto sums = balances();
    LedgerSnapshot out;
    out.company = company;
    out.currentMember = current;
    out.members = members;
    out.accounts = accounts;
    for (Account &account : out.accounts) {
        account.balances.clear();
        // Zeros go in first, so an account listing EUR and USD with legs only in EUR still shows
        // USD at 0; the sums then replace the zeros they have a value for.
        for (const QString &currency : account.currencies)
            account.balances.insert(currency, 0);
        const auto it = sums.constFind(account.id);
        if (it != sums.cend()) {
            for (auto c = it->cbegin(); c != it->cend(); ++c)
                account.balances.insert(c.key(), c.value());
        }
    }
    out.categories = categories;
    out.transactions = transactions;
    // Uploaded receipts join the snapshot with the entry that names them.
    for (const Attachment &attachment : attachments) {
        if (attachment.transactionID)
            out.attachments.append(attachment);
    }
    out.financialSettings = financialSettings;
    // Each book goes to the members who may read it, and to them even before its first command
    // (which the capital form cannot send without a book to name the revision of).
    QList<QString> currencies;
    // Collects distinct codes in order of first appearance, archived accounts included: EUR, USD
    // and then USD, GBP give EUR, USD, GBP.
    for (const Account &account : accounts) {
        for (const QString &code : account.currencies) {
            if (!currencies.contains(code))
                currencies.append(code);
        }
    }
    if (current.canViewCapital()) {
        out.capital = capital;
        // The empty book exists only in the snapshot; the state's own stays unset.
        if (!out.capital) {
            out.capital = CapitalState{};
            out.capital->currencies = currencies;
        }
    }
    if (current.canViewDividends()) {
        out.dividends = dividends;
        if (!out.dividends) {
            out.dividends = DividendState{};
            out.dividends->currencies = currencies;
        }
    }
    const QList<TransferDestination> destinations = transferDestinations(current);
    if (!destinations.isEmpty())
        out.transferDestinations = destinations;
    return out;
}

QList<TransferDestination> CompanyState::transferDestinations(const Member &current) const
{
    // Accounts the member cannot see but may still move money to: an employee account they
    // fund, and the return account of an employee account they operate.
    QList<TransferDestination> out;
    if (!current.active)
        return out;
    for (const Account &target : accounts) {
        if (target.archived || current.can(QStringLiteral("view"), target.id))
            continue;
        const bool funding
            = target.isEmployeeAccount() && current.can(QStringLiteral("transferIn"), target.id);
        bool returning = false;
        // One live employee account that `current` answers for and that returns to `target` is
        // enough; several still give one entry. Funding needs an employee account as target and
        // returning needs another kind, so an entry never has both flags.
        for (const Account &source : accounts) {
            if (!source.archived && source.isEmployeeAccount()
                && source.responsibleMemberID() == current.id && source.returnAccountID == target.id
                && !target.isEmployeeAccount())
                returning = true;
        }
        if (funding || returning)
            out.append({ target.id, target.name, target.currencies, funding, returning });
    }
    return out;
}
