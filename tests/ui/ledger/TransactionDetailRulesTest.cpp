/*
 * Checks the pure lookups and formatting behind a transaction's detail pane. One table feeds
 * two-leg and malformed exchanges to the rate text and compares an optional string, where no value
 * means that no rate is shown. The second test builds one snapshot in which records point to
 * dividend movements, capital contributions and receipts by ID, then follows those IDs through the
 * rules. The rules get everything they need as arguments, so no store or widget is involved.
 */
#include "ledger/TransactionDetailRules.h"

#include "support/SnapshotBuilders.h"

#include <gtest/gtest.h>

#include <limits>

using namespace SnapshotBuilders;

namespace {

TEST(TransactionDetailRulesTest, ExchangeRatesOfTheRecordedAmounts)
{
    struct Case
    {
        const char *name;
        const char *kind;
        QList<LedgerLeg> legs;
        const char *locale;
        std::optional<QString> rate;
    };
    // The received currency is the unit and the paid one the price, whichever leg comes first. USD
    // amounts count cents and VND has no minor unit, so paying 1000000 VND for 4000 gives 1000000
    // / 40.00 = 25,000 VND per USD. A quotient that does not end, such as 100 / 720, is cut to
    // fifteen significant digits and marked with the almost-equal sign. The smallest qint64 has no
    // positive counterpart, so negating it would overflow; no rate is expected there.
    const Case cases[] = {
        { "a whole rate",
          "exchange",
          { leg("A", "VND", -1000000), leg("B", "USD", 4000) },
          "en-US",
          QStringLiteral("1 USD = 25,000 VND") },
        { "fifteen significant digits",
          "exchange",
          { leg("A", "USD", -10000), leg("A", "CNY", 72000) },
          "en-US",
          QStringLiteral("1 CNY \u2248 0.138888888888889 USD") },
        { "received first",
          "exchange",
          { leg("A", "USD", 10000), leg("A", "CNY", -50000) },
          "en-US",
          QStringLiteral("1 USD = 5 CNY") },
        { "in the locale's numbers",
          "exchange",
          { leg("A", "VND", -1000000), leg("B", "USD", 4000) },
          "id-ID",
          QStringLiteral("1 USD = 25.000 VND") },
        { "one currency",
          "exchange",
          { leg("A", "USD", -100), leg("B", "USD", 100) },
          "en-US",
          std::nullopt },
        { "three legs",
          "exchange",
          { leg("A", "USD", -100), leg("B", "CNY", 50), leg("B", "CNY", 50) },
          "en-US",
          std::nullopt },
        { "not an exchange",
          "transfer",
          { leg("A", "VND", -1000000), leg("B", "USD", 4000) },
          "en-US",
          std::nullopt },
        { "no paid leg",
          "exchange",
          { leg("A", "USD", 0), leg("B", "CNY", 50) },
          "en-US",
          std::nullopt },
        { "the smallest amount",
          "exchange",
          { leg("A", "USD", std::numeric_limits<qint64>::min()), leg("B", "CNY", 50) },
          "en-US",
          std::nullopt },
    };
    for (const Case &c : cases) {
        const LedgerTransaction t = record("x", c.kind, "2025-03-01", c.legs);
        EXPECT_EQ(TransactionDetailRules::actualExchangeRate(t, c.locale), c.rate) << c.name;
    }
}

TEST(TransactionDetailRulesTest, LinksReceiptsAndTheCorrectionRow)
{
    LedgerSnapshot s = snapshot(member("m1", "owner"));
    s.currentMember.permissions = QList<QString>{ "viewDividends", "manageCompany", "viewCapital" };
    LedgerTransaction payment
        = record("pay", "distribution", "2025-03-01", { leg("A", "CNY", -5) });
    payment.dividendMovementID = "dm1";
    // The test sets no dividend movement on the reversal itself, so p7 can only be reached for it
    // through the record it reverses, "pay".
    LedgerTransaction payback = reversalOf("rp", "2025-03-02", "pay", { leg("A", "CNY", 5) });
    LedgerTransaction contribution
        = record("cc", "capitalContribution", "2025-03-01", { leg("A", "CNY", 5) });
    contribution.capitalContributionID = "c1";
    LedgerTransaction withReceipts = record("r", "expense", "2025-03-01", { leg("A", "CNY", -1) });
    // The order here differs from the snapshot's and "gone" has no attachment there, so the result
    // shows both that the snapshot's order wins and that an unknown ID is dropped: b, gone, a
    // becomes a, b.
    withReceipts.attachmentIDs = { "b", "gone", "a" };
    s.transactions = { payment, payback, contribution, withReceipts };
    s.attachments = { receipt("a", QString("r")), receipt("b", QString("r")) };
    s.attachments[1].mime = "application/pdf";
    DividendState book;
    DividendMovement movement;
    movement.id = "dm1";
    movement.participantID = "p7";
    book.movements = { movement };
    s.dividends = book;
    CapitalState capital;
    CapitalContribution c1;
    c1.id = "c1";
    c1.participantID = "p9";
    capital.contributions = { c1 };
    s.capital = capital;

    EXPECT_EQ(TransactionDetailRules::dividendParticipantID(payment, s, true), "p7");
    EXPECT_EQ(TransactionDetailRules::dividendParticipantID(payback, s, true), "p7");
    // With the last argument false the participant is withheld, although the movement is in the
    // snapshot and the member holds viewDividends.
    EXPECT_FALSE(TransactionDetailRules::dividendParticipantID(payment, s, false));
    EXPECT_EQ(TransactionDetailRules::capitalParticipantID(contribution, s, true), "p9");
    EXPECT_FALSE(TransactionDetailRules::capitalParticipantID(contribution, s, false));
    EXPECT_FALSE(TransactionDetailRules::capitalParticipantID(payment, s, true));
    EXPECT_EQ(TransactionDetailRules::firstLegCurrency(contribution), "CNY");

    const QList<Attachment> listed = TransactionDetailRules::attachments(withReceipts, s);
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].id, "a") << "in the snapshot's order";
    EXPECT_EQ(TransactionDetailRules::receiptSymbol(listed[0]), "photo");
    EXPECT_EQ(TransactionDetailRules::receiptSymbol(listed[1]), "doc");
    // The type is compared with case: only the lower-case spelling gives "doc", anything else here
    // falls back to "photo".
    Attachment upper = listed[1];
    upper.mime = "APPLICATION/PDF";
    EXPECT_EQ(TransactionDetailRules::receiptSymbol(upper), "photo");

    EXPECT_EQ(TransactionDetailRules::correctionHintKey(record("t", "transfer", "", {})),
              "correctTransferHint");
    EXPECT_EQ(TransactionDetailRules::correctionHintKey(withReceipts), "correctEntryHint");
    // Correction is open only while nothing stands against it: a set first or third flag, or a
    // non-empty last argument, is enough to close it.
    EXPECT_TRUE(TransactionDetailRules::correctionEnabled(false, false, false, {}));
    EXPECT_FALSE(TransactionDetailRules::correctionEnabled(false, false, false, { "x" }));
    EXPECT_FALSE(TransactionDetailRules::correctionEnabled(true, false, false, {}));
    EXPECT_FALSE(TransactionDetailRules::correctionEnabled(false, false, true, {}));
}

} // namespace
