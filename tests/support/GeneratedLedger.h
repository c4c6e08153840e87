/*
 * Builds a whole LedgerSnapshot from a seed: accounts first, then records one at a time, then the
 * snapshot, whose balances, settings and, on request, member are changed at the end. A reversal
 * looks back at the records already made and writes its id into the one it undoes, so records must
 * be built in order. All draws come from one generator, so the same seed and options give the same
 * company, while adding, dropping or moving a draw changes what follows it.
 */
#pragma once

#include "support/FinanceTesting.h"

#include <QRandomGenerator>

#include <limits>

// Seeded random companies full of what the figure engine must survive: repeated record ids,
// impossible days, reversals of missing, hidden or reversed records, legs on hidden accounts
// and in currencies an account does not list, amounts at the 64-bit edges, employee accounts,
// openings and transfers, and stored balances that are sometimes right and sometimes not.
namespace GeneratedLedger {

struct Options
{
    int records = 300;
    bool partialMember = false; // a member who sees only some accounts, through grants
    bool faults = true; // without them the history is trusted and every figure is known
};

inline LedgerSnapshot company(quint32 seed, const Options &options = {})
{
    QRandomGenerator random(seed);
    // The draw is 0 to 99, so chance(0) never holds and chance(100) always does.
    const auto chance = [&](int percent) {
        return int(random.bounded(100)) < percent;
    };
    // With faults off the `&&` stops before chance(), so no number is drawn. The same seed
    // therefore gives a different company with and without faults, not the same one minus its
    // faults.
    const auto fault = [&](int percent) {
        return options.faults && chance(percent);
    };

    QList<Account> accounts;
    const QList<QString> codes{ "CNY", "IDR", "USD" };
    for (int i = 0; i < 7; ++i) {
        const QByteArray id = "acc" + QByteArray::number(i);
        // Account i holds codes[i % 3] and, half the time, the next code round the list: i = 2
        // holds USD and perhaps CNY. The list is never empty and never names a currency twice.
        QList<QString> held{ codes[i % 3] };
        if (chance(50))
            held.append(codes[(i + 1) % 3]);
        // Accounts 2 and 5 are employee accounts, the other five cash accounts.
        Account account = (i % 3 == 2) ? FinanceTesting::employeeAccount(id.constData(), held)
                                       : FinanceTesting::cashAccount(id.constData(), held);
        accounts.append(account);
    }
    const QList<QString> kinds{ "income",   "expense",   "transfer",     "exchange",
                                "opening",  "refund",    "distribution", "capitalContribution",
                                "reversal", "adjustment" };
    QList<LedgerTransaction> records;
    for (int i = 0; i < options.records; ++i) {
        const QString kind = kinds[int(random.bounded(int(kinds.size())))];
        const int month = 1 + int(random.bounded(12));
        // Stopping at 28 gives a day that exists in any month. Month and day are padded to two
        // digits so that comparing dates as text, as the reversal below does, also orders them in
        // time.
        const int day = 1 + int(random.bounded(28));
        QString date = QStringLiteral("2025-%1-%2")
                           .arg(month, 2, 10, QLatin1Char('0'))
                           .arg(day, 2, 10, QLatin1Char('0'));
        // Two kinds of bad date: a month without its leading zero, and a day February does not
        // have.
        if (fault(2))
            date = chance(50) ? QStringLiteral("2025-2-03") : QStringLiteral("2025-02-30");
        QString id = QStringLiteral("t%1").arg(i, 4, 10, QLatin1Char('0'));
        // The fault is drawn before `i > 0` is tested, so the first record uses up a number too,
        // though it has no earlier id to repeat.
        if (fault(2) && i > 0)
            id = records[int(random.bounded(i))].id; // a repeated id

        // Both picks are independent, so a transfer or exchange can have its two legs on the same
        // account.
        const Account &own = accounts[int(random.bounded(int(accounts.size())))];
        const Account &other = accounts[int(random.bounded(int(accounts.size())))];
        QString currency = own.currencies[int(random.bounded(int(own.currencies.size())))];
        if (fault(3))
            currency = QStringLiteral("EUR"); // a currency the account does not list
        // From 1 to 100000 and never zero; the sign is given on the leg.
        qint64 amount = 1 + qint64(random.bounded(100000));
        // Within 999 of the largest qint64: one such amount can still be negated, but adding two
        // of them overflows.
        if (fault(2))
            amount = std::numeric_limits<qint64>::max() - qint64(random.bounded(1000));
        const bool outgoing = kind == u"expense" || kind == u"refund" || chance(30);

        LedgerTransaction t
            = SnapshotBuilders::record(id.toLatin1().constData(), kind.toLatin1().constData(),
                                       date.toLatin1().constData(), {});
        t.legs.append(SnapshotBuilders::leg(own.id.toLatin1().constData(),
                                            currency.toLatin1().constData(),
                                            outgoing ? -amount : amount));
        // The second leg carries the same figure with the opposite sign, so a transfer's legs
        // cancel out in one currency. An exchange uses the last currency of the other account
        // instead: -500 CNY may face +500 USD.
        if (kind == u"transfer" || kind == u"exchange") {
            const QString otherCurrency = kind == u"exchange" ? other.currencies.last() : currency;
            t.legs.append(SnapshotBuilders::leg(other.id.toLatin1().constData(),
                                                otherCurrency.toLatin1().constData(),
                                                outgoing ? amount : -amount));
            if (chance(50))
                t.transferPurpose
                    = chance(80) ? QStringLiteral("funding") : QStringLiteral("return");
        }
        if (kind == u"income" || kind == u"expense") {
            if (chance(70))
                t.categoryID = QStringLiteral("cat%1").arg(random.bounded(5));
            if (chance(40))
                t.attachmentIDs = { QStringLiteral("r%1").arg(i) };
        }
        if (kind == u"reversal") {
            // Points into `records`, so it holds only until the list grows; the append at the end
            // of the loop comes after its last use. The first record has nothing to reverse.
            LedgerTransaction *original = i > 0 ? &records[int(random.bounded(i))] : nullptr;
            // Without faults a reversal is not itself reversed; the record becomes an income
            // below.
            if (original && !options.faults && original->kind == u"reversal")
                original = nullptr;
            // Links both records by id, moves the date forward if the original is later, and
            // replaces the leg drawn above with the original's legs negated, so that the pair
            // cancels out.
            if (original && (chance(90) || !options.faults)) {
                t.reversalOf = original->id;
                original->reversedBy = t.id;
                t.date = std::max(t.date, original->date);
                t.legs.clear();
                for (const LedgerLeg &leg : original->legs) {
                    LedgerLeg back = leg;
                    // The smallest qint64 has no positive counterpart, so negating it would
                    // overflow; the largest value is used for it.
                    back.amountMinor = leg.amountMinor == std::numeric_limits<qint64>::min()
                        ? std::numeric_limits<qint64>::max()
                        : -leg.amountMinor;
                    t.legs.append(back);
                }
            } else if (options.faults && chance(50)) {
                // Generated ids are "t" and digits, so this one matches no record. The other half
                // of these faulty reversals name no original at all.
                t.reversalOf = QStringLiteral("missing");
            } else if (!options.faults) {
                // Keeps the leg drawn above. It has no category or attachment, since those were
                // decided while the kind was still a reversal.
                t.kind = QStringLiteral("income");
            }
        }
        records.append(t);
    }

    LedgerSnapshot snapshot = FinanceTesting::ownerBook(accounts, records);
    // Some stored balances drift from what the records explain.
    for (Account &account : snapshot.accounts) {
        // firstKey() needs a map that is not empty. The drift is a single minor unit, the smallest
        // a check could miss.
        if (fault(15) && !account.balances.isEmpty())
            account.balances[account.balances.firstKey()] += 1;
        if (fault(5))
            account.balances.clear();
    }
    snapshot.financialSettings = FinancialSettings{};
    // Records run from January to December 2025, so some can fall before the start date.
    snapshot.financialSettings->bookkeepingStartDate = QStringLiteral("2025-03-01");
    if (chance(50))
        snapshot.financialSettings->initializationMode = QStringLiteral("fromExisting");
    // Each account is granted with a 60 percent chance, so the member may see some accounts, all
    // or none.
    if (options.partialMember) {
        QList<AccountGrant> grants;
        for (const Account &account : std::as_const(snapshot.accounts)) {
            if (chance(60))
                grants.append(AccountGrant{ account.id, { "view" } });
        }
        snapshot.currentMember = SnapshotBuilders::grantedMember("m1", grants);
    }
    return snapshot;
}

} // namespace GeneratedLedger
