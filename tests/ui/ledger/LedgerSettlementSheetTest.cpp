/*
 * Opens the settlement detail sheet on a store and a movement id, and reads back what it shows.
 * The sheet follows the store: after showPreview the same sheet is asked again and must give the
 * new state. The tests pick lines from texts() by position, so a line added or moved in the sheet
 * shifts the indexes used here. The last test instead renders named gallery entries and checks
 * their layout.
 */
#include "ledger/LedgerSettlementCopy.h"
#include "ledger/LedgerSettlementDetailView.h"
#include "period/LedgerClock.h"
#include "period/LedgerDatePresentation.h"
#include "shared/DividendsCopy.h"
#include "shared/RecordedTime.h"

#include "support/BookBuilders.h"
#include "support/SnapshotBuilders.h"
#include "support/TestFonts.h"
#include "ui/GalleryRendering.h"
#include "ui/OfflineStore.h"

#include <gtest/gtest.h>

using namespace SnapshotBuilders;

namespace {

// One application of 1250 for Budi, with or without its reversal.
LedgerSnapshot sheetSnapshot(bool reversed)
{
    LedgerSnapshot s = snapshot(member("m1", "owner"));
    DividendState book;
    book.participants = { { "p1", "Budi" } };
    DividendMovement applied = BookBuilders::movement("ap1", "application", "p1", "CNY", 1250,
                                                      "2025-03-05", "2025-03-05T08:00:00Z");
    book.movements = { applied };
    if (reversed) {
        // The two movements must name each other: ap1 says it was reversed by rv1, and rv1 says it
        // reverses ap1.
        book.movements[0].reversedBy = "rv1";
        // Copied from the local movement, not from the list entry just marked, so the reversal
        // keeps the amount and participant but does not count as reversed itself.
        DividendMovement reversal = applied;
        reversal.id = "rv1";
        reversal.kind = "reversal";
        reversal.reversalOf = "ap1";
        reversal.date = "2025-03-09";
        book.movements.append(reversal);
    }
    s.dividends = book;
    return s;
}

TEST(LedgerSettlementSheetTest, TheSheetFollowsTheSnapshotItIsOpenOver)
{
    OfflineStore host(sheetSnapshot(false));
    // Declared after the store it reads, so it is destroyed before it.
    LedgerSettlementDetailView sheet(*host, "ap1");
    ASSERT_TRUE(sheet.showsRecord());
    const auto word = [](const char *key) {
        return LedgerSettlementCopy::text(key, "en-US");
    };
    QStringList texts = sheet.texts();
    EXPECT_EQ(texts[0], word("offset") + " · Budi");
    // The amount is in hundredths: 1250 reads as 12.50.
    EXPECT_EQ(texts[1], "CNY 12.50");
    EXPECT_EQ(texts[2], word("cashImpact"));
    EXPECT_EQ(texts[3], word("active"));
    EXPECT_EQ(texts[4], QStringLiteral("—"));
    EXPECT_EQ(texts[5], QStringLiteral("—"));

    // A reversal arriving while the sheet is open shows at once.
    host->showPreview(sheetSnapshot(true));
    texts = sheet.texts();
    EXPECT_EQ(texts[2], word("reversedImpact"));
    EXPECT_EQ(texts[3], word("reversed"));

    // A second sheet on the same store, opened for the reversal's own id.
    LedgerSettlementDetailView reversal(*host, "rv1");
    texts = reversal.texts();
    EXPECT_EQ(texts[0], word("offsetReversal") + " · Budi");
    EXPECT_EQ(texts[1], "CNY 12.50") << "the magnitude, no sign";
    EXPECT_EQ(texts[2], word("reversalImpact"));

    // Without the right to view dividends: the lock placeholder.
    LedgerSnapshot restricted = sheetSnapshot(true);
    // Only the permissions change; both movements are still in the snapshot, so losing the record
    // comes from the missing right alone.
    restricted.currentMember.permissions = QList<QString>{ "viewCompany" };
    host->showPreview(restricted);
    EXPECT_FALSE(sheet.showsRecord());
    EXPECT_EQ(DividendsCopy::text("restricted", "en-US"), "No permission to view dividends");
}

TEST(LedgerSettlementSheetTest, RecordedAtIsTheEntryTimeAndTheDayOnlyWhenTheTimeIsUnreadable)
{
    const QTimeZone zone("Asia/Jakarta");
    // The sheet's time is compared with a label made for this zone, so the clock has to use it
    // too. 08:00 UTC is 15:00 in Jakarta.
    const LedgerClock::Override clock({ .now = {}, .timeZone = zone, .systemCalendar = {} });
    LedgerSnapshot entered = sheetSnapshot(false);
    OfflineStore host(entered);
    LedgerSettlementDetailView sheet(*host, "ap1");
    ASSERT_TRUE(sheet.showsRecord());
    const std::optional<QString> time = RecordedTime::label("2025-03-05T08:00:00Z", "en-US", zone);
    // The label is empty for a time it cannot read, so it is checked before it is dereferenced.
    ASSERT_TRUE(time.has_value());
    EXPECT_EQ(sheet.texts().at(6), *time);

    // This is no timestamp, so the line falls back to the movement's own date, 5 March, without a
    // time.
    entered.dividends->movements[0].createdAt = "yesterday";
    host->showPreview(entered);
    EXPECT_EQ(sheet.texts().at(6), LedgerDatePresentation::day("2025-03-05", "en-US"));
}

} // namespace

// The sheet with a participant's name as long as the books keep, in words and without a space:
// the title wraps inside the name where it must, the rows keep the height of their texts, and
// nothing reaches past the sheet, in every language and scheme.
TEST(LedgerSettlementSheetTest, TheLongestNamesWrapWithinTheSheet)
{
    useApplicationStartup();
    // The ordinary sheet runs beside the two with long names, as it has to keep to the same layout
    // rules.
    for (const char *name : { "ledger-settlement-sheet", "longest-ledger-settlement-sheet",
                              "unbroken-ledger-settlement-sheet" })
        expectWholeInEveryContext(QLatin1String(name));
}
