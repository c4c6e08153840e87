// The first visible account of many records at once is the first leg of each record's own cut.
#include "visibility/OverviewVisibleSnapshot.h"

#include "support/GeneratedLedger.h"

#include <gtest/gtest.h>

TEST(OverviewVisibleFirstAccountsTest, EachRecordsAccountIsTheFirstLegOfItsOwnCut)
{
    struct Case
    {
        const char *name;
        quint32 seed;
        GeneratedLedger::Options options;
        bool active;
    };
    const Case cases[] = {
        { "owner", 51, { 300, false, true }, true },
        { "member seeing some accounts", 52, { 300, true, true }, true },
        { "member seeing some accounts, trusted history", 53, { 300, true, false }, true },
        { "inactive member", 54, { 300, true, true }, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LedgerSnapshot s = GeneratedLedger::company(c.seed, c.options);
        s.currentMember.active = c.active;
        // Every record's id, one of them twice, and one that names no record.
        QList<QString> ids;
        for (const LedgerTransaction &t : s.transactions)
            ids.append(t.id);
        ids.append(ids.first());
        ids.append(QStringLiteral("no such record"));
        QList<QString> expected;
        for (const QString &id : std::as_const(ids)) {
            const std::optional<LedgerTransaction> cut = overviewVisibleTransaction(id, s);
            expected.append(cut && !cut->legs.isEmpty() ? cut->legs.first().accountID : QString());
        }
        EXPECT_EQ(overviewVisibleFirstAccounts(ids, s), expected);
        // An active member sees some accounts, an inactive one none.
        EXPECT_EQ(expected.count(QString()) == expected.size(), !c.active);
    }
}
