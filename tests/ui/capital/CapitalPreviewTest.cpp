// The ownership in force on a day, whether a captured one still is, and the correction pairing.
#include "CapitalFormFixture.h"

#include "model/CapitalError.h"

using namespace CapitalFormFixtureData;

// The version in force is the last one in the book's own order whose start date is not after the
// day; dates only rule versions out, they do not rank them. The start day itself counts: on
// 2024-03-01 B already applies, while 2024-02-15 still gives A.
TEST(CapitalPreviewTest, OwnershipInForceFollowsBookPosition)
{
    CapitalState book;
    const CapitalOwnershipVersion a = version("A", "2024-01-01", {});
    const CapitalOwnershipVersion b = version("B", "2024-03-01", {});
    const CapitalOwnershipVersion sameDay = version("B2", "2024-03-01", {});
    struct Case
    {
        QList<CapitalOwnershipVersion> versions;
        const char *day;
        const char *expected; // "" for none
    } cases[] = {
        { { a, b }, "2024-02-15", "A" }, { { a, b }, "2024-03-01", "B" },
        { { a, b }, "2023-12-31", "" },  { { a, b, sameDay }, "2024-03-01", "B2" },
        { { b, a }, "2024-04-01", "A" }, // the last in the book, not the latest date
        { {}, "2024-04-01", "" },
    };
    for (const Case &c : cases) {
        book.ownershipVersions = c.versions;
        const auto found = CapitalPreviewSelection::ownership(book, QLatin1String(c.day));
        // A lookup that finds nothing becomes a null QString, which Qt compares as equal to an
        // empty one, so one check serves both kinds of case.
        EXPECT_EQ(found ? found->id : QString(), QLatin1String(c.expected)) << c.day;
    }
}

TEST(CapitalPreviewTest, CapturedVersionMatchesOnlyWhileStillInForce)
{
    CapitalState book;
    const CapitalOwnershipVersion a = version("A", "2024-01-01", { { "p1", "Ana", 10000 } });
    book.ownershipVersions = { a };
    EXPECT_TRUE(CapitalPreviewSelection::stillMatches(a, book, QStringLiteral("2024-05-01")));
    EXPECT_FALSE(CapitalPreviewSelection::stillMatches(std::nullopt, book, "2024-05-01"));
    // B gives Ana the same share as A, yet A stops matching once B is in force: equal shares are
    // not enough.
    book.ownershipVersions.append(version("B", "2024-04-01", { { "p1", "Ana", 10000 } }));
    EXPECT_FALSE(CapitalPreviewSelection::stillMatches(a, book, QStringLiteral("2024-05-01")));
    EXPECT_TRUE(CapitalPreviewSelection::stillMatches(a, book, QStringLiteral("2024-03-31")));
    // A missing capture does not match even when the book has no version in force either.
    EXPECT_FALSE(CapitalPreviewSelection::stillMatches(std::nullopt, CapitalState{}, "2024-05-01"));
}

// The constructor throws unless the command is a reversal, names this very contribution, and the
// contribution is not a reversal itself. Each refused pair below breaks just one of these rules.
TEST(CapitalPreviewTest, CorrectionPairsOnlyAReversalOfThatContribution)
{
    CapitalContribution x;
    x.id = QStringLiteral("X");
    CapitalContribution y = x;
    y.id = QStringLiteral("Y");
    CapitalContribution reversal = x;
    reversal.reversalOf = QStringLiteral("W");
    CapitalContribution reversed = x;
    reversed.reversedBy = QStringLiteral("Z");
    CapitalCommand reverseX;
    reverseX.action = CapitalAction::kReverse;
    reverseX.contributionID = QStringLiteral("X");
    CapitalCommand contribute = reverseX;
    contribute.action = CapitalAction::kContribute;

    EXPECT_THROW(CapitalCorrectionPreview(reverseX, y), CapitalError);
    EXPECT_THROW(CapitalCorrectionPreview(contribute, x), CapitalError);
    EXPECT_THROW(CapitalCorrectionPreview(reverseX, reversal), CapitalError);
    // Having already been reversed does not rule a contribution out; only being a reversal does.
    const CapitalCorrectionPreview preview(reverseX, reversed);
    EXPECT_EQ(preview.contribution, reversed);
    EXPECT_EQ(preview.command, reverseX);
}
