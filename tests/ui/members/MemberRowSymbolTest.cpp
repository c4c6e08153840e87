// A member's and an invitation's row show their symbol at 16 points, growing with the member's
// text size as the row's texts do.
#include "foundation/LedgerTextSize.h"
#include "members/MemberRows.h"
#include "support/TestFonts.h"

#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Both kinds of row are built anew under each text size and held to the same rule.
TEST(MemberRowSymbolTest, TheRowSymbolFollowsTheTextSize)
{
    useApplicationStartup();
    for (const double scale : { 1.0, LedgerTextSize::kAccessibilityFactor }) {
        SCOPED_TRACE(scale);
        const ScopedTextSize size(int(std::ceil(13 * scale)));
        const MemberRow member;
        const InvitationRow invitation;
        for (const QWidget *row :
             { static_cast<const QWidget *>(&member), static_cast<const QWidget *>(&invitation) }) {
            int symbols = 0;
            for (const QLabel *label : row->findChildren<QLabel *>()) {
                // Only labels marked with this property carry the symbol; the others hold the
                // row's texts.
                if (!label->property("symbol").isValid())
                    continue;
                ++symbols;
                // The pixmap counts device pixels: 32 at a ratio of 2 make 16.
                const QPixmap pixmap = label->pixmap();
                EXPECT_EQ(int(std::lround(pixmap.width() / pixmap.devicePixelRatio())),
                          int(std::lround(16 * scale)));
                // The label must be at least as wide as the symbol, or it would cut it.
                EXPECT_GE(label->width(), int(std::lround(16 * scale)));
            }
            // Without this count, a row with no symbol would pass unchecked.
            EXPECT_EQ(symbols, 1);
        }
    }
}

} // namespace
