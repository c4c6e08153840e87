#include "ExportPageFixture.h"

#include "foundation/ApplicationStartup.h"
#include "foundation/LedgerTheme.h"

#include <QFrame>
#include <QImage>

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

} // namespace
