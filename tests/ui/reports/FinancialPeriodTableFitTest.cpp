// The period table measures its columns in the size it draws their texts in: a month's range
// and an amount stand whole in their columns, in every language.
#include "reports/FinancialPeriodTable.h"

#include "foundation/LedgerTextMetrics.h"
#include "foundation/LedgerTextSize.h"
#include "gallery/GalleryRenderer.h"
#include "money/Money.h"
#include "support/TestFonts.h"

#include <QDate>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The twelve months of 2026, each with the same figures in rupiah.
QList<FinancialPeriodRow> yearRows()
{
    QList<FinancialPeriodRow> rows;
    for (int month = 1; month <= 12; ++month) {
        const QDate first(2026, month, 1);
        FinancialPeriodRow row;
        row.id = first.toString(Qt::ISODate);
        row.startDate = row.id;
        row.endDate = QDate(2026, month, first.daysInMonth()).toString(Qt::ISODate);
        row.totals.netReceipts = 56'500'000'00;
        row.totals.expense = 15'000'000'00;
        row.totals.net = 41'500'000'00;
        rows.append(row);
    }
    return rows;
}

} // namespace

TEST(FinancialPeriodTableFitTest, EveryDateAndAmountStandsWholeInItsColumn)
{
    useApplicationStartup();
    for (const char *locale : { "zh-CN", "id-ID", "vi-VN", "en-US" }) {
        SCOPED_TRACE(locale);
        FinancialPeriodTable table(yearRows(), QStringLiteral("IDR"), QString::fromLatin1(locale),
                                   {});
        table.resize(900, 800);
        table.show();
        GalleryRenderer::settleLayouts();
        ASSERT_TRUE(table.isWide());
        int measured = 0;
        for (const QLabel *label : table.findChildren<QLabel *>()) {
            if (!label->isVisibleTo(&table) || label->text().isEmpty())
                continue;
            ++measured;
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
                << label->text().toStdString();
        }
        EXPECT_EQ(measured, 4 + 12 * 4);
    }
}

// The columns are measured at 13 points grown with the text size, a little above the
// subheadline their texts are drawn in: a long amount sets the width of all three amount columns.
TEST(FinancialPeriodTableFitTest, ColumnsAreMeasuredAtThirteenPointsGrownWithTheText)
{
    useApplicationStartup();
    for (const int pixels : { 13, 21 }) {
        SCOPED_TRACE(pixels);
        const ScopedTextSize size(pixels);
        const QList<FinancialPeriodRow> rows = yearRows();
        FinancialPeriodTable table(rows, QStringLiteral("IDR"), QStringLiteral("en-US"), {});
        const double points = LedgerTextSize::scaled(13);
        const QString widest = Money::format(*rows.first().totals.netReceipts,
                                             QStringLiteral("IDR"), QStringLiteral("en-US"));
        EXPECT_DOUBLE_EQ(table.amountWidth(),
                         std::max(90.0, LedgerTextMetrics::width(widest, points)));
        EXPECT_GT(LedgerTextMetrics::width(widest, points), 90.0);
    }
}
