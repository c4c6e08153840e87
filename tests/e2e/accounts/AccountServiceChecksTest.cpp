// What the local service refuses of account changes that the account forms never send.
#include "AccountsFlowFixture.h"

#include "rules/ReserveFundingPlan.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

using AccountServiceChecksTest = AccountsFlowTest;

// The requests go straight to the service with the store's token, past any check in the forms.
// Refused and accepted ones are mixed, so the refusals cannot be put down to the service turning
// everything away.
TEST_F(AccountServiceChecksTest, RefusesWhatTheFormsRuleOut)
{
    auto store = demoStore();
    // A copy from before any request; the last check compares against it.
    const LedgerSnapshot s = *store->snapshot();
    const QString token = tokenOf(*store);
    const QString employee = memberWithRole(s, QStringLiteral("employee"));
    const QString viewer = memberWithRole(s, QStringLiteral("partner"));
    // The sample owner holds no transfer right; the finance member sends from ordinary accounts.
    const QString finance = memberWithRole(s, QStringLiteral("finance"));
    const Account main = accountWithPurpose(s, QStringLiteral("operating"));
    // Index 1 asks for the second operating account. Its currencies have to be new to the employee
    // account for the two cases that add them.
    const Account foreign = accountWithPurpose(s, QStringLiteral("operating"), 1);
    // The underscore is there because float is a keyword.
    const Account float_ = accountWithPurpose(s, QStringLiteral("employee"));
    const QString floatPath = QStringLiteral("v1/accounts/") + float_.id;
    auto currencies = [](const QList<QString> &codes) {
        return QJsonArray::fromStringList(QStringList(codes));
    };

    struct Case
    {
        const char *what;
        QByteArray method;
        QString path;
        QJsonObject body;
        int status;
    };
    // The cases share one company and run in this order. The refused currency change has to come
    // before the accepted one, which gives the account both the currencies and a new return
    // account; after that the refusal could no longer be shown.
    const QList<Case> cases{
        { "employee operating an ordinary account",
          "POST",
          "v1/accounts",
          { { "name", "Till" },
            { "currencies", currencies(main.currencies) },
            { "purpose", "operating" },
            { "operatorMemberID", employee } },
          400 },
        { "employee operator kept through a change to operating",
          "PATCH",
          floatPath,
          { { "purpose", "operating" }, { "acknowledgeHistoryAccess", true } },
          400 },
        { "funding member without any transfer-out right",
          "POST",
          "v1/accounts",
          { { "name", "Float 2" },
            { "currencies", currencies(main.currencies) },
            { "purpose", "employee" },
            { "operatorMemberID", employee },
            { "fundingMemberIDs", QJsonArray{ viewer } } },
          400 },
        { "added currency the return account lacks",
          "PATCH",
          floatPath,
          { { "addCurrencies", currencies(foreign.currencies) },
            { "fundingMemberIDs", QJsonArray{ finance } } },
          400 },
        { "added currency with a return account and a funding member for it",
          "PATCH",
          floatPath,
          { { "addCurrencies", currencies(foreign.currencies) },
            { "returnAccountID", foreign.id },
            { "fundingMemberIDs", QJsonArray{ finance } } },
          200 },
        { "employee account run by an employee",
          "POST",
          "v1/accounts",
          { { "name", "Float 3" },
            { "currencies", currencies(main.currencies) },
            { "purpose", "employee" },
            { "operatorMemberID", employee },
            { "fundingMemberIDs", QJsonArray{ finance } } },
          200 },
    };
    for (const Case &c : cases) {
        const RawReply reply = call(c.method, c.path, c.body, token);
        // EXPECT lets the remaining cases run after a mismatch, and the reply's body is printed to
        // tell why the service answered as it did.
        EXPECT_EQ(reply.status, c.status) << c.what << ": " << reply.body.toStdString();
        // The status alone could hide a different failure, so a refusal must also carry the
        // service's error code.
        if (c.status == 400) {
            EXPECT_TRUE(reply.body.contains("invalid_input")) << c.what;
        }
    }
    const LedgerSnapshot after = serviceSnapshot(*store);
    // A refused creation must leave no account behind, not even a partly set up one.
    EXPECT_EQ(accountsNamed(after, QStringLiteral("Till")).size(), 0);
    EXPECT_EQ(accountsNamed(after, QStringLiteral("Float 2")).size(), 0);
    // No case sends a new name for this account, so its old name still finds it. first() needs the
    // list to be non-empty.
    const Account grown = accountsNamed(after, float_.name).first();
    // The added currencies follow the old ones, each once. Had the refused case added them as
    // well, or the refused change of purpose touched the list, this would not match.
    EXPECT_EQ(grown.currencies, float_.currencies + foreign.currencies);
}

} // namespace
