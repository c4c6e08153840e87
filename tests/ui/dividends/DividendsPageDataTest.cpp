// What the dividends page lists and sums: scope filters and their order, currency figures, the
// banner, the creation button and menu, and the one-time start choices.
#include "DividendPagesFixture.h"

#include "books/DividendSummary.h"
#include "dividends/DividendBookIndex.h"
#include "dividends/DividendsPageData.h"
#include "period/LedgerClock.h"

#include <gtest/gtest.h>

namespace {

// The clock and the periods share one fixed zone, so the day and month limits do not move with the
// machine that runs the tests.
const QTimeZone kPageZone = QTimeZone::utc();

LedgerPeriod pagePeriod(LedgerPeriodKind kind, QDate day)
{
    return LedgerPeriod(kind, QDateTime(day, QTime(0, 0), kPageZone));
}

// Only the fields that filtering and sorting need are set; the rest of the batch keeps its
// defaults.
DividendBatch pageBatch(const char *id, const char *period, const char *createdAt)
{
    DividendBatch b;
    b.id = QString::fromLatin1(id);
    b.period = QString::fromUtf8(period);
    b.createdAt = QString::fromLatin1(createdAt);
    return b;
}

// Copies the ids in list order, so comparing the result checks both which records were chosen and
// how they were sorted. It serves batches and movements alike, as it needs nothing but an id.
template <class Record> QList<QString> idsOf(const QList<const Record *> &records)
{
    QList<QString> ids;
    for (const Record *r : records)
        ids.append(r->id);
    return ids;
}

} // namespace

TEST(DividendsPageDataTest, AllocationsAreKeptByTheirPeriodText)
{
    // Today is held at 10 March 2026, which makes the period 2026-05 lie in the future for this
    // test.
    LedgerClock::Override clock(
        { QDateTime(QDate(2026, 3, 10), QTime(12, 0), kPageZone), kPageZone, std::nullopt });
    DividendState book;
    // The creation times deliberately disagree with the period texts. The expected lists run by
    // period text, descending: "March 2026" comes first because M sorts after 2, then 2026-Q3
    // because Q sorts after 0, then 2026-05, 2026-03 and 2025-12. By creation time q3 would
    // instead come after future and mar.
    book.batches = { pageBatch("mar", "2026-03", "2026-03-01T00:00:00Z"),
                     pageBatch("q3", "2026-Q3", "2026-02-01T00:00:00Z"),
                     pageBatch("words", "March 2026", "2026-03-02T00:00:00Z"),
                     pageBatch("future", "2026-05", "2026-03-03T00:00:00Z"),
                     pageBatch("old", "2025-12", "2025-12-01T00:00:00Z") };
    // Month scope takes a batch whose text is that month, so 2026-Q3 and "March 2026" are left out
    // of March. Year scope takes the texts of that year, quarter included, but still not the free
    // wording, which appears under all alone.
    struct Case
    {
        DividendTimeScope scope;
        LedgerPeriod period;
        QList<QString> ids;
    } cases[] = {
        { DividendTimeScope::month,
          pagePeriod(LedgerPeriodKind::month, QDate(2026, 3, 5)),
          { "mar" } },
        // A month after today still lists its own allocations.
        { DividendTimeScope::month,
          pagePeriod(LedgerPeriodKind::month, QDate(2026, 5, 1)),
          { "future" } },
        { DividendTimeScope::year,
          pagePeriod(LedgerPeriodKind::year, QDate(2026, 1, 1)),
          { "q3", "future", "mar" } },
        { DividendTimeScope::all,
          pagePeriod(LedgerPeriodKind::month, QDate(2026, 3, 5)),
          { "words", "q3", "future", "mar", "old" } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(idsOf(DividendsPage::batchesInScope(book, c.scope, c.period)), c.ids)
            << DividendTimeScopes::rawValue(c.scope).toStdString()
            << c.period.startID().toStdString();
}

TEST(DividendsPageDataTest, SortsAreStableOnEqualKeys)
{
    DividendState book;
    book.batches = { pageBatch("first", "2026-03", "2026-03-01T00:00:00Z"),
                     pageBatch("newer", "2026-03", "2026-03-09T00:00:00Z"),
                     pageBatch("second", "2026-03", "2026-03-01T00:00:00Z") };
    // With equal periods the later creation time goes first, so newer leads. The records first and
    // second tie on both keys and must keep the order they have in the book, which an unstable
    // sort would not guarantee.
    EXPECT_EQ(
        idsOf(DividendsPage::batchesInScope(
            book, DividendTimeScope::all, pagePeriod(LedgerPeriodKind::month, QDate(2026, 3, 1)))),
        (QList<QString>{ "newer", "first", "second" }));

    // The last two arguments give the sort keys. The date counts first, so m4 on 4 March leads
    // although its T0 is the lowest; on 2 March, T2 puts m3 ahead of m1 and m2, which tie and keep
    // their book order. The record late falls after the range and feb before it.
    book.movements = { dividendPagesMovement("m1", "payment", "p1", 1, "2026-03-02", "T1"),
                       dividendPagesMovement("m2", "payment", "p1", 1, "2026-03-02", "T1"),
                       dividendPagesMovement("m3", "payment", "p1", 1, "2026-03-02", "T2"),
                       dividendPagesMovement("m4", "payment", "p1", 1, "2026-03-04", "T0"),
                       dividendPagesMovement("late", "payment", "p1", 1, "2026-03-11", "T9"),
                       dividendPagesMovement("feb", "payment", "p1", 1, "2026-02-28", "T9") };
    const DividendScopeRange march{ QStringLiteral("2026-03-01"), QStringLiteral("2026-03-10") };
    EXPECT_EQ(idsOf(DividendsPage::movementsInScope(book, march)),
              (QList<QString>{ "m4", "m3", "m1", "m2" }));
    // The all scope ends today too: a movement dated later is never listed.
    const DividendScopeRange all{ std::nullopt, QStringLiteral("2026-03-10") };
    // Without a start date nothing is too old, so feb joins at the end, while late is still cut
    // off by the end date.
    EXPECT_EQ(idsOf(DividendsPage::movementsInScope(book, all)),
              (QList<QString>{ "m4", "m3", "m1", "m2", "feb" }));
}

TEST(DividendsPageDataTest, CurrencyFiguresShowDashesWhereTheyCannotBeComputed)
{
    const DividendState book = dividendPagesBook();
    const DividendScopeRange march{ QStringLiteral("2026-03-01"), QStringLiteral("2026-03-10") };
    // The range narrows net paid: the January advance lies outside March, so 6000 is the payment
    // alone.
    const auto figures = DividendsPage::currencyFigures(book, "CNY", march, "2026-03-10");
    EXPECT_EQ(figures.netPaid, 6000); // the payment; the advance was in January
    EXPECT_EQ(figures.unpaid, 3000); // Budi's line less the applied advance
    EXPECT_EQ(figures.advance, 2000);

    // A month after today: the range starts after it ends.
    const DividendScopeRange future{ QStringLiteral("2026-05-01"), QStringLiteral("2026-03-10") };
    // Only the figure tied to the range loses its value here. What is unpaid does not depend on
    // the start of the range and stays at 3000.
    const auto later = DividendsPage::currencyFigures(book, "CNY", future, "2026-03-10");
    EXPECT_EQ(later.netPaid, std::nullopt);
    EXPECT_EQ(later.unpaid, 3000);
    // A missing value is drawn as a long dash, which keeps it distinct from a true zero.
    EXPECT_EQ(DividendsPage::figureText(later.netPaid, "CNY", "en-US"), QStringLiteral("\u2014"));

    const auto unknown = DividendsPage::currencyFigures(book, "XYZ", march, "2026-03-10");
    // The optionals are tested for presence and not for their amount, so even a figure of 0 would
    // fail this check. An unknown code must give no figures at all.
    EXPECT_FALSE(unknown.netPaid || unknown.unpaid || unknown.advance);
    // A currency without records sums to zero.
    const auto empty = DividendsPage::currencyFigures(book, "USD", march, "2026-03-10");
    // Here the optional has to hold 0; an empty one would not compare equal. The text is therefore
    // USD 0.00 and not a dash.
    EXPECT_EQ(empty.netPaid, 0);
    EXPECT_EQ(DividendsPage::figureText(empty.unpaid, "USD", "en-US"), QStringLiteral("USD 0.00"));
}

// With the switch off the disabled banner shows, unless there is history and the page is embedded.
// With it on, the history banner shows for a book with history outside a holder, and embedding
// removes it.
TEST(DividendsPageDataTest, BannerDependsOnSwitchHistoryAndHolder)
{
    using B = DividendsPage::Banner;
    struct Case
    {
        bool enabled, history, embedded;
        B banner;
    } cases[] = {
        { false, false, true, B::disabled }, { false, true, true, B::none },
        { false, true, false, B::disabled }, { false, false, false, B::disabled },
        { true, true, false, B::history },   { true, true, true, B::none },
        { true, false, false, B::none },
    };
    for (const Case &c : cases)
        EXPECT_EQ(DividendsPage::banner(c.enabled, c.history, c.embedded), c.banner)
            << c.enabled << c.history << c.embedded;
}

TEST(DividendsPageDataTest, CreationButtonAndMenuFollowRightsAndBook)
{
    LedgerSnapshot s = dividendPagesSnapshot();
    EXPECT_TRUE(DividendsPage::showsCreation(&s, false));
    // A true second argument overrides the rights: the same snapshot that offers creation now
    // neither shows nor enables it.
    EXPECT_FALSE(DividendsPage::showsCreation(&s, true));
    EXPECT_TRUE(DividendsPage::creationEnabled(&s, false));
    EXPECT_FALSE(DividendsPage::creationEnabled(&s, true));
    EXPECT_EQ(DividendsPage::creationRoute(s, "CNY").action, QStringLiteral("allocate"));

    // Each variant starts as a copy of s, so one condition changes at a time and s itself can be
    // used again below for the owner's menu.
    LedgerSnapshot archived = s;
    // A book whose participants are all archived has nobody to create a dividend for, so the
    // button is disabled although currencies exist.
    for (DividendParticipant &p : archived.dividends->participants)
        p.archived = true;
    EXPECT_FALSE(DividendsPage::creationEnabled(&archived, false));
    LedgerSnapshot noCurrency = s;
    noCurrency.dividends->currencies = QList<QString>{};
    EXPECT_FALSE(DividendsPage::creationEnabled(&noCurrency, false));

    LedgerSnapshot poster = s;
    // The route follows the member's rights: this member gets advance where the fixture's own
    // member got allocate. The currency passed in is carried along, and participant and batch stay
    // blank for the form to fill.
    poster.currentMember = dividendPagesMember({ "viewDividends", "postDividends" }, {});
    EXPECT_TRUE(DividendsPage::showsCreation(&poster, false));
    const DividendActionRoute route = DividendsPage::creationRoute(poster, "USD");
    EXPECT_EQ(route.action, QStringLiteral("advance"));
    EXPECT_EQ(route.currency, QStringLiteral("USD"));
    EXPECT_TRUE(route.participantID.isEmpty() && route.batchID.isEmpty());

    const auto owner = DividendsPage::menuItems(&s);
    EXPECT_TRUE(owner.shown && owner.settings && owner.exportRecords);
    LedgerSnapshot viewer = s;
    viewer.currentMember = dividendPagesMember({ "viewDividends" }, {});
    // The right to view is enough for the menu itself, but settings and export need more than
    // that.
    const auto plain = DividendsPage::menuItems(&viewer);
    EXPECT_TRUE(plain.shown);
    EXPECT_FALSE(plain.settings || plain.exportRecords);
    viewer.currentMember.permissions = QList<QString>{ "viewCompany" };
    EXPECT_FALSE(DividendsPage::menuItems(&viewer).shown);
    EXPECT_FALSE(DividendsPage::showsCreation(&viewer, false));
}

TEST(DividendsPageDataTest, StartWorkKeepsOnlyKnownCurrencyAndParticipant)
{
    LedgerSnapshot s = dividendPagesSnapshot();
    // The change is made before the index is built, because the index is built from this snapshot.
    s.dividends->participants[1].archived = true;
    const DividendBookIndex index(&s);
    const QList<QString> currencies{ "CNY", "USD" };
    // A preselected currency survives only if it is listed. EUR becomes an empty string and does
    // not fall back to the first currency, unlike the person route below, which does.
    EXPECT_EQ(DividendsPage::startCurrency(QStringLiteral("USD"), currencies), "USD");
    EXPECT_EQ(DividendsPage::startCurrency(QStringLiteral("EUR"), currencies), "");
    EXPECT_EQ(DividendsPage::startCurrency(std::nullopt, currencies), "");

    EXPECT_EQ(DividendsPage::startPerson(QStringLiteral("p2"), "USD", currencies, index),
              (DividendPersonRoute{ "p2", "USD" }));
    // Without a preselected currency the first listed one; with none listed, empty.
    EXPECT_EQ(DividendsPage::startPerson(QStringLiteral("p2"), "", currencies, index),
              (DividendPersonRoute{ "p2", "CNY" }));
    // A known participant still gets a route when no currency is listed; the currency in it is
    // simply empty.
    EXPECT_EQ(DividendsPage::startPerson(QStringLiteral("p1"), "", {}, index),
              (DividendPersonRoute{ "p1", "" }));
    // An unknown id gives no route at all, so there is nothing to open, the same result as when no
    // participant was asked for.
    EXPECT_EQ(DividendsPage::startPerson(QStringLiteral("nobody"), "", currencies, index),
              std::nullopt);
    EXPECT_EQ(DividendsPage::startPerson(std::nullopt, "", currencies, index), std::nullopt);
}
