// The capital history records that the financial settings open: a sheet of 840 by 600 points,
// in history mode.
#include "CapitalFormFixture.h"

#include "capital/CapitalPageSheet.h"
#include "capital/CapitalView.h"
#include "settings/FinancialSettingsView.h"
#include "support/TestFonts.h"
#include "ui/SheetWindow.h"

#include <QApplication>
#include <QPushButton>

// Opens the history sheet through the settings view's own button, then checks the size it asks
// for, the size it gets, and that its page is in history mode.
TEST_F(CapitalFormTest, TheCapitalHistorySheetIs840By600)
{
    useApplicationStartup();
    SheetWindow window;
    // Larger than the sheet in both directions, so the window does not limit its size.
    window.resize(1366, 768);
    auto *settings = new FinancialSettingsView(store(), true, &window);
    settings->setGeometry(window.rect());
    settings->show();
    QApplication::processEvents();
    ASSERT_TRUE(settings->historyButton());
    settings->historyButton()->click();
    // Lets the click's pending work finish before the sheet is looked up.
    QApplication::processEvents();
    CapitalPageSheet *sheet = settings->historySheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->requestedSize(), QSize(840, 600));
    EXPECT_EQ(sheet->size(), QSize(840, 600));
    EXPECT_TRUE(sheet->page()->state().inputs().historyMode);
    sheet->dismiss();
    QApplication::processEvents();
}
