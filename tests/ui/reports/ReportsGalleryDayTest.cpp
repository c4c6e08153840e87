// The gallery's reports screens are cut at the day the gallery pins whatever day they are drawn
// on, so that the gallery draws the same images every day.
#include "gallery/GalleryRegistry.h"
#include "gallery/GalleryRenderer.h"
#include "period/LedgerClock.h"
#include "reports/AccountsReportView.h"
#include "reports/FinancialReportsView.h"
#include "support/TestFonts.h"

#include <QTimeZone>

#include <gtest/gtest.h>

TEST(ReportsGalleryDayTest, ReportsAreCutAtThePinnedMomentWhateverTheDay)
{
    useApplicationStartup();
    const QDateTime pinned(QDate(2026, 12, 14), QTime(10, 0), QTimeZone("Asia/Jakarta"));
    int pages = 0;
    for (const GalleryScreen &registered : GalleryRegistry::all().screens()) {
        if (!registered.name.startsWith(QLatin1String("reports-")))
            continue;
        // The machine's day: before the pinned one, the day after it, a year on.
        for (const int days : { -40, 1, 365 }) {
            SCOPED_TRACE(registered.name.toStdString() + " " + std::to_string(days));
            const LedgerClock::Override machine(
                { pinned.addDays(days), std::nullopt, std::nullopt });
            GalleryScreen screen = registered;
            QList<QDateTime> moments;
            // What the pages cut at once they are shown and laid out, as the picture shows them.
            screen.afterShow = [&moments, before = registered.afterShow](QWidget *host) {
                if (before)
                    before(host);
                for (const FinancialReportsView *page :
                     host->findChildren<FinancialReportsView *>())
                    if (page->isVisible())
                        moments.append(page->browsing().now);
                for (const AccountsReportView *sheet : host->findChildren<AccountsReportView *>())
                    moments.append(sheet->capturedNow());
            };
            (void)GalleryRenderer::render(screen, { QStringLiteral("en-US") }, nullptr);
            for (const QDateTime &moment : moments)
                EXPECT_EQ(moment, pinned) << moment.toString(Qt::ISODate).toStdString();
            pages += int(moments.size());
        }
    }
    // Every screen but the account chooser and a balance's records, whose pages stay hidden,
    // shows one report.
    EXPECT_EQ(pages, 3 * 11);
}
