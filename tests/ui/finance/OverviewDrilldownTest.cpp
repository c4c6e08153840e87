/*
 * Checks which records of a ledger snapshot stand behind one figure, in what order, and how far
 * they are cut down for the reader. drilldownBook() supplies a new book to each test, and
 * drilldownOf() turns ids plus a scope into a request. The request then goes through
 * transactions(), which filters and sorts, or projected(), which trims a single record's legs. The
 * final test instead compares two visibility functions with each other, first for the book as
 * built and then for a member with grants on two accounts.
 */
#include "finance/OverviewDrilldown.h"
#include "support/FinanceTesting.h"
#include "support/RecordIds.h"
#include "visibility/OverviewVisibleSnapshot.h"

#include <gtest/gtest.h>

using namespace FinanceTesting;
using SnapshotBuilders::leg;
using SnapshotBuilders::record;

namespace {

// Cash "a" and bank "b" in CNY (b also IDR), and "h", which a granted member cannot see.
LedgerSnapshot drilldownBook()
{
    LedgerTransaction note = entry("inc", "income", "2025-03-02", "a", 500);
    // The two ties share a day and a creation time, so only their position in the transaction list
    // separates them.
    LedgerTransaction sameTimeFirst = entry("tie1", "expense", "2025-03-05", "a", -10);
    LedgerTransaction sameTimeSecond = entry("tie2", "expense", "2025-03-05", "b", -20);
    LedgerTransaction reversed = entry("exp", "expense", "2025-03-03", "a", -300);
    reversed.reversedBy = QStringLiteral("rev");
    // Cutting the hidden "h" leg leaves +70 on "a", so a transfer within the book turns into plain
    // inflow for the granted member.
    LedgerTransaction mixed
        = record("mix", "transfer", "2025-03-04", { leg("h", "CNY", -70), leg("a", "CNY", 70) });
    mixed.categoryID = QStringLiteral("cat");
    mixed.externalReference = QStringLiteral("ext");
    LedgerTransaction later = entry("late", "income", "2025-03-05", "b", 40);
    // Last in the book yet first in the list: on the same day, the later creation time wins over
    // position.
    later.createdAt = QStringLiteral("2025-03-05T18:00:00Z");
    // Order matters here: the projection test reads index 3 as "tr", and "orphan" must precede
    // "revOpen" because both fall on one day. "stray" is in USD, which "b" does not list.
    return ownerBook(
        { cashAccount("a"), cashAccount("b", { "CNY", "IDR" }), cashAccount("h") },
        { note, reversed,
          SnapshotBuilders::reversalOf("rev", "2025-03-06", "exp", { leg("a", "CNY", 300) }),
          record("tr", "transfer", "2025-03-04", { leg("a", "CNY", -100), leg("b", "CNY", 100) }),
          entry("open", "opening", "2025-03-01", "a", 1000),
          SnapshotBuilders::reversalOf("orphan", "2025-03-06", "gone", { leg("a", "CNY", 5) }),
          SnapshotBuilders::reversalOf("revOpen", "2025-03-06", "open", { leg("a", "CNY", -5) }),
          mixed, entry("idr", "income", "2025-03-04", "b", 9000, "IDR"),
          entry("stray", "income", "2025-03-04", "b", 1, "USD"), sameTimeFirst, sameTimeSecond,
          later });
}

// An empty account or currency sets no limit. For the subset, nullopt and an empty set differ:
// nullopt leaves the records alone, an empty set drops them.
OverviewDrilldown drilldownOf(QSet<QString> ids, QString accountID = {},
                              QString currency = QStringLiteral("CNY"),
                              LedgerFlowDirection flow = LedgerFlowDirection::all,
                              std::optional<QSet<QString>> accountIDs = std::nullopt)
{
    // The values are matched by position, so they must keep the order in which OverviewDrilldown
    // takes them.
    return { QUuid::createUuid(),
             QStringLiteral("Income"),
             QStringLiteral("Mar 2025"),
             accountID,
             QString(),
             currency,
             std::move(ids),
             flow,
             std::nullopt,
             std::move(accountIDs) };
}

} // namespace

TEST(OverviewDrilldownTest, ListsTheCountingRecordsNewestFirst)
{
    const LedgerSnapshot book = drilldownBook();
    using Flow = LedgerFlowDirection;
    struct Case
    {
        const char *name;
        OverviewDrilldown request;
        QList<QString> expected;
    };
    // For "tr", 100 leaves "a" and enters "b": with both accounts in scope the +100 leg is inflow,
    // but with "a" alone just the -100 leg remains and the record drops out. "rev" counts as
    // inflow because it undoes the expense "exp"; "revOpen" undoes an opening and "orphan" points
    // at an id the book lacks, so neither is listed for inflow.
    const Case cases[] = {
        { "no ids", drilldownOf({}), {} },
        { "ids that are gone", drilldownOf({ "nothing", "gone" }), {} },
        { "newest first; one day and time keep the snapshot's order",
          drilldownOf({ "inc", "tie2", "tie1", "late", "exp" }),
          { "late", "tie1", "tie2", "exp", "inc" } },
        { "a transfer between scope accounts counts for inflow",
          drilldownOf({ "tr" }, {}, "CNY", Flow::inflow),
          { "tr" } },
        { "not when the paying account is the scope",
          drilldownOf({ "tr" }, "a", "CNY", Flow::inflow),
          {} },
        { "an opening never counts for outflow",
          drilldownOf({ "open" }, {}, "CNY", Flow::outflow),
          {} },
        { "an opening counts for all", drilldownOf({ "open" }), { "open" } },
        { "reversals of nothing, a missing or an opening record do not count for inflow",
          drilldownOf({ "orphan", "revOpen", "rev" }, {}, "CNY", Flow::inflow),
          { "rev" } },
        { "the same reversals count for all",
          drilldownOf({ "revOpen", "orphan" }),
          { "orphan", "revOpen" } },
        { "an empty account subset leaves nothing",
          drilldownOf({ "inc", "tr" }, {}, "CNY", Flow::all, QSet<QString>{}),
          {} },
        { "a subset outside the record's legs drops it",
          drilldownOf({ "inc", "tr" }, {}, "CNY", Flow::all, QSet<QString>{ "b" }),
          { "tr" } },
        { "another currency of the scope", drilldownOf({ "idr", "inc" }, {}, "IDR"), { "idr" } },
        { "all currencies", drilldownOf({ "idr", "inc" }, {}, {}), { "idr", "inc" } },
        { "a leg in a currency its account does not list never counts",
          drilldownOf({ "stray" }, {}, {}),
          {} },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(idsOf(c.request.transactions(book)), c.expected) << c.name;
    }
}

TEST(OverviewDrilldownTest, ListsOnlyWhatTheMemberMaySee)
{
    LedgerSnapshot book = drilldownBook();
    book.currentMember = SnapshotBuilders::grantedMember(
        "m1", { AccountGrant{ "a", { "view" } }, AccountGrant{ "b", { "view" } } });
    // "mix" qualifies as inflow by the +70 leg on "a"; it precedes "inc" because March 4 is newer
    // than March 2.
    const QList<LedgerTransaction> listed
        = drilldownOf({ "mix", "inc" }, {}, "CNY", LedgerFlowDirection::inflow).transactions(book);
    ASSERT_EQ(idsOf(listed), (QList<QString>{ "mix", "inc" }));
    const LedgerTransaction &mixed = listed.first();
    ASSERT_EQ(mixed.legs.size(), 1);
    EXPECT_EQ(mixed.legs.first().accountID, QStringLiteral("a"));
    EXPECT_TRUE(mixed.note.isEmpty());
    // The fixture set a category and an external reference on this record, so finding them gone
    // shows that the cut removes more than legs.
    EXPECT_FALSE(mixed.categoryID);
    EXPECT_FALSE(mixed.externalReference);

    book.currentMember.active = false;
    EXPECT_TRUE(drilldownOf({ "mix", "inc" }).transactions(book).isEmpty());
}

TEST(OverviewDrilldownTest, ProjectsOntoTheAccountSubset)
{
    const LedgerSnapshot book = drilldownBook();
    const LedgerTransaction &transfer = book.transactions[3];
    ASSERT_EQ(transfer.id, QStringLiteral("tr"));
    // projected() does not depend on the ids: this request names none, and with no subset the
    // transfer comes back unchanged.
    EXPECT_EQ(drilldownOf({}).projected(transfer), transfer);
    const LedgerTransaction onlyB
        = drilldownOf({}, {}, "CNY", LedgerFlowDirection::all, QSet<QString>{ "b" })
              .projected(transfer);
    ASSERT_EQ(onlyB.legs.size(), 1);
    EXPECT_EQ(onlyB.legs.first().accountID, QStringLiteral("b"));
    EXPECT_EQ(onlyB.note, transfer.note);
    EXPECT_TRUE(drilldownOf({}, {}, "CNY", LedgerFlowDirection::all, QSet<QString>{})
                    .projected(transfer)
                    .legs.isEmpty());
}

// The batch cut behind the list must give what the cut of one record gives, record by record.
TEST(OverviewDrilldownTest, BatchVisibilityMatchesTheOneRecordCut)
{
    LedgerSnapshot book = drilldownBook();
    LedgerTransaction refund = entry("refund", "refund", "2025-03-07", "a", -50);
    refund.originalTransactionID = QStringLiteral("inc");
    LedgerTransaction hiddenRefund = entry("refund2", "refund", "2025-03-07", "a", -5);
    hiddenRefund.originalTransactionID = QStringLiteral("mix");
    // The second "inc" differs in date, account and amount, so both functions must settle on the
    // same one of two records sharing an id.
    book.transactions << refund << hiddenRefund << entry("inc", "income", "2025-03-09", "b", 1);
    // The pass with the book's own member must come first, because the member set in the second
    // pass stays on the book.
    for (const bool granted : { false, true }) {
        if (granted) {
            book.currentMember = SnapshotBuilders::grantedMember(
                "m1", { AccountGrant{ "a", { "view" } }, AccountGrant{ "b", { "view" } } });
        }
        // "absent" covers an id with no record; the set folds the duplicate "inc" into one entry.
        QSet<QString> ids{ "absent" };
        for (const LedgerTransaction &record : std::as_const(book.transactions))
            ids.insert(record.id);
        const QHash<QString, LedgerTransaction> batch = overviewVisibleTransactions(ids, book);
        for (const QString &id : std::as_const(ids)) {
            const std::optional<LedgerTransaction> one = overviewVisibleTransaction(id, book);
            ASSERT_EQ(batch.contains(id), one.has_value()) << id.toStdString();
            if (one) {
                EXPECT_EQ(batch.value(id), *one) << id.toStdString();
            }
        }
    }
}
