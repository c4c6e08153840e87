// The entry sheet's save button titles itself in the subheadline style at medium weight, at the
// standard and at the largest text size.
#include "EntryFormFixture.h"

#include "entry/EntryEditors.h"
#include "entry/TransactionForm.h"
#include "foundation/LedgerTextSize.h"
#include "shared/SignInPrimaryButton.h"
#include "support/TestFonts.h"

#include <gtest/gtest.h>

namespace {

class EntrySaveButtonFontTest : public EntryFormTest
{
};

TEST_F(EntrySaveButtonFontTest, TheSaveTitleIsASubheadlineAtMediumWeight)
{
    for (const int pixels : { 13, 23 }) {
        SCOPED_TRACE(pixels);
        const ScopedTextSize textSize(pixels);
        TransactionForm form(*m_store, m_store.settings(), QStringLiteral("expense"),
                             QStringLiteral("A"));
        const QFont title = form.footer()->saveButton()->font();
        const QFont subheadline
            = LedgerTextSize::font(LedgerTextSize::TextStyle::subheadline, QFont::Medium);
        EXPECT_EQ(title.pixelSize(), subheadline.pixelSize());
        EXPECT_EQ(title.weight(), QFont::Medium);
    }
}

} // namespace
