// Financial settings, capital and dividend commands through the store, against the local
// service.
#include "StoreWritesFixture.h"

#include "model/LedgerDay.h"

#include <QUuid>

namespace {

using StoreBookWritesTest = StoreWritesTest;

QString freshKey()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString today()
{
    return LedgerDay::localGregorian(QDateTime::currentDateTime(), QTimeZone::systemTimeZone());
}

TEST_F(StoreBookWritesTest, BookCommandsWithoutTheRightAreRefusedBeforeAnythingIsSent)
{
    // The owner of a new company has no permission list: the role stands in for the company
    // rights, but not for the capital book or for settling and paying dividends.
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    auto store = signedIn(kMai);
    ASSERT_FALSE(store->snapshot()->currentMember.permissions);
    const QString token = *LedgerStoreTestAccess::token(*store);

    CapitalCommand capital;
    capital.action = QStringLiteral("setParticipant");
    capital.date = today();
    capital.idempotencyKey = freshKey();
    capital.name = QStringLiteral("Mai");
    DividendCommand allocate;
    allocate.action = QStringLiteral("allocate");
    allocate.date = today();
    allocate.idempotencyKey = freshKey();

    armTrap("POST", QStringLiteral("v1/capital/commands"));
    armTrap("POST", QStringLiteral("v1/dividends/commands"));
    store->setErrorMessage(QStringLiteral("earlier"));
    EXPECT_EQ(apiErrorOf(settle(store->submitCapital(capital, true))),
              localRefusal(403, "forbidden"));
    // Inside the busy period: the earlier message was cleared, the refusal published.
    EXPECT_EQ(store->errorMessage(),
              localRefusal(403, "forbidden").friendlyMessage(QStringLiteral("en-US")));
    EXPECT_EQ(apiErrorOf(settle(store->submitDividend(allocate, false))),
              localRefusal(403, "forbidden"));
    EXPECT_EQ(store->errorMessage(), std::nullopt);
    expectTrapUnsprung("POST", QStringLiteral("v1/capital/commands"), token);
    expectTrapUnsprung("POST", QStringLiteral("v1/dividends/commands"), token);
    EXPECT_TRUE(store->snapshot());
}

TEST_F(StoreBookWritesTest, FinancialSettingsCommandsAreCheckedBeforeAnythingIsSent)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    joinedMember(tokenOf(kMai), kBudi, QJsonArray{ QStringLiteral("viewCompany") });
    auto owner = signedIn(kMai);
    auto budi = signedIn(kBudi);
    const QString path = QStringLiteral("v1/financial-settings/commands");

    FinancialSettingsCommand configure;
    configure.action = QStringLiteral("configure");
    configure.idempotencyKey = freshKey();
    configure.contributionsEnabled = true;
    configure.dividendsEnabled = false;
    FinancialSettingsCommand negative = configure;
    negative.expectedRevision = -1;
    FinancialSettingsCommand keyless = configure;
    keyless.idempotencyKey.clear();

    struct Case
    {
        LedgerStore *store;
        const char *what;
        FinancialSettingsCommand command;
        APIError refusal;
    } cases[] = {
        { budi.get(), "a member without the manage right", negative,
          localRefusal(403, "forbidden") },
        { owner.get(), "a negative revision", negative, localRefusal(0, "INVALID_INPUT") },
        { owner.get(), "no idempotency key", keyless, localRefusal(0, "INVALID_INPUT") },
    };
    for (const Case &c : cases) {
        armTrap("POST", path);
        EXPECT_EQ(apiErrorOf(settle(c.store->submitFinancialSettings(c.command, false))), c.refusal)
            << c.what;
        expectTrapUnsprung("POST", path, *LedgerStoreTestAccess::token(*owner));
    }
}

} // namespace
