// A chooser of member-given names stays within the place its layout gives it, whatever names it
// holds and whenever they arrive, and asks for its longest name where there is room.
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerNameChooser.h"
#include "support/TestFonts.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

TEST(NameChooserTest, NamesAddedWhileShownNeverWidenTheChooserPastItsPlace)
{
    useTestFonts();
    QWidget row;
    auto *layout
        = new LedgerAdaptiveLineLayout(AdaptiveGeometry::Arrangement::leading, 12, 8, &row);
    auto *chooser = new LedgerNameChooser;
    chooser->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    chooser->addItem(QStringLiteral("All"));
    layout->addWidget(chooser);
    row.resize(240, 40);
    row.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));

    const QString longest = QString(QStringLiteral("Công ty Trách nhiệm Hữu hạn ")).repeated(6);
    chooser->addItem(QStringLiteral("Mai"));
    chooser->addItem(longest);
    EXPECT_GT(chooser->sizeHint().width(), row.width());
    // A box sized by its contents resizes itself on a timer a moment after its names change;
    // the chooser leaves its width to the layout.
    QTest::qWait(100);
    EXPECT_LE(chooser->geometry().right(), row.width() - 1);
    EXPECT_GT(chooser->width(), chooser->minimumSizeHint().width());

    // With room, it is as wide as its longest name.
    row.resize(chooser->sizeHint().width() + 40, 40);
    QTest::qWait(20);
    EXPECT_EQ(chooser->width(), chooser->sizeHint().width());
}
