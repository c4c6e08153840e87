// The rows of the category order sheet each take their own height: a long name wraps in the body
// size, in words or without a space, and the notes under or instead of a name (inactive, gone)
// are in the caption size.
#include "CategoryFixtures.h"

#include "categories/CategoryOrderCopy.h"
#include "categories/CategoryReorderView.h"
#include "foundation/CellTextFit.h"
#include "foundation/L.h"
#include "foundation/LedgerTextSize.h"
#include "support/TestFonts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace CategoryFixtures;

namespace {

void settleOrderSheet()
{
    for (int round = 0; round < 4; ++round) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

QFont orderRowFont(LedgerTextSize::TextStyle style)
{
    return LedgerTextSize::font(QApplication::font(), style);
}

QString longCategoryName(bool spaced)
{
    QString name;
    while (name.size() < 100)
        name += spaced && name.size() % 10 == 9 ? QLatin1Char(' ') : QLatin1Char('W');
    return name;
}

int orderRowHeight(const QListView *list, int row)
{
    return list->visualRect(list->model()->index(row, 0)).height();
}

} // namespace

TEST(CategoryOrderRowTest, ALongNameWrapsInTheBodySizeAndTheRowGrowsWithIt)
{
    useApplicationStartup();
    for (const bool spaced : { true, false }) {
        SCOPED_TRACE(spaced ? "in words" : "without spaces");
        OfflineStore store(ownerCompany({
            category("a", "expense", english("Rent")),
            category("b", "expense", { { QStringLiteral("en-US"), longCategoryName(spaced) } },
                     true),
            category("c", "expense", { { QStringLiteral("en-US"), longCategoryName(spaced) } }),
        }));
        CategoryReorderView sheet(*store, QStringLiteral("expense"), nullptr);
        sheet.show();
        settleOrderSheet();
        const QListView *list = sheet.list();
        const int line = QFontMetrics(orderRowFont(LedgerTextSize::TextStyle::body)).height();
        // A short name keeps the row's least height; a long one takes several lines, and each
        // row is as high as its own text.
        EXPECT_EQ(orderRowHeight(list, 0), 44 + 4);
        EXPECT_GT(orderRowHeight(list, 2), 4 * line);
        EXPECT_GT(orderRowHeight(list, 1), orderRowHeight(list, 2));
        EXPECT_EQ(list->visualRect(list->model()->index(1, 0)).top(),
                  list->visualRect(list->model()->index(0, 0)).bottom() + 1);
        EXPECT_EQ(list->visualRect(list->model()->index(2, 0)).top(),
                  list->visualRect(list->model()->index(1, 0)).bottom() + 1);
    }
}

TEST(CategoryOrderRowTest, TheInactiveAndGoneNotesAreInTheCaptionSize)
{
    useApplicationStartup();
    // At an accessibility size a caption line is clearly lower than a body line.
    const ScopedTextSize size(int(std::ceil(13 * LedgerTextSize::kAccessibilityFactor)));
    const QFontMetrics body(orderRowFont(LedgerTextSize::TextStyle::body));
    const QFontMetrics caption(orderRowFont(LedgerTextSize::TextStyle::caption));
    ASSERT_GE(body.height() - caption.height(), 3);

    OfflineStore store(ownerCompany({
        category("a", "expense", english("Rent")),
        category("b", "expense", english("Fuel"), true),
        category("c", "expense", english("Meals")),
    }));
    CategoryReorderView sheet(*store, QStringLiteral("expense"), nullptr);
    sheet.show();
    settleOrderSheet();
    const QListView *list = sheet.list();
    // The inactive row: the name's line, 3 points, the caption's line, the insets.
    EXPECT_NEAR(orderRowHeight(list, 1), std::max(44, body.height() + 3 + caption.height() + 8) + 4,
                1);

    // Meals leaves the snapshot: its row says so in the caption size, wrapping across the row.
    LedgerSnapshot changed = *store->snapshot();
    changed.categories.removeLast();
    LedgerStoreTestAccess::setSnapshot(*store, changed);
    settleOrderSheet();
    ASSERT_EQ(list->model()->rowCount(), 3);
    const QString gone = CategoryOrderCopy::text(QStringLiteral("orderChanged"), store->locale());
    const int lines = caption
                          .boundingRect(QRect(0, 0, list->viewport()->width() - 32, 100000),
                                        Qt::TextWordWrap, gone)
                          .height();
    EXPECT_NEAR(orderRowHeight(list, 2), std::max(44, lines + 8) + 4, 2);
}

TEST(CategoryOrderRowTest, ARowTellsWhetherItShowsItsNameAndMarkWhole)
{
    useApplicationStartup();
    OfflineStore store(ownerCompany({
        category("a", "expense", english("Rent")),
        category("b", "expense", { { QStringLiteral("en-US"), longCategoryName(false) } }, true),
    }));
    CategoryReorderView sheet(*store, QStringLiteral("expense"), nullptr);
    sheet.show();
    settleOrderSheet();
    const QListView *list = sheet.list();
    const auto *fit = dynamic_cast<const CellTextFit *>(list->itemDelegate());
    ASSERT_NE(fit, nullptr);
    const auto option = [list](int row) {
        QStyleOptionViewItem o;
        o.initFrom(list);
        o.widget = list;
        o.rect = list->visualRect(list->model()->index(row, 0));
        o.font = list->font();
        return o;
    };
    for (int row = 0; row < 2; ++row)
        EXPECT_TRUE(fit->cutTexts(option(row), list->model()->index(row, 0)).isEmpty()) << row;
    // Held to the least height of a row, the long name and the inactive mark under it are cut.
    QStyleOptionViewItem squeezed = option(1);
    squeezed.rect.setHeight(44 + 4);
    const QStringList cut = fit->cutTexts(squeezed, list->model()->index(1, 0));
    EXPECT_TRUE(cut.contains(longCategoryName(false)));
    EXPECT_EQ(cut.size(), 2);
}
