/*
 * Checks the words shown in member and invitation rows by calling the text functions directly with
 * a member or invitation, a locale and, where needed, a snapshot or time zone. No store or widget
 * takes part, so the expected strings depend on the arguments alone. The snapshot supplies what a
 * member record lacks, such as account names and who is signed in, and the tests also cover its
 * absence. Input that cannot be understood is expected to come back as it was given.
 */
#include "MembersFixture.h"

#include "members/MemberRowText.h"
#include "shared/CompanyIdentityCopy.h"

using namespace MembersFixture;
using SnapshotBuilders::member;

namespace {

// Company rights come first, then each usable grant as the account's name and what may be done
// there.
TEST(MemberRowTextTest, ScopeLabelListsCompanyRightsThenUsableGrants)
{
    Account a = operating("A");
    a.name = QStringLiteral("Cash");
    Account b = operating("B");
    b.name = QStringLiteral("Bank");
    const LedgerSnapshot snapshot = company(member("boss", "owner"), {}, { a, b });

    Member owner = member("o", "owner");
    Member inactiveAdmin = member("x", "admin", false);
    Member granted = member("g", "finance");
    // An empty list set explicitly means no company rights, whereas the owner above, given no list
    // here, shows those of the role.
    granted.permissions = QList<QString>{};
    // Only the first two grants give text. The second one for B holds no action, and "gone"
    // matches no account in the snapshot, so neither adds anything.
    granted.accountGrants
        = QList<AccountGrant>{ grant("A", { "view" }), grant("B", { "view", "expense" }),
                               grant("B", {}), grant("gone", { "expense" }) };
    Member adminWithGrant = member("ad", "admin");
    adminWithGrant.accountGrants = QList<AccountGrant>{ grant("B", { "view" }) };
    struct Case
    {
        const char *what;
        Member member;
        // Without a snapshot the account names are unknown, so grants are left out and only
        // company rights remain.
        std::optional<LedgerSnapshot> snapshot;
        const char *label;
    };
    const Case cases[] = {
        { "owner without list", owner, snapshot,
          "View company overview · Download authorized data" },
        { "inactive admin", inactiveAdmin, snapshot, "No account action permissions" },
        { "grants in list order", granted, snapshot,
          "Cash · View only · Bank · Bookkeeping enabled" },
        { "company rights before grants", adminWithGrant, snapshot,
          "View company overview · Download authorized data · Bank · View only" },
        { "no snapshot: only company rights", adminWithGrant, std::nullopt,
          "View company overview · Download authorized data" },
        { "no snapshot, no rights", granted, std::nullopt, "No account action permissions" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(MemberRowText::scopeLabel(c.member, c.snapshot, "en-US"),
                  QString::fromUtf8(c.label))
            << c.what;
}

// The zone passed in decides the day shown: 23:30 UTC on March 8 is 06:30 on March 9 in Jakarta,
// seven hours ahead.
TEST(MemberRowTextTest, FormattedDateReadsOnlyInternetDateTimes)
{
    const QTimeZone utc = QTimeZone::utc();
    for (const char *locale : { "en-US", "zh-CN", "id-ID", "vi-VN" }) {
        const QString plain = MemberRowText::formattedDate("2026-03-08T09:30:00Z", locale, utc);
        EXPECT_NE(plain, QStringLiteral("2026-03-08T09:30:00Z")) << locale;
        // Word order and month names differ between locales, so only the year and the minutes are
        // looked for in all four.
        EXPECT_TRUE(plain.contains(QStringLiteral("2026"))) << locale;
        EXPECT_TRUE(plain.contains(QStringLiteral("30"))) << locale;
        // These all fall in the same minute: 16:30 at +07:00 and 04:30 at -05:00 are both 09:30
        // UTC, and fractions of a second are not shown.
        for (const char *same : { "2026-03-08T09:30:00.000Z", "2026-03-08T09:30:00.5Z",
                                  "2026-03-08T09:30:00.123456789Z", "2026-03-08T16:30:00+07:00",
                                  "2026-03-08T04:30:00.25-05:00" })
            EXPECT_EQ(MemberRowText::formattedDate(same, locale, utc), plain) << locale << same;
    }
    EXPECT_TRUE(MemberRowText::formattedDate("2026-03-08T09:30:00Z", "en-US", utc)
                    .contains(QStringLiteral("Mar")));
    // Seen from another zone the day can change.
    EXPECT_TRUE(MemberRowText::formattedDate("2026-03-08T23:30:00Z", "en-US",
                                             QTimeZone(QByteArrayLiteral("Asia/Jakarta")))
                    .contains(QStringLiteral("Mar 9")));
    // Each of these misses the full form in one way, such as no zone, a space for the T, month 13,
    // no seconds, a small z or a trailing line break, and is returned untouched.
    for (const char *unchanged :
         { "2026-03-08", "2026-03-08T09:30:00", "2026-03-08 09:30:00Z", "2026-13-08T09:30:00Z",
           "garbage", "", "2026-03-08T09:30Z", "2026-03-08T09:30:00z", "2026-03-08T09:30:00Z\n" })
        EXPECT_EQ(MemberRowText::formattedDate(unchanged, "en-US", utc),
                  QString::fromLatin1(unchanged))
            << unchanged;
}

TEST(MemberRowTextTest, InvitationStatusAndPermissionsButton)
{
    PendingInvitation invitation;
    invitation.role = QStringLiteral("finance");
    invitation.expiresAt = QStringLiteral("soon");
    // Only the exact word "expired" counts as expired; an empty status or a capital E reads as
    // still awaiting activation.
    for (const auto &[status, text] : { std::pair{ "expired", "Finance · Expired" },
                                        std::pair{ "pending", "Finance · Awaiting activation" },
                                        std::pair{ "", "Finance · Awaiting activation" },
                                        std::pair{ "Expired", "Finance · Awaiting activation" } }) {
        invitation.status = QString::fromLatin1(status);
        EXPECT_EQ(MemberRowText::invitationStatus(invitation, "en-US"), QString::fromUtf8(text))
            << status;
    }
    // "soon" is not a date, so it passes unchanged into the sentence.
    EXPECT_EQ(MemberRowText::invitationValidity(invitation, "en-US"),
              QStringLiteral("Valid until soon"));

    const Member me = member("me", "owner");
    const LedgerSnapshot snapshot = company(me, {}, {});
    const Member otherOwner = member("o2", "owner");
    const Member staff = member("s", "employee");
    // An owner is offered the button for staff and for their own row, but not for another owner.
    // Without a snapshot it is missing even from their own row, and a false second argument
    // removes it for staff too.
    EXPECT_TRUE(MemberRowText::offersPermissions(staff, true, snapshot));
    EXPECT_TRUE(MemberRowText::offersPermissions(me, true, snapshot));
    EXPECT_FALSE(MemberRowText::offersPermissions(otherOwner, true, snapshot));
    EXPECT_FALSE(MemberRowText::offersPermissions(me, true, std::nullopt));
    EXPECT_FALSE(MemberRowText::offersPermissions(staff, false, snapshot));
}

TEST(MemberRowTextTest, CompanyIdentityWordsFollowTheLocalePrefix)
{
    EXPECT_EQ(CompanyIdentityCopy::text("expires", "en-US"), QStringLiteral("Valid until"));
    EXPECT_EQ(CompanyIdentityCopy::text("expires", "vi-VN"), QString::fromUtf8("Có hiệu lực đến"));
    // A locale that is none of the known ones gets the Chinese words, while an unknown key is
    // returned as it is.
    EXPECT_EQ(CompanyIdentityCopy::text("expires", "ja-JP"), QString::fromUtf8("有效期至"));
    EXPECT_EQ(CompanyIdentityCopy::text("unknownKey", "en-US"), QStringLiteral("unknownKey"));
}

} // namespace
