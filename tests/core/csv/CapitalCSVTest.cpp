/*
 * Renders a capital book to CSV and compares the text with a stored fixture. The book is built in
 * code so that each row kind and each awkward cell value occurs in it. A second test renders an
 * empty state, which fixes the column names and their order.
 */
#include "csv/CapitalCSV.h"

#include "Golden.h"

#include <gtest/gtest.h>

namespace {

// Builds contributions, baselines and ownership versions that refer to each other by id. A change
// to a value here changes the rendered text, so capital.csv must change with it.
CapitalState capitalBook()
{
    CapitalState capitalBook;
    capitalBook.revision = 7;
    capitalBook.participants = { CapitalParticipant{ "cp_1", "Ana Lestari", "mem_owner", false } };

    CapitalContribution first;
    first.id = "cc_1";
    first.participantID = "cp_1";
    first.participantName = "Ana Lestari";
    first.currency = "USD";
    first.amountMinor = 1000000;
    first.date = "2025-01-10";
    first.createdAt = "2025-01-10T08:00:00Z";
    // The header has no column for a transaction id, so this value must not turn up in the output.
    first.transactionID = "tx_never_written";
    first.reversedBy = "cc_2";

    // Starts as a copy, so participant, currency and transaction id carry over; the amount is
    // negated and the two cancel to 0.
    CapitalContribution correction = first;
    correction.id = "cc_2";
    correction.amountMinor = -1000000;
    correction.date = "2025-01-11";
    correction.createdAt = "2025-01-11T08:00:00Z";
    correction.reversalOf = "cc_1";
    // The copy brought along "cc_2", which would make the correction its own reversal.
    correction.reversedBy.reset();

    CapitalContribution dong;
    dong.id = "cc_3";
    dong.participantID = "cp_2";
    // Combines a leading equals sign, quotes and non-ASCII letters in one cell.
    dong.participantName = "=Nguyễn \"Lan\"";
    dong.currency = "VND";
    dong.amountMinor = 250000000;
    dong.date = "2025-02-01";
    dong.createdAt = "2025-02-01T08:00:00Z";
    capitalBook.contributions = { first, correction, dong };

    CapitalBaseline opening;
    opening.id = "cb_1";
    opening.currency = "JPY";
    opening.throughDate = "2024-12-31";
    opening.date = "2025-01-01";
    opening.createdAt = "2025-01-02T08:00:00Z";
    // Covers a positive, a negative and a zero amount, and a name with a comma.
    opening.entries = {
        CapitalAmountLine{ "cp_1", "Ana Lestari", 500000 },
        CapitalAmountLine{ "cp_2", "Nguyễn Lan", -300 },
        CapitalAmountLine{ "cp_3", "Tanaka, Co.", 0 },
    };
    // Has no entries but names a replaced baseline that is not in the book.
    CapitalBaseline cleared;
    cleared.id = "cb_2";
    cleared.currency = "CNY";
    cleared.throughDate = "2024-12-31";
    cleared.date = "2025-01-03";
    cleared.createdAt = "2025-01-03T08:00:00Z";
    cleared.replacesID = "cb_0";
    capitalBook.baselines = { opening, cleared };

    CapitalOwnershipVersion split;
    split.id = "co_1";
    split.date = "2025-01-01";
    split.createdAt = "2025-01-01T09:00:00Z";
    // 7500 and 2500 basis points make up the whole 10000.
    split.entries = { CapitalOwnershipLine{ "cp_1", "Ana Lestari", 7500 },
                      CapitalOwnershipLine{ "cp_2", "Nguyễn Lan", 2500 } };
    CapitalOwnershipVersion empty;
    empty.id = "co_2";
    empty.date = "2025-02-01";
    empty.createdAt = "2025-02-01T09:00:00Z";
    capitalBook.ownershipVersions = { split, empty };
    capitalBook.currencies = { "USD", "VND", "JPY", "CNY" };
    return capitalBook;
}

TEST(CapitalCSVTest, ContributionsBaselinesAndOwnershipMatchGoldenFile)
{
    expectGolden(CapitalCSV::render(capitalBook()), "capital.csv");
}

TEST(CapitalCSVTest, EmptyBookGivesTheHeaderRowAlone)
{
    // The text must begin with U+FEFF and end with CR LF even when no data row follows.
    EXPECT_EQ(CapitalCSV::render(CapitalState{}),
              QChar(0xFEFF)
                  + QStringLiteral("\"record_id\",\"kind\",\"date\",\"created_at\",\"currency\","
                                   "\"participant_id\",\"participant_name\",\"amount\","
                                   "\"amount_minor\",\"ownership_bps\",\"through_date\","
                                   "\"replaces_id\",\"reversal_of\",\"reversed_by\"\r\n"));
}

} // namespace
