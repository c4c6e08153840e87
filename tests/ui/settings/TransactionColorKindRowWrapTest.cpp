// A kind's row on the transaction colour page keeps its whole title: where the title does not fit
// beside the symbol, the colour's name and the check mark, it wraps and the row grows to its
// lines, at any text size and in every language, instead of ending in an ellipsis.
#include "settings/TransactionColorsView.h"
#include "support/SnapshotBuilders.h"
#include "support/TestFonts.h"
#include "ui/OfflineStore.h"

#include "settings/TransactionColorsState.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

TEST(TransactionColorKindRowWrapTest, ATitleTooLongForItsLineWrapsAndTheRowGrows)
{
    useApplicationStartup();
    const ScopedTextSize large(24);
    for (const char *language : { "zh-Hans", "en-US", "id-ID", "vi-VN" }) {
        SCOPED_TRACE(language);
        OfflineStore store;
        LedgerStoreTestAccess::setSnapshot(
            *store, SnapshotBuilders::snapshot(SnapshotBuilders::member("m1", "owner")));
        store->setAppLanguage(QString::fromLatin1(language));
        TransactionColorsView page(*store, false);
        page.resize(300, 900);
        page.show();
        QApplication::processEvents();
        int wrapped = 0;
        for (const QString &kind : TransactionColorsState::kinds()) {
            SCOPED_TRACE(kind.toStdString());
            QAbstractButton *row = page.kindRow(kind);
            ASSERT_NE(row, nullptr);
            ASSERT_TRUE(row->hasHeightForWidth());
            EXPECT_GE(row->height(), row->heightForWidth(row->width()));
            const QFontMetrics metrics(row->font());
            const QString colorName = row->accessibleName().section(QStringLiteral(", "), 1);
            // The title's room: the row less its margins, the symbol and what follows the title.
            const int room = row->width() - (14 + 20 + 10)
                - (8 + metrics.horizontalAdvance(colorName) + 10 + 16 + 14);
            if (metrics.horizontalAdvance(row->text()) <= room)
                continue;
            ++wrapped;
            EXPECT_GE(row->height(), 2 * metrics.lineSpacing());
        }
        // The page is narrow enough that some title needs more than one line.
        EXPECT_GT(wrapped, 0);
    }
}

} // namespace
