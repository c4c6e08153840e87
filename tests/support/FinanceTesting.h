#pragma once

#include "period/LedgerClock.h"
#include "period/LedgerPeriod.h"
#include "support/SnapshotBuilders.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

// Small helpers of the figure-engine tests: instants and periods in UTC, and snapshots whose
// stored balances are what their records sum to, so a test starts from a trusted history and
// breaks only what it means to.
namespace FinanceTesting {

inline QDateTime noonOf(const char *day)
{
    return QDateTime(QDate::fromString(QString::fromLatin1(day), Qt::ISODate), QTime(12, 0),
                     QTimeZone::utc());
}

// Pins the zone to UTC and today to `day`.
inline LedgerClock::Override::Values today(const char *day)
{
    return { noonOf(day), QTimeZone::utc(), QStringLiteral("gregorian") };
}

inline LedgerPeriod periodOf(LedgerPeriodKind kind, const char *day)
{
    return LedgerPeriod(kind, noonOf(day));
}

// Every account's balance in each currency it lists: the sum of its legs in that currency.
inline LedgerSnapshot balanced(LedgerSnapshot snapshot)
{
    for (Account &account : snapshot.accounts) {
        account.balances.clear();
        for (const QString &code : account.currencies)
            account.balances.insert(code, 0);
    }
    for (const LedgerTransaction &record : snapshot.transactions) {
        for (const LedgerLeg &leg : record.legs) {
            for (Account &account : snapshot.accounts) {
                // Wrapping like the engine's own sums, so a test of an overflow starts from a
                // stored balance the records still explain.
                if (account.id == leg.accountID && account.balances.contains(leg.currency)) {
                    qint64 &balance = account.balances[leg.currency];
                    (void)__builtin_add_overflow(balance, leg.amountMinor, &balance);
                }
            }
        }
    }
    return snapshot;
}

// An owner who sees everything, with accounts and records.
inline LedgerSnapshot ownerBook(QList<Account> accounts, QList<LedgerTransaction> records)
{
    LedgerSnapshot snapshot = SnapshotBuilders::snapshot(SnapshotBuilders::member("m1", "owner"));
    snapshot.accounts = std::move(accounts);
    snapshot.transactions = std::move(records);
    return balanced(snapshot);
}

inline Account cashAccount(const char *id, QList<QString> currencies = { "CNY" })
{
    return SnapshotBuilders::account(id, std::move(currencies), {});
}

inline Account employeeAccount(const char *id, QList<QString> currencies = { "CNY" })
{
    Account account = cashAccount(id, std::move(currencies));
    account.purpose = QStringLiteral("employee");
    account.operatorMemberID = QStringLiteral("m2");
    return account;
}

inline LedgerTransaction entry(const char *id, const char *kind, const char *date,
                               const char *accountID, qint64 amount, const char *currency = "CNY")
{
    return SnapshotBuilders::record(id, kind, date,
                                    { SnapshotBuilders::leg(accountID, currency, amount) });
}

} // namespace FinanceTesting
