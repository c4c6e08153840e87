/*
 * Decodes JSON fixtures into whole ledger snapshots and checks what the codec keeps, refuses and
 * leaves out. Most tests start from snapshotFixture, then encode the result, change a copy of it
 * or look at single values. Snapshot equality carries much of the weight, since round trips,
 * absent against null members and reordered map keys are judged by it; one test therefore changes
 * copies to show that equality notices differences. Decode failures arrive as Json::DecodeError,
 * whose message is compared with the path of the faulty member.
 */
#include "model/LedgerSnapshot.h"
#include "model/AuthResponse.h"
#include "model/JsonCodec.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace {

// The name is relative to the snapshot fixture folder and may hold a subfolder, as in
// "broken/without-attachments.json". A decode error is not caught here, because the test of broken
// fixtures needs to see it.
LedgerSnapshot snapshotFixture(const char *name)
{
    return Json::decode<LedgerSnapshot>(readFixture(QStringLiteral("snapshot/") + name));
}

TEST(LedgerSnapshotTest, EveryValidFixtureSurvivesEncodeAndDecode)
{
    for (const char *name :
         { "minimal.json", "minimal-books-null.json", "roles-without-permissions.json",
           "member-with-grants.json", "accounts.json", "books.json" }) {
        SCOPED_TRACE(name);
        const LedgerSnapshot decoded = snapshotFixture(name);
        const QByteArray encoded = Json::encode(decoded);
        const auto again = Json::decode<LedgerSnapshot>(encoded);
        EXPECT_EQ(again, decoded);
        // Comparing the bytes as well shows that writing is repeatable, which equality of the two
        // records alone would not show.
        EXPECT_EQ(Json::encode(again), encoded);
    }
}

TEST(LedgerSnapshotTest, EveryBrokenFixtureFailsAsAWhole)
{
    struct Case
    {
        const char *file;
        // An empty path matches the start of any message, so such a row asks just for a
        // DecodeError, wherever it is reported.
        const char *path; // start of the decode error's member path
    };
    const Case cases[] = {
        { "transaction-without-legs.json", "transactions[0].legs" },
        { "transaction-date-null.json", "transactions[0].date" },
        { "member-without-active.json", "currentMember.active" },
        { "member-active-as-text.json", "currentMember.active" },
        { "optional-of-wrong-type.json", "company.approvalStatus" },
        { "capital-without-showInSidebar.json", "capital.showInSidebar" },
        { "dividend-movement-without-createdAt.json", "dividends.movements[0].createdAt" },
        { "without-attachments.json", "attachments" },
        { "leg-amount-fraction.json", "transactions[0].legs[0].amountMinor" },
        { "leg-amount-past-64-bits.json", "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // EXPECT_THROW would show that an error came but not what it says, so the error is caught
        // by hand to compare its message. Reaching ADD_FAILURE means that the broken text decoded.
        try {
            snapshotFixture((std::string("broken/") + c.file).c_str());
            ADD_FAILURE() << "decoded";
        } catch (const Json::DecodeError &error) {
            EXPECT_TRUE(std::string_view(error.what()).starts_with(c.path)) << error.what();
        }
    }
}

TEST(LedgerSnapshotTest, AbsentAndNullOptionalsAreEqualAndNeverWritten)
{
    const LedgerSnapshot absent = snapshotFixture("minimal.json");
    const LedgerSnapshot nulled = snapshotFixture("minimal-books-null.json");
    EXPECT_EQ(absent, nulled);
    EXPECT_FALSE(nulled.transferDestinations);
    EXPECT_FALSE(nulled.dividends);
    EXPECT_FALSE(nulled.capital);
    EXPECT_FALSE(nulled.financialSettings);
    EXPECT_FALSE(nulled.company.demo);
    EXPECT_FALSE(nulled.currentMember.permissions);
    const QByteArray encoded = Json::encode(nulled);
    // This searches the whole encoded text, not just its member names, so the last entry also
    // rules out a null written as any member's value.
    for (const char *key : { "transferDestinations", "dividends", "capital", "financialSettings",
                             "demo", "approvalStatus", "permissions", "accountGrants", "null" })
        EXPECT_FALSE(encoded.contains(key)) << key;
}

TEST(LedgerSnapshotTest, ReadsTheRecordsAsSent)
{
    const LedgerSnapshot s = snapshotFixture("accounts.json");
    ASSERT_TRUE(s.company.demo);
    EXPECT_EQ(s.company.demo->version, DemoDescriptor::currentVersion);
    // The size is asserted before indexing, so a shorter list ends the test instead of being read
    // past its end.
    ASSERT_EQ(s.accounts.size(), 4);
    EXPECT_EQ(s.accounts[0].balances.value("USD"), -1250);
    EXPECT_EQ(s.accounts[0].balances.value("IDR"), 8452300000);
    ASSERT_EQ(s.transactions.size(), 3);
    EXPECT_EQ(s.transactions[0].legs[1], (LedgerLeg{ "acc_reserve_budi", "IDR", 150000000 }));
    EXPECT_EQ(s.transactions[0].transferPurpose, "funding");
    EXPECT_EQ(s.transactions[1].externalReference, "INV-2025-0312");
    EXPECT_FALSE(s.transactions[1].originalTransactionID);
    EXPECT_EQ(s.attachments[0].transactionID, "txn_0001");
    EXPECT_FALSE(s.attachments[1].transactionID);
    ASSERT_TRUE(s.transferDestinations);
    EXPECT_EQ(
        s.transferDestinations->at(1),
        (TransferDestination{ "acc_reserve_sri", "Dana Operasional Sri", { "IDR" }, true, false }));
}

TEST(LedgerSnapshotTest, UnknownMembersAreIgnoredAndDroppedOnWrite)
{
    const LedgerSnapshot s = snapshotFixture("roles-without-permissions.json");
    ASSERT_EQ(s.members.size(), 2);
    EXPECT_EQ(s.members[1].transactionColors->value("transfer"), "slate");
    EXPECT_FALSE(Json::encode(s).contains("nickname"));
}

TEST(LedgerSnapshotTest, EqualityComparesEveryFieldListsInOrderMapsByContent)
{
    const LedgerSnapshot base = snapshotFixture("accounts.json");

    LedgerSnapshot balance = base;
    // One unit in one currency of one account has to be enough to make two snapshots differ.
    balance.accounts[1].balances["IDR"] += 1;
    EXPECT_NE(balance, base);

    LedgerSnapshot reordered = base;
    reordered.accounts.swapItemsAt(0, 1);
    EXPECT_NE(reordered, base);

    LedgerSnapshot books = snapshotFixture("books.json");
    LedgerSnapshot bookChanged = books;
    // The change sits inside an optional book, so equality has to compare what the optional holds
    // and not just whether it is there.
    bookChanged.capital->contributions[0].reversedBy = "cc_9";
    EXPECT_NE(bookChanged, books);

    // The order of a map's keys on the wire carries no meaning.
    QByteArray swapped = readFixture("snapshot/member-with-grants.json");
    swapped.replace(R"({"en-US": "Rent", "zh-CN": "租金"})",
                    R"({"zh-CN": "租金", "en-US": "Rent"})");
    // A replace that finds nothing leaves the text as it was. Without this check, a reformatted
    // fixture would be compared with itself and the test would still pass.
    ASSERT_TRUE(swapped.contains(R"({"zh-CN": "租金", "en-US": "Rent"})"));
    EXPECT_EQ(Json::decode<LedgerSnapshot>(swapped), snapshotFixture("member-with-grants.json"));
}

TEST(LedgerSnapshotTest, AuthResponseCarriesTokenAndSnapshot)
{
    const QByteArray snapshot = readFixture("snapshot/minimal.json");
    const auto reply
        = Json::decode<AuthResponse>("{\"token\":\"tok_abc\",\"snapshot\":" + snapshot + "}");
    EXPECT_EQ(reply.token, "tok_abc");
    EXPECT_EQ(reply.snapshot, Json::decode<LedgerSnapshot>(snapshot));
    // Token and snapshot are both required: the first text lacks the token, the second the
    // snapshot.
    EXPECT_THROW(Json::decode<AuthResponse>("{\"snapshot\":" + snapshot + "}"), Json::DecodeError);
    EXPECT_THROW(Json::decode<AuthResponse>(R"({"token":"t"})"), Json::DecodeError);
}

} // namespace
