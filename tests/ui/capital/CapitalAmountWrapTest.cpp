// An amount or a name wider than its place wraps, inside a word where one alone is wider, so the
// participant panel holds its width with the longest name and a large amount at the accessibility
// text size.
#include "CapitalFormFixture.h"

#include "capital/CapitalPersonDetail.h"
#include "shared/CapitalComponents.h"
#include "support/TestFonts.h"
#include "ui/PastViewportEdge.h"

#include <QApplication>
#include <QScrollArea>

using namespace CapitalFormFixtureData;

TEST(CapitalAmountWrapTest, AnUnbrokenAmountWrapsInsideItself)
{
    useTestFonts();
    CapitalAmount amount(QStringLiteral("IDR 84.916.904.255,51"), true);
    const QSize oneLine = amount.sizeHint();
    // Narrower than its longest word, it still asks for no more width than it is given...
    const int narrow = QFontMetrics(amount.font()).horizontalAdvance(QStringLiteral("84.916")) + 4;
    EXPECT_LE(amount.minimumSizeHint().width(), narrow);
    // ...and takes the lines it needs instead.
    EXPECT_GE(amount.heightForWidth(narrow), 3 * QFontMetrics(amount.font()).height() - 2);
    EXPECT_EQ(amount.heightForWidth(oneLine.width()), oneLine.height());
    // The member can select it with the mouse and copy it.
    EXPECT_TRUE(amount.textInteractionFlags() & Qt::TextSelectableByMouse);
}

TEST_F(CapitalFormTest, TheParticipantPanelHoldsItsWidthWithTheLongestTexts)
{
    useApplicationStartup();
    const ScopedTextSize large(21);
    LedgerSnapshot s = snapshot();
    QString name;
    while (name.size() < 200)
        name += QStringLiteral("SinarMasAgroResources");
    s.capital->participants[0].name = name.left(200);
    s.capital->contributions[0].amountMinor = 8'491'690'425'551;
    s.capital->contributions[0].participantName = name.left(200);
    setSnapshot(s);
    CapitalPersonDetail page(store(), QStringLiteral("p1"), QStringLiteral("CNY"), false,
                             std::nullopt);
    page.resize(336, 760);
    page.show();
    for (int round = 0; round < 4; ++round) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    auto *scroll = page.findChild<QScrollArea *>();
    ASSERT_TRUE(scroll && scroll->widget());
    EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width());
    const QStringList past = pastViewportRightEdge(*scroll);
    EXPECT_TRUE(past.isEmpty()) << past.join(QStringLiteral(", ")).toStdString();
}
