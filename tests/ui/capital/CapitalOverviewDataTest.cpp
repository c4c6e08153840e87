// What the capital overview lists and offers, and the figures of its currency sections.
#include "CapitalFormFixture.h"

#include "capital/CapitalOverviewData.h"
#include "period/LedgerPeriod.h"
#include "shared/CapitalCopy.h"

using namespace CapitalFormFixtureData;

namespace {

// Puts edited ledger snapshots into the fixture's store and compares what CapitalOverview and
// CapitalSectionFigures answer with fixed lists, dates, texts and positions. A snapshot is a local
// copy, so functions that read the store see an edit after setSnapshot, while the section figures
// are handed the book and the snapshot directly. The expected dates rest on the fixture's today
// being 10 March 2026, which makes March the running month and May a future one. The last test
// needs no store: it checks where the add menu is placed from plain rectangles.
LedgerPeriod overviewMonth(int year, int month)
{
    return LedgerPeriod(LedgerPeriodKind::month,
                        QDateTime(QDate(year, month, 15), QTime(12, 0), QTimeZone::utc()));
}

DividendState overviewDividendBook()
{
    // No movements are added, so amounts calculated from this book are zero. The two participants
    // hold 5000 each, 10000 together.
    DividendState book;
    book.participants
        = { { QStringLiteral("p1"), QStringLiteral("Ana"), std::nullopt, 5000, false },
            { QStringLiteral("d9"), QStringLiteral("Dewi"), std::nullopt, 5000, true } };
    // IDR before CNY is out of alphabetical order, and CNY is also in the capital book of the
    // first test, so both sorting and removal of duplicates show in the result.
    book.currencies = QList<QString>{ "IDR", "CNY" };
    return book;
}

QStringList overviewItemActions(const QList<CapitalOverview::CreationItem> &items)
{
    // Keeps the items' order, so a comparison checks the sequence as well as the content. No items
    // give an empty list, which equals the {} of the cases.
    QStringList actions;
    for (const auto &item : items)
        actions.append(item.action);
    return actions;
}

} // namespace

TEST_F(CapitalFormTest, OverviewListsEachCodeOfBothBooksOnceInOrder)
{
    LedgerSnapshot s = snapshot();
    // With the dividend book's IDR and CNY this makes four entries for three codes; the result is
    // the sorted union CNY, IDR, USD.
    s.capital->currencies = { "USD", "CNY" };
    s.dividends = overviewDividendBook();
    setSnapshot(s);
    EXPECT_EQ(CapitalOverview::currencies(*m_store), QList<QString>({ "CNY", "IDR", "USD" }));

    // Without the dividend right (managing the company gives it too) only the capital book's
    // codes.
    s.currentMember.permissions->removeAll(QStringLiteral("viewDividends"));
    // The dividend book stays in the snapshot, so IDR disappears because of the missing right
    // alone. CNY remains, as the capital book lists it too.
    s.currentMember.permissions->removeAll(QStringLiteral("manageCompany"));
    setSnapshot(s);
    EXPECT_EQ(CapitalOverview::currencies(*m_store), QList<QString>({ "CNY", "USD" }));

    // An empty choice stands for all currencies and keeps both sections; a chosen code narrows the
    // list to itself.
    EXPECT_EQ(CapitalOverview::fullSections({ "CNY", "USD" }, QString()),
              QList<QString>({ "CNY", "USD" }));
    EXPECT_EQ(CapitalOverview::fullSections({ "CNY", "USD" }, QStringLiteral("USD")),
              QList<QString>({ "USD" }));
}

TEST_F(CapitalFormTest, OverviewCutoffIsThePeriodsLastDayOrToday)
{
    // February has ended by today, so its own last day counts.
    EXPECT_EQ(CapitalOverview::cutoff(overviewMonth(2026, 2)), QStringLiteral("2026-02-28"));
    // The earlier of the two days wins: 10 March comes before 31 March.
    EXPECT_EQ(CapitalOverview::cutoff(overviewMonth(2026, 3)), QStringLiteral("2026-03-10"));
    // For a period that has not begun, the cutoff lies before its first day. The section figures
    // below treat such a period as having no summary.
    EXPECT_EQ(CapitalOverview::cutoff(overviewMonth(2026, 5)), QStringLiteral("2026-03-10"));
}

TEST_F(CapitalFormTest, CreationMenuOffersWhatRightsSwitchesAndModeAllow)
{
    // The bar has an expectation of its own because items and bar can differ, as the last row
    // shows.
    struct Case
    {
        const char *name;
        QList<QString> permissions;
        bool contributionsOn;
        bool dividendsOn;
        bool historyMode;
        QStringList actions;
        bool bar;
    } cases[] = {
        { "every right",
          { "viewCapital", "postCapital", "viewDividends", "settleDividends", "postDividends" },
          true,
          true,
          false,
          { "contribute", "allocate", "advance" },
          true },
        { "history mode",
          { "viewCapital", "postCapital", "viewDividends", "settleDividends", "postDividends" },
          true,
          true,
          true,
          {},
          false },
        { "contributions off, capital right only",
          { "viewCapital", "postCapital" },
          false,
          true,
          false,
          {},
          false },
        { "settle only",
          { "viewCapital", "viewDividends", "settleDividends" },
          true,
          true,
          false,
          { "allocate" },
          true },
        { "post dividends only",
          { "viewCapital", "viewDividends", "postDividends" },
          true,
          true,
          false,
          { "advance" },
          true },
        // Dividend items alone do not bring the bar to a member who may not view capital.
        { "no capital view",
          { "viewDividends", "settleDividends", "postDividends" },
          true,
          true,
          false,
          { "allocate", "advance" },
          false },
    };
    for (const Case &c : cases) {
        // A new snapshot for each row keeps the rights and switches of the row before from leaking
        // in.
        LedgerSnapshot s = snapshot();
        s.currentMember.permissions = c.permissions;
        FinancialSettings settings;
        settings.contributionsEnabled = c.contributionsOn;
        settings.dividendsEnabled = c.dividendsOn;
        s.financialSettings = settings;
        setSnapshot(s);
        // In these rows contribute needs postCapital and its switch, allocate needs
        // settleDividends and advance needs postDividends; history mode empties the list even with
        // all of those rights.
        EXPECT_EQ(overviewItemActions(CapitalOverview::creationItems(*m_store, c.historyMode)),
                  c.actions)
            << c.name;
        // The bar appears in the rows that have at least one item and the viewCapital right
        // together.
        EXPECT_EQ(CapitalOverview::barOffered(*m_store, c.historyMode), c.bar) << c.name;
    }
    // No capital book: no bar whatever the rights.
    LedgerSnapshot s = snapshot();
    s.capital.reset();
    setSnapshot(s);
    EXPECT_FALSE(CapitalOverview::barOffered(*m_store, false));

    // Routes carry the chosen currency, empty for all, and a fresh identity each time.
    const CapitalFormRoute a = CapitalOverview::contributionRoute(QString());
    const CapitalFormRoute b = CapitalOverview::contributionRoute(QString());
    // Both routes are made from the same argument, so nothing but the generated identity can tell
    // them apart.
    EXPECT_NE(a.id, b.id);
    EXPECT_EQ(a.currency, QString());
    const DividendActionRoute d
        = CapitalOverview::dividendRoute(QStringLiteral("advance"), QStringLiteral("CNY"));
    EXPECT_EQ(d.currency, QStringLiteral("CNY"));
    // The overview passes just an action and a currency; the route must not point at a
    // participant, batch or movement.
    EXPECT_TRUE(d.participantID.isEmpty() && d.batchID.isEmpty() && d.movementID.isEmpty());
}

TEST_F(CapitalFormTest, SectionFiguresShowSharesAndDashesWhereCalculatorsCannotAnswer)
{
    LedgerSnapshot s = snapshot();
    // p1 3333 and p2 6667 in a later version; p3 not listed.
    s.capital->ownershipVersions.append(
        version("v2", "2026-02-01", { { "p1", "Ana", 3333 }, { "p2", "Budi", 6667 } }));
    setSnapshot(s);
    const QString en = QStringLiteral("en-US");
    // Taken from the copy table, so a change of wording there does not break the comparisons.
    const QString notSet = CapitalCopy::text(QStringLiteral("notSet"), en);
    const QString prefix = QStringLiteral("Recorded ownership at cutoff · ");

    const CapitalSectionFigures march(*s.capital, s, true, QStringLiteral("CNY"),
                                      overviewMonth(2026, 3));
    EXPECT_EQ(march.cutoff(), QStringLiteral("2026-03-10"));
    // Shares are whole hundredths of a percent: 3333 reads 33.33%, and with p2's 6667 the version
    // adds up to 10000, or 100%. The version starts on 1 February, so it is in force at the 10
    // March cutoff.
    EXPECT_EQ(march.ownershipText(QStringLiteral("p1"), en), prefix + QStringLiteral("33.33%"));
    EXPECT_EQ(march.ownershipText(QStringLiteral("p2"), en), prefix + QStringLiteral("66.67%"));
    // A participant absent from a version in force has a share of nothing, which differs from "Not
    // set", where no share can be told.
    EXPECT_EQ(march.ownershipText(QStringLiteral("p3"), en), prefix + QStringLiteral("0.00%"));
    // Stops here when there is no line, as the next check dereferences it.
    ASSERT_TRUE(march.capitalLine(QStringLiteral("p1")));
    // Amounts are held in minor units, so 50000 is written as CNY 500.00.
    EXPECT_EQ(march.amountText(march.capitalLine(QStringLiteral("p1"))->recordedMinor, en),
              QStringLiteral("CNY 500.00"));
    EXPECT_TRUE(march.historyMissing());

    // A version not yet in force at the cutoff: "Not set".
    const CapitalSectionFigures december(*s.capital, s, true, QStringLiteral("CNY"),
                                         overviewMonth(2025, 12));
    // The cutoff is 31 December 2025, before v2 starts on 1 February 2026, so its 33.33% must not
    // be read back into that month.
    EXPECT_EQ(december.ownershipText(QStringLiteral("p1"), en), prefix + notSet);

    // Two separate ways to end up without a summary: the first row has a valid period with a wrong
    // currency, the second a valid currency with a wrong period.
    struct Case
    {
        const char *name;
        const char *currency;
        LedgerPeriod period;
    } missing[] = {
        { "currency outside the book", "EUR", overviewMonth(2026, 3) },
        { "period starting after today", "CNY", overviewMonth(2026, 5) },
    };
    for (const Case &c : missing) {
        const CapitalSectionFigures f(*s.capital, s, true, QLatin1String(c.currency), c.period);
        EXPECT_FALSE(f.capital()) << c.name;
        // A missing amount is drawn as a dash, so it cannot be mistaken for a zero.
        EXPECT_EQ(f.amountText(std::nullopt, en), QStringLiteral("—")) << c.name;
        // Both rows have the cutoff 10 March, when v2 is in force. "Not set" therefore comes from
        // the missing summary and not from a missing version.
        EXPECT_EQ(f.ownershipText(QStringLiteral("p1"), en), prefix + notSet) << c.name;
        EXPECT_TRUE(f.historyMissing()) << c.name;
    }
}

TEST_F(CapitalFormTest, SectionDividendPanelFollowsTheRightAndTheBook)
{
    LedgerSnapshot s = snapshot();
    const LedgerPeriod march = overviewMonth(2026, 3);
    using Panel = CapitalSectionFigures::DividendPanel;
    // The right without a dividend book is not a missing right: the panel says there is nobody.
    EXPECT_EQ(CapitalSectionFigures(*s.capital, s, true, "CNY", march).dividendPanel(),
              Panel::noBook);
    // Neither the right nor a book is there, and the panel reports the lock: the right is decided
    // before the book.
    EXPECT_EQ(CapitalSectionFigures(*s.capital, s, false, "CNY", march).dividendPanel(),
              Panel::locked);
    s.dividends = overviewDividendBook();
    const CapitalSectionFigures withBook(*s.capital, s, true, "CNY", march);
    EXPECT_EQ(withBook.dividendPanel(), Panel::settlements);
    ASSERT_TRUE(withBook.dividend());
    // The book has no movements, so nothing is owed to p1 and the line exists with zero.
    EXPECT_EQ(withBook.dividendLine(QStringLiteral("p1"))->unpaidMinor, 0);
    // A currency outside the dividend list gets no summary.
    EXPECT_FALSE(CapitalSectionFigures(*s.capital, s, true, "USD", march).dividend());

    // The limit of 940 is inclusive and the width is not rounded, as 939.5 still stacks. The
    // accessibility flag stacks the parts even at 1600.
    for (auto [width, accessibility, side] :
         { std::tuple{ 0.0, false, false }, std::tuple{ 939.5, false, false },
           std::tuple{ 940.0, false, true }, std::tuple{ 1600.0, true, false } })
        EXPECT_EQ(CapitalSectionFigures::sideBySide(width, accessibility), side) << width;
}

TEST(CapitalOverviewMenuTest, TheAddMenuOpensUnderItsButtonOrAboveWhenTheWindowEnds)
{
    const QRect window(100, 50, 1000, 700); // x 100..1099, y 50..749
    const QSize menu(240, 120);
    struct Case
    {
        const char *name;
        QRect button;
        QPoint origin;
    };
    // Worked through for the first row: the button covers x 900 to 943, so its trailing edge is
    // 944 and the menu starts at 944 - 240 = 704, with its top at 200 + 44 = 244. In the third row
    // 630 + 120 = 750 meets the window's end exactly. In the last row 154 - 240 = -86 is moved to
    // the window's left edge, 100, and 734 + 120 = 854 passes 750, so the menu goes up to 690 -
    // 120 = 570.
    const Case cases[] = {
        // Room below: under the button, trailing edges aligned.
        { "room below", QRect(900, 200, 44, 44), QPoint(944 - 240, 244) },
        // The bar at the bottom of the page: above the button.
        { "bottom bar", QRect(1040, 690, 44, 44), QPoint(1084 - 240, 690 - 120) },
        // Exactly enough room below still opens downwards.
        { "just fits", QRect(900, 586, 44, 44), QPoint(704, 630) },
        // A button near the leading edge keeps the menu inside the window.
        { "leading edge", QRect(110, 690, 44, 44), QPoint(100, 570) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CapitalOverview::menuOrigin(c.button, menu, window), c.origin);
    }
}
