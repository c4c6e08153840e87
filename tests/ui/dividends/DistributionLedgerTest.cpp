/*
 * Pins how a ledger record is worded and coloured when it concerns dividends or capital. Two tests
 * run tables of cases: one maps a record's kind and signed amounts to a colour kind, the other
 * builds a title from the record, the record it reverses and a locale. dividendRecord supplies the
 * records for the titles, and the last test checks the size and lookups of the word table.
 */
#include "foundation/L.h"
#include "shared/DistributionLedger.h"
#include "shared/DistributionSettlementCopy.h"

#include <gtest/gtest.h>

namespace {

// An unset kind or participant stays std::nullopt here, which the title cases use separately from
// an empty string.
LedgerTransaction dividendRecord(const char *kind, std::optional<QString> distributionKind,
                                 std::optional<QString> participant)
{
    LedgerTransaction t;
    t.id = "d";
    t.kind = kind;
    t.distributionKind = std::move(distributionKind);
    t.participantName = std::move(participant);
    return t;
}

TEST(DistributionLedgerTest, ColorKindFollowsTheSignsOfBookRecordsOnly)
{
    struct Case
    {
        const char *kind;
        QList<qint64> amounts;
        const char *expected;
    };
    // For capitalContribution and distribution the signs decide: { -1, 0 } gives expense because
    // the zero doesn't count, while { 500, -500 } has both signs and gives no colour. Income keeps
    // its own colour even at -500.
    const Case cases[] = {
        { "capitalContribution", { 500, -500 }, "" },
        { "capitalContribution", { 500 }, "income" },
        { "capitalContribution", { -500 }, "expense" },
        { "capitalContribution", { 0 }, "" },
        { "distribution", {}, "" },
        { "distribution", { -1, 0 }, "expense" },
        { "income", { -500 }, "income" },
        { "transfer", { 5, -5 }, "transfer" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(distributionLedgerColorKind(c.kind, c.amounts), c.expected) << c.kind;
}

TEST(DistributionLedgerTest, TitleNamesTheMovementAndParticipant)
{
    const QString reversal = L{ "en-US" }("reversal");
    const LedgerTransaction payment = dividendRecord("distribution", "payment", "N");
    const LedgerTransaction reversalRecord = dividendRecord("reversal", std::nullopt, "Other");
    struct Case
    {
        LedgerTransaction transaction;
        const LedgerTransaction *original;
        const char *locale;
        QString expected;
    };
    // A reversal takes its wording and name from the original, so "Other" must not appear in its
    // title. The unrecognised kind "bonus" falls back to the general wording.
    const Case cases[] = {
        { payment, nullptr, "en-US", "Dividend paid · N" },
        { dividendRecord("distribution", std::nullopt, std::nullopt), nullptr, "en-US",
          "Dividend funds" },
        { dividendRecord("distribution", "bonus", "N"), nullptr, "en-US", "Dividend funds · N" },
        { dividendRecord("distribution", "return", ""), nullptr, "vi-VN", "Hoàn tạm ứng cổ tức" },
        { reversalRecord, &payment, "en-US", reversal + " · Dividend paid · N" },
        { dividendRecord("distribution", "advance", "N"), nullptr, "zh-CN", "分红预支 · N" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(distributionLedgerTitle(c.transaction, c.original, c.locale), c.expected)
            << c.expected.toStdString();
}

TEST(DistributionLedgerTest, WordTableHasTwelveRowsInFourLanguages)
{
    EXPECT_EQ(DistributionSettlementCopy::table().rows().size(), 12);
    EXPECT_EQ(DistributionSettlementCopy::text("noCashShort", "id-ID"), "Tanpa arus kas");
    EXPECT_EQ(DistributionSettlementCopy::text("missing", "en-US"), "missing");
}

} // namespace
