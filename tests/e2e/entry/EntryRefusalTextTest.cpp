// What the entry form says when an entry cannot be booked: a note longer than the books keep is
// told before sending, and an ordinary account that cannot cover the amount is told as such, once.
#include "EntryServiceFixture.h"

#include "foundation/LedgerError.h"
#include "money/Money.h"
#include "shared/EntryWords.h"

#include <QJsonObject>

namespace {

TEST_F(EntryServiceTest, ANoteLongerThanTheBooksKeepIsToldBeforeSending)
{
    const auto store = demoStore(QStringLiteral("finance"));
    const Account main = holding(*store, "expense", "USD");
    struct Case
    {
        const char *name;
        QString note;
        const char *message; // English; empty when the entry is booked
    } cases[] = {
        { "one over the limit", QString(2001, QLatin1Char('n')),
          "The note cannot be longer than 2,000 characters." },
        { "far over the limit", QString(2550, QLatin1Char('m')),
          "The note cannot be longer than 2,000 characters." },
        { "at the limit", QString(2000, QLatin1Char('k')), "" },
    };
    for (const Case &c : cases) {
        const auto model = form(*store, "expense", main.id, QStringLiteral("USD"));
        model->selectCategory(store->entryCategories("expense").value(0).id);
        model->setAmount(QStringLiteral("1.25"));
        model->setNote(c.note);
        const bool booked = submitAndWait(*model);
        EXPECT_EQ(booked, !*c.message) << c.name;
        EXPECT_EQ(withNote(*store, c.note).size(), *c.message ? 0 : 1) << c.name;
        if (!*c.message)
            continue;
        EXPECT_EQ(model->formError(), QLatin1String(c.message)) << c.name;
        EXPECT_FALSE(store->errorMessage()) << c.name;
        EXPECT_FALSE(model->locked()) << c.name;
        EXPECT_EQ(model->note(), c.note) << c.name;
        EXPECT_EQ(model->amount(), QStringLiteral("1.25")) << c.name;
    }
}

TEST_F(EntryServiceTest, AnExpenseBeyondTheAccountsBalanceIsToldOnceAsSuch)
{
    const auto store = demoStore(QStringLiteral("finance"));
    const Account main = holding(*store, "expense", "USD");
    ASSERT_NE(main.purpose, QStringLiteral("employee"));
    const qint64 balance = main.balance("USD");
    const QString amount = Money::decimalString(balance + 100, QStringLiteral("USD"));
    const auto model = form(*store, "expense", main.id, QStringLiteral("USD"));
    model->selectCategory(store->entryCategories("expense").value(0).id);
    model->setAmount(amount);
    model->setNote(QStringLiteral("More than we have"));
    EXPECT_FALSE(submitAndWait(*model));

    EXPECT_EQ(model->formError(),
              EntryWords::text(QStringLiteral("balanceInsufficient"), QStringLiteral("en-US")));
    // Not the employee-fund text of the shared table, and no alert repeating the sheet.
    EXPECT_NE(model->formError(),
              ledgerError(std::make_exception_ptr(APIError(409, "insufficient_funds")),
                          QStringLiteral("en-US")));
    EXPECT_FALSE(store->errorMessage());
    EXPECT_FALSE(model->uncertainInput());
    EXPECT_FALSE(model->locked());
    EXPECT_EQ(model->amount(), amount);
    EXPECT_EQ(model->note(), QStringLiteral("More than we have"));
    EXPECT_TRUE(withNote(*store, QStringLiteral("More than we have")).isEmpty());
}

TEST_F(EntryServiceTest, AFailureThatEndsTheSessionIsStillToldByTheWindow)
{
    const auto store = demoStore(QStringLiteral("finance"));
    const Account main = holding(*store, "expense", "USD");
    const auto model = form(*store, "expense", main.id, QStringLiteral("USD"));
    model->selectCategory(store->entryCategories("expense").value(0).id);
    model->setAmount(QStringLiteral("1"));
    ASSERT_EQ(call("POST", "v1/auth/logout", QJsonObject{}, tokenOf(*store)).status, 200);
    EXPECT_FALSE(submitAndWait(*model));
    EXPECT_FALSE(store->snapshot());
    EXPECT_EQ(store->errorMessage(),
              ledgerError(std::make_exception_ptr(APIError(401, "unauthorized")),
                          QStringLiteral("en-US")));
}

} // namespace
