/*
 * Checks the ledger's summary panel and the small widgets around it, among them the direction
 * picker, the amounts and the filter label. The tests build a widget from literal data, set a
 * state, width or text size, and read back the texts, colours and measures it reports. Amounts are
 * whole hundredths, so 150000 reads 1,500.00. Tests whose measures rest on the application's fonts
 * call useApplicationStartup before they make a widget.
 */
#include "foundation/L.h"
#include "gallery/GalleryRegistry.h"
#include "ledger/LedgerFilterControls.h"
#include "ledger/LedgerFilterCopy.h"
#include "ledger/LedgerFlowPanel.h"
#include "ledger/LedgerFlowText.h"
#include "ledger/LedgerRowViews.h"
#include "shared/OverviewAmount.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSignalSpy>
#include <QToolButton>

#include "support/TestFonts.h"

#include <gtest/gtest.h>

namespace {

TEST(LedgerFlowPanelTest, GridCellsAndWarningsFollowTheFlags)
{
    // The first flag stands for overflow and the second for unresolved, as the warning lines below
    // show. USD sets both and yet gets a single line, the overflow one, so overflow takes
    // precedence.
    const QList<LedgerCurrencyFlow> totals{
        { "CNY", 150000, 250000, -100000, false, false },
        { "SGD", std::nullopt, std::nullopt, std::nullopt, false, true },
        { "USD", std::nullopt, std::nullopt, std::nullopt, true, true },
    };
    LedgerFlowPanel panel(totals, "en-US");
    panel.setStacked(false);
    const QList<QStringList> grid = panel.gridTexts();
    ASSERT_EQ(grid.size(), 4);
    EXPECT_EQ(grid[0], QStringList({ L{ "en-US" }("currency"), "Income", "Expenses", "Surplus" }));
    EXPECT_EQ(grid[1],
              QStringList({ "CNY", "1,500.00", "2,500.00", QStringLiteral("\u22121,000.00") }));
    // A missing amount reads as a dash, not as 0.00, which would claim a known figure.
    EXPECT_EQ(grid[2], QStringList({ "SGD", "—", "—", "—" }));
    EXPECT_EQ(panel.warningLines(),
              QStringList({ "SGD · " + LedgerFilterCopy::text("unresolved", "en-US"),
                            "USD · " + LedgerFilterCopy::text("overflow", "en-US") }));
    EXPECT_EQ(LedgerFlowText::cellAccessibleName(-100000, "CNY", "en-US"),
              QStringLiteral("CNY \u22121,000.00"));

    panel.setStacked(true);
    EXPECT_TRUE(panel.gridTexts().isEmpty());
    EXPECT_EQ(panel.warningLines().size(), 2);
    QStringList amounts;
    for (const OverviewAmount *amount : panel.findChildren<OverviewAmount *>())
        amounts.append(amount->text());
    // Three currencies with three figures each make nine labels, in the order the currencies were
    // given: index 0 is the CNY income and index 3 the first SGD figure. Stacked amounts carry
    // their code, because no currency column names it here.
    EXPECT_EQ(amounts.size(), 9);
    EXPECT_EQ(amounts[0], "CNY 1,500.00");
    EXPECT_EQ(amounts[3], "—");

    LedgerFlowPanel empty({}, "vi-VN");
    EXPECT_TRUE(empty.gridTexts().isEmpty());
    EXPECT_TRUE(empty.warningLines().isEmpty());
    EXPECT_EQ(empty.header()->accessibleName(),
              LedgerFilterCopy::text("summary", "vi-VN") + " · "
                  + LedgerFilterCopy::text("scope", "vi-VN"));
    empty.toggleScope();
    ASSERT_TRUE(empty.scopePopup());
    EXPECT_TRUE(empty.scopePopup()->isVisible());
    empty.toggleScope();
    EXPECT_FALSE(empty.scopePopup()->isVisible());
}

// Below the accessibility text sizes the panel shows a grid where it has the width for the grid's
// figures at their smallest, and stacks by currency where it has not, never reaching past its
// place; widened again it goes back to the grid.
TEST(LedgerFlowPanelTest, APanelNarrowerThanItsGridStacks)
{
    useApplicationStartup();
    const ScopedTextSize size(19); // 1.45 times the standard size
    // The long IDR figures set the width the grid needs: 27000000000000 hundredths are 270
    // billion, twelve digits before grouping and decimals.
    const QList<LedgerCurrencyFlow> totals{
        { "IDR", 27000000000000, 36000000000000, -9000000000000, false, false },
        { "BRL", 0, 0, 0, false, false },
    };
    struct Case
    {
        int width;
        bool stacked;
    };
    // The order matters, as one panel goes through the cases: 420 makes it stack, and the second
    // 900 shows that it finds its way back.
    const Case cases[] = { { 900, false }, { 420, true }, { 900, false } };
    QWidget window;
    auto *panel = new LedgerFlowPanel(totals, "id-ID", &window);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        window.resize(c.width, 800);
        // The window has no layout, so resizing it alone would leave the panel at its old size.
        panel->setGeometry(0, 0, c.width, 800);
        window.show();
        QApplication::processEvents();
        EXPECT_EQ(panel->isStacked(), c.stacked);
        EXPECT_LE(panel->minimumSizeHint().width(), c.width);
        EXPECT_EQ(panel->gridTexts().isEmpty(), c.stacked);
    }
}

TEST(LedgerFlowPanelTest, DirectionPickerAndScopeLabel)
{
    LedgerDirectionPicker picker(LedgerFlowDirection::all, "vi-VN");
    EXPECT_EQ(picker.segment(LedgerFlowDirection::all)->text(), "Tất cả");
    EXPECT_EQ(picker.segment(LedgerFlowDirection::inflow)->text(), "Thu");
    EXPECT_EQ(picker.segment(LedgerFlowDirection::outflow)->text(), "Chi");
    EXPECT_TRUE(picker.segment(LedgerFlowDirection::all)->isChecked());
    // The spy must be connected before the click, or the signal would be missed. One click gives
    // one signal, although two segments change their checked state.
    QSignalSpy chosen(&picker, &LedgerDirectionPicker::directionChosen);
    picker.segment(LedgerFlowDirection::outflow)->click();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(picker.direction(), LedgerFlowDirection::outflow);
    EXPECT_TRUE(picker.segment(LedgerFlowDirection::outflow)->isChecked());
    EXPECT_FALSE(picker.segment(LedgerFlowDirection::all)->isChecked());
    EXPECT_EQ(picker.accessibleName(), LedgerFilterCopy::text("direction", "vi-VN"));
    // German has no wording of its own here and falls back to Chinese.
    LedgerDirectionPicker chinese(LedgerFlowDirection::all, "de-DE");
    EXPECT_EQ(chinese.segment(LedgerFlowDirection::inflow)->text(), "收入");

    LedgerScopeLabel label("A rather long account name for a narrow header", QString(), false);
    EXPECT_EQ(label.toolTip(), label.title());
    EXPECT_EQ(label.accessibleName(), label.title());
    EXPECT_GT(label.heightForWidth(label.minimumSizeHint().width()), label.sizeHint().height())
        << "a long title wraps instead of being cut";
    label.setLabel("CNY", QString(), true);
    EXPECT_TRUE(label.isActive());
}

TEST(LedgerFlowPanelTest, OverviewAmountTexts)
{
    struct Case
    {
        std::optional<qint64> amount;
        bool sign;
        const char *text;
        const char *shortText;
    };
    // The sign flag puts a plus on 123450 but none on zero, and a negative shows its minus as
    // U+2212, not as a hyphen. -5 is padded to 0.05. A missing amount is a bare dash in both
    // forms, without the currency code.
    const Case cases[] = {
        { 123450, true, "CNY +1,234.50", "+1,234.50" },
        { 0, true, "CNY 0.00", "0.00" },
        { -5, true, "CNY \u22120.05", "\u22120.05" },
        { 123450, false, "CNY 1,234.50", "1,234.50" },
        { std::nullopt, true, "—", "—" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(OverviewAmount::text(c.amount, "CNY", "en-US", c.sign),
                  QString::fromUtf8(c.text));
        EXPECT_EQ(OverviewAmount::shortText(c.amount, "CNY", "en-US", c.sign),
                  QString::fromUtf8(c.shortText));
    }
    OverviewAmount amount(123450, "CNY", "en-US");
    amount.setShowsPositiveSign(true);
    EXPECT_EQ(amount.accessibleName(), "CNY +1,234.50");
    amount.resize(amount.sizeHint());
    EXPECT_FALSE(amount.isStacked());
    amount.resize(amount.minimumSizeHint());
    EXPECT_TRUE(amount.isStacked());
    // heightForWidth answers for the width it is given, not the current one, so both heights can
    // be compared without another resize.
    EXPECT_GT(amount.heightForWidth(amount.minimumSizeHint().width()),
              amount.heightForWidth(amount.sizeHint().width()));
    EXPECT_EQ(amount.accessibleName(), "CNY +1,234.50") << "the same label whatever is shown";
}

TEST(LedgerFlowPanelTest, RowPiecesTakeTheirColoursAndTexts)
{
    const QMap<QString, QString> chosen{ { "expense", "purple" } };
    // The third argument makes the icon neutral: it takes the ink colour even though a colour is
    // chosen for its kind. Without it, expense takes the chosen colour, or the theme's own when no
    // map is given, and refund falls to ink.
    LedgerRowIcon neutral("tag", "expense", true, chosen);
    LedgerRowIcon tinted("tag", "expense", false, chosen);
    LedgerRowIcon plain("tag", "expense", false);
    LedgerRowIcon refund("tag", "refund", false, chosen);
    const auto scheme = LedgerTheme::scheme(neutral.palette());
    EXPECT_EQ(neutral.color(), LedgerTheme::ink(scheme));
    EXPECT_EQ(tinted.color(), LedgerTheme::transaction("expense", scheme, chosen));
    EXPECT_EQ(plain.color(), LedgerTheme::transaction("expense", scheme, {}));
    EXPECT_EQ(refund.color(), LedgerTheme::ink(scheme));
    EXPECT_EQ(neutral.size(), QSize(20, 24));

    LedgerRowAmounts transfer({ { "A", "CNY", -10000 }, { "B", "CNY", 10000 } }, "en-US",
                              "transfer");
    EXPECT_EQ(transfer.lines(), QStringList({ QStringLiteral("CNY \u2212100.00"), "CNY +100.00" }));

    LedgerTransaction three;
    three.attachmentIDs = { "a", "b", "c" };
    LedgerReceiptMark mark(three, "en-US");
    EXPECT_TRUE(mark.showsClip());
    EXPECT_EQ(mark.accessibleName(), "With receipt");
    // A record without attachments shows a dash, but its accessible name says it in words.
    LedgerReceiptMark none(LedgerTransaction{}, "zh-CN");
    EXPECT_EQ(none.text(), QStringLiteral("—"));
    EXPECT_FALSE(none.showsClip());
    EXPECT_EQ(none.accessibleName(), "无凭证");

    LedgerFilterLabel label("IDR");
    EXPECT_EQ(label.title(), "IDR");
    EXPECT_GE(label.sizeHint().height(), 44);
}

// The filter label's chevron is a caption-2 glyph: smaller than the title, and growing with the
// member's text size as the title does.
TEST(LedgerFlowPanelTest, TheFilterLabelsChevronGrowsWithTheTextSize)
{
    useApplicationStartup();
    const struct
    {
        int pixels;
        int chevron;
    } sizes[] = { { 13, 8 }, { 18, 11 }, { 23, 14 } };
    for (const auto &size : sizes) {
        SCOPED_TRACE(size.pixels);
        // Set before the label is made and dropped at the end of the turn, so each turn measures
        // at its own size.
        const ScopedTextSize textSize(size.pixels);
        LedgerFilterLabel label(QStringLiteral("IDR"));
        const int title = label.fontMetrics().horizontalAdvance(label.title());
        // The hint's width is the title, a fixed gap of 6 and the chevron, so taking off the first
        // two leaves the chevron: 8 at text size 13.
        EXPECT_EQ(label.sizeHint().width() - title - 6, size.chevron);
        EXPECT_LT(size.chevron, label.fontMetrics().height());
    }
}

// The panel's title stands at its leading edge, as every other panel's does, in both the wide
// and the stacked panel.
TEST(LedgerFlowPanelTest, TheTitleStandsAtTheLeadingEdge)
{
    useApplicationStartup();
    for (const char *name : { "ledger-flow-panel", "ledger-flow-panel-stacked" }) {
        const GalleryScreen *screen = GalleryRegistry::all().find(QString::fromLatin1(name));
        ASSERT_NE(screen, nullptr) << name;
        std::unique_ptr<QWidget> panel = screen->build({ QStringLiteral("en-US") });
        panel->resize(screen->size.width(), std::max(panel->sizeHint().height(), 200));
        panel->show();
        QApplication::processEvents();
        const auto *title = panel->findChild<QToolButton *>(QStringLiteral("flowSummaryHeader"));
        ASSERT_NE(title, nullptr) << name;
        // Mapped to the panel, because the title's own x counts from its direct parent and would
        // miss the offsets of containers in between.
        const QPoint start = title->mapTo(panel.get(), QPoint(0, 0));
        // A quarter leaves room for margins, yet a centred title narrower than half the panel
        // would start beyond it and fail.
        EXPECT_LT(start.x(), panel->width() / 4)
            << name << ": the title starts at " << start.x() << " of " << panel->width();
    }
}

} // namespace
