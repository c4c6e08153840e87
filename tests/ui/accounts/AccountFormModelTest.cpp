/*
 * Checks the rules behind the new-account form: the currencies it starts with, how they are
 * chosen, when it may be saved and the JSON its body becomes. Apart from the currency search,
 * which calls AccountCurrencyChoice directly, the tests open a model on the fixture's store and
 * drive it through its setters. The model keeps following the store, so a later setSnapshot
 * changes the answers of a form that is already open. The setters also act on one another:
 * changing the purpose or the currencies can empty or refill the funding members, so the order of
 * calls within a test matters.
 */
#include "AccountsFixture.h"

#include "accounts/AccountCurrencyChoice.h"
#include "accounts/AccountFormModel.h"
#include "model/JsonCodec.h"

#include <gtest/gtest.h>

namespace {

using AccountsFixture::company;

class AccountFormModelTest : public AccountsStoreTest
{
protected:
    // The form is handed out after appear(), with any currency preset already in place, so a test
    // that needs its own snapshot sets it before calling this.
    std::unique_ptr<AccountFormModel> openForm()
    {
        auto model = std::make_unique<AccountFormModel>(store());
        model->appear();
        return model;
    }
};

TEST_F(AccountFormModelTest, OnlyACompanyInExactlyVietnamOrIndonesiaGetsACurrencyPreset)
{
    struct Case
    {
        QList<QString> countries;
        QSet<QString> preset;
    };
    const Case cases[] = {
        { { "VN" }, { "VND" } },
        { { "ID" }, { "IDR" } },
        { { "VN", "ID" }, {} },
        { { "CN" }, {} },
        { {}, {} },
    };
    for (const Case &c : cases) {
        LedgerSnapshot s = company();
        s.company.countries = c.countries;
        setSnapshot(s);
        auto model = openForm();
        EXPECT_EQ(model->currencies(), c.preset) << c.countries.join(',').toStdString();
        EXPECT_FALSE(model->hasDraft()); // the preset alone is no draft
    }
    // Without a snapshot there is no company to take a country from; the form must still open,
    // with no currency chosen.
    setSnapshot(std::nullopt);
    EXPECT_TRUE(openForm()->currencies().isEmpty());
}

TEST_F(AccountFormModelTest, LeavingMultiCurrencyModeKeepsTheFirstChosenCodeInTableOrder)
{
    struct Case
    {
        QStringList chosen;
        QSet<QString> kept;
    };
    // The code kept depends on the currency table, not on the order of the choices: EUR then USD
    // leaves USD, and IDR comes before both although it was chosen last.
    const Case cases[] = {
        { { "USD", "EUR", "IDR" }, { "IDR" } },
        { { "EUR", "USD" }, { "USD" } },
        { { "EUR" }, { "EUR" } },
        { {}, {} },
    };
    for (const Case &c : cases) {
        auto model = openForm();
        model->setMultiple(true);
        for (const QString &code : c.chosen)
            model->chooseCurrency(code);
        // This is asked before the mode is left, and it holds for no choice at all as well as for
        // a single one.
        EXPECT_EQ(model->needsTwoCurrencies(), c.chosen.size() <= 1);
        model->setMultiple(false);
        EXPECT_EQ(model->currencies(), c.kept) << c.chosen.join(',').toStdString();
    }
}

TEST_F(AccountFormModelTest, CurrencyChoiceFollowsTheMode)
{
    auto model = openForm();
    model->setName("Cash");
    model->chooseCurrency("USD");
    model->chooseCurrency("EUR"); // single mode replaces
    EXPECT_EQ(model->currencies(), QSet<QString>{ "EUR" });
    EXPECT_TRUE(model->canSave());
    model->setSingleCurrency(QString()); // the picker's empty choice
    EXPECT_TRUE(model->currencies().isEmpty());
    EXPECT_FALSE(model->canSave());

    model->setMultiple(true);
    model->chooseCurrency("USD");
    EXPECT_FALSE(model->canSave()); // a multi-currency account needs two
    model->chooseCurrency("EUR");
    EXPECT_TRUE(model->canSave());
    model->chooseCurrency("USD"); // toggles off again
    EXPECT_EQ(model->currencies(), QSet<QString>{ "EUR" });
}

TEST_F(AccountFormModelTest, CurrencySearchIgnoresCaseAndMatchesNameOrCode)
{
    struct Case
    {
        const char *search;
        const char *locale;
        QStringList codes;
    };
    const Case cases[] = {
        { "usd", "en-US", { "USD" } },
        { "YEN", "en-US", { "JPY" } },
        { "dollar", "en-US", { "USD", "SGD", "TWD" } },
        { " usd", "en-US", { "USD" } }, // taken as typed: the blank before the code matches
        { "美元", "zh-CN", { "USD" } },
        { "zzz", "en-US", {} },
    };
    for (const Case &c : cases) {
        QStringList codes;
        for (const CurrencyInfo &info : AccountCurrencyChoice::filtered(c.search, c.locale))
            codes.append(info.code);
        // Two lists are compared, so the order of the matches counts too: "dollar" has to give
        // USD, SGD and TWD in just that order.
        EXPECT_EQ(codes, c.codes) << c.search;
    }
    EXPECT_EQ(AccountCurrencyChoice::filtered(QString(), "en-US").size(), 18);
}

TEST_F(AccountFormModelTest, DraftAndSaveRules)
{
    auto model = openForm();
    EXPECT_FALSE(model->hasDraft());
    model->setName("   ");
    EXPECT_TRUE(model->hasDraft());
    model->chooseCurrency("CNY");
    EXPECT_FALSE(model->canSave()); // blanks are no name

    model->setName("  Cash box \n");
    EXPECT_TRUE(model->canSave());
    // The body carries the trimmed name, and the operator, return account and funding members that
    // were not set are left out rather than written as empty values.
    EXPECT_EQ(Json::encode(model->body()),
              R"({"name":"Cash box","currencies":["CNY"],"purpose":"operating"})");

    // An operating account may have no operator, but an employee-role one never.
    model->setPurpose("employee");
    // The operator outlives the change of purpose: "e1" is set while the form is for an employee
    // account and is still there once it is operating again, which is what blocks saving.
    model->setOperatorID("e1");
    model->setPurpose("operating");
    EXPECT_FALSE(model->canSave());
    model->setOperatorID("fin");
    EXPECT_TRUE(model->canSave());
    model->setOperatorID("e2"); // inactive
    EXPECT_FALSE(model->canSave());
}

TEST_F(AccountFormModelTest, EmployeeAccountNeedsAnOperatorFundingAndAUsableReturnAccount)
{
    auto model = openForm();
    model->setName("Float");
    model->chooseCurrency("CNY");
    model->setPurpose("employee");
    // The signed-in member can fund from "ops" and becomes the funding member.
    EXPECT_EQ(model->fundingMemberIDs(), QSet<QString>{ "boss" });
    EXPECT_FALSE(model->canSave()); // no operator yet
    model->setOperatorID("e1");
    EXPECT_TRUE(model->canSave());
    EXPECT_EQ(Json::encode(model->body()),
              R"({"name":"Float","currencies":["CNY"],"operatorMemberID":"e1",)"
              R"("purpose":"employee","fundingMemberIDs":["boss"]})");

    // A QSet has no order of its own, so the exact text expected below also requires the body to
    // write the member ids in a fixed order, "boss" before "fin".
    model->setFundingMemberIDs({ "boss", "fin" });
    model->setReturnAccountID("legacy"); // no purpose: still an ordinary account here
    EXPECT_TRUE(model->canSave());
    EXPECT_EQ(
        Json::encode(model->body()),
        R"({"name":"Float","currencies":["CNY"],"operatorMemberID":"e1",)"
        R"("purpose":"employee","returnAccountID":"legacy","fundingMemberIDs":["boss","fin"]})");

    // The rest of the form is the one that could just be saved with "legacy", so the return
    // account alone is what blocks saving here.
    for (const char *unusable : { "emp", "usd", "missing" }) {
        model->setReturnAccountID(unusable);
        EXPECT_FALSE(model->returnValid()) << unusable;
        EXPECT_FALSE(model->canSave());
    }
    model->setReturnAccountID("ops");
    // The model is not reopened: canSave() has to judge "ops", accepted until now, by the snapshot
    // the store holds at the time of the call.
    LedgerSnapshot s = company();
    s.accounts[0].archived = true; // a refresh shows the return account archived
    setSnapshot(s);
    EXPECT_FALSE(model->canSave());
    setSnapshot(company());

    // Changing the currencies drops funding members who can no longer fund; with nobody
    // left the signed-in member is chosen when eligible.
    model->setFundingMemberIDs({ "fin" });
    // The form is in single mode, so JPY replaces CNY. "fin" is dropped, and "boss" is not chosen
    // instead, which leaves nobody to fund the account.
    model->chooseCurrency("JPY");
    EXPECT_TRUE(model->fundingMemberIDs().isEmpty());
    EXPECT_FALSE(model->canSave());
    // Only the signed-in member is filled in; "fin", dropped by the change to JPY, does not come
    // back.
    model->chooseCurrency("USD");
    EXPECT_EQ(model->fundingMemberIDs(), QSet<QString>{ "boss" });

    model->setPurpose("operating");
    EXPECT_TRUE(model->fundingMemberIDs().isEmpty());
    // "ops" was still chosen as the return account, yet the body of an operating account leaves
    // out both employee-only fields.
    EXPECT_FALSE(model->body().fundingMemberIDs.has_value());
    EXPECT_FALSE(model->body().returnAccountID.has_value());
}

TEST_F(AccountFormModelTest, WithoutManageRightOrSnapshotNothingCanBeSaved)
{
    LedgerSnapshot s = company();
    s.currentMember = s.members[1];
    setSnapshot(s);
    auto model = openForm();
    model->setName("Cash");
    model->chooseCurrency("CNY");
    EXPECT_FALSE(model->canSave());
    setSnapshot(std::nullopt);
    EXPECT_FALSE(model->canSave());
    // With the snapshot gone, the purpose can still be switched, and the member lists come back
    // empty.
    model->setPurpose("employee");
    EXPECT_TRUE(model->eligibleFundingIDs().isEmpty());
    EXPECT_TRUE(model->members().isEmpty());
}

} // namespace
