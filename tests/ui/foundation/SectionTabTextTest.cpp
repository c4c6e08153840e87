// A section tab's title is in the subheadline text style, semibold when selected and regular
// otherwise, at every text size.
#include "foundation/LedgerControls.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTextSize.h"
#include "support/TestFonts.h"

#include <QApplication>
#include <QFontMetrics>

#include <gtest/gtest.h>

TEST(SectionTabTextTest, ATabsTitleIsInTheSubheadlineStyle)
{
    for (const int pixels : { 13, 21 }) {
        SCOPED_TRACE(pixels);
        const ScopedTextSize size(pixels);
        const QFont subheadline
            = LedgerTextSize::font(QApplication::font(), LedgerTextSize::TextStyle::subheadline);
        for (const bool selected : { false, true }) {
            const QFont drawn = LedgerStyle::sectionTabFont(QApplication::font(), selected);
            EXPECT_DOUBLE_EQ(QFontInfo(drawn).pointSizeF(), QFontInfo(subheadline).pointSizeF());
            EXPECT_EQ(drawn.weight(), selected ? QFont::DemiBold : QFont::Normal);
        }
        // The tab asks for the room its title takes in that style, semibold so that selecting
        // it never reflows its row.
        const QString title = QStringLiteral("Contributions");
        LedgerSectionTab tab(title);
        QFont semibold = subheadline;
        semibold.setWeight(QFont::DemiBold);
        EXPECT_EQ(tab.sizeHint().width(),
                  QFontMetrics(semibold).horizontalAdvance(title)
                      + 2 * LedgerStyle::kSectionTabPadding + 1);
    }
}
