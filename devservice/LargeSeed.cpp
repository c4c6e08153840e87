/*
 * Appends made-up incomes, expenses and transfers straight to a company's transaction list, taking
 * only ids and the current date from the service. Usable accounts and categories are gathered
 * first; one loop then draws each entry against running balances that start from the company's
 * own. Opening entries are re-dated last, so they do not fall after the generated history.
 */
#include "LargeSeed.h"

#include "BookkeepingService.h"

#include <QDate>
#include <QRandomGenerator>

namespace LargeSeed {

void fill(BookkeepingService &service, CompanyState &company, const QString &memberID, qint64 count)
{
    QList<Account> accounts;
    for (const Account &account : company.accounts) {
        if (!account.archived && !account.currencies.isEmpty())
            accounts.append(account);
    }
    // Returning here leaves the company untouched and keeps the loop from drawing out of an empty
    // list.
    if (accounts.isEmpty() || count <= 0)
        return;
    QList<QString> incomeCategories;
    QList<QString> expenseCategories;
    for (const Category &category : company.categories) {
        // Every kind other than income lands in the expense list.
        if (!category.archived)
            (category.kind == u"income" ? incomeCategories : expenseCategories).append(category.id);
    }
    // Appending straight to the list keeps seeding linear; the running balances stand in for
    // the ledger rule's check.
    auto balances = company.balances();
    // The fixed seed repeats the same draws on every run; the dates still follow the service's
    // clock.
    QRandomGenerator random(4711);
    const QDate last = service.clock().now().date();
    const QDate first = last.addYears(-5);
    const qint64 days = first.daysTo(last);
    company.transactions.reserve(company.transactions.size() + count);
    for (qint64 i = 0; i < count; ++i) {
        // Multiplying before dividing spreads the entries evenly in date order: with 1826 days and
        // a count of 4, the offsets are 0, 456, 913 and 1369.
        const QDate day = first.addDays(days * i / count);
        const Account &own = accounts[random.bounded(int(accounts.size()))];
        const QString currency = own.currencies.first();
        qint64 &balance = balances[own.id][currency];
        const qint64 amount = 100 + random.bounded(500000);
        LedgerTransaction t;
        t.id = service.newID("txn");
        t.date = day.toString(Qt::ISODate);
        t.createdAt = ServiceClock::timestamp(QDateTime(day, QTime(10, 0), Qt::UTC));
        t.memberID = memberID;
        t.note = QStringLiteral("Generated entry %1").arg(i + 1);
        const int pick = random.bounded(10);
        const Account &other = accounts[random.bounded(int(accounts.size()))];
        // An account that cannot cover the amount receives it as income whatever was drawn.
        // Otherwise 0 to 3 gives income, 4 to 7 an expense, and 8 or 9 a transfer, which falls
        // back to an expense unless a different account holding the currency was drawn.
        if (balance < amount || pick < 4) {
            t.kind = QStringLiteral("income");
            if (!incomeCategories.isEmpty())
                t.categoryID = incomeCategories[random.bounded(int(incomeCategories.size()))];
            t.legs = { { own.id, currency, amount } };
            balance += amount;
        } else if (pick < 8 || other.id == own.id || !other.currencies.contains(currency)) {
            t.kind = QStringLiteral("expense");
            if (!expenseCategories.isEmpty())
                t.categoryID = expenseCategories[random.bounded(int(expenseCategories.size()))];
            t.legs = { { own.id, currency, -amount } };
            balance -= amount;
        } else {
            t.kind = QStringLiteral("transfer");
            t.legs = { { own.id, currency, -amount }, { other.id, currency, amount } };
            balance -= amount;
            // This lookup may insert an entry, so the balance reference is used before it and not
            // after.
            balances[other.id][currency] += amount;
            if (other.isEmployeeAccount())
                t.transferPurpose = QStringLiteral("funding");
            else if (own.isEmployeeAccount())
                t.transferPurpose = QStringLiteral("return");
        }
        company.transactions.append(t);
    }
    // The generated history reaches back before the sample year: its opening balances become
    // the balances on the first generated day, where the company's books can then start.
    const QString firstDay = first.toString(Qt::ISODate);
    for (LedgerTransaction &transaction : company.transactions) {
        if (transaction.kind == u"opening" && !transaction.reversedBy)
            transaction.date = firstDay;
    }
}

} // namespace LargeSeed
