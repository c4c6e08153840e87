// A record row of the records sheet on one line points on with a symbol in the caption-2 style
// and the tertiary colour, grown with the member's text size.
#include "finance/OverviewRecordsSheet.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "support/SymbolInk.h"
#include "support/TestFonts.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The box around the drawn pixels of `image`, empty when nothing is drawn.
QRect inkedBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).alpha() > 0)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

} // namespace

TEST(OverviewRecordRowLookTest, TheChevronIsACaptionTwoSymbolInTheTertiaryColour)
{
    useTestFonts();
    QList<int> heights;
    for (const int pixels : { 13, 21 }) {
        SCOPED_TRACE(pixels);
        const ScopedTextSize size(pixels);
        OverviewRecordsModel model;
        OverviewRecordRow row;
        row.id = QStringLiteral("t1");
        row.day = QStringLiteral("Mar 5, 2026");
        row.title = QStringLiteral("Office supplies");
        row.accounts = QStringLiteral("Cash");
        row.amounts
            = { OverviewRecordLine{ QStringLiteral("CNY \u22121.00"), QStringLiteral("\u22121.00"),
                                    QStringLiteral("expense") } };
        model.setRows({ row });
        OverviewRecordDelegate delegate(&model);

        QStyleOptionViewItem option;
        option.palette = QApplication::palette();
        option.rect = QRect(0, 0, 720, delegate.sizeHint(option, model.index(0)).height());
        ASSERT_TRUE(delegate.isWide(row, option.rect.width()));
        QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            delegate.paint(&painter, option, model.index(0));
        }
        // The chevron stands at the trailing end of the row, inside its 16-point inset.
        const int side
            = int(std::lround(LedgerTextSize::points(LedgerTextSize::TextStyle::caption2)));
        const QImage end = image.copy(option.rect.width() - 16 - side, 0, side, image.height());
        const QRect drawn = inkedBox(end);
        ASSERT_FALSE(drawn.isEmpty());
        EXPECT_LE(drawn.height(), side);
        heights.append(drawn.height());
        const QColor tertiary = LedgerTheme::tertiary(LedgerTheme::scheme(option.palette));
        const QColor ink = symbolInk(QPixmap::fromImage(end));
        EXPECT_TRUE(sameInk(ink, tertiary)) << ink.name().toStdString();
    }
    ASSERT_EQ(heights.size(), 2);
    EXPECT_GT(heights[1], heights[0]) << "the chevron grows with the text size";
}
