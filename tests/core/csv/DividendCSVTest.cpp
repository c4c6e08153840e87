/*
 * Renders dividend batches, their entitlement lines and the movements against them, and compares
 * the text with one stored fixture. The book mixes ordinary entries with a cancelled batch, a
 * batch without lines, a repeated participant id and a movement for an unlisted participant. The
 * empty state is checked by its header alone.
 */
#include "csv/DividendCSV.h"

#include "Golden.h"
#include "support/BookBuilders.h"

#include <gtest/gtest.h>

namespace {

DividendState dividendBook()
{
    DividendState dividendBook;
    dividendBook.revision = 3;
    // The id dp_1 occurs twice with different names and shares; the first two shares, 6000 and
    // 4000, already make 10000.
    dividendBook.participants = {
        DividendParticipant{ "dp_1", "Ana Lestari", "mem_owner", 6000, false },
        DividendParticipant{ "dp_2", "Trần \"Bình\"", std::nullopt, 4000, true },
        DividendParticipant{ "dp_1", "Shadowed duplicate", std::nullopt, 0, false },
    };

    // The odd total leaves no even split: 60001 and 40000 add up to 100001.
    const DividendBatch year = BookBuilders::batch(
        "db_1", "2024, full year", "USD", 100001, "2025-01-15", "2025-01-15T10:00:00Z",
        { DividendLine{ "dp_1", "Ana Lestari", 6000, 60001 },
          DividendLine{ "dp_2", "Trần Bình", 4000, 40000 } });
    DividendBatch cancelled
        = BookBuilders::batch("db_2", "-Q1", "VND", 5000000, "2025-04-01", "2025-04-01T10:00:00Z",
                              { DividendLine{ "dp_1", "Ana Lestari", 10000, 5000000 } });
    cancelled.cancelled = true;
    cancelled.cancelledDate = "2025-04-03";
    DividendBatch empty;
    empty.id = "db_3";
    empty.period = "none";
    empty.currency = "USD";
    dividendBook.batches = { year, cancelled, empty };

    DividendMovement payment = BookBuilders::movement("dm_1", "payment", "dp_1", "USD", 60001,
                                                      "2025-01-20", "2025-01-20T10:00:00Z");
    payment.batchID = "db_1";
    payment.transactionID = "tx_never_written";
    payment.reversedBy = "dm_2";
    // Copied before its own fields are set, so it keeps the payment's batch, participant and
    // dates.
    DividendMovement reversal = payment;
    reversal.id = "dm_2";
    reversal.kind = "reversal";
    reversal.amountMinor = -60001;
    // The copied "dm_2" would otherwise name the reversal itself.
    reversal.reversedBy.reset();
    reversal.reversalOf = "dm_1";
    // The participant dp_gone is not in the list above, so no name can be found there.
    const DividendMovement advance = BookBuilders::movement(
        "dm_3", "advance", "dp_gone", "JPY", 12000, "2025-02-01", "2025-02-01T10:00:00Z");
    DividendMovement application = advance;
    application.id = "dm_4";
    application.kind = "application";
    application.participantID = "dp_2";
    application.advanceID = "dm_3";
    application.batchID = "db_1";
    dividendBook.movements = { payment, reversal, advance, application };
    return dividendBook;
}

TEST(DividendCSVTest, EntitlementsAndMovementsMatchGoldenFileInEveryLanguage)
{
    // All four languages share one fixture, so the output must not depend on the locale. A
    // mismatch does not stop the loop, and a later one overwrites the saved actual file.
    for (const char *locale : { "zh-CN", "id-ID", "vi-VN", "en-US" }) {
        SCOPED_TRACE(locale);
        expectGolden(DividendCSV::render(dividendBook(), QString(locale)), "dividends.csv");
    }
}

TEST(DividendCSVTest, EmptyBookGivesTheHeaderRowAlone)
{
    const QString text = DividendCSV::render(DividendState{}, "en-US");
    EXPECT_TRUE(text.startsWith(QChar(0xFEFF) + QStringLiteral("\"record_id\",\"kind\",")));
    EXPECT_TRUE(text.endsWith(QStringLiteral(",\"cancelled\",\"cancelled_date\"\r\n")));
    // Sixteen commas separate seventeen columns; no header name contains a comma.
    EXPECT_EQ(text.count(QLatin1Char(',')), 16);
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 1);
}

} // namespace
