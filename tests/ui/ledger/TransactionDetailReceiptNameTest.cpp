// A receipt's name in the record detail takes up to two lines of the pane, the second ending in
// an ellipsis where the name goes on: its button grows to the height of the lines, so neither
// line is cut off below.
#include "foundation/LineLimitedText.h"
#include "gallery/GalleryRenderer.h"
#include "gallery/GallerySamples.h"
#include "ledger/TransactionDetailView.h"
#include "support/QStringPrinting.h"
#include "support/SnapshotBuilders.h"
#include "support/TestFonts.h"
#include "ui/OfflineStore.h"

#include <QPushButton>

#include <gtest/gtest.h>

using namespace SnapshotBuilders;

TEST(TransactionDetailReceiptNameTest, ANameNeedingTwoLinesShowsBothAndALongerOneEndsInAnEllipsis)
{
    useApplicationStartup();
    const struct
    {
        const char *what;
        QString name;
        bool cut;
    } cases[] = {
        { "a name of two lines",
          QStringLiteral("Kwitansi pembayaran sewa kantor cabang Surabaya bulan Desember 2026 "
                         "lunas.pdf"),
          false },
        { "a file name as long as a file system allows",
          GalleryLongest::fileName(QStringLiteral(".pdf")), true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LedgerSnapshot s = snapshot(member("m1", "owner"));
        s.accounts = { account("a1", { "IDR" }, { { "IDR", 0 } }) };
        LedgerTransaction rent = record("t1", "expense", "2026-12-02", { leg("a1", "IDR", -500) });
        rent.attachmentIDs = { QStringLiteral("r1") };
        s.transactions = { rent };
        Attachment receipt = SnapshotBuilders::receipt("r1", QStringLiteral("t1"));
        receipt.name = c.name;
        receipt.mime = QStringLiteral("application/pdf");
        s.attachments = { receipt };
        OfflineStore host(s);

        TransactionDetailView view(*host, rent, {});
        view.setReceiptsExpanded(true);
        view.resize(420, 900);
        view.show();
        GalleryRenderer::settleLayouts();

        auto *open = view.findChild<QPushButton *>(QStringLiteral("openReceipt"));
        ASSERT_NE(open, nullptr);
        auto *name = open->findChild<LineLimitedLabel *>();
        ASSERT_NE(name, nullptr);
        const QStringList lines = name->lines();
        ASSERT_EQ(lines.size(), 2) << lines.join(u'|').toStdString();
        EXPECT_EQ(lines.last().endsWith(QChar(0x2026)), c.cut) << lines.last().toStdString();
        if (!c.cut) {
            EXPECT_EQ(lines.join(u' '), c.name);
        }
        // Both lines are laid out, and the button holds them.
        EXPECT_GE(name->height(), name->heightForWidth(name->width()));
        EXPECT_LE(name->mapTo(open, QPoint(0, name->height())).y(), open->height());
    }
}
