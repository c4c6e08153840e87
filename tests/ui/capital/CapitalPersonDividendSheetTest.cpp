// The participant panel's dividend page on the offscreen platform: a sheet the panel holds from
// the moment it opens until it is cleared. The panel's header is included first and alone, so
// that this file only builds while the header brings everything its inline members use.
#include "capital/CapitalPersonDetail.h"

#include "CapitalFormFixture.h"
#include "dividends/DividendPersonDetail.h"
#include "ui/SheetWindow.h"

#include <QApplication>
#include <QDialog>

TEST_F(CapitalFormTest, ParticipantPanelHoldsItsDividendSheetUntilCleared)
{
    SheetWindow window;
    CapitalPersonDetail page(*m_store, QStringLiteral("p1"), QStringLiteral("CNY"), false,
                             std::nullopt, &window);
    EXPECT_FALSE(page.dividendSheet());
    EXPECT_FALSE(page.presentationActive());

    page.openDividends();
    QDialog *sheet = page.dividendSheet();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(qobject_cast<DividendPersonDetail *>(sheet));
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(page.presentationActive());
    // Asked again while it shows, the panel keeps the one sheet.
    page.openDividends();
    EXPECT_EQ(page.dividendSheet(), sheet);

    page.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_FALSE(page.dividendSheet());
    EXPECT_FALSE(page.presentationActive());
}
