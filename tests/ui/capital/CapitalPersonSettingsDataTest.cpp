// The participant panel's records and figures, and what the capital settings page shows and
// offers.
#include "CapitalFormFixture.h"

#include "capital/CapitalContributionAmount.h"
#include "capital/CapitalPersonData.h"
#include "capital/CapitalSettingsData.h"

#include <limits>

using namespace CapitalFormFixtureData;

namespace {

// The day given as `through` fills both `throughDate` and `date`, so a test varies only the
// currency, the day covered and the creation time. The fields not set here keep the defaults of
// `CapitalBaseline`.
CapitalBaseline settingsBaseline(const char *id, const char *currency, const char *through,
                                 const char *createdAt)
{
    CapitalBaseline b;
    b.id = QLatin1String(id);
    b.currency = QLatin1String(currency);
    b.throughDate = QLatin1String(through);
    b.date = QLatin1String(through);
    b.createdAt = QLatin1String(createdAt);
    return b;
}

} // namespace

TEST_F(CapitalFormTest, PersonRecordsAreTheParticipantsUpToThePageDayLatestRecordedFirst)
{
    LedgerSnapshot s = snapshot();
    // The book order is deliberately not the expected order. Record d belongs to another
    // participant, e is in another currency and f is dated after the clock's day, so each drops
    // out for one reason alone. Records a and c share a recording time, so only their place in the
    // book can decide between them.
    s.capital->contributions = {
        contributionRecord("a", "p1", "CNY", 100, "2026-03-01", "2026-03-01T09:00:00Z"),
        contributionRecord("b", "p1", "CNY", 200, "2026-02-01", "2026-03-05T09:00:00Z"),
        contributionRecord("c", "p1", "CNY", 300, "2026-03-03", "2026-03-01T09:00:00Z"),
        contributionRecord("d", "p2", "CNY", 400, "2026-03-01", "2026-03-09T09:00:00Z"),
        contributionRecord("e", "p1", "USD", 500, "2026-03-01", "2026-03-09T09:00:00Z"),
        contributionRecord("f", "p1", "CNY", 600, "2026-03-11", "2026-03-09T09:00:00Z"),
        contributionRecord("g", "p1", "CNY", 700, "2026-02-28", "2026-03-09T10:00:00Z"),
    };
    setSnapshot(s);
    struct Case
    {
        const char *name;
        std::optional<QString> throughDay;
        QStringList ids;
    } cases[] = {
        // Today is 2026-03-10: tomorrow's record waits; equal recording times keep book order.
        { "today", std::nullopt, { "g", "b", "a", "c" } },
        { "through the day itself", QStringLiteral("2026-03-01"), { "g", "b", "a" } },
        { "before every record", QStringLiteral("2026-01-01"), {} },
    };
    // An empty `throughDay` stands for the clock's day. With 2026-03-01, c (dated 2026-03-03)
    // drops out while a, dated that very day, stays: the limit is inclusive. Record g leads
    // although b is dated earlier and a later, because the recording time orders the list, not the
    // record's date.
    for (const Case &c : cases) {
        const CapitalPersonFigures f(*m_store, QStringLiteral("p1"), QStringLiteral("CNY"),
                                     c.throughDay);
        EXPECT_EQ(idsOf(f.records()), c.ids) << c.name;
    }
    // Without the capital right there is nobody to show.
    s.currentMember.permissions->removeAll(QStringLiteral("viewCapital"));
    // The contributions are still in the snapshot, so the empty list below comes from the missing
    // right and not from an empty book.
    setSnapshot(s);
    const CapitalPersonFigures hidden(*m_store, QStringLiteral("p1"), QStringLiteral("CNY"),
                                      std::nullopt);
    EXPECT_FALSE(hidden.person());
    EXPECT_TRUE(hidden.records().isEmpty());
}

TEST_F(CapitalFormTest, PersonFiguresAndDividendBlock)
{
    const QString en = QStringLiteral("en-US");
    LedgerSnapshot s = snapshot();
    // Nothing has been set in this test yet, so these figures come from the book the fixture put
    // in the store; `s` is a copy that is changed further down.
    const CapitalPersonFigures ana(*m_store, QStringLiteral("p1"), QStringLiteral("CNY"),
                                   std::nullopt);
    ASSERT_TRUE(ana.person());
    EXPECT_EQ(ana.recordedMinor(), 50000);
    EXPECT_EQ(ana.ownershipText(en), QStringLiteral("60.00%"));
    EXPECT_TRUE(ana.historyMissing());
    // No dividend book: no block.
    EXPECT_FALSE(ana.showsDividends());

    // Before any ownership version: "Not set"; an unknown participant has no figures.
    EXPECT_EQ(
        CapitalPersonFigures(*m_store, "p1", "CNY", QStringLiteral("2025-12-31")).ownershipText(en),
        QStringLiteral("Not set"));
    // An unknown participant gives no value rather than 0, which keeps "nobody here" apart from
    // "nothing recorded".
    EXPECT_EQ(CapitalPersonFigures(*m_store, "p9", "CNY", std::nullopt).recordedMinor(),
              std::nullopt);

    // The dividend participant is found by the same id; its ratio shows with the block.
    DividendState dividends;
    // The ratio of 1 is far from Ana's 60.00% ownership, so the check on `dividendRatioBps` shows
    // that it is read from the dividend book and not from the ownership version.
    dividends.participants
        = { { QStringLiteral("p1"), QStringLiteral("Ana"), std::nullopt, 1, false } };
    dividends.currencies = QList<QString>{ "CNY" };
    s.dividends = dividends;
    setSnapshot(s);
    const CapitalPersonFigures withBook(*m_store, QStringLiteral("p1"), QStringLiteral("CNY"),
                                        std::nullopt);
    EXPECT_TRUE(withBook.showsDividends());
    EXPECT_EQ(withBook.dividendRatioBps(), 1);
    ASSERT_TRUE(withBook.dividendLine());
    // The dividend book has a participant and a currency but no entries, so the line is there with
    // 0 unpaid.
    EXPECT_EQ(withBook.dividendLine()->unpaidMinor, 0);
    // A dividend book alone is not enough: p2 is not among its participants, so p2 gets no block.
    EXPECT_FALSE(CapitalPersonFigures(*m_store, "p2", "CNY", std::nullopt).showsDividends());
}

TEST_F(CapitalFormTest, PersonReversalAmountsAreNegatedWithoutWrappingRound)
{
    CapitalContribution reversal
        = contributionRecord("r", "p1", "CNY", 50000, "2026-03-02", "2026-03-02T09:00:00Z");
    // The stored amount stays positive; this link makes the record a reversal, and the sign is
    // turned only for the text: 50000 minor units read as −500.00.
    reversal.reversalOf = QStringLiteral("k1");
    EXPECT_EQ(CapitalContributionAmount::text(reversal, QStringLiteral("en-US")),
              QStringLiteral("CNY −500.00"));
    // The smallest qint64 is −2^63, and its negation, 2^63, is one more than the type can hold.
    // The text then shows a dash instead of a wrong amount.
    reversal.amountMinor = std::numeric_limits<qint64>::min();
    EXPECT_EQ(CapitalContributionAmount::text(reversal, QStringLiteral("en-US")),
              QStringLiteral("—"));
}

TEST_F(CapitalFormTest, SettingsOffersCopyOnlyWithTheRightAndAVersionInForce)
{
    // The first case is dated on the clock's day, 2026-03-10, and already counts as in force; the
    // second, one day later, does not. The first also holds shares of 9000 where the others hold
    // 10000, so a smaller total does not prevent the copy.
    struct Case
    {
        const char *name;
        QList<QString> permissions;
        QList<CapitalOwnershipVersion> versions;
        bool mayCopy;
    } cases[] = {
        { "right and version",
          { "viewCapital", "manageCompany", "viewDividends" },
          { version("v1", "2026-03-10", { { "p1", "Ana", 9000 } }) },
          true },
        { "only future versions",
          { "viewCapital", "manageCompany", "viewDividends" },
          { version("v1", "2026-03-11", { { "p1", "Ana", 10000 } }) },
          false },
        { "no manage right",
          { "viewCapital", "viewDividends" },
          { version("v1", "2026-01-01", { { "p1", "Ana", 10000 } }) },
          false },
        { "no versions", { "viewCapital", "manageCompany", "viewDividends" }, {}, false },
    };
    for (const Case &c : cases) {
        // Each case starts from a fresh fixture snapshot, so permissions and versions do not carry
        // over from the case before.
        LedgerSnapshot s = snapshot();
        s.currentMember.permissions = c.permissions;
        s.capital->ownershipVersions = c.versions;
        setSnapshot(s);
        EXPECT_EQ(CapitalSettingsData::mayCopy(*m_store), c.mayCopy) << c.name;
    }
    // The version in force today, not the newest.
    LedgerSnapshot s = snapshot();
    // The clock's day, 2026-03-10, lies between the two dates, so choosing simply the latest date
    // would give "next".
    s.capital->ownershipVersions
        = { version("past", "2026-03-09", {}), version("next", "2026-03-17", {}) };
    setSnapshot(s);
    EXPECT_EQ(CapitalSettingsData::latestOwnership(*m_store)->id, QStringLiteral("past"));
}

TEST_F(CapitalFormTest, SettingsBaselinesAndHistoryAreNewestCreatedFirst)
{
    // These functions take the book itself, so a local copy is enough and the store is left alone.
    CapitalState book = *snapshot().capital;
    book.baselines = {
        settingsBaseline("b1", "CNY", "2025-06-30", "2026-01-02T00:00:00Z"),
        settingsBaseline("b2", "CNY", "2025-12-31", "2026-02-02T00:00:00Z"),
        settingsBaseline("b3", "USD", "2025-12-31", "2026-01-05T00:00:00Z"),
        settingsBaseline("b4", "USD", "2024-12-31", "2026-01-05T00:00:00Z"),
        settingsBaseline("b5", "EUR", "2025-12-31", "2026-03-01T00:00:00Z"),
    };
    EXPECT_EQ(CapitalSettingsData::latestBaseline(book, "CNY")->id, QStringLiteral("b2"));
    // Same creation time: the one earlier in the book counts.
    EXPECT_EQ(CapitalSettingsData::latestBaseline(book, "USD")->id, QStringLiteral("b3"));
    // A currency without a baseline gives nothing; it does not fall back to another currency's.
    EXPECT_FALSE(CapitalSettingsData::latestBaseline(book, "IDR"));

    QStringList order;
    for (const CapitalBaseline &b : CapitalSettingsData::baselinesNewestFirst(book))
        order.append(b.id);
    // Creation times run b5 (March 1), b2 (February 2), b3 and b4 (both January 5), b1 (January
    // 2). The tie keeps book order, so the sort has to be stable.
    EXPECT_EQ(order, QStringList({ "b5", "b2", "b3", "b4", "b1" }));

    book.ownershipVersions = { version("v1", "2026-01-01", {}), version("v2", "2025-06-01", {}) };
    // v2 takes effect earlier than v1 but is given a later creation time, so it comes first only
    // if the history is ordered by creation and not by effective date.
    book.ownershipVersions[1].createdAt = QStringLiteral("2026-02-01T00:00:00Z");
    EXPECT_EQ(CapitalSettingsData::versionsNewestFirst(book).first().id, QStringLiteral("v2"));

    const CapitalFormRoute route
        = CapitalSettingsData::route(CapitalAction::kSetBaseline, {}, QStringLiteral("USD"));
    EXPECT_EQ(route.currency, QStringLiteral("USD"));
    EXPECT_TRUE(route.participantID.isEmpty() && route.contributionID.isEmpty());
    // Two routes made with the same action and currency still differ in id, so the id identifies
    // one opening of the form and cannot be used to compare what two routes ask for.
    EXPECT_NE(route.id, CapitalSettingsData::route(CapitalAction::kSetBaseline, {}, "USD").id);
}
