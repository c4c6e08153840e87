/*
 * Builds small ledgers in memory, each with a current member whose role, permissions or grants
 * differ, and compares what the visibility functions return with values written out by hand. The
 * whole cut is the reference: the single-record lookup and the accounts-only lookup are also held
 * against it, so the ways of asking cannot drift apart unnoticed. One fixture with a visible and a
 * hidden account serves the tests on grants, single records and inactive members, and the other
 * tests set up their own. Records and receipts in the fixtures refer to each other by id, so
 * changing one id can change what the cut does with several entries.
 */
#include "visibility/OverviewVisibleSnapshot.h"

#include "support/QStringPrinting.h"
#include "support/RecordIds.h"
#include "support/SnapshotBuilders.h"

#include <gtest/gtest.h>

namespace {

using namespace SnapshotBuilders;

// Returns the first record with this id, or null when there is none. The pointer leads into the
// list of the snapshot passed in, so that snapshot must outlive it and stay unchanged while it is
// used.
const LedgerTransaction *findRecord(const LedgerSnapshot &s, const char *id)
{
    for (const LedgerTransaction &t : s.transactions) {
        if (t.id == QLatin1String(id))
            return &t;
    }
    return nullptr;
}

// A member granted "view" on A (IDR) only, beside a hidden account B (IDR) and a colleague.
LedgerSnapshot grantedSnapshot()
{
    // B carries a grant too, but without "view". That makes it a hidden account and checks that
    // holding some grant on an account is not enough to see it.
    Member current = grantedMember(
        "m1", { AccountGrant{ "A", { "view", "expense" } }, AccountGrant{ "B", { "expense" } } });
    LedgerSnapshot s = snapshot(current);
    s.members.append(member("m2", "owner"));
    s.accounts = { account("A", { "IDR" }, { { "IDR", 500 } }),
                   account("B", { "IDR" }, { { "IDR", 900 } }) };
    Category food;
    food.id = "food";
    food.kind = "expense";
    s.categories = { food };

    // One leg on hidden B and one on visible A make this record partly visible. The optional
    // fields below are filled in so that a field the cut clears can be told from one that was
    // never set: category, receipts, external reference and original link must go, while purpose,
    // reversal and participant must stay.
    LedgerTransaction transfer = record("transfer", "transfer", "2024-03-02",
                                        { leg("B", "IDR", -300), leg("A", "IDR", 300) });
    transfer.categoryID = "food";
    transfer.attachmentIDs = { "r-transfer" };
    transfer.externalReference = "bank-17";
    transfer.originalTransactionID = "income";
    transfer.transferPurpose = "funding";
    transfer.reversedBy = "later";
    transfer.participantName = "Dewi";
    LedgerTransaction income = record("income", "income", "2024-03-01", { leg("A", "IDR", 1000) });
    // The snapshot holds no receipt "r-missing". The whole cut drops the id, whereas the
    // single-record lookup keeps it, and both outcomes are tested.
    income.attachmentIDs = { "r-income", "r-missing" };
    LedgerTransaction hidden = record("hidden", "expense", "2024-03-03", { leg("B", "IDR", -50) });
    hidden.attachmentIDs = { "r-hidden" };
    // Nothing here is hidden, yet a record needs at least one visible leg to be kept, so one
    // without legs is left out.
    LedgerTransaction legless = record("legless", "income", "2024-03-04", {});
    // A refund of a record the member sees only in part.
    LedgerTransaction refund
        = categorised(record("refund", "refund", "2024-03-05", { leg("A", "IDR", 40) }), "food");
    refund.originalTransactionID = "transfer";
    LedgerTransaction fullRefund = categorised(
        record("fullRefund", "refund", "2024-03-06", { leg("A", "IDR", 10) }), "food");
    // The counterpart of the refund above: its original has its single leg on A and is wholly
    // visible, so link and category both survive.
    fullRefund.originalTransactionID = "income";
    s.transactions = { transfer, income, hidden, legless, refund, fullRefund };
    // Of these five receipts just "r-income" comes through. The others belong to a partly visible
    // record, a hidden one, none at all, or one that does not list them.
    s.attachments
        = { receipt("r-transfer", QStringLiteral("transfer")),
            receipt("r-income", QStringLiteral("income")),
            receipt("r-hidden", QStringLiteral("hidden")), receipt("r-loose", std::nullopt),
            // Claims a record that does not list it.
            receipt("r-claiming", QStringLiteral("income")) };
    return s;
}

TEST(OverviewVisibleSnapshotTest, GrantedMemberSeesOnlyTheirAccountsAndLegs)
{
    const LedgerSnapshot s = grantedSnapshot();
    const LedgerSnapshot cut = overviewVisibleSnapshot(s);

    EXPECT_EQ(idsOf(cut.accounts), QStringList{ "A" });
    // The kept records stay in snapshot order; "hidden" and "legless" drop out from between them.
    EXPECT_EQ(idsOf(cut.transactions),
              (QStringList{ "transfer", "income", "refund", "fullRefund" }));

    const LedgerTransaction *transfer = findRecord(cut, "transfer");
    // Stops the test here if the record is absent, since the lines below dereference the pointer.
    ASSERT_TRUE(transfer);
    EXPECT_EQ(transfer->legs, QList<LedgerLeg>{ leg("A", "IDR", 300) });
    // The builder gives records a note such as "note of income", so an empty note shows that the
    // cut removed it.
    EXPECT_EQ(transfer->note, "");
    EXPECT_FALSE(transfer->categoryID);
    EXPECT_TRUE(transfer->attachmentIDs.isEmpty());
    EXPECT_FALSE(transfer->externalReference);
    EXPECT_FALSE(transfer->originalTransactionID);
    // What says when and what it was stays.
    EXPECT_EQ(transfer->kind, "transfer");
    EXPECT_EQ(transfer->date, "2024-03-02");
    EXPECT_EQ(transfer->createdAt, "2024-03-02T10:00:00Z");
    EXPECT_EQ(transfer->memberID, "m1");
    EXPECT_EQ(transfer->transferPurpose, "funding");
    EXPECT_EQ(transfer->reversedBy, "later");
    EXPECT_EQ(transfer->participantName, "Dewi");

    // A fully visible record stays whole; a receipt id the snapshot does not carry disappears.
    const LedgerTransaction *income = findRecord(cut, "income");
    ASSERT_TRUE(income);
    EXPECT_EQ(income->note, "note of income");
    EXPECT_EQ(income->attachmentIDs, QList<QString>{ "r-income" });
    EXPECT_EQ(idsOf(cut.attachments), QStringList{ "r-income" });

    // The refund's original has a hidden leg: the link and the category go, the legs stay.
    const LedgerTransaction *refund = findRecord(cut, "refund");
    ASSERT_TRUE(refund);
    EXPECT_EQ(refund->legs, QList<LedgerLeg>{ leg("A", "IDR", 40) });
    EXPECT_EQ(refund->note, "note of refund");
    EXPECT_FALSE(refund->originalTransactionID);
    EXPECT_FALSE(refund->categoryID);
    const LedgerTransaction *fullRefund = findRecord(cut, "fullRefund");
    ASSERT_TRUE(fullRefund);
    EXPECT_EQ(fullRefund->originalTransactionID, "income");
    EXPECT_EQ(fullRefund->categoryID, "food");

    // No overseer: the member alone, the categories as they are, the rest untouched.
    EXPECT_EQ(cut.members, QList<Member>{ s.currentMember });
    // The category list is not trimmed to match the records: "food" stays in it although the
    // transfer lost its category.
    EXPECT_EQ(cut.categories, s.categories);
    EXPECT_EQ(cut.company, s.company);
    EXPECT_EQ(cut.currentMember, s.currentMember);
}

TEST(OverviewVisibleSnapshotTest, SingleRecordCutAgreesWithTheWholeCut)
{
    const LedgerSnapshot s = grantedSnapshot();
    const LedgerSnapshot cut = overviewVisibleSnapshot(s);
    // "income" is left out of this loop because its missing receipt makes the two results differ;
    // it is checked separately below. Dereferencing the lookup relies on the cut keeping these
    // three ids.
    for (const char *id : { "transfer", "refund", "fullRefund" })
        EXPECT_EQ(overviewVisibleTransaction(id, s), *findRecord(cut, id)) << id;
    // Three different reasons for an empty result: a record with hidden legs alone, one without
    // legs, and an id that names no record.
    for (const char *id : { "hidden", "legless", "nothing" })
        EXPECT_FALSE(overviewVisibleTransaction(id, s)) << id;
    // The single record keeps receipt ids the snapshot does not carry.
    const std::optional<LedgerTransaction> income = overviewVisibleTransaction("income", s);
    ASSERT_TRUE(income);
    EXPECT_EQ(income->attachmentIDs, (QList<QString>{ "r-income", "r-missing" }));
}

TEST(OverviewVisibleSnapshotTest, CompanyViewerSeesOnlyTheCurrenciesAnAccountLists)
{
    // An admin needs no grants to see both accounts, so whatever disappears in this test does so
    // because of currencies.
    LedgerSnapshot s = snapshot(member("m1", "admin"));
    // A lists IDR but also holds 12 USD, which must vanish from its balances. B lists USD and IDR
    // and has a balance in USD alone, so the cut must not add an IDR entry.
    s.accounts = { account("A", { "IDR" }, { { "IDR", 700 }, { "USD", 12 } }),
                   account("B", { "USD", "IDR" }, { { "USD", 5 } }) };
    LedgerTransaction mixed = record("mixed", "exchange", "2024-03-02",
                                     { leg("A", "USD", -10), leg("A", "IDR", 150000) });
    mixed.categoryID = "x";
    // Two equal incomes of 10 USD on different accounts: the one on A goes, its single leg being
    // in a currency A does not list, while the one on B stays.
    s.transactions = { mixed, record("usd", "income", "2024-03-03", { leg("A", "USD", 10) }),
                       record("b", "income", "2024-03-03", { leg("B", "USD", 10) }) };

    const LedgerSnapshot cut = overviewVisibleSnapshot(s);
    ASSERT_EQ(idsOf(cut.accounts), (QStringList{ "A", "B" }));
    EXPECT_EQ(cut.accounts[0].balances, (QMap<QString, qint64>{ { "IDR", 700 } }));
    EXPECT_EQ(cut.accounts[1].balances, (QMap<QString, qint64>{ { "USD", 5 } }));
    EXPECT_EQ(idsOf(cut.transactions), (QStringList{ "mixed", "b" }));
    EXPECT_EQ(cut.transactions[0].legs, QList<LedgerLeg>{ leg("A", "IDR", 150000) });
    // A leg hidden by its currency counts like one on a hidden account: the record is partly
    // visible and loses note and category.
    EXPECT_EQ(cut.transactions[0].note, "");
    EXPECT_FALSE(cut.transactions[0].categoryID);
}

TEST(OverviewVisibleSnapshotTest, InactiveMemberSeesNothingButTheCompanyAndBooks)
{
    LedgerSnapshot s = grantedSnapshot();
    // The role is owner on purpose: being inactive must outweigh even the role that would
    // otherwise show everything.
    s.currentMember = member("m1", "owner", false);
    s.capital = CapitalState{};
    s.capital->revision = 4;
    s.dividends = DividendState{};
    s.financialSettings = FinancialSettings{};
    s.financialSettings->revision = 2;

    const LedgerSnapshot cut = overviewVisibleSnapshot(s);
    EXPECT_TRUE(cut.accounts.isEmpty());
    EXPECT_TRUE(cut.transactions.isEmpty());
    EXPECT_TRUE(cut.attachments.isEmpty());
    // Not even the member's own entry remains in the list, although the currentMember field is
    // kept.
    EXPECT_TRUE(cut.members.isEmpty());
    EXPECT_TRUE(cut.categories.isEmpty());
    EXPECT_EQ(cut.company, s.company);
    EXPECT_EQ(cut.currentMember, s.currentMember);
    EXPECT_EQ(cut.capital, s.capital);
    EXPECT_EQ(cut.dividends, s.dividends);
    EXPECT_EQ(cut.financialSettings, s.financialSettings);

    // The narrower lookups must refuse as well, even for the member's own name and for a record
    // that was visible while they were active.
    EXPECT_FALSE(overviewVisibleMemberName("m1", s));
    EXPECT_FALSE(overviewVisibleTransaction("income", s));
}

TEST(OverviewVisibleSnapshotTest, OverseersSeeTheWholeTeamWithTheirOwnRecordCurrent)
{
    // The role is plain "member", so the view of the whole team comes from the "manageCompany"
    // permission.
    Member current = member("m1", "member");
    current.permissions = QList<QString>{ "manageCompany" };
    // Same id as the current member but an outdated name. The cut must show the current record
    // instead of this entry, giving two members and not three.
    Member stale = current;
    stale.name = "Old name";
    Member colleague = member("m2", "member", false);

    LedgerSnapshot s = snapshot(current);
    s.members = { colleague, stale };
    LedgerSnapshot cut = overviewVisibleSnapshot(s);
    EXPECT_EQ(cut.members, (QList<Member>{ colleague, current }));

    // Missing from the list: appended.
    s.members = { colleague };
    cut = overviewVisibleSnapshot(s);
    EXPECT_EQ(cut.members, (QList<Member>{ colleague, current }));

    // A member who is no overseer gets only themselves, listed or not.
    s.currentMember = member("m1", "member");
    // The list still holds the colleague alone at this point, so the result has to come from
    // currentMember.
    EXPECT_EQ(overviewVisibleSnapshot(s).members, QList<Member>{ s.currentMember });
}

TEST(OverviewVisibleSnapshotTest, MemberNamesForOverseersOnly)
{
    // Inactive on purpose: a colleague's inactivity does not hide their name from an overseer,
    // whereas the viewer's own inactivity hides every name.
    Member colleague = member("m2", "member", false);
    struct Case
    {
        const char *what;
        Member current;
        const char *id;
        // Empty when no name may be shown. A forbidden id and an unknown one give the same result.
        std::optional<QString> expected;
    } cases[] = {
        { "own name", member("m1", "member"), "m1", "Name m1" },
        { "colleague to a non-overseer", member("m1", "member"), "m2", std::nullopt },
        { "inactive colleague to an owner", member("m1", "owner"), "m2", "Name m2" },
        { "inactive colleague to an admin", member("m1", "admin"), "m2", "Name m2" },
        { "unknown id to an owner", member("m1", "owner"), "m9", std::nullopt },
        { "own name when inactive", member("m1", "owner", false), "m1", std::nullopt },
    };
    for (const Case &c : cases) {
        LedgerSnapshot s = snapshot(c.current);
        s.members = { c.current, colleague };
        EXPECT_EQ(overviewVisibleMemberName(c.id, s), c.expected) << c.what;
    }
}

} // namespace

// An owner who sees everything gets the snapshot itself back; each thing the cut would mend
// still goes through the full cut, with the same result as before.
TEST(OverviewVisibleSnapshotTest, AnOwnerOfATidyCompanyGetsTheSnapshotAsItIs)
{
    // Each call builds a fresh snapshot, so one case cannot spoil the next. Nothing in it needs
    // mending: balances are in listed currencies, the refund's original exists, receipt and record
    // name each other, and the member's own entry matches. A's balance is 1000 - 40 = 960.
    const auto tidy = [] {
        LedgerSnapshot s = snapshot(member("m1", "owner"));
        s.members.append(member("m2", "member"));
        s.accounts = { account("A", { "IDR" }, { { "IDR", 960 } }),
                       account("B", { "USD" }, { { "USD", 0 } }) };
        LedgerTransaction income
            = record("income", "income", "2024-03-01", { leg("A", "IDR", 1000) });
        income.attachmentIDs = { "r1" };
        LedgerTransaction refund
            = record("refund", "refund", "2024-03-02", { leg("A", "IDR", -40) });
        refund.originalTransactionID = "income";
        s.transactions = { income, refund };
        s.attachments = { receipt("r1", QStringLiteral("income")) };
        return s;
    };
    EXPECT_EQ(overviewVisibleSnapshot(tidy()), tidy());

    struct Case
    {
        const char *name;
        // A plain function pointer, so the lambdas below cannot capture anything and must do all
        // their work through the snapshot they are given.
        void (*spoil)(LedgerSnapshot &);
    };
    const Case cases[] = {
        { "balance in an unlisted currency",
          [](LedgerSnapshot &s) {
              s.accounts[0].balances.insert("USD", 5);
          } },
        { "refund of a missing record",
          [](LedgerSnapshot &s) {
              s.transactions[1].originalTransactionID = "gone";
          } },
        { "receipt of no record",
          [](LedgerSnapshot &s) {
              s.attachments.append(receipt("loose", std::nullopt));
          } },
        { "record listing a missing receipt",
          [](LedgerSnapshot &s) {
              s.transactions[1].attachmentIDs = { "nowhere" };
          } },
        { "leg in an unlisted currency",
          [](LedgerSnapshot &s) {
              // A lists IDR alone, so the added USD leg is hidden and the income becomes partly
              // visible.
              s.transactions[0].legs.append(leg("A", "USD", 1));
          } },
        { "record without legs",
          [](LedgerSnapshot &s) {
              s.transactions.append(record("empty", "income", "2024-03-03", {}));
          } },
        { "own entry differs",
          [](LedgerSnapshot &s) {
              s.members[0].name = QStringLiteral("Old name");
          } },
    };
    for (const Case &c : cases) {
        LedgerSnapshot spoiled = tidy();
        c.spoil(spoiled);
        // This shows merely that the cut changed something; a new case needs a change that the cut
        // really undoes or removes, or the comparison fails.
        EXPECT_NE(overviewVisibleSnapshot(spoiled), spoiled) << c.name;
    }
    // A repeated record id takes the full cut, which keeps both records.
    LedgerSnapshot repeated = tidy();
    // Repeats the refund, so two records become three. The cut must not merge records that share
    // an id.
    repeated.transactions.append(repeated.transactions[1]);
    EXPECT_EQ(overviewVisibleSnapshot(repeated).transactions.size(), 3);
}

// Pages that list accounts read the visible accounts without cutting the records; for every kind
// of member they must be exactly the whole cut's accounts, balances in currencies an account
// does not list left out.
TEST(OverviewVisibleSnapshotTest, VisibleAccountsAloneAreTheWholeCutsAccounts)
{
    // The cases cover the separate ways to gain sight of an account: by role, by the "viewCompany"
    // permission, by a grant containing "view", and by accountIDs.
    Member viewer = member("m1", "member");
    viewer.permissions = QList<QString>{ "viewCompany" };
    Member listed = member("m1", "member");
    listed.accountIDs = { "B" };
    struct Case
    {
        const char *name;
        Member current;
        QStringList visible;
    };
    const Case cases[] = {
        { "owner", member("m1", "owner"), { "A", "B", "C" } },
        { "admin", member("m1", "admin"), { "A", "B", "C" } },
        { "company viewer", viewer, { "A", "B", "C" } },
        { "granted view on A and C",
          grantedMember("m1", { AccountGrant{ "A", { "view" } },
                                AccountGrant{ "B", { "expense" } },
                                AccountGrant{ "C", { "view", "income" } } }),
          { "A", "C" } },
        { "granted no view", grantedMember("m1", { AccountGrant{ "A", { "expense" } } }), {} },
        { "listed accounts", listed, { "B" } },
        { "inactive owner", member("m1", "owner", false), {} },
    };
    // Balances expected after the cut, whoever is looking. A loses its 12 USD, and C, which lists
    // CNY but holds 3 EUR, stays visible with no balances at all.
    const QMap<QString, QMap<QString, qint64>> kept{ { "A", { { "IDR", 500 } } },
                                                     { "B", { { "USD", 5 } } },
                                                     { "C", {} } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LedgerSnapshot s = snapshot(c.current);
        s.members.append(member("m2", "owner"));
        s.accounts = { account("A", { "IDR" }, { { "IDR", 500 }, { "USD", 12 } }),
                       account("B", { "USD", "IDR" }, { { "USD", 5 } }),
                       account("C", { "CNY" }, { { "EUR", 3 } }) };
        s.transactions = { record("a", "income", "2024-03-01", { leg("A", "IDR", 500) }),
                           record("b", "transfer", "2024-03-02",
                                  { leg("A", "USD", -7), leg("B", "USD", 7) }) };

        const QList<Account> accounts = overviewVisibleAccounts(s);
        // Agreement with the whole cut alone would miss a mistake common to both, so ids and
        // balances are also compared with the hand-written tables.
        EXPECT_EQ(accounts, overviewVisibleSnapshot(s).accounts);
        EXPECT_EQ(idsOf(accounts), c.visible);
        for (const Account &account : accounts)
            EXPECT_EQ(account.balances, kept.value(account.id)) << account.id.toStdString();
    }
}
