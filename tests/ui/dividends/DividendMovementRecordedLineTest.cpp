// A movement row's recorded line (the time and the day it was recorded) is never cut inside its
// figures: where the row is narrower than the line, it wraps between its words and the row grows
// for it, in every language at the larger text sizes.
#include "DividendPagesFixture.h"

#include "dividends/DividendMovementList.h"
#include "dividends/DividendPersonDetail.h"
#include "language/AppLanguage.h"
#include "support/TestFonts.h"
#include "ui/OfflineStore.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

TEST(DividendMovementRecordedLineTest, TheRecordedLineWrapsWholeInANarrowRow)
{
    useApplicationStartup();
    LedgerSnapshot snapshot = dividendPagesSnapshot();
    // A moment whose time and day are as long as they are written.
    for (DividendMovement &movement : snapshot.dividends->movements)
        movement.createdAt = QStringLiteral("2026-12-06T06:15:00Z");
    for (const double scale : { 1.15, 1.3, 1.45 }) {
        const ScopedTextSize size(int(std::ceil(13 * scale)));
        for (const QString &locale : AppLanguage::supportedLocales()) {
            SCOPED_TRACE(std::to_string(scale) + " " + locale.toStdString());
            OfflineStore store(snapshot, locale);
            DividendPersonDetail person(*store, QStringLiteral("p1"),
                                        snapshot.accounts[0].currencies[0], false);
            person.resize(620, 900);
            person.show();
            QApplication::processEvents();
            DividendMovementList *list = person.movementList();
            ASSERT_TRUE(list && list->model()->rowCount() > 0);
            auto *delegate = qobject_cast<DividendMovementDelegate *>(list->itemDelegate());
            ASSERT_TRUE(delegate);
            // Every width a row may have in a narrow column, each at the height it asks for.
            for (int width = 300; width <= 520; width += 2) {
                for (int row = 0; row < list->model()->rowCount(); ++row) {
                    QStyleOptionViewItem option;
                    option.initFrom(list->viewport());
                    const QModelIndex index = list->model()->index(row, 0);
                    option.rect = QRect(0, 0, width, 0);
                    option.rect.setHeight(delegate->sizeHint(option, index).height());
                    const QStringList cut = delegate->cutTexts(option, index);
                    EXPECT_TRUE(cut.isEmpty())
                        << width << ": " << cut.join(QLatin1String(" | ")).toStdString();
                }
            }
        }
    }
}
