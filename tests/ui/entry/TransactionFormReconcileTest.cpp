// Keeping the account, destination, currency, refund and category choices valid while the kind,
// the accounts or the snapshot change.
#include "EntryFormFixture.h"

#include "support/RecordIds.h"

namespace {

// The tests compare these texts word for word with what the form shows in English, so a change of
// wording there must be repeated here.
const char *const kAccountGone
    = "The original account is no longer available for entries. Select an account again.";
// Shared by two messages: the form error after a chosen category is lost, and the pin message when
// an archived category is to be pinned.
const char *const kCategoryGone
    = "The previous category is no longer available. Select another one.";

TEST_F(EntryFormTest, ALostOwnAccountIsClearedWithAMessageAndNeverReplaced)
{
    const auto model = form("expense", QString("A"), QString("USD"));
    model->setAmount("5");
    auto archived = snapshot();
    // Index 0 is account A, the one the form uses. Other accounts remain, but the form must not
    // switch to one of them by itself; the currency goes with the account.
    archived.accounts[0].archived = true;
    setSnapshot(archived);
    EXPECT_EQ(model->source(), "");
    EXPECT_EQ(model->currency(), "");
    // The message stays although the currency change dropped the typed amount.
    EXPECT_EQ(model->formError(), kAccountGone);
    EXPECT_EQ(model->amount(), "");
    EXPECT_TRUE(model->hasDraft());
}

// The own account is the target for an income and the source for an expense. Losing it clears that
// side with a message, while the opposite side is left alone when an expense is checked.
TEST_F(EntryFormTest, SwitchingKindChecksOnlyTheOwnAccountOfTheNewKind)
{
    auto noIncomeOnA = snapshot();
    (*noIncomeOnA.currentMember.accountGrants)[0].actions.removeAll("income");
    setSnapshot(noIncomeOnA);
    const auto model = form("expense", QString("A"), QString("USD"));
    ASSERT_EQ(model->target(), "A");
    model->setKind("income");
    EXPECT_EQ(model->source(), "");
    EXPECT_EQ(model->target(), "");
    EXPECT_EQ(model->formError(), kAccountGone);

    // Starts again from the company data and not from noIncomeOnA, because the income form below
    // needs A's right to income.
    auto noExpenseOnA = EntryFormCompany::snapshot();
    (*noExpenseOnA.currentMember.accountGrants)[0].actions.removeAll("expense");
    setSnapshot(noExpenseOnA);
    const auto other = form("income", QString("A"), QString("USD"));
    other->setKind("expense");
    EXPECT_EQ(other->source(), "");
    EXPECT_EQ(other->target(), "A"); // not the expense's own account: not checked
}

// The currency received must differ from the currency paid. Paying IDR, A can be its own
// destination through USD; B has only IDR, so no currency is left and the destination itself is
// cleared.
TEST_F(EntryFormTest, CurrenciesFallBackToTheFirstValidOne)
{
    const auto exchange = form("exchange", QString("A"), QString("IDR"));
    exchange->setTarget("A"); // A offers USD besides the paid IDR
    EXPECT_EQ(exchange->targetCurrency(), "USD");
    exchange->setTarget("B"); // B holds only the paid currency
    EXPECT_EQ(exchange->target(), "");
    EXPECT_TRUE(exchange->targetNeedsSelection());
    EXPECT_EQ(exchange->targetCurrency(), "");
}

TEST_F(EntryFormTest, ALostDestinationAsksToChooseAgain)
{
    const auto model = form("transfer", QString("A"), QString("IDR"));
    EXPECT_FALSE(model->targetNeedsSelection()); // nothing chosen yet, nothing lost
    model->chooseAccount(true, "B");
    ASSERT_EQ(model->target(), "B");
    auto withdrawn = snapshot();
    // The grants are taken by reference, so the change lands in the withdrawn copy. Removing
    // transferIn from B leaves the account itself in place but makes it invalid as a destination.
    for (AccountGrant &grant : *withdrawn.currentMember.accountGrants)
        if (grant.accountID == "B")
            grant.actions.removeAll("transferIn");
    setSnapshot(withdrawn);
    EXPECT_EQ(model->target(), "");
    EXPECT_TRUE(model->targetNeedsSelection());
    // Giving the right back neither restores B nor ends the request to choose; only a choice by
    // the user does.
    setSnapshot(EntryFormCompany::snapshot());
    EXPECT_TRUE(model->targetNeedsSelection()); // stays until a destination is chosen
    model->chooseAccount(true, "E");
    EXPECT_EQ(model->target(), "E");
    EXPECT_FALSE(model->targetNeedsSelection());
}

TEST_F(EntryFormTest, ARefundLinkFollowsTheRefundableIncomes)
{
    const auto model = form("refund", QString("A"), QString("USD"));
    EXPECT_EQ(model->refundableIncomeIDs(), QStringList{ "inc1" });
    model->setOriginalIncomeID("inc1");
    // inc1 can be refunded only in USD, so changing the currency drops the link, and does so
    // without an error message.
    model->setCurrency("IDR");
    EXPECT_EQ(model->originalIncomeID(), "");
    EXPECT_FALSE(model->formError().has_value());

    model->setCurrency("USD");
    model->setOriginalIncomeID("inc1");
    // Index 0 is inc1. A reversed income is no longer refundable, so the link is dropped although
    // account and currency still fit.
    auto reversed = snapshot();
    reversed.transactions[0].reversedBy = "rev9";
    setSnapshot(reversed);
    EXPECT_EQ(model->originalIncomeID(), "");
}

TEST_F(EntryFormTest, RefundReferenceFocusTakesFocusFromTheOtherFields)
{
    const auto model = form("refund", QString("A"), QString("USD"));
    // Sets up an amount focus and an open note first, so that both have something to lose when the
    // reference field takes over.
    model->setFocusedAmount(TransactionFormModel::AmountFocus::source);
    model->toggleAccessory(TransactionFormModel::Accessory::note);
    model->setRefundReferenceFocused(true);
    EXPECT_FALSE(model->focusedAmount().has_value());
    EXPECT_FALSE(model->accessory().has_value());
}

TEST_F(EntryFormTest, ACategoryLeavesTheFormOnlyWhenTheCompanyDropsIt)
{
    const auto model = form("expense", QString("A"));
    model->selectCategory("food");
    auto switchedOff = snapshot();
    // The member's own list now holds only travel. That list does not decide whether a category
    // already in the form stays valid.
    switchedOff.currentMember.selectedCategoryIDs = QList<QString>{ "travel" };
    setSnapshot(switchedOff);
    EXPECT_EQ(model->categoryID(), "food"); // the member's picker choice does not count

    auto archived = snapshot();
    archived.categories[0].archived = true;
    setSnapshot(archived);
    EXPECT_EQ(model->categoryID(), "");
    EXPECT_EQ(model->formError(), kCategoryGone);
}

TEST_F(EntryFormTest, ChoosingACategory)
{
    const auto model = form("expense", QString("A"));
    model->openCategoryBrowser();
    EXPECT_TRUE(model->choosingCategory());
    EXPECT_EQ(model->sheetTitle(), "All categories");
    // Both choices are ignored without changing the form, so the category stays empty until food,
    // which is offered, is chosen.
    model->selectCategory("sales"); // income, not offered for an expense
    model->selectCategory("rent"); // archived
    EXPECT_EQ(model->categoryID(), "");
    model->selectCategory("food");
    EXPECT_EQ(model->categoryID(), "food");
    EXPECT_FALSE(model->choosingCategory());
    EXPECT_TRUE(model->amountStage());
    EXPECT_EQ(model->focusedAmount(), TransactionFormModel::AmountFocus::source);
    EXPECT_EQ(model->sheetTitle(), "New entry");

    model->setReceiptBusy(true); // locked
    // travel is a valid expense category, so only the lock can be what keeps food in place.
    model->selectCategory("travel");
    EXPECT_EQ(model->categoryID(), "food");
}

TEST_F(EntryFormTest, SearchIgnoresBlanksCaseAndAccents)
{
    // Index 1 is travel. Its new name has Vietnamese tone marks and the letter Đ, which has no
    // Unicode decomposition: removing combining marks alone would not turn it into the d typed
    // below.
    auto accented = snapshot();
    accented.categories[1].names = { { "en-US", "Đi lại công tác" } };
    setSnapshot(accented);
    const auto model = form("expense", QString("A"));
    // Asks the model anew on each call, so every check sees the search text and pin filter of that
    // moment.
    const auto ids = [&] {
        return idsOf(model->matchingCategories());
    };
    EXPECT_EQ(ids(), (QStringList{ "food", "travel" }));
    model->setCategorySearch("  di lai CONG\n");
    EXPECT_EQ(ids(), QStringList{ "travel" });
    model->setShowingPinnedCategories(true);
    EXPECT_TRUE(ids().isEmpty());
    model->pinCategory("travel");
    EXPECT_EQ(ids(), QStringList{ "travel" });
    // A search of blanks only counts as no search, but the pin filter is still on, so food stays
    // out.
    model->setCategorySearch("   ");
    EXPECT_EQ(ids(), QStringList{ "travel" });
}

TEST_F(EntryFormTest, PinsAreSavedAtOnceAndRefusedWithAReason)
{
    auto many = snapshot();
    // Nine extra categories, x0 to x8: one more than the limit of eight pins. The temporary byte
    // array behind constData lives until the end of the append statement.
    for (int i = 0; i < 9; ++i)
        many.categories.append(EntryFormCompany::category(
            QStringLiteral("x%1").arg(i).toLatin1().constData(), "expense", "Extra"));
    setSnapshot(many);
    const auto model = form("expense", QString("A"));
    for (int i = 0; i < 8; ++i)
        model->pinCategory(QStringLiteral("x%1").arg(i));
    EXPECT_EQ(model->activePinCount(), 8);
    // Read back from the settings for company c1 and member m1 without any save or submit, which
    // shows that each pin is written at once.
    EXPECT_EQ(EntryPreferences::load(m_store.settings(), "c1", "m1").pinnedCategoryIDs.size(), 8);
    model->pinCategory("x8");
    EXPECT_EQ(model->pinMessage(),
              "You can pin up to 8 categories of this type. Unpin one before pinning this "
              "category.");
    // All eight places are taken here, yet the message is about the archived category: that check
    // comes before the limit.
    model->pinCategory("rent");
    EXPECT_EQ(model->pinMessage(), kCategoryGone);
    // Pinning a pinned category removes the pin. The count goes from 8 to 7 and the earlier
    // message is cleared.
    model->pinCategory("x0");
    EXPECT_FALSE(model->pinMessage().has_value());
    EXPECT_EQ(model->activePinCount(), 7);
    EXPECT_EQ(model->categoryID(), ""); // pinning never chooses

    model->pinCategory("x8");
    // The count covers only the pins of the current kind, so the expense pins do not use up places
    // for income.
    model->setKind("income");
    EXPECT_FALSE(model->pinMessage().has_value());
    EXPECT_EQ(model->activePinCount(), 0);
}

TEST_F(EntryFormTest, NewCategoryRequestsOnlyWhenAllowed)
{
    const auto model = form("expense", QString("A"));
    model->beginCategoryCreation("Taxi ");
    ASSERT_TRUE(model->categoryCreation().has_value());
    const CategoryCreationRoute first = *model->categoryCreation();
    EXPECT_EQ(first.kind, "expense");
    EXPECT_EQ(first.name, "Taxi ");
    // The same name is asked for again, so only the id can tell the two requests apart.
    model->beginCategoryCreation("Taxi ");
    EXPECT_NE(model->categoryCreation()->id, first.id); // every request is a new sheet

    // A transfer takes no category, so the request is ignored and no route is set.
    const auto transfer = form("transfer", QString("A"));
    transfer->beginCategoryCreation("x");
    EXPECT_FALSE(transfer->categoryCreation().has_value());
}

} // namespace
