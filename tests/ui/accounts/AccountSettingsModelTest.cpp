/*
 * Checks the rules for editing an existing account: what counts as a change, which changes need an
 * acknowledgement, when the form is valid, and what it would send. A test picks an account out of
 * the store's snapshot, opens a model on it and applies edits; update() then gives the changes to
 * send, and request() the account as it should look afterwards. Changes of operator, purpose or
 * currencies take back acknowledgements already given, so the tests acknowledge last. Before
 * sending, save() holds the account against the store's current snapshot, and the closing test
 * covers the comparison of two account states.
 */
#include "AccountsFixture.h"

#include "accounts/AccountSettingsModel.h"
#include "foundation/AccessCopy.h"
#include "model/JsonCodec.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using AccountsFixture::company;

class AccountSettingsModelTest : public AccountsStoreTest
{
protected:
    // The id has to be in the snapshot the store holds now, because the tests use the result
    // straight away. A test that changes the snapshot does so before calling this if the model is
    // to open on the change.
    std::unique_ptr<AccountSettingsModel> edit(const char *id)
    {
        for (const Account &account : store().snapshot()->accounts) {
            if (account.id == QLatin1String(id))
                return std::make_unique<AccountSettingsModel>(store(), account);
        }
        ADD_FAILURE() << "no account " << id;
        return nullptr;
    }
};

TEST_F(AccountSettingsModelTest, OpensOnTheEffectivePurposeOperatorAndFundingMembers)
{
    // "legacy" has no stored purpose, so the model works one out and opens as an employee account
    // run by "e1". These derived values are the starting point and not an edit, which is why the
    // form is neither dirty nor in need of a handover.
    auto legacy = edit("legacy");
    EXPECT_EQ(legacy->purpose(), "employee");
    EXPECT_EQ(legacy->operatorID(), "e1");
    EXPECT_EQ(legacy->returnAccountID(), "");
    EXPECT_EQ(legacy->fundingMemberIDs(), QSet<QString>{ "boss" });
    EXPECT_FALSE(legacy->dirty());
    EXPECT_FALSE(legacy->needsHandover());

    auto emp = edit("emp");
    EXPECT_EQ(emp->fundingMemberIDs(), (QSet<QString>{ "boss", "fin" }));
    EXPECT_EQ(edit("ops")->fundingMemberIDs(), QSet<QString>{});
}

TEST_F(AccountSettingsModelTest, NameEditsAreDirtyAndBlankNamesInvalid)
{
    auto model = edit("usd");
    // The name is compared as typed, so the blanks around it are enough to make the form dirty,
    // even though update() sends names trimmed.
    model->setName(" Dollars ");
    EXPECT_TRUE(model->dirty());
    EXPECT_TRUE(model->valid());
    model->setName(" \n ");
    EXPECT_FALSE(model->valid());
    model->setName("Dollars");
    EXPECT_FALSE(model->dirty());
}

TEST_F(AccountSettingsModelTest,
       AddedCurrenciesNeedTheAcknowledgementAndForEmployeeAccountsCoverage)
{
    auto ops = edit("ops");
    ops->setCurrencyAdded("EUR", true);
    EXPECT_TRUE(ops->currencyCoverageValid()); // an operating account needs no coverage
    EXPECT_FALSE(ops->valid());
    ops->setAcknowledgeCurrencyAccess(true);
    EXPECT_TRUE(ops->valid());
    ops->setCurrencyAdded("JPY", true); // a new switch takes the acknowledgement back
    EXPECT_FALSE(ops->acknowledgeCurrencyAccess());

    struct Case
    {
        const char *added;
        const char *returnAccount;
        QSet<QString> funding;
        bool covered;
    };
    // Coverage takes both a return account that holds the added currency and a funding member who
    // can send it. One such member is enough: in the second row "fin" covers USD without "boss".
    const Case cases[] = {
        { "USD", "ops", { "boss", "fin" }, true },
        { "USD", "ops", { "fin" }, true }, // fin sends USD from "ops"
        { "USD", "legacy", { "boss" }, false }, // the return account lacks USD
        { "USD", "", { "boss" }, false }, // no return account at all
        { "EUR", "ops", { "boss" }, false }, // nobody can send EUR, and "ops" lacks it
    };
    for (const Case &c : cases) {
        auto emp = edit("emp");
        emp->setCurrencyAdded(c.added, true);
        emp->setAcknowledgeCurrencyAccess(true);
        emp->setReturnAccountID(c.returnAccount);
        emp->setFundingMemberIDs(c.funding);
        EXPECT_EQ(emp->currencyCoverageValid(), c.covered) << c.added << " " << c.returnAccount;
    }
}

TEST_F(AccountSettingsModelTest, HandoverNeedsItsOwnConfirmationEachTime)
{
    auto model = edit("emp");
    model->setOperatorID("fin");
    EXPECT_TRUE(model->needsHandover());
    EXPECT_FALSE(model->valid());
    model->setAcknowledgeHistory(true);
    EXPECT_TRUE(model->valid());
    model->setOperatorID("boss");
    EXPECT_FALSE(model->acknowledgeHistory());
    // Acknowledged again so that the reset checked next can only come from the change of purpose.
    model->setAcknowledgeHistory(true);
    model->setPurpose("refund");
    EXPECT_FALSE(model->acknowledgeHistory());
    // Dirtiness is a comparison with the stored account, not a record of edits: with the purpose
    // and the operator back at their stored values, there is nothing left to save or to confirm.
    model->setPurpose("employee");
    model->setOperatorID("e1");
    EXPECT_FALSE(model->needsHandover());
    EXPECT_FALSE(model->dirty());
}

TEST_F(AccountSettingsModelTest, PurposeSwitchesEmptyAndRestoreTheFundingMembers)
{
    auto model = edit("emp");
    model->setPurpose("operating");
    EXPECT_TRUE(model->fundingMemberIDs().isEmpty());
    // The earlier choice of "boss" and "fin" is not remembered; returning to the employee purpose
    // fills in the signed-in member alone.
    model->setPurpose("employee");
    EXPECT_EQ(model->fundingMemberIDs(), QSet<QString>{ "boss" });

    LedgerSnapshot s = company();
    s.currentMember = s.members[1]; // fin may fund but is no manager
    setSnapshot(s);
    auto other = edit("emp");
    // Emptied by hand first, so that "fin" can only have come from the switch back to the employee
    // purpose, which picks whoever is signed in.
    other->setFundingMemberIDs({});
    other->setPurpose("operating");
    other->setPurpose("employee");
    EXPECT_EQ(other->fundingMemberIDs(), QSet<QString>{ "fin" });
    EXPECT_FALSE(other->valid()); // and without the manage right nothing is valid
}

TEST_F(AccountSettingsModelTest, OperatorRules)
{
    struct Case
    {
        const char *account;
        const char *purpose;
        const char *operatorID;
        bool valid;
    };
    const Case cases[] = {
        { "usd", "operating", "", true },
        { "emp", "employee", "", false }, // an employee account needs an operator
        { "emp", "employee", "e2", false }, // inactive
        { "emp", "employee", "e1", true },
        { "emp", "employee", "nobody", false }, // no member of the company
        // The role is the service's to judge: an employee-role operator kept through a change
        // to an ordinary account, or newly given to one, leaves the form valid.
        { "emp", "operating", "e1", true },
        { "usd", "operating", "e1", true },
        { "usd", "operating", "e2", false }, // inactive
        { "usd", "operating", "fin", true },
    };
    for (const Case &c : cases) {
        auto model = edit(c.account);
        model->setPurpose(c.purpose);
        model->setOperatorID(c.operatorID);
        // This comes last because setting the purpose or the operator takes the acknowledgement
        // back. With it given, a row that is not valid fails on its operator and not on an
        // unconfirmed handover.
        model->setAcknowledgeHistory(true);
        EXPECT_EQ(model->valid(), c.valid) << c.account << " " << c.purpose << " " << c.operatorID;
    }

    // A stored employee-role operator of an ordinary account that this edit leaves alone stays.
    LedgerSnapshot s = company();
    // accounts[1] is "usd", the account opened below; the snapshot has to be in the store before
    // edit() looks it up.
    s.accounts[1].operatorMemberID = QStringLiteral("e1");
    setSnapshot(s);
    auto untouched = edit("usd");
    untouched->setName("Dollar box");
    EXPECT_TRUE(untouched->valid());
}

TEST_F(AccountSettingsModelTest, RequestAndUpdateAsSent)
{
    auto rename = edit("usd");
    rename->setName(" Dollar box ");
    // An update names the operator and the return account even when there is none, as empty
    // strings, whereas the funding members are left out altogether for an operating account.
    EXPECT_EQ(Json::encode(rename->update()),
              R"({"addCurrencies":[],"acknowledgeCurrencyAccess":false,"name":"Dollar box",)"
              R"("purpose":"operating","operatorMemberID":"","returnAccountID":"",)"
              R"("acknowledgeHistoryAccess":false})");

    LedgerSnapshot s = company();
    // "ops" is cut down to CNY so that USD and EUR are both new to it.
    s.accounts[0].currencies = { "CNY" };
    setSnapshot(s);
    auto grow = edit("ops");
    grow->setCurrencyAdded("USD", true);
    grow->setCurrencyAdded("EUR", true);
    grow->setAcknowledgeCurrencyAccess(true);
    // The currencies were switched on as USD, then EUR, but are listed as EUR, then USD, so the
    // order of the switches does not reach the update.
    EXPECT_EQ(grow->update().addCurrencies, (QList<QString>{ "EUR", "USD" }));
    EXPECT_EQ(grow->request().account.currencies, (QList<QString>{ "CNY", "EUR", "USD" }));

    setSnapshot(company());
    auto emp = edit("emp");
    emp->setReturnAccountID("");
    emp->setOperatorID("fin");
    emp->setAcknowledgeHistory(true);
    EXPECT_EQ(Json::encode(emp->update()),
              R"({"addCurrencies":[],"acknowledgeCurrencyAccess":false,"name":"Petty cash",)"
              R"("purpose":"employee","operatorMemberID":"fin","returnAccountID":"",)"
              R"("fundingMemberIDs":["boss","fin"],"acknowledgeHistoryAccess":true})");
    const AccountSettingsRequest request = emp->request();
    // The same cleared return account takes two forms: an empty string in the update, and no value
    // at all in the account the request describes.
    EXPECT_FALSE(request.account.returnAccountID);
    EXPECT_EQ(request.account.operatorMemberID, "fin");
    // For an employee account the owner follows the new operator, while the balances are carried
    // over from the stored account untouched.
    EXPECT_EQ(request.account.ownerMemberID, "fin");
    EXPECT_EQ(request.account.balances, company().accounts[2].balances);
    EXPECT_EQ(request.fundingMemberIDs, (QSet<QString>{ "boss", "fin" }));

    emp->setPurpose("operating");
    emp->setOperatorID("");
    emp->setAcknowledgeHistory(true);
    // After the change to operating the return account is still sent as an empty string, but the
    // funding members are absent, and with no operator the expected account has no owner either.
    const AccountUpdate toOperating = emp->update();
    EXPECT_FALSE(toOperating.fundingMemberIDs);
    EXPECT_EQ(toOperating.returnAccountID, "");
    EXPECT_FALSE(emp->request().account.ownerMemberID);
}

TEST_F(AccountSettingsModelTest, SaveSendsNothingWhenTheAccountChangedOrWentAway)
{
    struct Case
    {
        std::function<void(LedgerSnapshot &)> change;
        // This is the key of the message in AccessCopy, not its text.
        const char *message;
    };
    const Case cases[] = {
        { [](LedgerSnapshot &s) { s.accounts[1].name = "Renamed elsewhere"; }, "settingsChanged" },
        { [](LedgerSnapshot &s) { s.accounts[1].currencies.append("EUR"); }, "settingsChanged" },
        { [](LedgerSnapshot &s) { s.accounts[1].archived = true; }, "accessRevoked" },
        { [](LedgerSnapshot &s) { s.accounts.removeAt(1); }, "accessRevoked" },
    };
    for (const Case &c : cases) {
        // Each case starts from the unchanged company, so the model opens on "usd" as it was and
        // the change arrives only after the name has been edited.
        setSnapshot(company());
        auto model = edit("usd");
        model->setName("Mine");
        LedgerSnapshot s = company();
        c.change(s);
        setSnapshot(s);
        // The refusal has to be there as soon as save() returns, since no events are processed
        // before the checks. Any difference in the account's settings is enough: the added
        // currency stops the save although only the name was edited here.
        auto task = model->save();
        EXPECT_FALSE(model->submitting());
        EXPECT_EQ(model->errorMessage(), AccessCopy::text(c.message, "en-US"));
        EXPECT_FALSE(model->unconfirmedRequest());
    }
}

TEST(ManagementAccountStateTest, ComparesWhatAnAccountChangeCanAlter)
{
    // The base has a purpose, an operator and a return account, so that a case can change each of
    // them on its own.
    Account base = SnapshotBuilders::account("a", { "CNY", "USD" }, { { "CNY", 1 } });
    base.purpose = QStringLiteral("employee");
    base.operatorMemberID = QStringLiteral("m1");
    base.returnAccountID = QStringLiteral("r");
    struct Case
    {
        const char *what;
        std::function<void(Account &)> change;
        bool matches;
    };
    const Case cases[] = {
        { "balances only",
          [](Account &a) {
              a.balances = { { "USD", 9 } };
          },
          true },
        { "currency order",
          [](Account &a) {
              a.currencies = { "USD", "CNY" };
          },
          true },
        { "owner only, no purpose",
          [](Account &a) {
              // Without a purpose and an operator, the owner "m1" stands for both: the account
              // still counts as an employee account operated by "m1", the same state as the base.
              a.purpose.reset();
              a.operatorMemberID.reset();
              a.ownerMemberID = "m1";
          },
          true },
        { "another currency", [](Account &a) { a.currencies.append("EUR"); }, false },
        { "name", [](Account &a) { a.name += " "; }, false },
        { "archived", [](Account &a) { a.archived = true; }, false },
        { "purpose", [](Account &a) { a.purpose = "refund"; }, false },
        { "operator", [](Account &a) { a.operatorMemberID = "m2"; }, false },
        { "return", [](Account &a) { a.returnAccountID = "s"; }, false },
    };
    for (const Case &c : cases) {
        // Every case changes a fresh copy of the base, so no change carries over into the next
        // one.
        Account other = base;
        c.change(other);
        EXPECT_EQ(managementAccountStateMatches(base, other), c.matches) << c.what;
    }
    // A missing return account and an empty one are the same state; otherwise an account without
    // one could look changed merely because of how that was written.
    Account noReturn = base;
    noReturn.returnAccountID.reset();
    Account emptyReturn = base;
    emptyReturn.returnAccountID = QString();
    EXPECT_TRUE(managementAccountStateMatches(noReturn, emptyReturn));
}

} // namespace
