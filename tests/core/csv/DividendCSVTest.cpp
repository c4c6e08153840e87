#include "csv/DividendCSV.h"

#include "Golden.h"

#include <gtest/gtest.h>

namespace {

DividendState dividendBook()
{
    DividendState dividendBook;
    dividendBook.revision = 3;
    dividendBook.participants = {
        DividendParticipant{ "dp_1", "Ana Lestari", "mem_owner", 6000, false },
        DividendParticipant{ "dp_2", "Trần \"Bình\"", std::nullopt, 4000, true },
        DividendParticipant{ "dp_1", "Shadowed duplicate", std::nullopt, 0, false },
    };

    DividendBatch year;
    year.id = "db_1";
    year.period = "2024, full year";
    year.currency = "USD";
    year.amountMinor = 100001;
    year.date = "2025-01-15";
    year.createdAt = "2025-01-15T10:00:00Z";
    year.lines = { DividendLine{ "dp_1", "Ana Lestari", 6000, 60001 },
                   DividendLine{ "dp_2", "Trần Bình", 4000, 40000 } };
    DividendBatch cancelled;
    cancelled.id = "db_2";
    cancelled.period = "-Q1";
    cancelled.currency = "VND";
    cancelled.amountMinor = 5000000;
    cancelled.date = "2025-04-01";
    cancelled.createdAt = "2025-04-01T10:00:00Z";
    cancelled.lines = { DividendLine{ "dp_1", "Ana Lestari", 10000, 5000000 } };
    cancelled.cancelled = true;
    cancelled.cancelledDate = "2025-04-03";
    DividendBatch empty;
    empty.id = "db_3";
    empty.period = "none";
    empty.currency = "USD";
    dividendBook.batches = { year, cancelled, empty };

    DividendMovement payment;
    payment.id = "dm_1";
    payment.kind = "payment";
    payment.participantID = "dp_1";
    payment.currency = "USD";
    payment.amountMinor = 60001;
    payment.date = "2025-01-20";
    payment.createdAt = "2025-01-20T10:00:00Z";
    payment.batchID = "db_1";
    payment.transactionID = "tx_never_written";
    payment.reversedBy = "dm_2";
    DividendMovement reversal = payment;
    reversal.id = "dm_2";
    reversal.kind = "reversal";
    reversal.amountMinor = -60001;
    reversal.reversedBy.reset();
    reversal.reversalOf = "dm_1";
    DividendMovement advance;
    advance.id = "dm_3";
    advance.kind = "advance";
    advance.participantID = "dp_gone";
    advance.currency = "JPY";
    advance.amountMinor = 12000;
    advance.date = "2025-02-01";
    advance.createdAt = "2025-02-01T10:00:00Z";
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
    EXPECT_EQ(text.count(QLatin1Char(',')), 16);
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 1);
}

} // namespace
