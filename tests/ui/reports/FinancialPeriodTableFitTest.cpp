// The period table measures its columns in the size it draws their texts in: a month's range
// and an amount stand whole in their columns, in every language.
#include "reports/FinancialPeriodTable.h"

#include "gallery/GalleryRenderer.h"
#include "support/TestFonts.h"

#include <QDate>
#include <QLabel>

#include <gtest/gtest.h>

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
