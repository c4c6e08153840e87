// The informative balance lines and the typed exchange rate of the money panels.
#include "EntryFormFixture.h"

#include "entry/EntryMoneyPreview.h"

#include <limits>

namespace {

// Amounts are in hundredths here: 12000 less 5000 leaves 7000, shown as USD 70.00. The supported
// range ends at 9,000,000,000,000 hundredths inclusive, so -8,999,999,999,999 less 2 is refused
// while 8,999,999,999,999 plus 1 still shows. In the last two rows the plain sum would not fit a
// qint64, so the range must be decided without relying on an overflowing addition.
TEST(EntryMoneyPreviewTest, BalancesAfterTheEntry)
{
    struct Case
    {
        // An unknown balance is not a zero one: it shows a dash, whatever the amount.
        std::optional<qint64> balance;
        qint64 amount;
        bool adds;
        const char *text;
    } cases[] = {
        { 12000, 5000, false, "USD 70.00" },
        { 12000, 5000, true, "USD 170.00" },
        { std::nullopt, 5000, false, "\u2014" },
        { -8'999'999'999'999, 2, false, "The balance would exceed the supported range" },
        { 8'999'999'999'999, 1, true, "USD 90,000,000,000.00" }, // exactly the limit still shows
        { std::numeric_limits<qint64>::min() + 1, 5, false,
          "The balance would exceed the supported range" },
        { std::numeric_limits<qint64>::max(), 1, true,
          "The balance would exceed the supported range" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(EntryMoneyPreview::balanceAfter(c.balance, c.amount, c.adds, "USD", "en-US"),
                  QString::fromUtf8(c.text))
            << c.text;
}

// The balance is told before anything is typed, the projection only once the amount field has
// text.
TEST_F(EntryFormTest, PreviewsOfTheSinglePanel)
{
    const auto expense = form("expense", QString("A"), QString("USD"));
    EXPECT_EQ(expense->availableBalance(), "Available USD 120.00");
    EXPECT_FALSE(expense->projectedSummary()); // nothing typed
    expense->setAmount("50");
    EXPECT_EQ(expense->projectedSummary(), "Balance after entry USD 70.00");
    // Text that is no amount keeps the line and puts a dash for the figure, unlike an empty field,
    // which has no line at all.
    expense->setAmount("abc");
    EXPECT_EQ(expense->projectedSummary(), "Balance after entry \u2014");

    const auto income = form("income", QString("A"), QString("USD"));
    income->setAmount("50");
    EXPECT_EQ(income->projectedSummary(), "Balance after entry USD 170.00");

    // The float holds IDR 30.00: an equal amount keeps the preview, a cent more hides it.
    const auto reserve = form("expense", QString("E"));
    reserve->setAmount("30");
    EXPECT_FALSE(reserve->reservePreviewUnavailable());
    EXPECT_EQ(reserve->projectedSummary(), "Balance after entry IDR 0");
    reserve->setAmount("30.01");
    EXPECT_TRUE(reserve->reservePreviewUnavailable());
    EXPECT_FALSE(reserve->projectedSummary());
    EXPECT_FALSE(reserve->formError()); // nothing said until saving
}

// The argument of pairedPreview picks the side: false the sent one, true the received one. A sends
// 10 and is left with IDR 4,990, while E goes from 30 to 40.
TEST_F(EntryFormTest, PreviewsOfThePairedPanels)
{
    auto noViewOnB = snapshot();
    for (AccountGrant &grant : *noViewOnB.currentMember.accountGrants)
        if (grant.accountID == "B")
            grant.actions.removeAll("view");
    // B stays on offer as a destination, so that it can be chosen although the member may not view
    // it.
    noViewOnB.transferDestinations
        = QList<TransferDestination>{ { "B", "Account B", { "IDR" }, true, false } };
    const auto transfer = form("transfer", QString("A"), QString("IDR"));
    transfer->chooseAccount(true, "E");
    transfer->setAmount("10");
    EXPECT_EQ(transfer->pairedPreview(false), "Balance after recording IDR 4,990");
    EXPECT_EQ(transfer->pairedPreview(true), "Balance after recording IDR 40");

    // The edited copy reaches the store only here, so the transfer form above still worked with
    // the full rights.
    setSnapshot(noViewOnB);
    const auto hidden = form("transfer", QString("A"), QString("IDR"));
    hidden->chooseAccount(true, "B");
    hidden->setAmount("10");
    // Without this check a choice of B that was refused would also give no preview, and the test
    // would pass for the wrong reason.
    ASSERT_EQ(hidden->target(), "B");
    EXPECT_FALSE(hidden->pairedPreview(true)); // no right to view B
}

// The rate is given per unit of the received currency: 1,580,000 / 100 is exactly 15,800. Divided
// by 300 it does not come out even, so it is rounded to 15 significant digits and marked with the
// approximation sign instead of the equals sign.
TEST_F(EntryFormTest, TheTypedExchangeRate)
{
    const auto exchange = form("exchange", QString("A"), QString("IDR"));
    // The form settles on USD by itself here; the expected texts below depend on it.
    ASSERT_EQ(exchange->targetCurrency(), "USD");
    exchange->setAmount("1580000");
    EXPECT_FALSE(exchange->enteredExchangeRate()); // no received amount yet
    exchange->setTargetAmount("100");
    EXPECT_EQ(exchange->enteredExchangeRate(), "1 USD = 15,800 IDR");
    exchange->setTargetAmount("300");
    EXPECT_EQ(exchange->enteredExchangeRate(), "1 USD \u2248 5,266.66666666667 IDR");
}

} // namespace
