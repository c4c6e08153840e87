// How the reports page lays out its rows: a category's name and amount share a line only while
// the whole name fits beside the amount, the side switch is a segmented picker, an amount row
// puts its amount under the label when both do not fit, and the gaps between the parts of a
// source block, a metric tile and an amount row are the page's own.
#include "foundation/LedgerSegmentedControl.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "gallery/GalleryRenderer.h"
#include "reports/FinancialReportsView.h"
#include "reports/ReportBrowseState.h"
#include "reports/ReportSectionParts.h"
#include "support/FinanceTesting.h"
#include "support/TestFonts.h"
#include "ui/OfflineStore.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace FinanceTesting;
using LedgerTextSize::TextStyle;

namespace {

const QString kLongName = QStringLiteral("Pembelian perlengkapan kantor ").repeated(4).left(100);

// Cash in rupiah with an income and a categorized expense in June 2025.
LedgerSnapshot rowsBook()
{
    LedgerTransaction spent = entry("out", "expense", "2025-06-03", "cash", -12345600, "IDR");
    spent.categoryID = QStringLiteral("c1");
    LedgerSnapshot book
        = ownerBook({ cashAccount("cash", { "IDR" }) },
                    { entry("open", "opening", "2025-06-01", "cash", 1234567800, "IDR"),
                      entry("in", "income", "2025-06-02", "cash", 45678900, "IDR"), spent });
    Category category;
    category.id = QStringLiteral("c1");
    category.kind = QStringLiteral("expense");
    category.symbol = QStringLiteral("tag");
    category.names = { { QStringLiteral("en-US"), kLongName } };
    book.categories = { category };
    book.financialSettings = FinancialSettings{};
    book.financialSettings->bookkeepingStartDate = QStringLiteral("2024-01-01");
    return book;
}

ReportBrowseState browsingOf(FinancialReportKind kind)
{
    ReportBrowseState browsing;
    browsing.period = periodOf(LedgerPeriodKind::month, "2025-06-15");
    browsing.now = noonOf("2025-06-15");
    browsing.currency = QStringLiteral("IDR");
    browsing.kind = kind;
    return browsing;
}

// The rectangle of `part` in the coordinates of `outer`.
QRect within(const QWidget *outer, const QWidget *part)
{
    return QRect(part->mapTo(outer, QPoint(0, 0)), part->size());
}

QLabel *labelShowing(const QWidget *outer, const QString &text)
{
    for (QLabel *label : outer->findChildren<QLabel *>()) {
        if (label->text() == text && label->isVisible())
            return label;
    }
    return nullptr;
}

class ReportRowsLookTest : public ::testing::Test
{
protected:
    void SetUp() override { useApplicationStartup(); }

    std::unique_ptr<FinancialReportsView> page(FinancialReportKind kind, int width)
    {
        auto view = std::make_unique<FinancialReportsView>(*m_store, browsingOf(kind));
        view->resize(width, 1600);
        view->show();
        GalleryRenderer::settleLayouts();
        return view;
    }

    const LedgerClock::Override m_clock{ today("2025-06-15") };
    OfflineStore m_store{ rowsBook() };
};

} // namespace

// A category's name and amount share a line while both fit, and the name is never squeezed
// beside the amount: when they do not fit, the name takes its own line at full width and the
// amount goes under it, at the standard and at a large text size.
TEST_F(ReportRowsLookTest, ACategoryNameKeepsItsWidthAndTheAmountMovesUnderItWhenBothDoNotFit)
{
    struct Case
    {
        int pixels;
        int width;
        bool stacked;
    } cases[] = { { 13, 1000, false }, { 23, 1300, true }, { 23, 900, true } };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.pixels) + " px at " + std::to_string(c.width));
        const ScopedTextSize textSize(c.pixels);
        auto view = page(FinancialReportKind::category, c.width);
        QPushButton *row = view->findChild<QPushButton *>(QStringLiteral("category-c1"));
        ASSERT_NE(row, nullptr);
        QLabel *name = labelShowing(row, kLongName);
        ASSERT_NE(name, nullptr);
        const int nameWidth = name->fontMetrics().horizontalAdvance(kLongName);
        const bool fitsAlone = nameWidth < row->width() - 40;
        QLabel *amount = nullptr;
        for (QLabel *label : row->findChildren<QLabel *>()) {
            if (label->text().contains(QLatin1String("IDR")))
                amount = label;
        }
        ASSERT_NE(amount, nullptr);
        // The name is one line where it fits the row alone, never squeezed beside the amount...
        if (fitsAlone) {
            EXPECT_GE(name->width(), nameWidth);
            EXPECT_LT(name->height(), 2 * name->fontMetrics().lineSpacing());
        }
        // ...and the amount stands beside it only while both fit; the row holds both whole.
        EXPECT_EQ(within(row, amount).top() >= within(row, name).bottom(), c.stacked);
        EXPECT_LE(within(row, amount).right(), row->width());
        EXPECT_LE(within(row, name).right(), row->width());
        EXPECT_LE(within(row, amount).bottom(), row->height());
        EXPECT_GE(name->height(), name->heightForWidth(name->width()));
    }
}

// A symbol beside a text is of the text's style and grows with the member's text size: a
// category's symbol in its name's subheadline at medium weight, in the ink colour, the name's
// weight in its strokes; the fund bridge's reconciliation symbol in its line's caption.
TEST_F(ReportRowsLookTest, SymbolsBesideTextsAreOfTheirTextsSize)
{
    for (const int pixels : { 13, 23 }) {
        SCOPED_TRACE(std::to_string(pixels) + " px");
        const ScopedTextSize textSize(pixels);
        auto categories = page(FinancialReportKind::category, 1000);
        QPushButton *row = categories->findChild<QPushButton *>(QStringLiteral("category-c1"));
        ASSERT_NE(row, nullptr);
        auto *symbol = row->findChild<QLabel *>(QStringLiteral("categorySymbol"));
        ASSERT_NE(symbol, nullptr);
        const int side = LedgerTextSize::font(TextStyle::subheadline).pixelSize();
        EXPECT_EQ(labelShowing(row, kLongName)->font().pixelSize(), side);
        const QImage expected
            = SymbolIcon::pixmap(QStringLiteral("tag"), QSize(side, side),
                                 LedgerTheme::ink(LedgerTheme::scheme(symbol->palette())),
                                 symbol->devicePixelRatioF(), QFont::Medium)
                  .toImage();
        EXPECT_EQ(symbol->pixmap().toImage(), expected);

        auto movements = page(FinancialReportKind::fundMovements, 1000);
        auto *check = movements->findChild<QLabel *>(QStringLiteral("reconciliationSymbol"));
        ASSERT_NE(check, nullptr);
        const int caption = LedgerTextSize::font(TextStyle::caption).pixelSize();
        EXPECT_EQ(check->pixmap().deviceIndependentSize().toSize(), QSize(caption, caption));
    }
}

// The symbols before the labels of the scope bar's controls, the export button and the records
// button are of their labels' text size: the comparison and the accounts in the subheadline, the
// export and the records in the body style, all growing with the member's text size.
TEST_F(ReportRowsLookTest, ButtonSymbolsAreOfTheirLabelsTextSize)
{
    struct Case
    {
        const char *name;
        TextStyle style;
    } cases[] = { { "comparisonMenu", TextStyle::subheadline },
                  { "accountMenu", TextStyle::subheadline },
                  { "reportExport", TextStyle::body },
                  { "periodRecords", TextStyle::body } };
    for (const int pixels : { 13, 23 }) {
        SCOPED_TRACE(std::to_string(pixels) + " px");
        const ScopedTextSize textSize(pixels);
        auto view = page(FinancialReportKind::incomeExpense, 1000);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            auto *button = view->findChild<QAbstractButton *>(QLatin1String(c.name));
            ASSERT_NE(button, nullptr);
            const int side = LedgerTextSize::font(c.style).pixelSize();
            EXPECT_EQ(QFontInfo(button->font()).pixelSize(), side);
            EXPECT_EQ(button->iconSize(), QSize(side, side));
        }
    }
}

// The balance matrix sets its texts in their styles: the dash of a currency an account does not
// hold and the balances beside it in the body style, the total's label in the subheadline at
// medium weight and its sums in the subheadline at semibold.
TEST_F(ReportRowsLookTest, TheBalanceMatrixSetsItsTextsInTheirStyles)
{
    OfflineStore store{ ownerBook({ cashAccount("cash", { "IDR" }), cashAccount("usd", { "USD" }) },
                                  { entry("in", "income", "2025-06-02", "cash", 45678900, "IDR"),
                                    entry("in2", "income", "2025-06-02", "usd", 1200, "USD") }) };
    FinancialReportsView view(*store, browsingOf(FinancialReportKind::fundMovements));
    view.resize(1000, 1600);
    view.show();
    GalleryRenderer::settleLayouts();
    auto *grid = view.findChild<QWidget *>(QStringLiteral("matrixGrid"));
    ASSERT_NE(grid, nullptr);
    QLabel *dash = labelShowing(grid, QStringLiteral("\u2014"));
    auto *balance = grid->findChild<QPushButton *>(QStringLiteral("cell-cash-IDR"));
    auto *totalLabel = grid->findChild<QLabel *>(QStringLiteral("matrixTotalLabel"));
    auto *total = grid->findChild<QLabel *>(QStringLiteral("matrixTotal-IDR"));
    struct Case
    {
        const char *name;
        QWidget *text;
        TextStyle style;
        QFont::Weight weight;
    } cases[] = { { "dash", dash, TextStyle::body, QFont::Normal },
                  { "balance", balance, TextStyle::body, QFont::Normal },
                  { "total label", totalLabel, TextStyle::subheadline, QFont::Medium },
                  { "total", total, TextStyle::subheadline, QFont::DemiBold } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.text, nullptr);
        EXPECT_EQ(QFontInfo(c.text->font()).pixelSize(), LedgerTextSize::font(c.style).pixelSize());
        EXPECT_EQ(c.text->font().weight(), c.weight);
    }
}

// The side switch is a segmented picker of two segments, expenses then income, the chosen one
// on the accent fill; choosing the other side shows that side's categories.
TEST_F(ReportRowsLookTest, TheCategorySideSwitchIsASegmentedPicker)
{
    auto view = page(FinancialReportKind::category, 900);
    auto *sides = view->findChild<LedgerSegmentedControl *>(QStringLiteral("categorySide"));
    ASSERT_NE(sides, nullptr);
    EXPECT_LE(sides->width(), 320);
    ASSERT_NE(sides->segment(0), nullptr);
    ASSERT_NE(sides->segment(1), nullptr);
    EXPECT_EQ(sides->segment(0)->objectName(), QStringLiteral("side-expense"));
    EXPECT_TRUE(sides->segment(0)->isChecked());
    EXPECT_FALSE(sides->segment(1)->isChecked());

    const auto scheme = LedgerTheme::scheme(sides->palette());
    const QImage chosen = sides->segment(0)->grab().toImage();
    const QImage other = sides->segment(1)->grab().toImage();
    const QPoint inside(chosen.width() / 8, chosen.height() / 2);
    EXPECT_EQ(chosen.pixelColor(inside).rgb(), LedgerTheme::accent(scheme).rgb());
    EXPECT_NE(other.pixelColor(inside).rgb(), LedgerTheme::accent(scheme).rgb());

    sides->segment(1)->click();
    EXPECT_EQ(view->browsing().categoryKind, QStringLiteral("income"));
}

// In a source block the title stands 8 from its figures; in a metric tile the label, the amount
// (title 2, semibold) and the change line stand 6 apart.
TEST_F(ReportRowsLookTest, SourceBlocksAndMetricTilesKeepTheirOwnGaps)
{
    auto view = page(FinancialReportKind::incomeExpense, 900);
    QPushButton *inflow = view->findChild<QPushButton *>(QStringLiteral("source-dailyCash-inflow"));
    ASSERT_NE(inflow, nullptr);
    QWidget *figures = inflow->parentWidget();
    QWidget *block = figures->parentWidget();
    QLabel *title = nullptr;
    for (QLabel *label : block->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        title = label;
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(within(view.get(), figures).top() - within(view.get(), title).bottom() - 1, 8);

    QPushButton *tile = view->findChild<QPushButton *>(QStringLiteral("metric-recordedIncome"));
    ASSERT_NE(tile, nullptr);
    QList<QLabel *> parts = tile->findChildren<QLabel *>();
    ASSERT_GE(parts.size(), 3);
    for (qsizetype i = 1; i < parts.size(); ++i)
        EXPECT_EQ(parts[i]->y() - parts[i - 1]->geometry().bottom() - 1, 6) << i;
    auto *amount = tile->findChild<QLabel *>(QStringLiteral("amount"));
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->font().pixelSize(), LedgerTextSize::font(TextStyle::title2).pixelSize());
    EXPECT_EQ(amount->font().weight(), QFont::DemiBold);
}

// An amount row keeps its label, amount and chevron on one line while they fit, the chevron 8
// from the amount and of the caption-2 size; where they do not fit, the amount goes under the
// label, whole.
TEST_F(ReportRowsLookTest, AnAmountRowStacksWhenItDoesNotFit)
{
    struct Case
    {
        int pixels;
        int width;
        bool stacked;
    } cases[] = { { 13, 600, false }, { 23, 700, false }, { 13, 300, true }, { 23, 400, true } };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.pixels) + " px at " + std::to_string(c.width));
        const ScopedTextSize textSize(c.pixels);
        QWidget holder;
        auto *column = new QVBoxLayout(&holder);
        column->setContentsMargins(0, 0, 0, 0);
        QPushButton *row
            = ReportSection::amountRow(QStringLiteral("Balance before period"),
                                       QStringLiteral("IDR 9,876,543,210,000.00"), true);
        column->addWidget(row);
        column->addStretch(1);
        holder.resize(c.width, 400);
        holder.show();
        GalleryRenderer::settleLayouts();
        auto *amount = row->findChild<QLabel *>(QStringLiteral("amount"));
        auto *chevron = row->findChild<QLabel *>(QStringLiteral("chevron"));
        ASSERT_NE(amount, nullptr);
        ASSERT_NE(chevron, nullptr);
        QLabel *label = nullptr;
        for (QLabel *part : row->findChildren<QLabel *>()) {
            if (part != amount && part != chevron)
                label = part;
        }
        ASSERT_NE(label, nullptr);
        const QRect amountAt = within(row, amount);
        const QRect chevronAt = within(row, chevron);
        EXPECT_EQ(chevronAt.left() - amountAt.right() - 1, 8);
        const int side = LedgerTextSize::font(TextStyle::caption2).pixelSize();
        EXPECT_EQ(chevron->pixmap().deviceIndependentSize().toSize(), QSize(side, side));
        EXPECT_EQ(amountAt.top() >= within(row, label).bottom(), c.stacked);
        // Nothing of the row is cut, and the row is as tall as what it holds.
        EXPECT_GE(amount->width(), amount->fontMetrics().horizontalAdvance(amount->text()));
        EXPECT_LE(chevronAt.right(), row->width());
        EXPECT_GE(row->height(), amountAt.bottom());
    }
}

// The scope bar's currency menu shows its chevron at the caption-2 size of the member's text.
TEST_F(ReportRowsLookTest, TheCurrencyMenusChevronFollowsTheTextSize)
{
    for (const int pixels : { 13, 23 }) {
        SCOPED_TRACE(pixels);
        const ScopedTextSize textSize(pixels);
        auto view = page(FinancialReportKind::incomeExpense, 900);
        auto *menu = view->findChild<QToolButton *>(QStringLiteral("currencyMenu"));
        ASSERT_NE(menu, nullptr);
        const int side = LedgerTextSize::font(TextStyle::caption2).pixelSize();
        EXPECT_EQ(menu->iconSize(), QSize(side, side));
    }
}
