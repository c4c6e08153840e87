// Set-up, kinds, observers and what counts as unsaved work.
#include "EntryFormFixture.h"

namespace {

using Form = TransactionFormModel;

// Each row builds a new form from what the caller names and what is remembered, then compares the
// starting kind, source, target and currency. Together the rows fix the precedence: a named
// account wins over a remembered one, and a named currency is used only when the account holds it,
// so EUR for A ends up as USD.
TEST_F(EntryFormTest, SetUpChoosesKindAccountAndCurrency)
{
    struct Case
    {
        const char *kind;
        // Absent means that the caller named no account, which leaves room for the remembered one.
        // A named account that cannot be used, like X, leaves source, target and currency empty.
        std::optional<QString> account;
        std::optional<QString> currency;
        // Account and currency are remembered as a pair. With B and IDR remembered, a form opened
        // for A starts in USD, although A holds IDR as well.
        EntryPreferences remembered;
        const char *expectedKind;
        const char *source;
        // For kinds other than transfer the rows expect the target to equal the source. A transfer
        // expects another account, or an empty string while none is chosen.
        const char *target;
        const char *currencyCode;
        bool draft;
        const char *what;
    } cases[] = {
        { "opening",
          QString("A"),
          QString("USD"),
          {},
          "opening",
          "A",
          "A",
          "USD",
          false,
          "opening stays although the picker has no such kind" },
        { "refund",
          QString("A"),
          std::nullopt,
          {},
          "refund",
          "A",
          "A",
          "USD",
          false,
          "refund stays" },
        { "expense",
          QString("A"),
          QString("IDR"),
          {},
          "expense",
          "A",
          "A",
          "IDR",
          false,
          "the caller's currency when the account holds it" },
        { "expense",
          QString("A"),
          QString("EUR"),
          {},
          "expense",
          "A",
          "A",
          "USD",
          false,
          "else the account's first currency" },
        { "expense",
          QString("X"),
          std::nullopt,
          {},
          "expense",
          "",
          "",
          "",
          false,
          "an archived caller's account: nothing chosen" },
        { "expense",
          std::nullopt,
          std::nullopt,
          {},
          "expense",
          "",
          "",
          "",
          false,
          "three usable accounts, nothing remembered" },
        { "income",
          std::nullopt,
          std::nullopt,
          { {}, "B", "IDR" },
          "income",
          "B",
          "B",
          "IDR",
          false,
          "the remembered account and currency" },
        { "expense",
          QString("A"),
          std::nullopt,
          { {}, "B", "IDR" },
          "expense",
          "A",
          "A",
          "USD",
          false,
          "a remembered currency of another account is not applied" },
        { "transfer",
          QString("E"),
          std::nullopt,
          {},
          "transfer",
          "E",
          "A",
          "IDR",
          false,
          "an employee float's return goes to its only destination" },
        { "transfer",
          QString("A"),
          QString("IDR"),
          {},
          "transfer",
          "A",
          "",
          "IDR",
          false,
          "a transfer starts without a destination" },
    };
    for (const Case &c : cases) {
        // Must come before form(): the income row expects a newly built form to start on the saved
        // B and IDR. Rows with {} save too, so each row writes its own value after that of the row
        // before.
        c.remembered.save(m_store.settings(), "c1", "m1");
        const auto model = form(c.kind, c.account, c.currency);
        EXPECT_EQ(model->kind(), c.expectedKind) << c.what;
        EXPECT_EQ(model->source(), c.source) << c.what;
        EXPECT_EQ(model->target(), c.target) << c.what;
        EXPECT_EQ(model->currency(), c.currencyCode) << c.what;
        // Holds for the last row as well, whose target is empty: a fresh transfer does not yet
        // complain about the missing destination.
        EXPECT_FALSE(model->targetNeedsSelection()) << c.what;
        // What the form fills in by itself, such as the remembered account, does not count as
        // unsaved work.
        EXPECT_EQ(model->hasDraft(), c.draft) << c.what;
    }
}

// The kinds on offer come from the grants of the current member, so each part installs its
// snapshot before it builds a form.
TEST_F(EntryFormTest, KindsFollowTheMembersAccounts)
{
    // The member keeps a single grant, to view B and book expenses there. Without a transfer right
    // the requested "transfer" cannot stand, and the form falls back to the one kind left.
    auto onlyExpenses = snapshot();
    onlyExpenses.currentMember.accountGrants
        = QList<AccountGrant>{ { "B", { "view", "expense" } } };
    setSnapshot(onlyExpenses);
    const auto model = form("transfer");
    EXPECT_EQ(model->availableKinds(), QStringList{ "expense" });
    EXPECT_EQ(model->kind(), "expense");
    EXPECT_EQ(model->source(), "B"); // the only usable account
    EXPECT_TRUE(model->hasDraft()); // another kind than asked for
    EXPECT_EQ(model->availabilityLine(), "Available types: Expense");

    // A has no grant in this snapshot. Choosing B in its place would book to an account that the
    // caller did not ask for.
    const auto explicitOther = form("expense", QString("A"));
    EXPECT_EQ(explicitOther->source(), ""); // never the single account when one was named

    // With no snapshot there is nothing to check the kind against, so "income" is kept, unlike
    // "transfer" above, which was replaced.
    setSnapshot(std::nullopt);
    const auto signedOut = form("income");
    EXPECT_EQ(signedOut->kind(), "income");
    EXPECT_TRUE(signedOut->availableKinds().isEmpty());
    EXPECT_TRUE(signedOut->accounts().isEmpty());
    EXPECT_EQ(signedOut->availabilityLine(), "No bookkeeping types are currently available.");
    EXPECT_EQ(signedOut->preferences(), EntryPreferences{});
}

// An amount belongs to the currency it was typed in. The form clears it on a change instead of
// converting it, and a notice names the new currency until an amount is entered again.
TEST_F(EntryFormTest, CurrencyChangeDropsTheTypedAmountOnly)
{
    const auto model = form("expense", QString("A"), QString("USD"));
    model->setAmount("12.50");
    model->setCurrency("IDR");
    EXPECT_EQ(model->amount(), "");
    EXPECT_TRUE(model->sourceCurrencyReset());
    EXPECT_EQ(model->currencyWarnings(),
              QStringList{ "Currency changed. Enter the amount again in: IDR" });
    model->setAmount("1");
    EXPECT_FALSE(model->sourceCurrencyReset());

    // With nothing typed a change clears nothing and raises no notice.
    const auto blank = form("expense", QString("A"), QString("USD"));
    blank->setCurrency("IDR");
    EXPECT_FALSE(blank->sourceCurrencyReset());
    EXPECT_TRUE(blank->currencyWarnings().isEmpty());

    // An exchange has an amount, a currency and a reset flag on each side. Changing the target's
    // currency must leave the source's 10 and its flag alone.
    const auto exchange = form("exchange", QString("A"), QString("USD"));
    exchange->setTarget("B");
    // The switch to VND below is a real change only if the target starts in another currency, so
    // the test stops here if B did not bring IDR.
    ASSERT_EQ(exchange->targetCurrency(), "IDR");
    exchange->setAmount("10");
    exchange->setTargetAmount("150000");
    exchange->setTargetCurrency("VND");
    EXPECT_EQ(exchange->targetAmount(), "");
    EXPECT_TRUE(exchange->targetCurrencyReset());
    EXPECT_EQ(exchange->amount(), "10");
    EXPECT_FALSE(exchange->sourceCurrencyReset());
    EXPECT_EQ(exchange->currencyWarnings(),
              QStringList{ "Currency changed. Enter the amount again in: VND" });
}

// The category and the help belong to income and the reference to refund, so they go when the kind
// changes. Amount, note and attachments mean the same under each of these kinds and survive.
TEST_F(EntryFormTest, KindChangeResetsKindBoundStateAndKeepsTheRest)
{
    const auto model = form("income", QString("A"));
    model->selectCategory("sales");
    model->setIncomeHelp(true);
    model->setAmount("5");
    model->setNote("n");
    model->setAttachments({ "att1" });
    model->toggleAccessory(Form::Accessory::note);
    // The detour through refund gives the form a reference to lose. The checks run only after the
    // second change, so they show the end state and not which change cleared what.
    model->setKind("refund");
    model->setRefundReference("R-1");
    model->setKind("expense");
    EXPECT_EQ(model->categoryID(), "");
    EXPECT_FALSE(model->incomeHelp());
    EXPECT_EQ(model->refundReference(), "");
    EXPECT_FALSE(model->accessory().has_value());
    EXPECT_FALSE(model->formError().has_value());
    EXPECT_EQ(model->amount(), "5");
    EXPECT_EQ(model->note(), "n");
    EXPECT_EQ(model->attachments(), QList<QString>{ "att1" });
}

// Unsaved work is found by comparing the form with its starting values, not by remembering that
// something was touched. Undoing an edit therefore ends the draft.
TEST_F(EntryFormTest, UnsavedWorkAndTheDiscardConfirmation)
{
    const auto model = form("expense", QString("A"), QString("USD"));
    EXPECT_FALSE(model->hasDraft());
    model->setNote(" ");
    EXPECT_TRUE(model->hasDraft()); // a blank counts
    model->setNote("");

    // Another account holding the currency, and back: nothing changed.
    model->chooseAccount(false, "E");
    EXPECT_EQ(model->currency(), "IDR"); // E lacks USD
    model->chooseAccount(false, "A");
    EXPECT_EQ(model->currency(), "IDR"); // A holds IDR, so it stays
    EXPECT_TRUE(model->hasDraft());
    // The account is A again, but USD became IDR on the way through E, and that difference alone
    // made the draft. Restoring USD removes it.
    model->chooseCurrency(false, "USD");
    EXPECT_FALSE(model->hasDraft());

    int dismissed = 0;
    QObject::connect(model.get(), &Form::dismissRequested, [&] { ++dismissed; });
    // Without a draft, cancel() asks for dismissal at once. With the amount 3 it raises the
    // confirmation instead and the count stays at 1 until discard() takes it to 2.
    model->cancel();
    EXPECT_EQ(dismissed, 1);
    model->setAmount("3");
    model->cancel();
    EXPECT_TRUE(model->confirmDiscard());
    EXPECT_EQ(model->discardMessage(),
              "Unsaved content will be lost. Uploaded receipts are not deleted automatically.");
    EXPECT_FALSE(model->mayDismissDirectly());
    model->discard();
    EXPECT_EQ(dismissed, 2);

    model->setReceiptBusy(true);
    // Emptying the amount leaves the running upload as the reason that holds the form open.
    model->setAmount("");
    model->cancel();
    EXPECT_FALSE(model->mayDismissDirectly()); // an upload runs, even without a draft
    EXPECT_EQ(dismissed, 2);
}

TEST_F(EntryFormTest, AccessoriesOpenOneAtATimeAndNeverWhileLocked)
{
    const auto model = form("expense", QString("A"));
    // Counts openings only: the note and then the receipts make 2, while closing the receipts adds
    // nothing.
    int opened = 0;
    QObject::connect(model.get(), &Form::accessoryOpened, [&] { ++opened; });
    model->toggleAccessory(Form::Accessory::note);
    EXPECT_TRUE(model->noteFocused());
    EXPECT_FALSE(model->numberPadVisible());
    model->toggleAccessory(Form::Accessory::receipts);
    EXPECT_EQ(model->accessory(), Form::Accessory::receipts);
    EXPECT_FALSE(model->noteFocused());
    model->toggleAccessory(Form::Accessory::receipts);
    EXPECT_FALSE(model->accessory().has_value());
    EXPECT_EQ(opened, 2);

    model->setReceiptBusy(true);
    model->toggleAccessory(Form::Accessory::note);
    EXPECT_FALSE(model->accessory().has_value());
}

// The number format is fixed when the form is built, so that a later language change cannot give
// an amount another meaning.
TEST_F(EntryFormTest, TheDraftFormatKeepsTheLanguageOfItsMaking)
{
    m_store->setAppLanguage(QStringLiteral("id-ID"));
    // Has to stand between the two language changes, so that the form is made under id-ID and used
    // under en-US.
    const auto model = form("expense", QString("A"), QString("USD"));
    m_store->setAppLanguage(QStringLiteral("en-US"));
    EXPECT_EQ(model->numericFormat().locale, "id-ID");
    model->setAmount("1.234,5");
    model->selectCategory("food");
    // In id-ID the dot groups thousands and the comma marks decimals: "1.234,5" is 1234.50 USD, or
    // 123450 in minor units of a hundredth.
    EXPECT_EQ(model->makeInput().amountMinor, 123450);
}

} // namespace
