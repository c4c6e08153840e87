#include "ExportPageFixture.h"

#include "foundation/ApplicationStartup.h"
#include "foundation/LedgerTheme.h"

#include <QFrame>

namespace {

class LedgerExportLookTest : public ExportPageTest
{
protected:
    void TearDown() override { ApplicationStartup::applyScheme(LedgerTheme::ColorScheme::light); }
};

// The rules between the groups of the scope card and above the action bar are drawn like every
// other divider, in the theme's faint rule colour, never in the text colour.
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
        // Three between the scope card's groups, one in the file-content card, one above the
        // buttons.
        ASSERT_GE(rules.size(), 5);
        for (const QFrame *rule : std::as_const(rules))
            EXPECT_EQ(rule->palette().color(rule->foregroundRole()), LedgerTheme::rule(scheme))
                << (scheme == LedgerTheme::ColorScheme::dark ? "dark" : "light");
    }
}

} // namespace
