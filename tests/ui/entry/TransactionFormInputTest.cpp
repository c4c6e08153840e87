// Building the command: the checks in their order, the fields per kind, the save titles.
#include "EntryFormFixture.h"

#include "entry/EntryValidationError.h"
#include "foundation/LedgerError.h"
#include "model/FinancialSettings.h"
#include "money/MoneyError.h"
#include "period/LedgerClock.h"
#include "service/APIError.h"

#include <QRegularExpression>

namespace {

using InputErrorCase = EntryValidationError::Case;

// What makeInput refused with, as a short name: the validation case, the API code or "money".
QString refusal(const TransactionFormModel &model)
{
    // Only the refusal matters here, so the built command is dropped. An exception of a type not
    // caught below leaves this function and fails the calling test.
    try {
        (void)model.makeInput();
    } catch (const EntryValidationError &error) {
        switch (error.errorCase()) {
        case InputErrorCase::reserveInsufficient:
            // The available amount is part of the name, in minor units, so a test can check the
            // figure as well as the case.
            return QStringLiteral("reserveInsufficient %1").arg(error.available());
        case InputErrorCase::reserveUnknown:
            return QStringLiteral("reserveUnknown");
        case InputErrorCase::destinationRequired:
            return QStringLiteral("destinationRequired");
        case InputErrorCase::categoryRequired:
            return QStringLiteral("categoryRequired");
        case InputErrorCase::accountRequired:
            return QStringLiteral("accountRequired");
        case InputErrorCase::positiveAmount:
            return QStringLiteral("positiveAmount");
        case InputErrorCase::openingUnavailable:
            return QStringLiteral("openingUnavailable");
        }
    } catch (const APIError &error) {
        return error.code();
    } catch (const MoneyError &) {
        return QStringLiteral("money");
    }
    // Reached when makeInput returned normally: an empty string means the draft was accepted.
    return {};
}

// Several rows break more than one rule at once, and the refusal that comes back shows which check
// ran first. The first row lacks both category and amount and must name the category; the second
// lacks the account and has an unreadable amount and must name the account.
TEST_F(EntryFormTest, ChecksRunInTheirOrder)
{
    // The rows on account E mark the edge of the balance check. Its balance is 3000 minor units:
    // 30.01 is 3001 and is refused, while 30 is exactly 3000 and passes, so the check must refuse
    // only amounts greater than the balance.
    struct Step
    {
        const char *kind;
        const char *account;
        const char *category;
        const char *amount;
        const char *expected;
        const char *what;
    } cases[] = {
        { "expense", "A", "", "", "categoryRequired", "the category before everything" },
        { "expense", "", "food", "abc", "accountRequired", "the account before the amount" },
        { "expense", "A", "food", "", "money", "an empty amount is a format error" },
        { "expense", "A", "food", "0", "positiveAmount", "" },
        { "expense", "A", "food", "-5", "positiveAmount", "" },
        { "expense", "A", "food", "1.234", "money", "too many decimals for USD" },
        { "expense", "E", "food", "30.01", "reserveInsufficient 3000", "one minor unit short" },
        { "expense", "E", "food", "30", "", "a balance equal to the amount passes" },
        { "income", "E", "sales", "999", "accountRequired", "no income right on the float" },
        { "refund", "A", "", "1", "refund_reference_required", "no basis" },
        { "transfer", "A", "", "1", "destinationRequired", "no destination chosen" },
        { "exchange", "B", "", "1", "destinationRequired", "B cannot reach another currency" },
    };
    for (const Step &c : cases) {
        // Each row gets a new form, so no choice or typed amount carries over from the row before.
        const auto model = form(c.kind, QString(c.account));
        // An empty category in the row means that none is chosen, so selectCategory is not called
        // at all.
        if (*c.category)
            model->selectCategory(c.category);
        model->setAmount(c.amount);
        EXPECT_EQ(refusal(*model), c.expected) << c.kind << " " << c.what;
    }

    auto noBalance = snapshot();
    // Index 2 is account E. An amount of 1 is well below the 3000 minor units it held in the table
    // above, so only the missing balance can cause the refusal: no balance entry is reported as
    // unknown, not as zero.
    noBalance.accounts[2].balances.clear();
    setSnapshot(noBalance);
    const auto unknown = form("expense", QString("E"));
    unknown->selectCategory("food");
    unknown->setAmount("1");
    EXPECT_EQ(refusal(*unknown), "reserveUnknown");
}

TEST_F(EntryFormTest, RefundBasisAndPairedChecks)
{
    const auto refund = form("refund", QString("A"), QString("USD"));
    refund->setAmount("1");
    // A reference made only of blanks counts as no reference.
    refund->setRefundReference(" \n\t");
    EXPECT_EQ(refusal(*refund), "refund_reference_required");
    refund->setOriginalIncomeID("inc2"); // reversed: no longer refundable
    EXPECT_EQ(refusal(*refund), "refund_original_unavailable");

    const auto exchange = form("exchange", QString("A"), QString("USD"));
    exchange->setTarget("B");
    exchange->setAmount("10");
    EXPECT_EQ(refusal(*exchange), "money"); // the received amount is empty
    // A received amount of zero can be read as a number but is refused with the API code
    // INVALID_INPUT, unlike a zero in the main amount, which gives positiveAmount.
    exchange->setTargetAmount("0");
    EXPECT_EQ(refusal(*exchange), "INVALID_INPUT");
    exchange->setTargetAmount("150000");
    EXPECT_EQ(refusal(*exchange), "");
}

// Optional fields that do not belong to the kind must stay unset, not merely empty: an expense has
// no target account, an income no source account and an exchange no category.
TEST_F(EntryFormTest, TheCommandCarriesTheFieldsOfItsKind)
{
    // Fixes the current time and the time zone so that the date of the command is known. The
    // object is a named local so that it lives until the last makeInput of the test.
    LedgerClock::Override clock({ QDateTime(QDate(2024, 5, 6), QTime(9, 0), QTimeZone::utc()),
                                  QTimeZone::utc(), std::nullopt });
    // The pattern is anchored at both ends and accepts uppercase hex digits only, so a key in
    // lowercase or in braces would fail.
    const QRegularExpression uuid("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$");

    const auto expense = form("expense", QString("A"), QString("USD"));
    expense->selectCategory("food");
    expense->setAmount("12.50");
    expense->setNote("  lunch ");
    expense->setAttachments({ "att1", "att2" });
    const TransactionInput spent = expense->makeInput();
    EXPECT_EQ(spent.kind, "expense");
    EXPECT_EQ(spent.date, "2024-05-06");
    EXPECT_EQ(spent.note, "  lunch "); // sent as typed
    EXPECT_EQ(spent.categoryID, "food");
    EXPECT_EQ(spent.sourceAccountID, "A");
    EXPECT_FALSE(spent.targetAccountID);
    // 12.50 USD with two decimals is 1250 minor units.
    EXPECT_EQ(spent.amountMinor, 1250);
    EXPECT_EQ(spent.attachmentIDs, (QList<QString>{ "att1", "att2" }));
    EXPECT_TRUE(uuid.match(spent.idempotencyKey).hasMatch());
    // Every makeInput call draws a new idempotency key, even for an unchanged draft. Sending the
    // same command again therefore means keeping the input already built; a second call would make
    // a different command.
    EXPECT_NE(expense->makeInput().idempotencyKey, spent.idempotencyKey);

    const auto income = form("income", QString("B"));
    income->selectCategory("sales");
    income->setAmount("100");
    const TransactionInput received = income->makeInput();
    EXPECT_FALSE(received.sourceAccountID);
    EXPECT_EQ(received.targetAccountID, "B");
    EXPECT_EQ(received.currency, "IDR");

    const auto refund = form("refund", QString("A"), QString("USD"));
    refund->setAmount("1");
    // Unlike the note, the reference is trimmed at both ends before it is sent.
    refund->setRefundReference("  INV-7 \n");
    const TransactionInput outside = refund->makeInput();
    EXPECT_EQ(outside.externalReference, "INV-7");
    EXPECT_FALSE(outside.originalTransactionID);
    EXPECT_EQ(outside.sourceAccountID, "A");
    // The typed reference is still in the form. Once an income is linked, the link takes its place
    // in the command, so the two are not sent together.
    refund->setOriginalIncomeID("inc1");
    const TransactionInput linked = refund->makeInput();
    EXPECT_EQ(linked.originalTransactionID, "inc1");
    EXPECT_FALSE(linked.externalReference);

    const auto exchange = form("exchange", QString("A"), QString("USD"));
    exchange->setTarget("B");
    exchange->setAmount("10");
    exchange->setTargetAmount("150000");
    const TransactionInput swapped = exchange->makeInput();
    EXPECT_EQ(swapped.targetAccountID, "B");
    EXPECT_EQ(swapped.targetCurrency, "IDR");
    // IDR is kept with two decimals here, so 150000 becomes 150000 × 100 = 15000000 minor units.
    EXPECT_EQ(swapped.targetAmountMinor, 15000000);
    EXPECT_FALSE(swapped.categoryID);
}

// The purpose follows from which side account E is on: money leaving E is a return, money going to
// E is funding, and a transfer between A and B carries no purpose. The save title follows the same
// distinction.
TEST_F(EntryFormTest, TransfersNameTheirPurposeAndTitle)
{
    struct Transfer
    {
        const char *from;
        const char *to;
        std::optional<QString> purpose;
        const char *title;
    } cases[] = {
        { "E", "A", QString("return"), "Confirm return" },
        { "A", "E", QString("funding"), "Confirm funding" },
        { "A", "B", std::nullopt, "Confirm transfer" },
    };
    for (const Transfer &c : cases) {
        const auto model = form("transfer", QString(c.from), QString("IDR"));
        // The first argument, true, picks the destination side; the target account checked below
        // is the one set here.
        model->chooseAccount(true, c.to);
        model->setAmount("10");
        EXPECT_EQ(model->saveTitle(), c.title);
        const TransactionInput input = model->makeInput();
        EXPECT_EQ(input.transferPurpose, c.purpose) << c.from;
        EXPECT_EQ(input.targetAccountID, c.to);
    }
}

TEST_F(EntryFormTest, SaveTitlesByKind)
{
    struct Title
    {
        const char *kind;
        const char *account;
        const char *locale;
        const char *title;
    } cases[] = {
        { "expense", "A", "en-US", "Save expense" },
        { "income", "A", "id-ID", "Simpan pemasukan" },
        { "refund", "A", "vi-VN", "Lưu hoàn tiền" },
        { "exchange", "A", "zh-CN", "确认换汇" },
        { "opening", "B", "en-US", "Save opening balance" },
    };
    for (const Title &c : cases) {
        // The title is in the store's language, so the language is set before the form is made and
        // asked.
        m_store->setAppLanguage(QString(c.locale));
        EXPECT_EQ(form(c.kind, QString(c.account))->saveTitle(), QString::fromUtf8(c.title));
    }
}

TEST_F(EntryFormTest, AnOpeningIsDatedOnTheStartDateAndOnlyWhereAllowed)
{
    LedgerClock::Override clock({ QDateTime(QDate(2024, 5, 6), QTime(9, 0), QTimeZone::utc()),
                                  QTimeZone::utc(), std::nullopt });
    // Makes a new form on each call. Call setSnapshot first, so that the form starts from the
    // company data under test.
    const auto opening = [&] {
        auto model = form("opening", QString("B"), QString("IDR"));
        model->setAmount("1000");
        return model;
    };
    EXPECT_EQ(opening()->makeInput().date, "2024-05-06"); // no start date: today

    auto started = snapshot();
    started.financialSettings = FinancialSettings{};
    started.financialSettings->bookkeepingStartDate = "2024-01-01";
    setSnapshot(started);
    const TransactionInput input = opening()->makeInput();
    EXPECT_EQ(input.date, "2024-01-01");
    EXPECT_EQ(input.kind, "opening");
    EXPECT_EQ(input.targetAccountID, "B");
    EXPECT_FALSE(input.sourceAccountID);
    EXPECT_EQ(input.amountMinor, 100000);

    // 2023 is not a leap year, so this start date is no real day. The opening is refused and does
    // not fall back to today, as it does when there is no start date.
    auto invalidStart = started;
    invalidStart.financialSettings->bookkeepingStartDate = "2023-02-29";
    setSnapshot(invalidStart);
    EXPECT_EQ(refusal(*opening()), "openingUnavailable");

    // Copied from the snapshot with the valid start date, so the existing opening record on B is
    // the only reason left to refuse.
    auto alreadyOpened = started;
    alreadyOpened.transactions.append(SnapshotBuilders::record(
        "open1", "opening", "2024-01-01", { SnapshotBuilders::leg("B", "IDR", 5) }));
    setSnapshot(alreadyOpened);
    const auto refused = opening();
    EXPECT_EQ(refusal(*refused), "openingUnavailable");
    // The same refusal through submit: it does not throw but leaves its message in formError.
    refused->submit();
    EXPECT_EQ(refused->formError(),
              "An opening balance cannot be entered for this account right now. Check your "
              "permissions or existing opening balance records.");
    EXPECT_FALSE(refused->submitting()); // nothing was sent
}

TEST_F(EntryFormTest, ARefusedDraftShowsItsMessageAndMovesTheFocus)
{
    // No category is chosen, so the form is not in its amount stage, yet the refusal still puts
    // the focus on the source amount.
    const auto model = form("expense", QString("A"), QString("USD"));
    model->setAmount("5");
    model->submit();
    EXPECT_EQ(model->formError(), "Select a purpose category");
    EXPECT_FALSE(model->amountStage());
    EXPECT_EQ(model->focusedAmount(), TransactionFormModel::AmountFocus::source);
    EXPECT_FALSE(model->submitting());

    // Here the destination is missing, not an amount, so after the refusal no amount field has the
    // focus.
    const auto transfer = form("transfer", QString("A"), QString("IDR"));
    transfer->setAmount("5");
    transfer->submit();
    EXPECT_EQ(transfer->formError(),
              "Select a valid destination account again. Another account will not be selected "
              "automatically.");
    EXPECT_FALSE(transfer->focusedAmount().has_value());
}

} // namespace
