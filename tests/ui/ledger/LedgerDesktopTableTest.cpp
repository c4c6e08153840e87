#include "ledger/LedgerDesktopTable.h"
#include "gallery/GalleryRenderer.h"
#include "ledger/LedgerPageData.h"
#include "ledger/LedgerSettlementCopy.h"
#include "ledger/LedgerTableLayout.h"
#include "shared/LedgerRowText.h"
#include "shared/LedgerTypography.h"

#include "support/BookBuilders.h"
#include "support/QStringPrinting.h"
#include "support/SnapshotBuilders.h"
#include "support/TestFonts.h"
#include "ui/GalleryRendering.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <map>

using namespace SnapshotBuilders;

namespace {

TEST(LedgerDesktopTableTest, ColumnGeometryFollowsTheWidth)
{
    struct Case
    {
        double width;
        double widestAmount;
        double receiptTitle;
        bool wide;
        double amount;
        double receipt;
        double purpose;
    };
    const Case cases[] = {
        { 1000, 120, 56, true, 160, 64, 448 }, { 899.5, 120, 56, false, 160, 64, 519 },
        { 900, 148, 56, true, 160, 64, 348 },  { 1000, 149, 20, true, 161, 40, 471 },
        { 300, 120, 56, false, 160, 64, 72 },
    };
    for (const Case &c : cases) {
        const LedgerTableColumns columns
            = LedgerTableColumns::make(c.width, c.widestAmount, c.receiptTitle);
        EXPECT_EQ(columns.isWide(), c.wide) << c.width;
        EXPECT_EQ(columns.amount, c.amount) << c.width;
        EXPECT_EQ(columns.receipt, c.receipt) << c.width;
        EXPECT_EQ(columns.purpose(), c.purpose) << c.width;
        EXPECT_EQ(columns.date, 56);
        EXPECT_EQ(columns.account, 160);
    }
    const LedgerTableRowMetrics metrics{ 17, 14, 12, 17 };
    EXPECT_EQ(metrics.rowHeight(100, 300, 1, false), 52);
    EXPECT_EQ(metrics.rowHeight(400, 300, 1, false), 69) << "the title takes a second line";
    EXPECT_EQ(metrics.rowHeight(100, 300, 2, false), 56) << "a second leg";
    EXPECT_EQ(metrics.rowHeight(100, 300, 1, true), 67) << "the reversed line";
}

// Owner m1 with March records and a non-cash offset on the 10th.
// A book with one non-cash offset, reversed since: the table shows it as a settlement row.
DividendState reversedOffsetBook()
{
    DividendState book;
    book.participants = { { "p1", "P" } };
    DividendMovement offset = BookBuilders::movement("ap1", "application", "p1", "CNY", 2500,
                                                     "2025-03-10", "2025-03-10T08:00:00Z");
    offset.reversedBy = "rv1";
    book.movements = { offset };
    return book;
}

LedgerSnapshot tableSnapshot()
{
    LedgerSnapshot s = snapshot(member("m1", "owner"));
    s.accounts = { account("A", { "CNY" }, {}), account("B", { "CNY" }, {}) };
    LedgerTransaction reversed = record("e1", "expense", "2025-03-03", { leg("A", "CNY", -500) });
    reversed.reversedBy = "r1";
    LedgerTransaction undo = reversalOf("r1", "2025-03-04", "e1", { leg("A", "CNY", 500) });
    LedgerTransaction move = record("t1", "transfer", "2025-03-05",
                                    { leg("A", "CNY", -100000000), leg("B", "CNY", 100000000) });
    LedgerTransaction odd = record("x1", "expense", "2025-03-06", { leg("A", "CNY", -5) });
    s.transactions = { reversed, undo, move, odd };
    s.dividends = reversedOffsetBook();
    return s;
}

class LedgerDesktopTableFixture : public ::testing::Test
{
protected:
    void rebuild(const LedgerBrowseState &browsing)
    {
        m_data = LedgerPageData::derive(m_source, browsing, "en-US", true);
        m_context = std::make_unique<LedgerRowContext>(
            m_source.index(), "en-US", browsing.accountID, browsing.currency, browsing.flow);
        m_table.ledgerModel()->rebuild(
            m_data.entries, *m_context,
            LedgerTableModel::Look{ "en-US", LedgerTheme::ColorScheme::light, {} });
        m_table.modelRebuilt();
    }

    LedgerBrowseState march() const
    {
        LedgerBrowseState browsing;
        browsing.month = LedgerMonth(2025, 3);
        return browsing;
    }

    LedgerPageSource m_source{ tableSnapshot() };
    LedgerPageData m_data;
    std::unique_ptr<LedgerRowContext> m_context;
    LedgerDesktopTable m_table;
};

TEST_F(LedgerDesktopTableFixture, RowsCarryTheirTextsThroughRebuildsAndFilters)
{
    QAbstractItemModelTester tester(m_table.ledgerModel(),
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    rebuild(march());
    const LedgerTableModel &model = *m_table.ledgerModel();
    ASSERT_EQ(model.rowCount(), 5);
    QStringList identities;
    for (int row = 0; row < model.rowCount(); ++row) {
        identities.append(
            model.data(model.index(row, 0), LedgerTableModel::IdentityRole).toString());
    }
    EXPECT_EQ(identities,
              QStringList({ "settlement:ap1", "transaction:x1", "transaction:t1", "transaction:r1",
                            "transaction:e1" }));

    const LedgerTableModel::Row &settlement = model.row(0);
    EXPECT_EQ(settlement.symbol, "equal.circle");
    EXPECT_EQ(settlement.subtitle,
              LedgerSettlementCopy::text("nonCash", "en-US") + " · "
                  + LedgerSettlementCopy::text("reversed", "en-US"));
    EXPECT_EQ(settlement.amounts, QStringList{ "CNY 25.00" });
    EXPECT_EQ(settlement.receipt, "N/A");
    EXPECT_TRUE(model.settlement(0));

    const LedgerTableModel::Row &transfer = model.row(2);
    EXPECT_EQ(transfer.amounts,
              QStringList({ QStringLiteral("CNY \u22121,000,000.00"), "CNY +1,000,000.00" }));
    EXPECT_EQ(transfer.narrowSubtitle, "Account A → Account B · note of t1");
    EXPECT_EQ(
        model.data(model.index(2, LedgerTableModel::PurposeColumn), Qt::AccessibleTextRole)
            .toString(),
        QStringList({ transfer.date, transfer.title, transfer.subtitle, transfer.accounts,
                      transfer.member, transfer.amounts.join(' '), transfer.receiptAccessible })
            .join(" · "));
    EXPECT_EQ(transfer.subtitle, "note of t1");
    EXPECT_FALSE(model.row(4).reversedLine.isEmpty());
    EXPECT_TRUE(model.row(3).reversedLine.isEmpty());
    EXPECT_EQ(model.row(4).receipt, QStringLiteral("—"));
    EXPECT_EQ(
        model
            .data(model.index(2, LedgerTableModel::AmountColumn), LedgerTableModel::AmountLinesRole)
            .toStringList(),
        transfer.amounts);
    // The widest plain text (without "+") decides the amount column.
    EXPECT_GT(model.widestAmount(), 0);

    LedgerBrowseState filtered = march();
    filtered.flow = LedgerFlowDirection::inflow;
    rebuild(filtered);
    EXPECT_EQ(model.rowCount(), 2) << "the reversal and the receiving side; no settlement";
    filtered.flow = LedgerFlowDirection::all;
    filtered.search = "nothing like it";
    rebuild(filtered);
    EXPECT_EQ(model.rowCount(), 0);
}

// The table finds a record's row to keep it selected; a rebuild moves rows, and the answer must
// follow the rows now shown, never those of the rebuild before.
TEST_F(LedgerDesktopTableFixture, ARecordIsFoundInTheRowsOfTheLatestRebuild)
{
    rebuild(march());
    const LedgerTableModel &model = *m_table.ledgerModel();
    struct Case
    {
        const char *id;
        int all; // its row with every direction shown
        int inflow; // and with inflows only
    };
    const Case cases[] = {
        { "x1", 1, -1 }, { "t1", 2, 0 },    { "r1", 3, 1 },
        { "e1", 4, -1 }, { "ap1", -1, -1 }, // a settlement is no record
        { "", -1, -1 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(model.rowOfTransaction(c.id), c.all) << c.id;

    LedgerBrowseState inflows = march();
    inflows.flow = LedgerFlowDirection::inflow;
    rebuild(inflows);
    for (const Case &c : cases)
        EXPECT_EQ(model.rowOfTransaction(c.id), c.inflow) << c.id;
}

TEST_F(LedgerDesktopTableFixture, ChoosingASettlementOpensItAndLeavesNothingSelected)
{
    rebuild(march());
    m_table.resize(1000, 600);
    m_table.show(); // a hidden table keeps its resize until it shows
    QSignalSpy selected(&m_table, &LedgerDesktopTable::selectedIDChosen);
    QSignalSpy opened(&m_table, &LedgerDesktopTable::settlementOpened);
    const LedgerTableModel &model = *m_table.ledgerModel();

    m_table.selectionModel()->setCurrentIndex(model.index(2, 0),
                                              QItemSelectionModel::ClearAndSelect);
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.last().at(0).value<std::optional<QString>>(), QString("t1"));
    EXPECT_EQ(m_table.selectedID(), QString("t1"));

    m_table.selectionModel()->setCurrentIndex(model.index(0, 0),
                                              QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_FALSE(m_table.selectedID());
    EXPECT_FALSE(m_table.selectionModel()->hasSelection());
    // Choosing it again opens it again.
    m_table.selectionModel()->setCurrentIndex(model.index(0, 0),
                                              QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(opened.size(), 2);

    EXPECT_TRUE(m_table.isColumnHidden(LedgerTableModel::AccountColumn) == false);
    m_table.resize(899, 600);
    EXPECT_TRUE(m_table.isColumnHidden(LedgerTableModel::AccountColumn));
}

// Tab and Shift+Tab move the keyboard past the table, as past any control, rather than from cell
// to cell, where each step would choose a record and open it; the arrows walk its rows.
TEST_F(LedgerDesktopTableFixture, TabLeavesTheTableWithoutChoosingARecord)
{
    rebuild(march());
    QWidget window;
    auto *before = new QPushButton(QStringLiteral("Before"), &window);
    auto *after = new QPushButton(QStringLiteral("After"), &window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(before);
    m_table.setParent(&window);
    // The fixture owns the table: it leaves the window before the window goes.
    const auto giveBack = qScopeGuard([this] { m_table.setParent(nullptr); });
    layout->addWidget(&m_table);
    layout->addWidget(after);
    QWidget::setTabOrder(before, &m_table);
    QWidget::setTabOrder(&m_table, after);
    window.resize(1000, 600);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy selected(&m_table, &LedgerDesktopTable::selectedIDChosen);

    m_table.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&m_table, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    m_table.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&m_table, Qt::Key_Backtab);
    EXPECT_TRUE(before->hasFocus());
    EXPECT_EQ(selected.size(), 0);
    EXPECT_FALSE(m_table.selectionModel()->hasSelection());

    m_table.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&m_table, Qt::Key_Down);
    EXPECT_TRUE(m_table.hasFocus());
}

// Every kind of row keeps the height it is drawn at: a lone leg, two legs, a "reversed" line, a
// title that wraps only in the narrow layout and one that wraps in both, accounts that wrap in
// the account column, and a settlement; through a narrowing, a widening back and a rebuild that
// drops rows. The heights are pinned as the table has always laid them out.
TEST(LedgerDesktopTableTest, EveryKindOfRowKeepsItsHeightThroughResizesAndRebuilds)
{
    useApplicationStartup();
    LedgerSnapshot s = snapshot(member("m1", "owner"));
    Account main = account("A", { "CNY", "USD" }, {});
    main.name = QStringLiteral("Company main account");
    Account foreign = account("B", { "CNY", "USD" }, {});
    foreign.name = QStringLiteral("Foreign currency account");
    s.accounts = { main, foreign };
    auto category = [](const char *id, const char *kind, const char *name) {
        Category c;
        c.id = id;
        c.kind = kind;
        c.names = { { "en-US", name } };
        c.symbol = "tag";
        return c;
    };
    s.categories = {
        category("short", "expense", "Rent"),
        category("medium", "expense", "Office rent, cleaning, parking and building service fees"),
        category("long", "expense",
                 "Office rent, cleaning, security, parking and building service charges for the "
                 "whole of the first quarter"),
        category("sales", "income", "Sales"),
    };
    LedgerTransaction reversed
        = categorised(record("e1", "expense", "2025-03-03", { leg("A", "CNY", -500) }), "short");
    reversed.reversedBy = "r1";
    s.transactions = {
        reversed,
        reversalOf("r1", "2025-03-04", "e1", { leg("A", "CNY", 500) }),
        record("t1", "transfer", "2025-03-05",
               { leg("A", "CNY", -100000000), leg("B", "CNY", 100000000) }),
        categorised(record("x1", "expense", "2025-03-06", { leg("A", "CNY", -5) }), "medium"),
        categorised(record("x2", "expense", "2025-03-07", { leg("B", "USD", -1234) }), "long"),
        categorised(record("i1", "income", "2025-03-08", { leg("A", "USD", 99000) }), "sales"),
        record("c1", "exchange", "2025-03-09", { leg("A", "CNY", -7000), leg("A", "USD", 1000) }),
    };
    s.dividends = reversedOffsetBook();

    const LedgerPageSource source{ s };
    LedgerPageData data;
    std::unique_ptr<LedgerRowContext> context;
    LedgerDesktopTable table;
    auto rebuild = [&](LedgerFlowDirection flow) {
        LedgerBrowseState browsing;
        browsing.month = LedgerMonth(2025, 3);
        browsing.flow = flow;
        data = LedgerPageData::derive(source, browsing, "en-US", true);
        context = std::make_unique<LedgerRowContext>(source.index(), "en-US", browsing.accountID,
                                                     browsing.currency, browsing.flow);
        table.ledgerModel()->rebuild(
            data.entries, *context,
            LedgerTableModel::Look{ "en-US", LedgerTheme::ColorScheme::light, {} });
        table.modelRebuilt();
    };
    // Each row's height by its identity, and the rows laid end to end.
    auto heights = [&] {
        QCoreApplication::processEvents();
        const LedgerTableModel &model = *table.ledgerModel();
        std::map<QString, int> shown;
        int top = 0;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QString id
                = model.data(model.index(row, 0), LedgerTableModel::IdentityRole).toString();
            shown[id.section(':', 1)] = table.rowHeight(row);
            EXPECT_EQ(table.verticalHeader()->sectionPosition(row), top) << id.toStdString();
            top += table.rowHeight(row);
        }
        EXPECT_EQ(table.verticalHeader()->length(), top);
        return shown;
    };

    table.resize(1000, 600);
    table.show();
    rebuild(LedgerFlowDirection::all);
    const std::map<QString, int> wide = heights();
    EXPECT_EQ(wide,
              (std::map<QString, int>{ { "ap1", 51 }, // settlement
                                       { "c1", 53 }, // exchange: two amount lines
                                       { "e1", 65 }, // "reversed" below the note
                                       { "i1", 51 },
                                       { "r1", 51 },
                                       { "t1", 62 }, // the accounts take two lines
                                       { "x1", 51 }, // fits on one line
                                       { "x2", 67 } })); // wraps

    table.resize(760, 600);
    EXPECT_EQ(heights(),
              (std::map<QString, int>{ { "ap1", 51 },
                                       { "c1", 53 },
                                       { "e1", 65 },
                                       { "i1", 51 },
                                       { "r1", 51 },
                                       { "t1", 53 }, // no account column
                                       { "x1", 67 }, // now wraps
                                       { "x2", 67 } }));

    table.resize(1000, 600);
    EXPECT_EQ(heights(), wide);

    rebuild(LedgerFlowDirection::inflow);
    EXPECT_EQ(heights(),
              (std::map<QString, int>{ { "c1", 51 }, { "i1", 51 }, { "r1", 51 }, { "t1", 51 } }));
}

// A transfer between two long-named accounts: its accounts wrap in the account column instead
// of being cut, the row grows to hold every line with the member's below, and the tooltips give
// the whole text, also to a narrow table that has no account column.
TEST(LedgerDesktopTableTest, LongAccountNamesWrapAndTheRowGrowsToHoldThem)
{
    LedgerSnapshot s = snapshot(member("m1", "owner"));
    Account main = account("A", { "CNY" }, {});
    main.name = QStringLiteral("Company main account");
    Account foreign = account("B", { "CNY" }, {});
    foreign.name = QStringLiteral("Foreign currency account");
    s.accounts = { main, foreign };
    s.transactions = {
        record("t1", "transfer", "2025-03-05", { leg("A", "CNY", -100), leg("B", "CNY", 100) }),
        record("e1", "expense", "2025-03-06", { leg("A", "CNY", -5) }),
    };
    const LedgerPageSource source{ s };
    LedgerBrowseState browsing;
    browsing.month = LedgerMonth(2025, 3);
    const LedgerPageData data = LedgerPageData::derive(source, browsing, "en-US", true);
    const LedgerRowContext context(source.index(), "en-US", browsing.accountID, browsing.currency,
                                   browsing.flow);
    LedgerDesktopTable table;
    table.ledgerModel()->rebuild(
        data.entries, context,
        LedgerTableModel::Look{ "en-US", LedgerTheme::ColorScheme::light, {} });
    table.resize(1000, 600);
    table.show();
    table.modelRebuilt();
    QApplication::processEvents();

    const LedgerTableModel &model = *table.ledgerModel();
    const int row = model.rowOfTransaction("t1");
    ASSERT_GE(row, 0);
    const QString accounts = model.row(row).accounts;
    ASSERT_TRUE(accounts.contains("Company main account")) << accounts.toStdString();
    ASSERT_TRUE(accounts.contains("Foreign currency account")) << accounts.toStdString();

    const QFontMetrics top(LedgerTypography::font(LedgerTypography::Style::subheadline));
    const QFontMetrics bottom(LedgerTypography::font(LedgerTypography::Style::caption));
    const int width = int(LedgerTableColumns().account);
    const int wrapped
        = top.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, accounts).height();
    ASSERT_GT(wrapped, top.height()) << "the fixture needs more than one line";
    EXPECT_GE(table.rowHeight(row) - 2 * LedgerTableRowMetrics::kVerticalPadding,
              wrapped + bottom.height());
    EXPECT_TRUE(GalleryRenderer::clippedTexts(&table).isEmpty())
        << GalleryRenderer::clippedTexts(&table).join('\n').toStdString();
    EXPECT_EQ(model.index(row, LedgerTableModel::AccountColumn).data(Qt::ToolTipRole).toString(),
              accounts);
    EXPECT_TRUE(model.index(row, LedgerTableModel::PurposeColumn)
                    .data(Qt::ToolTipRole)
                    .toString()
                    .contains(accounts));

    // A row held lower than its accounts need is what the gallery's check reports.
    table.verticalHeader()->resizeSection(row, LedgerTableRowMetrics::kMinimumHeight);
    EXPECT_TRUE(GalleryRenderer::clippedTexts(&table).join('\n').contains(accounts));
}

// At every larger text size each row is as tall as the lines its cells draw, each line in the
// whole pixels it is drawn in: a title on one line or two, the subtitle, a "reversed" line, two
// amounts; narrow and wide.
TEST(LedgerDesktopTableTest, AtEveryLargerTextSizeEachRowHoldsTheLinesItDraws)
{
    useApplicationStartup();
    LedgerSnapshot s = snapshot(member("m1", "owner"));
    s.accounts = { account("A", { "CNY", "USD" }, {}), account("B", { "CNY" }, {}) };
    Category rent;
    rent.id = "rent";
    rent.kind = "expense";
    rent.names = { { "en-US", "Office rent, cleaning, parking and building service fees" } };
    rent.symbol = "tag";
    s.categories = { rent };
    LedgerTransaction reversed = record("e1", "expense", "2025-03-03", { leg("A", "CNY", -500) });
    reversed.reversedBy = "r1";
    s.transactions = {
        reversed,
        reversalOf("r1", "2025-03-04", "e1", { leg("A", "CNY", 500) }),
        record("t1", "transfer", "2025-03-05", { leg("A", "CNY", -100), leg("B", "CNY", 100) }),
        record("u1", "expense", "2025-03-06", { leg("A", "CNY", -5) }),
        categorised(record("x1", "expense", "2025-03-07", { leg("A", "CNY", -5) }), "rent"),
        record("c1", "exchange", "2025-03-08", { leg("A", "CNY", -7000), leg("A", "USD", 1000) }),
    };
    const LedgerPageSource source{ s };
    LedgerBrowseState browsing;
    browsing.month = LedgerMonth(2025, 3);
    const LedgerPageData data = LedgerPageData::derive(source, browsing, "en-US", true);
    const LedgerRowContext context(source.index(), "en-US", browsing.accountID, browsing.currency,
                                   browsing.flow);
    // The standard size and 1.15, 1.3, 1.45, 1.6, 1.75 and 1.8 times it.
    for (const int pixels : { 13, 15, 17, 19, 21, 23, 24 }) {
        const ScopedTextSize size(pixels);
        for (const int width : { 560, 760, 1000 }) {
            SCOPED_TRACE(std::to_string(pixels) + " px, " + std::to_string(width) + " wide");
            LedgerDesktopTable table;
            table.ledgerModel()->rebuild(
                data.entries, context,
                LedgerTableModel::Look{ "en-US", LedgerTheme::ColorScheme::light, {} });
            table.resize(width, 900);
            table.show();
            table.modelRebuilt();
            QApplication::processEvents();
            const QStringList cut = GalleryRenderer::clippedTexts(&table);
            EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
        }
    }
}

} // namespace

// At an accessibility text size the amounts, the days and "no receipt" are as many times wider:
// the columns grow with them and no figure is cut, narrow and wide, with the longest names.
TEST(LedgerDesktopTableTest, AtAnAccessibilityTextSizeNoFigureIsCut)
{
    useApplicationStartup();
    for (const char *name : { "large-ledger-table-narrow", "large-longest-ledger-table-wide" })
        expectWholeInEveryContext(QLatin1String(name));
}
