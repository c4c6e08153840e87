// The records sheet of an account's balance names the account in its title and its header; with
// a name at its field's limit, with spaces and without, both wrap (inside the name where it has
// no space) within the sheet's width instead of being cut at its edges.
#include "finance/OverviewRecordsSheet.h"

#include "gallery/GalleryRenderer.h"
#include "gallery/GallerySamples.h"
#include "support/QStringPrinting.h"
#include "support/SnapshotBuilders.h"
#include "support/TestFonts.h"
#include "ui/OfflineStore.h"
#include "ui/SheetWindow.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace SnapshotBuilders;

TEST(OverviewRecordsSheetNameTest, ALongAccountNameWrapsInTheTitleAndTheHeader)
{
    useApplicationStartup();
    for (const auto breaks : { GalleryLongest::Breaks::words, GalleryLongest::Breaks::none }) {
        SCOPED_TRACE(breaks == GalleryLongest::Breaks::words ? "with spaces" : "without spaces");
        const QString name = GalleryLongest::name(GalleryLongest::kAccountName, breaks);
        LedgerSnapshot s = snapshot(member("m1", "owner"));
        s.accounts = { account("a1", { "IDR" }, { { "IDR", 500 } }) };
        s.accounts[0].name = name;
        s.transactions = { record("t1", "income", "2026-12-02", { leg("a1", "IDR", 500) }) };
        OfflineStore host(s);
        OverviewDrilldown request;
        request.id = QUuid::createUuid();
        request.title = name + QStringLiteral(" \u00B7 Closing balance");
        request.dateLabel = QStringLiteral("Dec 14, 2026");
        request.accountID = QStringLiteral("a1");
        request.accountName = name;
        request.currency = QStringLiteral("IDR");
        request.transactionIDs = { QStringLiteral("t1") };

        SheetWindow window;
        OverviewRecordsSheet sheet(*host, request, {}, &window);
        sheet.open();
        GalleryRenderer::settleLayouts();

        EXPECT_LE(sheet.width(), 760);
        int naming = 0;
        for (const QLabel *label : sheet.findChildren<QLabel *>()) {
            if (!label->isVisibleTo(&sheet) || !label->text().contains(name))
                continue;
            ++naming;
            SCOPED_TRACE(label->text().toStdString());
            // The room it asks for at the least, and the lines it needs at its width...
            EXPECT_GE(label->width(), label->minimumSizeHint().width());
            if (label->hasHeightForWidth()) {
                EXPECT_GE(label->height(), label->heightForWidth(label->width()));
            }
            // ...inside the sheet.
            const QRect shown(label->mapTo(&sheet, QPoint(0, 0)), label->size());
            EXPECT_TRUE(sheet.rect().contains(shown)) << shown.x() << ' ' << shown.right();
        }
        EXPECT_EQ(naming, 2);
    }
}
