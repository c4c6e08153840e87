// With one account in scope whose name is at its field's limit, with spaces and without, the
// reports page's account button wraps the name over more lines instead of widening the page:
// nothing of the page, the export button and the caption included, lies past its right edge.
#include "foundation/LedgerPageScroll.h"
#include "gallery/GalleryRenderer.h"
#include "gallery/GallerySamples.h"
#include "reports/FinancialReportsView.h"
#include "reports/ReportBrowseState.h"
#include "support/FinanceTesting.h"
#include "support/QStringPrinting.h"
#include "support/TestFonts.h"
#include "ui/OfflineStore.h"
#include "ui/PastViewportEdge.h"

#include <QPushButton>
#include <QScrollArea>

#include <gtest/gtest.h>

using namespace FinanceTesting;

TEST(ReportsAccountButtonTest, ALongAccountNameWrapsInsideThePage)
{
    useApplicationStartup();
    const LedgerClock::Override clock(today("2025-06-15"));
    for (const auto breaks : { GalleryLongest::Breaks::words, GalleryLongest::Breaks::none }) {
        SCOPED_TRACE(breaks == GalleryLongest::Breaks::words ? "with spaces" : "without spaces");
        Account cash = cashAccount("cash", { "IDR" });
        cash.name = GalleryLongest::name(GalleryLongest::kAccountName, breaks);
        LedgerSnapshot book
            = ownerBook({ cash }, { entry("in", "income", "2025-06-02", "cash", 45678900, "IDR") });
        book.financialSettings = FinancialSettings{};
        book.financialSettings->bookkeepingStartDate = QStringLiteral("2024-01-01");
        OfflineStore store(book);
        ReportBrowseState browsing;
        browsing.period = periodOf(LedgerPeriodKind::month, "2025-06-15");
        browsing.now = noonOf("2025-06-15");
        browsing.currency = QStringLiteral("IDR");
        browsing.kind = FinancialReportKind::incomeExpense;
        browsing.selectedAccountIDs = QSet<QString>{ QStringLiteral("cash") };
        FinancialReportsView page(*store, browsing);
        page.resize(804, 1400);
        page.show();
        GalleryRenderer::settleLayouts();

        // The page keeps the width its place gives it...
        EXPECT_EQ(page.width(), 804);
        auto *button = page.findChild<QPushButton *>(QStringLiteral("accountMenu"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), cash.name);
        // ...and nothing of it lies past its edge.
        QScrollArea *scroll = enclosingScrollArea(button);
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(pastViewportRightEdge(*scroll), QStringList());
        EXPECT_LE(button->mapTo(scroll->viewport(), QPoint(button->width(), 0)).x(),
                  scroll->viewport()->width());
        // The button has the room it asks for at the least, and the lines its name takes there.
        EXPECT_GE(button->width(), button->minimumSizeHint().width());
        EXPECT_TRUE(button->hasHeightForWidth());
        if (button->hasHeightForWidth()) {
            EXPECT_GE(button->height(), button->heightForWidth(button->width()));
        }
    }
}
