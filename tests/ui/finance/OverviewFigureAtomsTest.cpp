/*
 * Checks the clickable figures that show one money amount: a metric, a value row and a currency
 * tile, plus the width rules that choose between one line and a stacked form. Amounts go in as
 * optional whole hundredths and come out as text with two decimals, while a missing amount becomes
 * a dash and disables the button. Two tests handle the three widgets through their common base
 * QAbstractButton, with one shared counter as the action. Where geometry or clicks matter, the
 * test sizes the widget from heightForWidth() first, and visibility checks also need show().
 */
#include "dashboard/CurrencyDetailMetric.h"
#include "finance/OverviewMetric.h"
#include "finance/OverviewValueRow.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "shared/FinanceCopy.h"
#include "shared/OverviewAmount.h"
#include "shared/OverviewFigureLayout.h"
#include "support/SymbolInk.h"
#include "support/TestFonts.h"

#include <QLabel>
#include <QTest>
#include <QWidget>

#include <string>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QString kFigureHint = QStringLiteral("View the records that make up this amount");

} // namespace

TEST(OverviewFigureAtomsTest, LayoutChoiceFollowsTheOfferedWidth)
{
    using OverviewFigureLayout::AmountForm;
    using OverviewFigureLayout::RowForm;
    struct AmountCase
    {
        double text;
        double offered;
        AmountForm form;
    };
    // A text exactly as wide as the offer still fits, and the comparison is not rounded: 89.5 is
    // too little for 90.
    const AmountCase amounts[] = {
        { 90, 120, AmountForm::oneLine },
        { 90, 90, AmountForm::oneLine },
        { 90, 89.5, AmountForm::twoLines },
        { 90, 0, AmountForm::twoLines },
    };
    for (const AmountCase &c : amounts)
        EXPECT_EQ(OverviewFigureLayout::amountForm(c.text, c.offered), c.form) << c.offered;

    // Title 100, amount 80, chevron 8: 100 + 8 + 80 + 8 + three gaps of 16 = 244.
    struct RowCase
    {
        double title;
        double offered;
        RowForm form;
    };
    // The limit is inclusive: 244 fits and 243 does not. With a title of 400 the sum is 400 + 8 +
    // 80 + 8 + 48 = 544, so the 400 that held the shorter title is too narrow.
    const RowCase rows[] = {
        { 100, 400, RowForm::sideBySide },
        { 100, 244, RowForm::sideBySide },
        { 100, 243, RowForm::stacked },
        { 400, 400, RowForm::stacked },
    };
    EXPECT_DOUBLE_EQ(OverviewFigureLayout::sideBySideWidth(100, 80, 8), 244);
    for (const RowCase &c : rows)
        EXPECT_EQ(OverviewFigureLayout::valueRowForm(c.title, 80, 8, c.offered), c.form)
            << c.title << " in " << c.offered;
    EXPECT_EQ(OverviewFigureLayout::accessibleName("Income", "CNY 12.00"), "Income CNY 12.00");
}

TEST(OverviewFigureAtomsTest, AbsentFiguresShowADashAndCannotBeTapped)
{
    int runs = 0;
    const auto count = [&runs] {
        ++runs;
    };
    OverviewMetric metric("Book balance", std::nullopt, "CNY", "en-US", count);
    OverviewValueRow row("Legacy refund adjustments", std::nullopt, "CNY", "en-US", count);
    CurrencyDetailMetric tile("Income", std::nullopt, "CNY", "en-US", Qt::black, count);
    const QList<QAbstractButton *> buttons{ &metric, &row, &tile };
    for (QAbstractButton *button : buttons) {
        button->resize(320, button->heightForWidth(320));
        EXPECT_FALSE(button->isEnabled()) << button->accessibleName().toStdString();
        EXPECT_TRUE(button->accessibleName().endsWith(QStringLiteral(" —")));
        // The click lands inside the button, so a count of zero comes from its being disabled and
        // not from a missed target.
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(metric.amount()->text(), "—");
    EXPECT_EQ(row.amount()->text(), "—");
    EXPECT_EQ(tile.amountLabel()->text(), "—");
    // isVisible() is false for a widget that has not been shown, so the chevron check needs this.
    row.show();
    EXPECT_FALSE(row.isStacked());
    EXPECT_TRUE(row.chevron()->isVisible()) << "a disabled row still draws its chevron";
}

TEST(OverviewFigureAtomsTest, EveryAtomOpensFromAnywhereInItsRectangle)
{
    int runs = 0;
    const auto count = [&runs] {
        ++runs;
    };
    OverviewMetric metric("Book balance", 123450, "CNY", "en-US", count);
    OverviewValueRow row("Funding received", 500, "CNY", "en-US", count);
    // The tile alone is set to Chinese, so its hint must come from its own locale; a hint fixed to
    // one language would fail below.
    CurrencyDetailMetric tile("Expenses", -4200, "CNY", "zh-CN", Qt::red, count);
    const QList<QAbstractButton *> buttons{ &metric, &row, &tile };
    for (QAbstractButton *button : buttons) {
        // The height is the one the atom asks for at this width, so the 44 below tests the atom
        // and not a size forced on it.
        button->resize(480, button->heightForWidth(480));
        button->show();
        EXPECT_GE(button->height(), 44) << "short lines still make a 44-point target";
        EXPECT_EQ(button->accessibleDescription(),
                  FinanceCopy::text(QStringLiteral("openContributingRecords"),
                                    button == &tile ? QStringLiteral("zh-CN") : "en-US"));
        // Beside the texts, near the trailing bottom corner.
        QTest::mouseClick(button, Qt::LeftButton, {},
                          QPoint(button->width() - 3, button->height() - 3));
    }
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(metric.accessibleDescription(), kFigureHint);
    EXPECT_EQ(metric.accessibleName(), "Book balance CNY 1,234.50");
    EXPECT_EQ(row.accessibleName(), "Funding received CNY 5.00");
}

TEST(OverviewFigureAtomsTest, DetailTileShowsTheNumberAndSpeaksTheCode)
{
    struct Case
    {
        std::optional<qint64> amount;
        const char *shown;
        const char *spoken;
    };
    // Amounts are hundredths, so -4200 reads 42.00 behind the minus sign U+2212, not a hyphen. The
    // currency code is left out of the visible number but kept in the spoken name, unless there is
    // no amount at all. Zero is a real figure and keeps its two decimals.
    const Case cases[] = {
        { 123450, "1,234.50", "Income CNY 1,234.50" },
        { -4200, "\u221242.00", "Income CNY \u221242.00" },
        { 0, "0.00", "Income CNY 0.00" },
        { std::nullopt, "—", "Income —" },
    };
    for (const Case &c : cases) {
        CurrencyDetailMetric tile("Income", c.amount, "CNY", "en-US", Qt::darkGreen, {});
        EXPECT_EQ(tile.amountLabel()->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(tile.accessibleName(), QString::fromUtf8(c.spoken));
    }
    const QString longTitle = QStringLiteral("Operating expenses paid from this employee account");
    CurrencyDetailMetric tile(longTitle, 100, "CNY", "en-US", Qt::black, {});
    EXPECT_FALSE(tile.titleLabel()->wordWrap());
    // With wrapping off, the minimum width must cover the whole caption, or a layout could squeeze
    // the tile until the text is cut.
    EXPECT_GE(tile.minimumSizeHint().width(),
              tile.titleLabel()->fontMetrics().horizontalAdvance(longTitle))
        << "a long caption keeps its whole width";
    tile.setColor(Qt::blue);
    // QLabel draws its text in the WindowText role, so that is where the new colour has to arrive,
    // replacing the black given at construction.
    EXPECT_EQ(tile.amountLabel()->palette().color(QPalette::Active, QPalette::WindowText),
              QColor(Qt::blue));
}

TEST(OverviewFigureAtomsTest, NarrowValueRowPutsTheTitleAboveTheAmount)
{
    // Placed by hand inside a host, as a layout would, so no window minimum gets in the way.
    QWidget host;
    host.resize(800, 400);
    // The host owns the row as its parent, so the reference is valid until the host goes out of
    // scope and nothing deletes the row by hand.
    OverviewValueRow &row = *new OverviewValueRow("Funds returned to the company", 98765432, "CNY",
                                                  "en-US", {}, &host);
    row.resize(row.sizeHint().width(), row.heightForWidth(row.sizeHint().width()));
    host.show();
    EXPECT_FALSE(row.isStacked());
    EXPECT_TRUE(row.chevron()->isVisible());
    const int oneLine = row.height();
    EXPECT_LT(row.titleLabel()->geometry().right(), row.amount()->geometry().left());

    // Half the one-line width cannot hold title, chevron and amount next to each other, which
    // forces the stacked form.
    const int narrow = row.sizeHint().width() / 2;
    row.resize(narrow, row.heightForWidth(narrow));
    EXPECT_TRUE(row.isStacked());
    EXPECT_FALSE(row.chevron()->isVisible()) << "the stacked form has no chevron";
    EXPECT_LE(row.titleLabel()->geometry().bottom(), row.amount()->geometry().top());
    EXPECT_GT(row.height(), oneLine);
    EXPECT_EQ(row.accessibleName(), "Funds returned to the company CNY 987,654.32");

    // Emphasis is the amount's headline font; the title keeps its own.
    const QFont titleFont = row.titleLabel()->font();
    // Both fonts are copied before the change, so each can be compared with its label's font
    // afterwards.
    const QFont plain = row.amount()->font();
    row.setEmphasized(true);
    EXPECT_NE(row.amount()->font(), plain);
    EXPECT_EQ(row.titleLabel()->font(), titleFont);
}

// The row points on with a symbol in the caption-2 style and the tertiary colour, so it grows
// with the member's text size as the texts beside it do.
TEST(OverviewFigureAtomsTest, ValueRowChevronIsACaptionTwoSymbolInTheTertiaryColour)
{
    useTestFonts();
    for (const int pixels : { 13, 21 }) {
        SCOPED_TRACE(pixels);
        const ScopedTextSize size(pixels);
        OverviewValueRow row("Funding received", 500, "CNY", "en-US", {});
        const QPixmap chevron = row.chevron()->pixmap();
        // The style's size may be fractional, so the side is rounded to a whole pixel, and label
        // and pixmap must agree on it.
        const int side
            = int(std::lround(LedgerTextSize::points(LedgerTextSize::TextStyle::caption2)));
        // Measured in device-independent units, so the check holds on a high-density screen, where
        // the pixmap has more real pixels than the side.
        EXPECT_EQ(chevron.deviceIndependentSize().toSize(), QSize(side, side));
        EXPECT_EQ(row.chevron()->size(), QSize(side, side));
        const QColor tertiary = LedgerTheme::tertiary(LedgerTheme::scheme(row.palette()));
        EXPECT_TRUE(sameInk(symbolInk(chevron), tertiary))
            << symbolInk(chevron).name().toStdString();
    }
}

// On one line, the title has the height its text really takes: a Chinese title, drawn in a
// fallback font taller than the interface font, is not clipped at its foot, at the standard text
// size or a larger one.
TEST(OverviewFigureAtomsTest, OneLineValueRowGivesItsTitleTheHeightOfItsText)
{
    useTestFonts();
    for (const int pixels : { 13, 17 }) {
        const ScopedTextSize size(pixels);
        for (const char *title : { "历史退款调整", "Legacy refund adjustments" }) {
            SCOPED_TRACE(std::to_string(pixels) + " " + title);
            QWidget host;
            host.resize(800, 400);
            OverviewValueRow &row = *new OverviewValueRow(QString::fromUtf8(title), 120000, "CNY",
                                                          "en-US", {}, &host);
            row.resize(600, row.heightForWidth(600));
            host.show();
            ASSERT_FALSE(row.isStacked());
            const QLabel *label = row.titleLabel();
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
            // Mapped into the row's coordinates, so the containment check holds even if the
            // label's direct parent is not the row.
            const QRect inRow(label->mapTo(&row, QPoint(0, 0)), label->size());
            EXPECT_TRUE(row.rect().contains(inRow));
        }
    }
}
