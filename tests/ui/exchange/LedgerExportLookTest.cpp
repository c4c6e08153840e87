#include "ExportPageFixture.h"

#include "exchange/ExchangeSymbolLabel.h"
#include "foundation/ApplicationStartup.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "support/TestFonts.h"

#include <QFrame>
#include <QImage>
#include <QLabel>

namespace {

class LedgerExportLookTest : public ExportPageTest
{
protected:
    void TearDown() override { ApplicationStartup::applyScheme(LedgerTheme::ColorScheme::light); }
};

// The rules between the groups of the scope card and above the action bar, and the cards'
// outlines, are drawn like every other divider in the theme's faint rule colour, never in the text
// or shadow colour.
TEST_F(LedgerExportLookTest, RulesUseTheThemeRuleColourInBothSchemes)
{
    for (auto scheme : { LedgerTheme::ColorScheme::light, LedgerTheme::ColorScheme::dark }) {
        ApplicationStartup::applyScheme(scheme);
        auto view = openPage();
        QList<const QFrame *> rules;
        for (const QFrame *frame : view->findChildren<const QFrame *>()) {
            if (frame->frameShape() == QFrame::HLine)
                rules.append(frame);
        }
        int cards = 0;
        for (QFrame *frame : view->findChildren<QFrame *>()) {
            if (!frame->objectName().startsWith(QLatin1String("export"))
                || !frame->objectName().endsWith(QLatin1String("Card")))
                continue;
            ++cards;
            // What is drawn counts: the outline at the card's left edge, halfway down.
            const QImage drawn = frame->grab().toImage();
            EXPECT_EQ(drawn.pixelColor(0, drawn.height() / 2).rgb(),
                      LedgerTheme::rule(scheme).rgb())
                << frame->objectName().toStdString();
        }
        EXPECT_EQ(cards, 3);
        // Three between the scope card's groups, one in the file-content card, one above the
        // buttons.
        ASSERT_GE(rules.size(), 5);
        for (const QFrame *rule : std::as_const(rules))
            EXPECT_EQ(rule->palette().color(rule->foregroundRole()), LedgerTheme::rule(scheme))
                << (scheme == LedgerTheme::ColorScheme::dark ? "dark" : "light");
    }
}

// How far apart two colours are, channel by channel.
int distance(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
        + std::abs(a.blue() - b.blue());
}

// Whether `widget` shows a symbol: a label holding a picture.
bool showsSymbol(const QWidget &widget)
{
    for (const QLabel *label : widget.findChildren<const QLabel *>()) {
        if (!label->pixmap().isNull())
            return true;
    }
    return false;
}

// The cards are filled with the page background, set apart from the surface the page is drawn
// on; the "CSV" badge is the accent colour on a capsule of the selected colour; the card titles
// and the range warning carry their symbols.
TEST_F(LedgerExportLookTest, CardsBadgeAndSymbolsFollowTheTheme)
{
    for (auto scheme : { LedgerTheme::ColorScheme::light, LedgerTheme::ColorScheme::dark }) {
        ApplicationStartup::applyScheme(scheme);
        LedgerExportSeed reversed;
        reversed.startDate = QStringLiteral("2024-05-01");
        reversed.endDate = QStringLiteral("2024-02-01");
        auto view = openPage(reversed);
        const char *where = scheme == LedgerTheme::ColorScheme::dark ? "dark" : "light";
        for (const char *name : { "exportScopeCard", "exportContentCard", "exportPreviewCard" }) {
            QWidget *card = view->findChild<QWidget *>(QLatin1String(name));
            ASSERT_NE(card, nullptr) << name;
            // Inside the outline, in the card's bottom padding.
            const QImage drawn = card->grab().toImage();
            EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, drawn.height() - 4).rgb(),
                      LedgerTheme::background(scheme).rgb())
                << name << " " << where;
            // The title is the card's first item, right under its top padding.
            QWidget *title = card->childAt(20, 24);
            ASSERT_NE(title, nullptr) << name;
            EXPECT_TRUE(showsSymbol(*title->parentWidget())) << name << " " << where;
        }
        QWidget *warning = view->findChild<QWidget *>(QStringLiteral("exportRangeWarning"));
        ASSERT_NE(warning, nullptr);
        EXPECT_TRUE(warning->isVisible());
        EXPECT_TRUE(showsSymbol(*warning)) << where;

        QWidget *badge = view->findChild<QWidget *>(QStringLiteral("exportBadge"));
        ASSERT_NE(badge, nullptr);
        const QImage drawn = badge->grab().toImage();
        // Above the letters, in the middle: the capsule.
        EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, 1).rgb(), LedgerTheme::selected(scheme).rgb())
            << where;
        // The letters: the pixel closest to the accent is the accent, or all but.
        int closest = 3 * 255;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x)
                closest = std::min(closest,
                                   distance(drawn.pixelColor(x, y), LedgerTheme::accent(scheme)));
        }
        EXPECT_LE(closest, 24) << where;
    }
}

// How many columns of `image` the accent colour reaches, counting the pixels that are the
// accent, or all but, and (where the image has a transparent ground) all but opaque.
int accentWidth(const QImage &image, const QColor &accent)
{
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (distance(colour, accent) <= 24 && colour.alpha() >= 242) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return last - first + 1;
}

// A ticked value's symbol is of its label's size, the subheadline, at every text size: the
// accent-filled circle is drawn as wide as the page draws a symbol beside a text of that size,
// and grows with it.
TEST_F(LedgerExportLookTest, AValuesSymbolIsOfItsLabelsTextSize)
{
    for (const int pixels : { 13, 23 }) {
        SCOPED_TRACE(std::to_string(pixels) + " px");
        const ScopedTextSize size(pixels);
        auto view = openPage();
        LedgerExportSelectionGroup *accounts = group(*view, "exportAccounts");
        ASSERT_NE(accounts, nullptr);
        accounts->setExpanded(true);
        QApplication::processEvents();
        ASSERT_FALSE(accounts->cells().isEmpty());
        QAbstractButton *cell = accounts->cells().first();
        ASSERT_TRUE(cell->isChecked());
        const QFont label = LedgerTextSize::font(LedgerTextSize::TextStyle::subheadline);
        EXPECT_EQ(cell->font().pixelSize(), label.pixelSize());
        const int side = ExchangeSymbolLabel::symbolSide(label);
        const QColor accent = LedgerTheme::accent(LedgerTheme::scheme(cell->palette()));
        const QImage symbol
            = SymbolIcon::pixmap(QStringLiteral("checkmark.circle.fill"), QSize(side, side), accent)
                  .toImage();
        const int drawn = accentWidth(cell->grab().toImage(), accent);
        ASSERT_GT(drawn, 0);
        EXPECT_NEAR(drawn, accentWidth(symbol, accent), 1);
    }
}

} // namespace
