// The entry sheet's save button keeps its own tight measure (padding, corners, the room before
// its indicator), while the forms' primary button keeps the shared one and the receipts button
// its own padding on the note box's plate.
#include "EntryFormFixture.h"

#include "entry/EntryEditors.h"
#include "entry/OpeningBalanceForm.h"
#include "entry/TransactionForm.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerWrappingButton.h"
#include "shared/SignInPrimaryButton.h"
#include "support/TestFonts.h"
#include "ui/SheetWindow.h"

#include <QIcon>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class EntryButtonShapeTest : public EntryFormTest
{
protected:
    void SetUp() override
    {
        useApplicationStartup();
        EntryFormTest::SetUp();
    }

    SheetWindow m_window;
};

TEST_F(EntryButtonShapeTest, TheSaveButtonKeepsItsOwnMeasureAndThePrimaryButtonTheSharedOne)
{
    TransactionForm entry(*m_store, m_store.settings(), QStringLiteral("expense"),
                          QStringLiteral("A"));
    OpeningBalanceForm opening(*m_store, QStringLiteral("B"), QStringLiteral("IDR"), &m_window);
    SignInPrimaryButton *primary = nullptr;
    for (auto *button : opening.findChildren<SignInPrimaryButton *>())
        primary = button;
    ASSERT_NE(primary, nullptr);
    const struct
    {
        const char *what;
        LedgerWrappingButton *button;
        int padding;
        int verticalPadding;
        qreal radius;
    } cases[] = {
        { "the entry's save button", entry.footer()->saveButton(), 12, 7, 7 },
        { "the opening balance's primary button", primary, 16, 6, 8 },
        { "the entry's receipts button",
          static_cast<LedgerWrappingButton *>(entry.supplementary()->receiptsButton()), 10, 6, 8 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const LedgerStyle::ButtonShape shape = LedgerStyle::buttonShape(c.button);
        EXPECT_EQ(shape.radius, c.radius);
        // The button measures itself around its text with its own padding (its symbol put
        // aside, which adds the same room to every button).
        c.button->setIcon(QIcon());
        const QSize text(120, 20);
        EXPECT_EQ(c.button->around(text),
                  QSize(text.width() + 2 * c.padding,
                        std::max(LedgerStyle::kButtonMinimumHeight,
                                 text.height() + 2 * c.verticalPadding)));
    }
    EXPECT_EQ(entry.footer()->saveButton()->indicatorGap(), 6);
    EXPECT_EQ(primary->indicatorGap(), 8);
}

} // namespace
