// The content of a digital receipt: who may have it (and share it), what it says about the
// record, and when two receipts count as the same.
#include "receipts/TransactionReceiptDocument.h"
#include "support/QStringPrinting.h"
#include "support/SnapshotBuilders.h"

#include "foundation/L.h"
#include "service/APIError.h"
#include "shared/RecordedTime.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using namespace SnapshotBuilders;

// The expected words and dates below are written for this locale, for example "Mar 4, 2026";
// another value here would break those literals.
const QString kReceiptEnglish = QStringLiteral("en-US");

// A company of two USD accounts and a categorised transfer between them, seen by `viewer`.
LedgerSnapshot receiptCompany(Member viewer)
{
    // The viewer is needed in two places: as the snapshot's current member here, and in the member
    // list on the next line.
    LedgerSnapshot s = snapshot(viewer);
    // m1 has to stay in the list beside the viewer, because the receipt is expected to name "Name
    // m1" as the recorder while m2 looks at it.
    s.members = { member("m1", "owner"), viewer };
    s.accounts = { account("a1", { "USD" }, { { "USD", 10'000 } }),
                   account("a2", { "USD" }, { { "USD", 5'000 } }) };
    // Amounts are minor units with two decimals for USD, so -1'250 is printed as 12.50 with a
    // minus sign. The two legs cancel out, and each lies on a different account so that a grant on
    // one account can hide the other.
    LedgerTransaction transfer = record("t1", "transfer", "2026-03-04",
                                        { leg("a1", "USD", -1'250), leg("a2", "USD", 1'250) });
    transfer.createdAt = QStringLiteral("2026-03-04T09:15:00Z");
    transfer.externalReference = QStringLiteral("INV-77");
    s.transactions = { transfer };
    return s;
}

// Turns the exception from make into a value the table can compare: the caught error on refusal,
// nullopt when a receipt was made. An exception of another type is not caught here and fails the
// test by itself.
std::optional<APIError> receiptRefusal(const LedgerSnapshot &s, const QString &id, bool exporting)
{
    try {
        (void)TransactionReceiptDocument::make(s, id, kReceiptEnglish, exporting);
        return std::nullopt;
    } catch (const APIError &error) {
        return error;
    }
}

TEST(TransactionReceiptDocument, GatesRefuseWithOneIndistinguishableError)
{
    // Both finance members get an explicit permission list that differs in "exportData" alone, so
    // the rows using them isolate that one right. Rows built without a list test what the role
    // grants by itself.
    Member finance = member("m2", "finance");
    finance.permissions = QList<QString>{ "viewCompany" };
    Member exporter = member("m2", "finance");
    exporter.permissions = QList<QString>{ "viewCompany", "exportData" };
    // Sees only a third account: none of the transfer's legs.
    Member outsider = grantedMember("m2", { AccountGrant{ "a9", { "view" } } });

    // One row is one call of make: the viewer and approval status shape the snapshot, and
    // exporting and id go in as arguments.
    struct Case
    {
        const char *name;
        Member viewer;
        std::optional<QString> approval;
        bool exporting;
        const char *id;
        bool allowed;
    };
    // exporting is false when the receipt is merely shown and true when it is to be shared. The
    // approval refusals use false, which shows that a pending company blocks even looking; the
    // finance rows use the same member with both values, allowed to see but not to share.
    const Case cases[] = {
        { "no approval status passes", member("m2", "owner"), std::nullopt, true, "t1", true },
        { "approved passes", member("m2", "owner"), QStringLiteral("approved"), true, "t1", true },
        { "pending refuses even an owner", member("m2", "owner"), QStringLiteral("pending"), false,
          "t1", false },
        { "rejected refuses", member("m2", "owner"), QStringLiteral("rejected"), false, "t1",
          false },
        { "status compared exactly", member("m2", "owner"), QStringLiteral("Approved"), false, "t1",
          false },
        { "inactive, display", member("m2", "owner", false), std::nullopt, false, "t1", false },
        { "inactive, export", member("m2", "owner", false), std::nullopt, true, "t1", false },
        { "no export right may see", finance, std::nullopt, false, "t1", true },
        { "no export right may not share", finance, std::nullopt, true, "t1", false },
        { "export right shares", exporter, std::nullopt, true, "t1", true },
        { "admin without a list shares", member("m2", "admin"), std::nullopt, true, "t1", true },
        { "finance without a list does not", member("m2", "finance"), std::nullopt, true, "t1",
          false },
        { "unknown record", member("m2", "owner"), std::nullopt, false, "t404", false },
        { "record with no visible leg", outsider, std::nullopt, false, "t1", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LedgerSnapshot s = receiptCompany(c.viewer);
        // Set after the snapshot is built, so nullopt really means a company without a status and
        // replaces whatever the builder put there.
        s.company.approvalStatus = c.approval;
        const std::optional<APIError> refusal
            = receiptRefusal(s, QString::fromLatin1(c.id), c.exporting);
        if (c.allowed) {
            EXPECT_FALSE(refusal.has_value());
        } else {
            // The refusal is dereferenced below, so the row must stop here when there is none.
            ASSERT_TRUE(refusal.has_value());
            // Each refusal must be equal in code, key and empty message. If "t404" answered
            // differently from a record whose legs are hidden, a member could find out which
            // records exist.
            EXPECT_EQ(*refusal, APIError(403, QStringLiteral("forbidden"), QString()));
            EXPECT_TRUE(refusal->message().isEmpty());
        }
    }
}

TEST(TransactionReceiptDocument, FillsEveryFieldFromTheVisibleRecord)
{
    // The viewer is m2 and the recorder is m1, so a mix-up of the two shows: memberID and userID
    // belong to the viewer, while member is the recorder's name.
    const LedgerSnapshot s = receiptCompany(member("m2", "owner"));
    const TransactionReceiptDocument d
        = TransactionReceiptDocument::make(s, QStringLiteral("t1"), kReceiptEnglish, true);
    EXPECT_EQ(d.companyID, QStringLiteral("c1"));
    EXPECT_EQ(d.memberID, QStringLiteral("m2"));
    EXPECT_EQ(d.userID, QStringLiteral("user-m2"));
    EXPECT_EQ(d.recordID, QStringLiteral("t1"));
    EXPECT_EQ(d.company, QStringLiteral("Company"));
    EXPECT_EQ(d.title, L{ kReceiptEnglish }(QStringLiteral("transfer")));
    EXPECT_EQ(d.date, QStringLiteral("Mar 4, 2026"));
    EXPECT_EQ(d.status, QString());
    // A line's id joins account and currency, as in "a1:USD". The sign is always written for these
    // non-zero amounts: -1'250 becomes U+2212 followed by 12.50, not an ASCII hyphen, and 1'250
    // becomes +12.50.
    const QList<TransactionReceiptDocument::Line> lines = {
        { QStringLiteral("a1:USD"), QStringLiteral("Account a1"),
          QStringLiteral("USD \u221212.50") },
        { QStringLiteral("a2:USD"), QStringLiteral("Account a2"), QStringLiteral("USD +12.50") },
    };
    EXPECT_EQ(d.lines, lines);
    EXPECT_EQ(d.member, QStringLiteral("Name m1"));
    // The label depends on the time zone of the machine, so the expected text is computed with the
    // same zone; a literal would pass in some zones and fail in others.
    EXPECT_EQ(d.recordedAt,
              *RecordedTime::label(QStringLiteral("2026-03-04T09:15:00Z"), kReceiptEnglish,
                                   QTimeZone::systemTimeZone()));
    EXPECT_EQ(d.note, QStringLiteral("note of t1"));
    EXPECT_EQ(d.reference, QStringLiteral("INV-77"));
    EXPECT_EQ(d.locale, kReceiptEnglish);
}

TEST(TransactionReceiptDocument, MissingPiecesFallBackInsteadOfFailing)
{
    // An owner is used so that no field is blank for lack of rights; each fallback below comes
    // from the damaged record itself.
    LedgerSnapshot s = receiptCompany(member("m2", "owner"));
    LedgerTransaction &t = s.transactions[0];
    // A zero leg still gets its line, which is why two lines are expected further down.
    t.legs[1].amountMinor = 0;
    // No member has this id, so the recorder cannot be named and a dash stands in.
    t.memberID = QStringLiteral("m404");
    t.createdAt = QStringLiteral("yesterday");
    // Unlike the recorder and the time, a missing reference gives an empty string and no dash.
    t.externalReference.reset();
    // 30 February has the right shape but is no real day, so it cannot be formatted and the raw
    // text is shown.
    t.date = QStringLiteral("2026-02-30");
    const TransactionReceiptDocument d
        = TransactionReceiptDocument::make(s, QStringLiteral("t1"), kReceiptEnglish, false);
    ASSERT_EQ(d.lines.size(), 2);
    EXPECT_EQ(d.lines[1].amount, QStringLiteral("USD 0.00")); // no sign on zero
    EXPECT_EQ(d.member, QStringLiteral("\u2014"));
    EXPECT_EQ(d.recordedAt, QStringLiteral("\u2014"));
    EXPECT_EQ(d.reference, QString());
    EXPECT_EQ(d.date, QStringLiteral("2026-02-30"));
}

TEST(TransactionReceiptDocument, LegsOnAccountsTheMemberCannotSeeAreLeftOut)
{
    // The grant covers a2 alone. Of the three legs, a1 is dropped for lack of a grant and "gone"
    // for lack of an account, which leaves one line.
    Member clerk = grantedMember("m2", { AccountGrant{ "a2", { "view" } } });
    LedgerSnapshot s = receiptCompany(clerk);
    s.transactions[0].legs.append(leg("gone", "USD", 5)); // no longer in the snapshot
    const TransactionReceiptDocument d
        = TransactionReceiptDocument::make(s, QStringLiteral("t1"), kReceiptEnglish, false);
    ASSERT_EQ(d.lines.size(), 1);
    EXPECT_EQ(d.lines[0].id, QStringLiteral("a2:USD"));
}

TEST(TransactionReceiptDocument, ColleaguesNameHiddenFromAMemberWhoCannotViewTheCompany)
{
    // Sees both accounts through grants, but not who else works there.
    Member clerk = grantedMember(
        "m2", { AccountGrant{ "a1", { "view" } }, AccountGrant{ "a2", { "view" } } });
    const LedgerSnapshot s = receiptCompany(clerk);
    const TransactionReceiptDocument d
        = TransactionReceiptDocument::make(s, QStringLiteral("t1"), kReceiptEnglish, false);
    // The same dash as for an unknown recorder, so the receipt does not reveal that a name was
    // withheld.
    EXPECT_EQ(d.member, QStringLiteral("\u2014"));
    EXPECT_EQ(d.lines.size(), 2);
}

TEST(TransactionReceiptDocument, StatusFollowsTheReversalLinks)
{
    struct Case
    {
        const char *name;
        std::optional<QString> reversedBy;
        std::optional<QString> reversalOf;
        QString status;
    };
    const L words{ kReceiptEnglish };
    // The last row settles precedence: with both links set, "reversed" wins over "reversal".
    const Case cases[] = {
        { "plain", std::nullopt, std::nullopt, QString() },
        { "reversed", QStringLiteral("t9"), std::nullopt, words(QStringLiteral("reversed")) },
        { "a reversal", std::nullopt, QStringLiteral("t0"), words(QStringLiteral("reversal")) },
        { "a reversed reversal", QStringLiteral("t9"), QStringLiteral("t0"),
          words(QStringLiteral("reversed")) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LedgerSnapshot s = receiptCompany(member("m2", "owner"));
        s.transactions[0].reversedBy = c.reversedBy;
        s.transactions[0].reversalOf = c.reversalOf;
        EXPECT_EQ(TransactionReceiptDocument::make(s, QStringLiteral("t1"), kReceiptEnglish, false)
                      .status,
                  c.status);
    }
}

TEST(TransactionReceiptDocument, EqualOnlyWhenMadeForTheSameMemberLocaleAndContent)
{
    const LedgerSnapshot s = receiptCompany(member("m2", "owner"));
    // Fixes the record and the exporting flag, so two results can differ by snapshot or locale
    // alone.
    const auto make = [](const LedgerSnapshot &from, const char *locale) {
        return TransactionReceiptDocument::make(from, QStringLiteral("t1"),
                                                QString::fromLatin1(locale), false);
    };
    // Two separate calls must give equal documents: equality goes by value, not by identity.
    EXPECT_EQ(make(s, "en-US"), make(s, "en-US"));
    EXPECT_NE(make(s, "en-US"), make(s, "id-ID"));

    // Only the member id changes; the record, locale and rest of the member stay as they were. The
    // altered member is also added to the list so that current member and list agree.
    LedgerSnapshot otherViewer = s;
    otherViewer.currentMember.id = QStringLiteral("m3");
    otherViewer.members.append(otherViewer.currentMember);
    EXPECT_NE(make(s, "en-US"), make(otherViewer, "en-US"));

    LedgerSnapshot changedLeg = s;
    // One minor unit more turns +12.50 into +12.51, enough to make a receipt differ from the one
    // made before.
    changedLeg.transactions[0].legs[1].amountMinor = 1'251;
    EXPECT_NE(make(s, "en-US"), make(changedLeg, "en-US"));
}

} // namespace
