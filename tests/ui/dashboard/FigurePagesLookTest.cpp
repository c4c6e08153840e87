// The look of the figure pages' marks and title lines: every symbol of the summary page and of
// the one-currency funds sheet is drawn in its text style's size (or the size in points it is
// given), grown with the member's text size, and in its colour; the trend card's title and
// currency stand on one baseline.
#include "dashboard/CurrencyDetailMetric.h"
#include "dashboard/CurrencyFundsDetail.h"
#include "dashboard/DashboardCurrencyStrip.h"
#include "dashboard/OverviewTrendPreview.h"
#include "dashboard/SummaryView.h"
#include "finance/FinancialReportData.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "shared/FinanceCopy.h"
#include "shared/LedgerTypography.h"
#include "shared/OverviewAmount.h"
#include "support/FinanceTesting.h"
#include "support/SymbolInk.h"
#include "support/TestFonts.h"
#include "ui/OfflineStore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

using namespace FinanceTesting;
using Style = LedgerTextSize::TextStyle;
using Scheme = LedgerTheme::ColorScheme;

// One symbol: where it is, the points it is drawn at and its colour.
struct SymbolCase
{
    const char *name;
    std::function<QLabel *(QWidget *page)> find;
    double points; // at the standard text size
    std::function<QColor(Scheme)> color;
};

QLabel *namedSymbol(QWidget *page, const char *name)
{
    return page->findChild<QLabel *>(QString::fromLatin1(name));
}

// The symbol of a button that holds one drawn label.
QLabel *buttonSymbol(QWidget *page, const char *button)
{
    auto *holder = page->findChild<QAbstractButton *>(QString::fromLatin1(button));
    if (!holder)
        return nullptr;
    for (QLabel *label : holder->findChildren<QLabel *>()) {
        if (!label->pixmap().isNull())
            return label;
    }
    return nullptr;
}

double styleSymbolPoints(Style style)
{
    return LedgerTextSize::metrics(style).points;
}

void settlePage()
{
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

class FigurePagesLookTest : public OfflineStoreTest
{
protected:
    LedgerClock::Override m_clock{ today("2026-03-10") };

    // Checks each symbol the page built by `make` shows, at the standard and a larger text size.
    void expectSymbols(const std::function<std::unique_ptr<QWidget>()> &make,
                       const QList<SymbolCase> &cases)
    {
        useTestFonts();
        for (const int pixels : { 13, 21 }) {
            const ScopedTextSize size(pixels);
            const std::unique_ptr<QWidget> page = make();
            page->resize(900, 1400);
            page->show();
            settlePage();
            const Scheme scheme = LedgerTheme::scheme(page->palette());
            for (const SymbolCase &c : cases) {
                SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(pixels));
                QLabel *symbol = c.find(page.get());
                ASSERT_TRUE(symbol);
                const int side = int(std::lround(LedgerTextSize::scaled(c.points)));
                EXPECT_EQ(symbol->pixmap().deviceIndependentSize().toSize(), QSize(side, side));
                const QColor expected = c.color(scheme);
                EXPECT_TRUE(sameInk(symbolInk(symbol->pixmap()), expected))
                    << symbolInk(symbol->pixmap()).name().toStdString() << " for "
                    << expected.name().toStdString();
            }
        }
    }
};

TEST_F(FigurePagesLookTest, SummarySymbolsFollowTheirTextStylesAndTheTextSize)
{
    // A month without cash flow: the quiet report, with its chevron, and the way to the reports.
    setSnapshot(ownerBook({ cashAccount("cash") }, {}));
    const QList<SymbolCase> quiet = {
        { "status symbol", [](QWidget *p) { return namedSymbol(p, "statusSymbol"); }, 18,
          LedgerTheme::muted },
        { "status chevron", [](QWidget *p) { return namedSymbol(p, "statusChevron"); },
          styleSymbolPoints(Style::caption), LedgerTheme::muted },
        { "reports symbol", [](QWidget *p) { return namedSymbol(p, "openReportsSymbol"); },
          styleSymbolPoints(Style::subheadline), LedgerTheme::accent },
        { "reports chevron", [](QWidget *p) { return namedSymbol(p, "openReportsChevron"); },
          styleSymbolPoints(Style::caption), LedgerTheme::muted },
    };
    expectSymbols(
        [this] {
            return std::make_unique<SummaryView>(store(), SummaryBrowseState(),
                                                 SummaryView::OpenLedger(),
                                                 [](const FinancialReportScope &) {});
        },
        quiet);

    // Expenses without receipts: the review card.
    setSnapshot(ownerBook({ cashAccount("cash") },
                          { entry("e1", "expense", "2026-03-05", "cash", -100),
                            entry("e2", "expense", "2026-03-06", "cash", -200) }));
    const QList<SymbolCase> review = {
        { "review chevron", [](QWidget *p) { return namedSymbol(p, "reviewChevron"); },
          styleSymbolPoints(Style::caption2), LedgerTheme::muted },
    };
    expectSymbols(
        [this] {
            return std::make_unique<SummaryView>(store(), SummaryBrowseState(),
                                                 SummaryView::OpenLedger(),
                                                 SummaryView::OpenReports());
        },
        review);
}

TEST_F(FigurePagesLookTest, TheScopeButtonsSymbolGrowsWithTheTextSize)
{
    setSnapshot(ownerBook({ cashAccount("cash") }, {}));
    for (const int pixels : { 13, 21 }) {
        SCOPED_TRACE(pixels);
        const ScopedTextSize size(pixels);
        SummaryView page(store(), SummaryBrowseState(), {}, {});
        page.resize(900, 1400);
        page.show();
        auto *scope = page.findChild<QToolButton *>(QStringLiteral("scopeButton"));
        ASSERT_TRUE(scope);
        const int side = int(std::lround(LedgerTextSize::scaled(14)));
        EXPECT_EQ(scope->iconSize(), QSize(side, side));
    }
}

TEST_F(FigurePagesLookTest, FundsSheetChevronsFollowTheirTextStylesAndTheTextSize)
{
    // An expense without a receipt: an account row and the link to the missing documentation.
    setSnapshot(
        ownerBook({ cashAccount("cash") }, { entry("e1", "expense", "2026-03-05", "cash", -100) }));
    const QList<SymbolCase> cases = {
        { "account row chevron", [](QWidget *p) { return buttonSymbol(p, "funds.account.cash"); },
          styleSymbolPoints(Style::caption2), LedgerTheme::muted },
        { "missing documentation chevron",
          [](QWidget *p) { return buttonSymbol(p, "funds.pending"); },
          styleSymbolPoints(Style::caption), LedgerTheme::accent },
    };
    expectSymbols(
        [this] {
            return std::make_unique<CurrencyFundsDetail>(
                store(), QStringLiteral("CNY"), periodOf(LedgerPeriodKind::month, "2026-03-10"),
                noonOf("2026-03-10"), PendingReceiptsBinding());
        },
        cases);
}

// The funds sheet's balance stands in the title style at semibold weight; where a line does not
// hold them, its summary tiles stand 8 points apart and a compared figure's values 6 apart.
TEST_F(FigurePagesLookTest, FundsSheetFiguresKeepTheirSizeAndStackedSpacing)
{
    useTestFonts();
    store().setAppLanguage(QStringLiteral("en-US"));
    // Confirmed history, so the comparison shows its figures.
    LedgerSnapshot book
        = ownerBook({ cashAccount("cash") },
                    { entry("i1", "income", "2026-02-05", "cash", 912'345'678'00),
                      entry("e1", "expense", "2026-03-05", "cash", -734'567'891'00) });
    FinancialSettings settings;
    settings.bookkeepingStartDate = QStringLiteral("2025-01-01");
    book.financialSettings = settings;
    setSnapshot(book);
    CurrencyFundsDetail sheet(store(), QStringLiteral("CNY"),
                              periodOf(LedgerPeriodKind::month, "2026-03-10"), noonOf("2026-03-10"),
                              PendingReceiptsBinding());
    sheet.setRequestedSize(QSize(330, 1400));
    sheet.show();
    settlePage();

    auto *balance = sheet.findChild<QWidget *>(QStringLiteral("funds.balance"));
    ASSERT_TRUE(balance);
    auto *balanceAmount = balance->findChild<OverviewAmount *>();
    ASSERT_TRUE(balanceAmount);
    const QFont title = LedgerTypography::font(Style::title1, QFont::DemiBold);
    EXPECT_EQ(QFontInfo(balanceAmount->font()).pixelSize(), QFontInfo(title).pixelSize());
    EXPECT_EQ(balanceAmount->font().weight(), QFont::DemiBold);

    // The three tiles of the summary box: an owner's cash account has no funding tiles.
    const QList<CurrencyDetailMetric *> tiles = sheet.findChildren<CurrencyDetailMetric *>();
    ASSERT_EQ(tiles.size(), 3);
    const auto frame = [&sheet](const QWidget *widget) {
        return QRect(widget->mapTo(&sheet, QPoint(0, 0)), widget->size());
    };
    ASSERT_EQ(frame(tiles[0]).left(), frame(tiles[1]).left()) << "the tiles stand stacked";
    EXPECT_EQ(frame(tiles[1]).top() - frame(tiles[0]).bottom() - 1, 8);
    EXPECT_EQ(frame(tiles[2]).top() - frame(tiles[1]).bottom() - 1, 8);

    auto *toggle = sheet.findChild<QToolButton *>(QStringLiteral("funds.comparison"));
    ASSERT_TRUE(toggle);
    toggle->setChecked(true);
    settlePage();
    QList<QWidget *> values;
    for (QLabel *label : sheet.findChildren<QLabel *>()) {
        if (label->isVisibleTo(&sheet)
            && (label->text() == QLatin1String("Current period")
                || label->text() == QLatin1String("Previous period")))
            values.append(label->parentWidget());
    }
    ASSERT_GE(values.size(), 2);
    std::sort(values.begin(), values.end(), [&frame](const QWidget *a, const QWidget *b) {
        return frame(a).top() < frame(b).top();
    });
    ASSERT_EQ(frame(values[0]).left(), frame(values[1]).left()) << "the values stand stacked";
    EXPECT_EQ(frame(values[1]).top() - frame(values[0]).bottom() - 1, 6);
}

// The trend card's title line stands on its first baseline: the smaller currency code sits on
// the title's baseline, not in the middle of its height.
TEST_F(FigurePagesLookTest, TheTrendTitleAndCurrencyShareTheirBaseline)
{
    useTestFonts();
    const LedgerSnapshot book
        = ownerBook({ cashAccount("cash") }, { entry("in", "income", "2026-03-03", "cash", 5000) });
    const FinancialReportScope scope{ periodOf(LedgerPeriodKind::month, "2026-03-10"), "",
                                      std::nullopt, "CNY", noonOf("2026-03-10") };
    const FinancialReportData report(book, scope, FinancialComparisonBasis::previousPeriod);
    for (const int pixels : { 13, 21 }) {
        SCOPED_TRACE(pixels);
        const ScopedTextSize size(pixels);
        OverviewTrendPreview preview(report, QStringLiteral("en-US"), {});
        preview.resize(480, preview.sizeHint().height());
        preview.show();
        settlePage();
        QLabel *title = nullptr;
        for (QLabel *label : preview.findChildren<QLabel *>()) {
            if (label->text() == QLatin1String("Cash flow trend"))
                title = label;
        }
        auto *currency = preview.findChild<QLabel *>(QStringLiteral("trendCurrency"));
        ASSERT_TRUE(title && currency);
        const auto baseline = [&preview](const QLabel *label) {
            return label->mapTo(&preview, QPoint(0, 0)).y() + label->contentsRect().top()
                + QFontMetrics(label->font()).ascent();
        };
        ASSERT_GT(QFontMetrics(title->font()).ascent(), QFontMetrics(currency->font()).ascent());
        EXPECT_EQ(baseline(currency), baseline(title));
    }
}

} // namespace

// On one line the funds-activity title stands in the middle of the scope button's height.
TEST_F(FigurePagesLookTest, TheFundsActivityTitleIsCentredAgainstTheScopeButton)
{
    useTestFonts();
    store().setAppLanguage(QStringLiteral("en-US"));
    setSnapshot(ownerBook({ cashAccount("cash") }, {}));
    for (const int pixels : { 13, 21 }) {
        SCOPED_TRACE(pixels);
        const ScopedTextSize size(pixels);
        SummaryView page(store(), SummaryBrowseState(), {}, {});
        page.resize(1100, 1400);
        page.show();
        QApplication::processEvents();
        auto *header = page.findChild<QWidget *>(QStringLiteral("reportHeader"));
        auto *scope = page.findChild<QToolButton *>(QStringLiteral("scopeButton"));
        ASSERT_TRUE(header && scope);
        QLabel *title = nullptr;
        for (QLabel *label : header->findChildren<QLabel *>()) {
            if (label->text() == FinanceCopy::text(QStringLiteral("dataReports"), store().locale()))
                title = label;
        }
        ASSERT_TRUE(title);
        const QRect titleBox(title->mapTo(header, QPoint(0, 0)), title->size());
        const QRect scopeBox(scope->mapTo(header, QPoint(0, 0)), scope->size());
        // Side by side on this wide page.
        ASSERT_LT(titleBox.right(), scopeBox.left());
        EXPECT_LE(
            std::abs((titleBox.top() + titleBox.bottom()) - (scopeBox.top() + scopeBox.bottom())),
            1);
    }
}

// The currency strip and the scope button stand 12 points apart on the header's one line and
// only the ordinary 8 apart once they have gone under the title.
TEST_F(FigurePagesLookTest, TheStripAndTheScopeButtonCloseUpUnderTheTitle)
{
    useTestFonts();
    store().setAppLanguage(QStringLiteral("en-US"));
    setSnapshot(ownerBook({ cashAccount("cash", { "CNY", "IDR", "VND", "USD" }) }, {}));
    // The header alone, at the page's width and at one that holds the strip and the button
    // but not the title beside them.
    for (const bool oneLine : { true, false }) {
        SCOPED_TRACE(oneLine ? "one line" : "stacked");
        SummaryView page(store(), SummaryBrowseState(), {}, {});
        page.resize(1400, 1400);
        page.show();
        auto *header = page.findChild<QWidget *>(QStringLiteral("reportHeader"));
        auto *scope = page.findChild<QToolButton *>(QStringLiteral("scopeButton"));
        auto *strip = header ? header->findChild<DashboardCurrencyStrip *>() : nullptr;
        ASSERT_TRUE(header && scope && strip);
        header->setParent(nullptr);
        const std::unique_ptr<QWidget> owned(header);
        header->resize(oneLine ? 1200 : strip->sizeHint().width() + 12 + scope->width() + 8, 200);
        header->show();
        for (int round = 0; round < 4; ++round) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
        QLabel *title = nullptr;
        for (QLabel *label : header->findChildren<QLabel *>()) {
            if (label->text() == FinanceCopy::text(QStringLiteral("dataReports"), store().locale()))
                title = label;
        }
        ASSERT_TRUE(title);
        const QRect titleBox(title->mapTo(header, QPoint(0, 0)), title->size());
        const QRect stripBox(strip->mapTo(header, QPoint(0, 0)), strip->size());
        const QRect scopeBox(scope->mapTo(header, QPoint(0, 0)), scope->size());
        EXPECT_EQ(titleBox.bottom() < stripBox.top(), !oneLine);
        EXPECT_EQ(scopeBox.left() - stripBox.right() - 1, oneLine ? 12 : 8);
    }
}
