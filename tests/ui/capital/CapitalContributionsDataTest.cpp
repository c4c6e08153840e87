// What the contributions page lists, how wide its table gets and which figures its cards show.
#include "CapitalFormFixture.h"

#include "capital/CapitalContributionsData.h"
#include "capital/CapitalPersonRecords.h"
#include "period/LedgerPeriod.h"

#include <QSet>

#include <iterator>

using namespace CapitalFormFixtureData;

namespace {

// Noon on the 15th lies inside the month in whatever time zone the period is read.
LedgerPeriod contributionMonth(int year, int month)
{
    return LedgerPeriod(LedgerPeriodKind::month,
                        QDateTime(QDate(year, month, 15), QTime(12, 0), QTimeZone::utc()));
}

// Every character is 10 points wide, whatever the font.
double tenPointsPerCharacter(const QString &text, double, QFont::Weight)
{
    // Widths can then be worked out by counting characters; the font size and weight play no part.
    return 10.0 * double(text.size());
}

} // namespace

TEST_F(CapitalFormTest, ListedRecordsFollowFiltersAndRecordingOrder)
{
    // Record b was recorded last of those listed, a and c at the same moment, and e first, hence
    // b, a, c, e. Record d is dated the day after the clock's day and so appears in no case.
    LedgerSnapshot s = snapshot();
    s.capital->contributions = {
        contributionRecord("a", "p1", "CNY", 100, "2026-03-01", "2026-03-01T09:00:00Z"),
        contributionRecord("b", "p2", "USD", 200, "2026-02-20", "2026-03-05T09:00:00Z"),
        contributionRecord("c", "p1", "CNY", 300, "2026-03-10", "2026-03-01T09:00:00Z"),
        contributionRecord("d", "p2", "CNY", 400, "2026-03-11", "2026-03-11T09:00:00Z"),
        contributionRecord("e", "p1", "CNY", 500, "2026-01-31", "2026-01-31T09:00:00Z"),
    };
    setSnapshot(s);
    const LedgerPeriod march = contributionMonth(2026, 3);
    struct Case
    {
        const char *name;
        // When set, the period is ignored: the first rows pass March and still list records dated
        // in January and February.
        bool allDates;
        LedgerPeriod period;
        const char *currency;
        const char *participant;
        QStringList ids;
    } cases[] = {
        // Later recording first even with an earlier day; equal times keep the book's order;
        // a day after today is never listed, today is.
        { "all dates", true, march, "", "", { "b", "a", "c", "e" } },
        { "one currency", true, march, "CNY", "", { "a", "c", "e" } },
        { "one participant", true, march, "", "p2", { "b" } },
        { "this month", false, march, "", "", { "a", "c" } },
        { "previous month", false, contributionMonth(2026, 2), "", "", { "b" } },
        { "month after today", false, contributionMonth(2026, 4), "", "", {} },
        { "unknown participant", true, march, "", "p9", {} },
    };
    for (const Case &c : cases) {
        // An empty currency or participant means no restriction on it.
        const auto filter = CapitalContributions::filter(
            c.allDates, c.period, QLatin1String(c.currency), QLatin1String(c.participant));
        // The order of the ids is compared too, not only which records are listed.
        EXPECT_EQ(idsOf(CapitalContributions::records(*m_store, filter)), c.ids) << c.name;
    }
}

TEST_F(CapitalFormTest, NothingIsListedWithoutTheViewRightOrABook)
{
    const auto filter
        = CapitalContributions::filter(true, contributionMonth(2026, 3), QString(), QString());
    // The one record listed here shows that the empty list further down comes from the change and
    // not from the filter.
    ASSERT_EQ(CapitalContributions::records(*m_store, filter).size(), 1);
    LedgerSnapshot s = snapshot();
    s.currentMember.permissions->removeAll(QStringLiteral("viewCapital"));
    setSnapshot(s);
    EXPECT_TRUE(CapitalContributions::records(*m_store, filter).isEmpty());
    s = snapshot();
    s.capital.reset();
    setSnapshot(s);
    EXPECT_TRUE(CapitalContributions::records(*m_store, filter).isEmpty());
    EXPECT_FALSE(CapitalContributions::find(*m_store, QStringLiteral("k1")));
}

TEST_F(CapitalFormTest, CutoffIsTheEarlierOfTodayAndThePeriodsLastDay)
{
    // Half past eleven at night in UTC is already half past one the next morning two hours further
    // east, so the same moment falls on two different days.
    const QDateTime now(QDate(2026, 3, 10), QTime(23, 30), QTimeZone::utc());
    // The offset is given in seconds.
    const QTimeZone plusTwo(2 * 3600);
    struct Case
    {
        const char *name;
        // With all dates the period has no say: January is passed and the cutoff is still today.
        bool allDates;
        LedgerPeriod period;
        QTimeZone zone;
        const char *cutoff;
    } cases[] = {
        { "all dates", true, contributionMonth(2026, 1), QTimeZone::utc(), "2026-03-10" },
        { "today's zone decides the day", true, contributionMonth(2026, 1), plusTwo, "2026-03-11" },
        { "past month", false, contributionMonth(2026, 2), QTimeZone::utc(), "2026-02-28" },
        { "current month", false, contributionMonth(2026, 3), QTimeZone::utc(), "2026-03-10" },
        { "future month", false, contributionMonth(2026, 5), QTimeZone::utc(), "2026-03-10" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(CapitalContributions::cutoff(c.allDates, c.period, now, c.zone),
                  QLatin1String(c.cutoff))
            << c.name;
}

TEST_F(CapitalFormTest, AmountsAreSignedAndAReversalNeverWrapsRound)
{
    CapitalContribution positive = contributionRecord("a", "p1", "USD", 150000, "2026-03-01", "");
    // Copied from the contribution, so the two differ only in being a reversal and the sign cannot
    // come from the stored amount.
    CapitalContribution reversal = positive;
    reversal.reversalOf = QStringLiteral("x");
    CapitalContribution zero = positive;
    zero.amountMinor = 0;
    CapitalContribution unturnable = reversal;
    // Negating the smallest qint64 would overflow, so its text is a dash. The record still counts
    // as negative, because it is a reversal.
    unturnable.amountMinor = std::numeric_limits<qint64>::min();
    struct Case
    {
        const char *name;
        CapitalContribution record;
        // Not compared as a whole: the loop looks only for the plus sign, the figure and the dash,
        // which leaves the placing of the currency sign open. A zero amount carries no plus.
        const char *text;
        bool negative;
    } cases[] = {
        { "contribution", positive, "US$ +1,500.00", false },
        { "reversal", reversal, "-US$1,500.00", true },
        { "zero", zero, "US$0.00", false },
        { "out of range", unturnable, "—", true },
    };
    for (const Case &c : cases) {
        const QString text = CapitalContributions::amountText(c.record, QStringLiteral("en-US"));
        EXPECT_EQ(text.contains(QLatin1Char('+')), QByteArray(c.text).contains('+')) << c.name;
        EXPECT_EQ(text.contains(QStringLiteral("1,500.00")), QByteArray(c.text).contains("1,500"))
            << c.name;
        // Both sides are the same UTF-8 bytes read as Latin-1, which is enough to recognise the
        // dash row. The text itself is compared with a real dash on the next line.
        if (QLatin1String(c.text) == QLatin1String("—")) {
            EXPECT_EQ(text, QStringLiteral("—")) << c.name;
        }
        EXPECT_EQ(CapitalContributions::isNegative(c.record), c.negative) << c.name;
    }
}

TEST_F(CapitalFormTest, AmountColumnAndTableWidths)
{
    const auto measure = &tenPointsPerCharacter;
    // An empty list still gets a column of 150, so there is a width to lay out before any record
    // exists.
    EXPECT_EQ(CapitalContributions::requiredAmountWidth({}, QStringLiteral("en-US"), 15, measure),
              150);
    // "CNY +12,345,678.00" is 18 characters: 180 + 16.
    const CapitalContribution large
        = contributionRecord("a", "p1", "CNY", 1'234'567'800, "2026-03-01", "");
    // The expected 196 rests on this length, so a change in the amount's format fails here first.
    EXPECT_EQ(CapitalContributions::amountText(large, QStringLiteral("en-US")).size(), 18);
    EXPECT_EQ(
        CapitalContributions::requiredAmountWidth({ large }, QStringLiteral("en-US"), 15, measure),
        196);

    // The expected widths follow from the total: three gaps of 16, the fixed 90 and the amount
    // column come off first, and the rest is split 45 to 55, with at least 140 for each part. At
    // 1000 wide with an amount of 196, 666 remain. At 568 with 150, 280 remain; 45 percent would
    // be only 126, so both parts get 140. One point less and the columns no longer fit.
    struct Case
    {
        const char *name;
        double required;
        double width;
        bool accessibility;
        // No value means the columns cannot be used at this width or text size.
        std::optional<CapitalContributionColumns> columns;
    } cases[] = {
        { "one point too narrow", 150, 567, false, std::nullopt },
        { "just wide enough", 150, 568, false,
          CapitalContributionColumns{ 16, 90, 140, 140, 150 } },
        { "wide", 196, 1000, false,
          CapitalContributionColumns{ 16, 90, 666 * 0.45, 666 - 666 * 0.45, 196 } },
        { "accessibility size", 150, 2000, false, std::nullopt },
        { "not yet measured", 150, 0, false, std::nullopt },
    };
    // At 2000 wide the columns would fit, so the flag alone rules them out. It is set by index: a
    // row inserted above the fourth would move it to another case.
    cases[3].accessibility = true;
    for (const Case &c : cases)
        EXPECT_EQ(CapitalContributions::columns(c.required, c.width, c.accessibility), c.columns)
            << c.name;
}

TEST(CapitalPersonRecordsTest, AWidenedTextDrawsEveryDigitAsTheWidest)
{
    // A font whose "7" and "4" are the widest, tied: the first of them stands for every digit.
    const auto advance = [](QChar digit) {
        // The digits 4 and 7 measure 12 and the others between 8 and 8.9. Taken from 0 upwards, 4
        // comes before 7, so "1,250.00" turns into "4,444.44".
        return digit == u'7' || digit == u'4' ? 12.0 : 8.0 + digit.digitValue() * 0.1;
    };
    struct Case
    {
        const char *text;
        const char *widened;
    } cases[] = {
        { "CNY +1,250.00", "CNY +4,444.44" },
        { "12 Mar 2026", "44 Mar 4444" },
        { "—", "—" },
        { "", "" },
    };
    // Everything but digits stays as it is, so a lone dash and an empty text come back unchanged.
    for (const Case &c : cases)
        EXPECT_EQ(CapitalPersonRecords::widened(QString::fromUtf8(c.text), advance),
                  QString::fromUtf8(c.widened))
            << c.text;
}

TEST(CapitalPersonRecordsTest, EveryKindOfRecordFindsItsOwnKindLineAmongAllOfThem)
{
    const CapitalPersonRecords::KindWords words{ QStringLiteral("Contribution"),
                                                 QStringLiteral("Reversal"),
                                                 QStringLiteral("Reversed") };
    // all() lists the finished kind lines, and kindOf() returns an index into that list; the two
    // have to keep the same order.
    const QStringList all = words.all();
    struct Case
    {
        bool reversal;
        bool reversed;
        const char *kind;
    } cases[] = {
        { false, false, "Contribution" },
        { false, true, "Contribution · Reversed" },
        { true, false, "Reversal" },
        { true, true, "Reversal · Reversed" },
    };
    // Two flags make four combinations, and there must be exactly one line for each.
    ASSERT_EQ(all.size(), std::size(cases));
    QSet<int> kinds;
    for (const Case &c : cases) {
        CapitalContribution record
            = contributionRecord("a", "p1", "CNY", 100, "2026-03-01", "2026-03-01T09:00:00Z");
        if (c.reversal)
            record.reversalOf = QStringLiteral("b");
        if (c.reversed)
            record.reversedBy = QStringLiteral("c");
        const int kind = CapitalPersonRecords::kindOf(record);
        kinds.insert(kind);
        // These two bounds have to hold before all.at(kind), which must not be given an index
        // outside the list; hence ASSERT and not EXPECT.
        ASSERT_GE(kind, 0);
        ASSERT_LT(kind, all.size());
        EXPECT_EQ(all.at(kind), QString::fromUtf8(c.kind)) << c.kind;
        // The line found by index must also be the one texts() writes for the record, so that the
        // two ways to the kind agree.
        EXPECT_EQ(all.at(kind),
                  CapitalPersonRecords::texts(record, words, QStringLiteral("en-US")).kind)
            << c.kind;
    }
    // As many different indices as lines: no two combinations share a line and no line is left
    // over.
    EXPECT_EQ(kinds.size(), all.size());
}

TEST_F(CapitalFormTest, CardFiguresComeFromTheSummaryOrAreMissing)
{
    LedgerSnapshot s = snapshot();
    // This is the only record in USD. It belongs to p2 and is dated in February, so it lies
    // outside the March period used below.
    CapitalContribution usd
        = contributionRecord("k2", "p2", "USD", 7000, "2026-02-10", "2026-02-10T09:00:00Z");
    s.capital->contributions.append(usd);
    setSnapshot(s);
    const LedgerSnapshot current = snapshot();
    // A reference into `current`, which therefore has to live until the loop is done.
    const CapitalState &book = *current.capital;
    struct Case
    {
        const char *name;
        bool allDates;
        LedgerPeriod period;
        const char *currency;
        const char *participant;
        // Zero and no value differ: p1 is in the book but has nothing in USD and gets 0, while p9
        // is not in the book and gets no figure. In March the USD figure is 0, yet 7000 are
        // recorded in all, and a period after today has neither figure.
        std::optional<qint64> main;
        std::optional<qint64> recorded;
        // With all dates and equal figures the recorded line would only repeat the main one, so it
        // stays hidden.
        bool recordedLine;
    } cases[] = {
        { "all dates, equal figures", true, contributionMonth(2026, 3), "CNY", "", 50000, 50000,
          false },
        { "participant row", true, contributionMonth(2026, 3), "USD", "p2", 7000, 7000, false },
        { "participant without records", true, contributionMonth(2026, 3), "USD", "p1", 0, 0,
          false },
        { "participant not in the book", true, contributionMonth(2026, 3), "CNY", "p9",
          std::nullopt, std::nullopt, false },
        { "a period always shows the recorded line", false, contributionMonth(2026, 3), "USD", "",
          0, 7000, true },
        { "period after today", false, contributionMonth(2026, 6), "CNY", "", std::nullopt,
          std::nullopt, true },
    };
    for (const Case &c : cases) {
        // The filter's currency stays empty; the card's currency is handed to cardFigures()
        // separately.
        const auto filter = CapitalContributions::filter(c.allDates, c.period, QString(),
                                                         QLatin1String(c.participant));
        const auto figures
            = CapitalContributions::cardFigures(book, QLatin1String(c.currency), filter);
        EXPECT_EQ(figures.main, c.main) << c.name;
        EXPECT_EQ(figures.recorded, c.recorded) << c.name;
        // The fixture's book has no baseline: the history note always shows.
        EXPECT_TRUE(figures.historyMissing) << c.name;
        EXPECT_EQ(CapitalContributions::showsRecordedLine(figures, c.allDates), c.recordedLine)
            << c.name;
    }
    // A missing figure is shown as a dash, not as a zero amount.
    EXPECT_EQ(CapitalContributions::figureText(std::nullopt, QStringLiteral("CNY"),
                                               QStringLiteral("en-US")),
              QStringLiteral("—"));
}

TEST_F(CapitalFormTest, AccountNameAndReversalNeedTheRightsOnTheBooking)
{
    // Looked up again on each call, because every case replaces the snapshot and with it the
    // record.
    const auto k1 = [this] {
        return CapitalContributions::find(*m_store, QStringLiteral("k1"));
    };
    struct Case
    {
        const char *name;
        std::function<void(LedgerSnapshot &)> change;
        const char *account;
        bool mayCorrect;
    } cases[] = {
        { "every right", [](LedgerSnapshot &) {}, "Account a1", true },
        { "no booking",
          [](LedgerSnapshot &s) { s.capital->contributions[0].transactionID.reset(); }, "—",
          false },
        { "booking missing",
          [](LedgerSnapshot &s) {
              // An id that leads to no booking gives the same result as having no id: a dash for
              // the account and no correction.
              s.capital->contributions[0].transactionID = QStringLiteral("t9");
          },
          "—", false },
        { "booking not visible",
          [](LedgerSnapshot &s) {
              // The role, both company permissions and the account grants go together, so that
              // none of them can still make the booking visible.
              s.currentMember.role = QStringLiteral("employee");
              s.currentMember.permissions->removeAll("viewCompany");
              s.currentMember.permissions->removeAll("manageCompany");
              s.currentMember.accountGrants->clear();
          },
          "—", false },
        { "no correct on the account",
          [](LedgerSnapshot &s) {
              (*s.currentMember.accountGrants)[0].actions = { "view", "capitalContribution" };
          },
          "Account a1", false },
        { "no capital contribution right on the account",
          [](LedgerSnapshot &s) {
              (*s.currentMember.accountGrants)[0].actions = { "view", "correct" };
          },
          "Account a1", false },
        { "no capital correction right",
          [](LedgerSnapshot &s) { s.currentMember.permissions->removeAll("correctCapital"); },
          "Account a1", false },
        { "a reversal",
          [](LedgerSnapshot &s) { s.capital->contributions[0].reversalOf = QStringLiteral("x"); },
          "Account a1", false },
        { "already reversed",
          [](LedgerSnapshot &s) { s.capital->contributions[0].reversedBy = QStringLiteral("x"); },
          "Account a1", false },
        { "a second leg without rights",
          [](LedgerSnapshot &s) {
              s.accounts.append(capitalAccount("a3", { "CNY" }));
              // The added leg moves an amount of 0, and still the missing rights on a3 are enough
              // to refuse the correction: every leg of the booking counts.
              s.transactions[0].legs.append({ QStringLiteral("a3"), QStringLiteral("CNY"), 0 });
          },
          "Account a1", false },
    };
    const LedgerSnapshot original = snapshot();
    for (const Case &c : cases) {
        // Each case changes its own copy of the original, so the changes do not pile up.
        LedgerSnapshot s = original;
        c.change(s);
        setSnapshot(s);
        // The record is dereferenced just below, so the test must stop here if it is not found.
        ASSERT_TRUE(k1()) << c.name;
        EXPECT_EQ(CapitalContributions::accountNamesOf(*m_store, { *k1() }),
                  QStringList{ QString::fromUtf8(c.account) })
            << c.name;
        EXPECT_EQ(CapitalContributions::mayCorrect(*m_store, k1()), c.mayCorrect) << c.name;
    }
}

TEST_F(CapitalFormTest, AnExportIsDroppedForAnotherViewerOrWithoutTheRights)
{
    LedgerSnapshot s = snapshot();
    // The right is added first, because an export applies only to a viewer who may both see and
    // export the capital.
    s.currentMember.permissions->append(QStringLiteral("exportCapital"));
    setSnapshot(s);
    // Taken while the rights are in place, as at the start of an export; every later check
    // compares this viewer with the one the store has by then.
    const CapitalContributions::Viewer started = CapitalContributions::viewer(*m_store);
    EXPECT_TRUE(CapitalContributions::exportStillApplies(*m_store, started));
    struct Case
    {
        const char *name;
        // The first two cases keep the rights and change who is looking; the other two keep the
        // viewer and take away one right each.
        std::function<void(LedgerSnapshot &)> change;
    } cases[] = {
        { "another company",
          [](LedgerSnapshot &x) {
              x.company.id = QStringLiteral("c2");
          } },
        { "another member",
          [](LedgerSnapshot &x) {
              x.currentMember.id = QStringLiteral("m9");
          } },
        { "export right lost",
          [](LedgerSnapshot &x) {
              x.currentMember.permissions->removeAll("exportCapital");
          } },
        { "view right lost",
          [](LedgerSnapshot &x) {
              x.currentMember.permissions->removeAll("viewCapital");
          } },
    };
    for (const Case &c : cases) {
        // Copied from `s`, which has every right, so each refusal has a single cause.
        LedgerSnapshot changed = s;
        c.change(changed);
        setSnapshot(changed);
        EXPECT_FALSE(CapitalContributions::exportStillApplies(*m_store, started)) << c.name;
    }
    // Without a snapshot there is no company or member to read, and viewer() returns an empty
    // viewer.
    setSnapshot(std::nullopt);
    EXPECT_EQ(CapitalContributions::viewer(*m_store), CapitalContributions::Viewer{});
}
