/*
 * Checks that the day column is at least as wide as the widest day text among its rows, measured
 * in the caption font, and that it stays at 74 when there are no rows.
 */
#include "finance/OverviewRecordsSheet.h"
#include "period/LedgerDatePresentation.h"
#include "shared/LedgerTypography.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

// The day column of the records list holds the longest day of each interface language whole.
TEST(OverviewRecordDayColumnTest, TheDayColumnHoldsEveryDayWhole)
{
    const QFontMetrics caption(LedgerTypography::font(LedgerTypography::Style::caption));
    for (const char *locale : { "en-US", "id-ID", "vi-VN", "zh-CN" }) {
        SCOPED_TRACE(locale);
        OverviewRecordsModel model;
        OverviewRecordDelegate delegate(&model);
        QList<OverviewRecordRow> rows;
        for (const char *date : { "2025-06-09", "2025-12-28", "2025-06-12" }) {
            OverviewRecordRow row;
            // The id doubles as the ISO date from which the day text is formatted.
            row.id = QString::fromLatin1(date);
            row.day = LedgerDatePresentation::day(row.id, QString::fromLatin1(locale));
            rows.append(row);
        }
        // The delegate was given the model while it was still empty, so dayWidth() must follow
        // rows set later.
        model.setRows(rows);
        EXPECT_GE(delegate.dayWidth(), 74) << "never narrower than the usual column";
        for (const OverviewRecordRow &row : rows)
            EXPECT_GE(delegate.dayWidth(), caption.horizontalAdvance(row.day))
                << row.day.toStdString();
    }
    OverviewRecordsModel empty;
    EXPECT_EQ(OverviewRecordDelegate(&empty).dayWidth(), 74);
}
