// How the entry sheet and the opening-balance sheet draw their symbols and the receipts button:
// symbols given in points grow with the member's text size, and the receipts button is plain
// accent text on the note box's plate.
#include "EntryFormFixture.h"

#include "entry/EntryEditors.h"
#include "entry/OpeningBalanceForm.h"
#include "entry/TransactionForm.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerWrappingButton.h"
#include "support/TestFonts.h"
#include "ui/SheetWindow.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using LedgerTextSize::TextStyle;

// The window is a fixture member, so it outlives the opening-balance form that each test body
// creates with a pointer to it.
class EntryFormLookTest : public EntryFormTest
{
protected:
    void SetUp() override
    {
        useApplicationStartup();
        EntryFormTest::SetUp();
    }

    SheetWindow m_window;
};

// A pixmap's width counts device pixels, so it is divided by the device pixel ratio to compare
// with sizes in logical pixels: 34 pixels at a ratio of 2 give 17. Only the width is read.
int drawnSide(const QLabel *label)
{
    const QPixmap pixmap = label->pixmap();
    return int(std::lround(pixmap.width() / pixmap.devicePixelRatio()));
}

TEST_F(EntryFormLookTest, SymbolsGivenInPointsGrowWithTheTextSize)
{
    const struct
    {
        const char *symbol;
        // A function rather than a number, because the table is built before any text size is set;
        // each call works out the side at the size then in force.
        std::function<int()> side;
    } cases[] = {
        { "walletSymbol",
          [] {
              // Rounded the same way as in drawnSide, so a fractional scaled size cannot cause a
              // mismatch by itself.
              return int(std::lround(LedgerTextSize::scaled(17)));
          } },
        { "noteSymbol",
          [] {
              return LedgerTextSize::font(TextStyle::body).pixelSize();
          } },
        { "dateNoticeSymbol",
          [] {
              return LedgerTextSize::font(TextStyle::caption).pixelSize();
          } },
        { "uploadSymbol",
          [] {
              return LedgerTextSize::font(TextStyle::caption).pixelSize();
          } },
        { "uncertaintySymbol",
          [] {
              return LedgerTextSize::font(TextStyle::subheadline).pixelSize();
          } },
    };
    // Two sizes are needed: a symbol with a fixed side could match at one of them, but not at
    // both. The forms are built anew in each round, after the text size is set.
    for (const int pixels : { 13, 23 }) {
        SCOPED_TRACE(pixels);
        const ScopedTextSize textSize(pixels);
        TransactionForm entry(*m_store, m_store.settings(), QStringLiteral("expense"),
                              QStringLiteral("A"));
        OpeningBalanceForm opening(*m_store, QStringLiteral("B"), QStringLiteral("IDR"), &m_window);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.symbol);
            const QString name = QString::fromLatin1(c.symbol);
            const QLabel *symbol = entry.findChild<QLabel *>(name);
            // The symbols are spread over two sheets, so the entry sheet is searched first and the
            // opening-balance sheet only when it has no label of that name.
            if (!symbol)
                symbol = opening.findChild<QLabel *>(name);
            ASSERT_NE(symbol, nullptr);
            EXPECT_EQ(drawnSide(symbol), c.side());
        }
    }
}

TEST_F(EntryFormLookTest, TheReceiptsButtonIsAccentTextOnThePlateAndWrapsRatherThanCut)
{
    TransactionForm entry(*m_store, m_store.settings(), QStringLiteral("expense"),
                          QStringLiteral("A"));
    QPushButton *receipts = entry.supplementary()->receiptsButton();
    // The scheme is read from the button's own palette, so the expected accent follows whichever
    // scheme the test runs under.
    const auto scheme = LedgerTheme::scheme(receipts->palette());
    EXPECT_EQ(receipts->palette().color(QPalette::Active, QPalette::ButtonText),
              LedgerTheme::accent(scheme));
    EXPECT_TRUE(receipts->isFlat());
    // Its words take more lines where it is narrow; none is cut.
    auto *wrapping = qobject_cast<LedgerWrappingButton *>(receipts);
    ASSERT_NE(wrapping, nullptr);
    // Strictly greater: a button that kept its words on one line would ask for the same height at
    // 40 px as at 600 px and fail here.
    EXPECT_GT(wrapping->heightForWidth(40), wrapping->heightForWidth(600));
}

} // namespace
