// The people section: figures with their dashes, the amount column width, the table threshold
// and the marks under a name.
#include "DividendPagesFixture.h"

#include "books/DividendSummary.h"
#include "dividends/DividendsPageData.h"

#include <gtest/gtest.h>

namespace {

// Every character is 7 points wide at any size and weight.
double peopleMeasure(const QString &text, double, QFont::Weight)
{
    return 7.0 * text.size();
}

} // namespace

TEST(DividendPeopleTest, FiguresComeFromTheirSummariesOrShowDashes)
{
    const DividendState book = dividendPagesBook();
    const DividendSummary current(book, "CNY", std::nullopt, QStringLiteral("2026-03-10"));
    const DividendSummary period(book, "CNY", QStringLiteral("2026-03-01"),
                                 QStringLiteral("2026-03-10"));
    const auto budi = DividendPeople::figures("p2", &current, &period, "CNY", "en-US");
    EXPECT_EQ(budi.paid, QStringLiteral("CNY 0.00"));
    EXPECT_EQ(budi.outstanding, QStringLiteral("CNY 30.00"));
    EXPECT_EQ(budi.unapplied, QStringLiteral("CNY 20.00"));
    const QString dash = QStringLiteral("\u2014");
    const auto noCurrent = DividendPeople::figures("p1", nullptr, &period, "CNY", "en-US");
    EXPECT_EQ(noCurrent.paid, QStringLiteral("CNY 60.00"));
    EXPECT_EQ(noCurrent.outstanding, dash);
    EXPECT_EQ(noCurrent.unapplied, dash);
    const auto stranger = DividendPeople::figures("zz", &current, &period, "CNY", "en-US");
    EXPECT_EQ(stranger.paid, dash);
    EXPECT_EQ(stranger.outstanding, dash);
}

TEST(DividendPeopleTest, TheTableNeedsThreeColumnsAndTwoHundredFourteenPoints)
{
    const DividendState book = dividendPagesBook();
    const DividendSummary current(book, "CNY", std::nullopt, QStringLiteral("2026-03-10"));
    // "CNY 30.00" is 9 characters: 63 + 24 = 87; the headings' longest word "Unapplied" (9):
    // 63 + 12 = 75; so the floor of 96 decides.
    const double width
        = DividendPeople::valueWidth(&current, nullptr, "CNY", "en-US", 15, peopleMeasure);
    EXPECT_EQ(width, 96);
    // Without summaries only the heading words count.
    EXPECT_EQ(DividendPeople::valueWidth(nullptr, nullptr, "CNY", "en-US", 15, peopleMeasure), 96);
    // Amounts are measured at medium weight plus 24, the widest deciding.
    const auto mediumOnly = [](const QString &t, double, QFont::Weight w) {
        return w == QFont::Medium ? 20.0 * t.size() : 1.0;
    };
    qsizetype longest = 0;
    for (const QString &v : DividendPeople::columnValues(&current, nullptr, "CNY", "en-US"))
        longest = std::max(longest, v.size());
    EXPECT_EQ(DividendPeople::columnValues(&current, nullptr, "CNY", "en-US").size(), 4);
    EXPECT_EQ(DividendPeople::valueWidth(&current, nullptr, "CNY", "en-US", 15, mediumOnly),
              20.0 * longest + 24);

    struct Case
    {
        double reportWidth;
        bool accessibility;
        bool table;
    } cases[] = {
        { 0, false, false },
        { 3 * 96 + 214 - 1, false, false },
        { 3 * 96 + 214, false, true },
        { 2000, true, false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(DividendPeople::showsTable(96, c.reportWidth, c.accessibility), c.table)
            << c.reportWidth << c.accessibility;
}

TEST(DividendPeopleTest, BadgesMarkTheMembersOwnAndInactiveParticipants)
{
    const LedgerSnapshot s = dividendPagesSnapshot(); // signed in as m1, linked to Ana
    DividendParticipant ana = s.dividends->participants.at(0);
    EXPECT_EQ(DividendPeople::badges(ana, &s, "en-US"), (QList<QString>{ "Me" }));
    ana.archived = true;
    EXPECT_EQ(DividendPeople::badges(ana, &s, "en-US"), (QList<QString>{ "Me", "Inactive" }));
    EXPECT_TRUE(DividendPeople::badges(s.dividends->participants.at(1), &s, "en-US").isEmpty());
    EXPECT_EQ(DividendPeople::badges(ana, nullptr, "en-US"), (QList<QString>{ "Inactive" }));
}
