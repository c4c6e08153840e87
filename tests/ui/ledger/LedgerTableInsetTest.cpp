// The ledger table keeps its heads and rows 24 points in from its sides, in a wide and in a
// narrow table: the heads stand over the rows, and neither runs flush with the table's edge. The
// heads have 7 points above and below them.
#include "gallery/GalleryRegistry.h"
#include "gallery/GalleryRenderer.h"
#include "ledger/LedgerDesktopTable.h"
#include "support/TestFonts.h"

#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(LedgerTableInsetTest, HeadsAndRowsStandInFromTheTablesSides)
{
    useApplicationStartup();
    const int inset = 24;
    for (const char *name : { "ledger-table-wide", "ledger-table-narrow" }) {
        SCOPED_TRACE(name);
        const GalleryScreen *screen = GalleryRegistry::all().find(QString::fromLatin1(name));
        ASSERT_NE(screen, nullptr);
        const std::unique_ptr<QWidget> built = screen->build({ QStringLiteral("en-US") });
        auto *table = qobject_cast<LedgerDesktopTable *>(built.get());
        if (!table)
            table = built->findChild<LedgerDesktopTable *>();
        ASSERT_NE(table, nullptr);
        built->resize(screen->size);
        built->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(built.get()));
        GalleryRenderer::settleLayouts();

        const QRect rows = table->viewport()->geometry();
        const QRect heads = table->horizontalHeader()->geometry();
        EXPECT_EQ(rows.left(), inset);
        EXPECT_EQ(table->width() - 1 - rows.right(), inset);
        EXPECT_EQ(heads.left(), rows.left());
        EXPECT_EQ(heads.width(), rows.width());
        // 7 points above the one-line heads and 7 below.
        EXPECT_GE(heads.height(), QFontMetrics(table->horizontalHeader()->font()).height() + 14);
        // The columns fit between the insets.
        int columns = 0;
        for (int column = 0; column < table->horizontalHeader()->count(); ++column)
            columns += table->horizontalHeader()->sectionSize(column);
        EXPECT_LE(columns, rows.width());
    }
}

} // namespace
