// Financial settings, capital and dividend commands through the store, against the local
// service.
#include "StoreWritesFixture.h"

#include "model/LedgerDay.h"

#include <QUuid>

namespace {

using StoreBookWritesTest = StoreWritesTest;

// The current day in the system's time zone, read anew at each call. A command stores the result,
// so one kept for a retry goes out with the date it was built with.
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
    // The premise of the test: with a permission list present, the refusals below would no longer
    // show what the role alone grants.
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
    // The second argument decides whether a refusal is published as the store's message. It is
    // true here and false for the dividend below; the caller gets the same error either way.
    EXPECT_EQ(apiErrorOf(settle(store->submitCapital(capital, true))),
              localRefusal(403, "forbidden"));
    // Inside the busy period: the earlier message was cleared, the refusal published.
    EXPECT_EQ(store->errorMessage(),
              localRefusal(403, "forbidden").friendlyMessage(QStringLiteral("en-US")));
    EXPECT_EQ(apiErrorOf(settle(store->submitDividend(allocate, false))),
              localRefusal(403, "forbidden"));
    // The text published by the capital command is gone and nothing has taken its place: entering
    // the busy period clears the message even when the new refusal is not to be published.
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
    // Each variant is a copy of configure with one thing spoilt, so the owner's two refusals can
    // be put down to the revision and to the key respectively.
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

// A member with every book right, signed in through a store, in a company owned by Mai.
class StoreBookCommandsTest : public StoreBookWritesTest
{
protected:
    // The order matters: the owner must exist before a token can be had, the token is needed to
    // add the member, and Budi signs in last so that his first snapshot already has these rights.
    // A fatal failure in SetUp keeps GoogleTest from running the test body.
    void SetUp() override
    {
        StoreBookWritesTest::SetUp();
        approvedOwner(kMai, QStringLiteral("Mai Trading"));
        ownerToken = tokenOf(kMai);
        budiID = joinedMember(
            ownerToken, kBudi,
            QJsonArray{ QStringLiteral("viewCompany"), QStringLiteral("manageCompany"),
                        QStringLiteral("viewCapital"), QStringLiteral("postCapital"),
                        QStringLiteral("correctCapital"), QStringLiteral("viewDividends"),
                        QStringLiteral("settleDividends"), QStringLiteral("postDividends"),
                        QStringLiteral("correctDividends") });
        store = signedIn(kBudi);
        ASSERT_TRUE(store->snapshot());
    }

    // Revision of the settings as the store last read them, with 0 standing for a company that has
    // none yet. Commands built from it expect that state, so it must be read after the previous
    // write has settled.
    qint64 settingsRevision() const
    {
        const auto &settings = store->snapshot()->financialSettings;
        return settings ? settings->revision : 0;
    }
    // The capital book counts its revisions apart from the settings and the dividends, so a write
    // to one book does not make a command for another outdated.
    qint64 capitalRevision() const
    {
        const auto &capital = store->snapshot()->capital;
        return capital ? capital->revision : 0;
    }
    qint64 dividendRevision() const
    {
        const auto &dividends = store->snapshot()->dividends;
        return dividends ? dividends->revision : 0;
    }
    // Each call takes the current revision and a fresh idempotency key, and so makes a new
    // command. To retry one, keep the object and send it again; calling this a second time would
    // not repeat it.
    FinancialSettingsCommand switchesOn() const
    {
        FinancialSettingsCommand command;
        command.action = QStringLiteral("configure");
        command.expectedRevision = settingsRevision();
        command.idempotencyKey = freshKey();
        command.contributionsEnabled = true;
        command.dividendsEnabled = true;
        return command;
    }
    // A new participant `name` in either book, against the book's revision `revision`.
    template <class Command> Command newParticipant(qint64 revision, const QString &name) const
    {
        Command command;
        command.action = QStringLiteral("setParticipant");
        command.expectedRevision = revision;
        command.date = today();
        command.idempotencyKey = freshKey();
        command.name = name;
        return command;
    }
    CapitalCommand participant(const QString &name) const
    {
        return newParticipant<CapitalCommand>(capitalRevision(), name);
    }
    // Takes the revision from the dividend book and, unlike the capital version, also sets
    // ratioBps.
    DividendCommand dividendParticipant(const QString &name) const
    {
        auto command = newParticipant<DividendCommand>(dividendRevision(), name);
        command.ratioBps = 10000;
        return command;
    }
    // Dereferences the token directly, so it may be called only while the store is signed in.
    QString token() const { return *LedgerStoreTestAccess::token(*store); }
    // Sends a command over plain HTTP behind the store's back.
    void sendBehindTheStore(const QString &path, const QByteArray &body, const QString &as)
    {
        const RawReply reply = rawRequest(service().baseUrl(), "POST", path, body, as);
        ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
    }

    // Lets a test act as the owner over plain HTTP, for instance to change Budi's rights.
    QString ownerToken;
    // Budi's member id, needed for the path of a change to his membership.
    QString budiID;
    std::unique_ptr<LedgerStore> store;
};

TEST_F(StoreBookCommandsTest, EachBookTakesItsCommandAndAnswersWithTheNewBook)
{
    // The switches go on first, as in the other tests here that write to a book.
    ASSERT_EQ(apiErrorOf(settle(store->submitFinancialSettings(switchesOn(), false))),
              std::nullopt);
    EXPECT_TRUE(store->contributionsEnabled());
    EXPECT_TRUE(store->dividendsEnabled());

    // The command is built inside the call, after the settings have settled, so it takes the
    // revision from the snapshot as it now stands.
    ASSERT_EQ(apiErrorOf(settle(store->submitCapital(participant(QStringLiteral("Mai")), false))),
              std::nullopt);
    ASSERT_TRUE(store->snapshot()->capital);
    ASSERT_EQ(store->snapshot()->capital->participants.size(), 1);
    EXPECT_EQ(store->snapshot()->capital->participants.first().name, QStringLiteral("Mai"));

    ASSERT_EQ(apiErrorOf(
                  settle(store->submitDividend(dividendParticipant(QStringLiteral("Mai")), false))),
              std::nullopt);
    ASSERT_TRUE(store->snapshot()->dividends);
    ASSERT_EQ(store->snapshot()->dividends->participants.size(), 1);
    EXPECT_EQ(store->errorMessage(), std::nullopt);
}

TEST_F(StoreBookCommandsTest, LostRepliesThenRetriesRecordEachCommandOnce)
{
    const qint64 settingsBefore = settingsRevision();
    // Kept in a variable because both sends must carry the same key and the same expected
    // revision. A second switchesOn() would bring a new key, and nothing would tie the retry to
    // the first attempt.
    const FinancialSettingsCommand configure = switchesOn();
    service().armFault("POST", QStringLiteral("v1/financial-settings/commands"),
                       QStringLiteral("drop"));
    EXPECT_EQ(apiErrorOf(settle(store->submitFinancialSettings(configure, false)))->code(),
              QStringLiteral("NETWORK"));
    ASSERT_EQ(apiErrorOf(settle(store->submitFinancialSettings(configure, false))), std::nullopt);
    // Two sends, one step: from revision 4, say, the result must be 5 and not 6.
    EXPECT_EQ(settingsRevision(), settingsBefore + 1);

    const CapitalCommand capital = participant(QStringLiteral("Mai"));
    service().armFault("POST", QStringLiteral("v1/capital/commands"), QStringLiteral("drop"));
    EXPECT_EQ(apiErrorOf(settle(store->submitCapital(capital, false)))->code(),
              QStringLiteral("NETWORK"));
    ASSERT_EQ(apiErrorOf(settle(store->submitCapital(capital, false))), std::nullopt);
    // One participant after two sends of the same command; recording the retry separately would
    // have left two.
    EXPECT_EQ(store->snapshot()->capital->participants.size(), 1);

    const DividendCommand dividend = dividendParticipant(QStringLiteral("Mai"));
    service().armFault("POST", QStringLiteral("v1/dividends/commands"), QStringLiteral("drop"));
    EXPECT_EQ(apiErrorOf(settle(store->submitDividend(dividend, false)))->code(),
              QStringLiteral("NETWORK"));
    ASSERT_EQ(apiErrorOf(settle(store->submitDividend(dividend, false))), std::nullopt);
    EXPECT_EQ(store->snapshot()->dividends->participants.size(), 1);
}

TEST_F(StoreBookCommandsTest, RevisionConflictIsReportedAfterTheBookIsReadAgain)
{
    ASSERT_EQ(apiErrorOf(settle(store->submitFinancialSettings(switchesOn(), false))),
              std::nullopt);
    // Another window of the same member changes both books meanwhile.
    const FinancialSettingsCommand staleSettings = switchesOn();
    const CapitalCommand staleCapital = participant(QStringLiteral("Budi"));
    FinancialSettingsCommand elsewhere = switchesOn();
    // Differs from what the store holds, so that dividendsEnabled() turning false later shows the
    // settings really were read again.
    elsewhere.dividendsEnabled = false;
    sendBehindTheStore(QStringLiteral("v1/financial-settings/commands"), Json::encode(elsewhere),
                       token());
    CapitalCommand elsewhereCapital = participant(QStringLiteral("Lan"));
    sendBehindTheStore(QStringLiteral("v1/capital/commands"), Json::encode(elsewhereCapital),
                       token());

    // If all were built at revision 1, the other window has moved the settings to 2 and this one
    // still expects 1. After the refusal the store must hold 2, one above the expected revision.
    const auto conflict = apiErrorOf(settle(store->submitFinancialSettings(staleSettings, true)));
    ASSERT_TRUE(conflict);
    EXPECT_EQ(conflict->code(), QStringLiteral("financial_settings_revision_conflict"));
    EXPECT_FALSE(conflict->message().isEmpty()); // as the service sent it
    EXPECT_EQ(settingsRevision(), staleSettings.expectedRevision + 1);
    EXPECT_FALSE(store->dividendsEnabled());
    EXPECT_EQ(store->errorMessage(), conflict->friendlyMessage(QStringLiteral("en-US")));

    const auto capitalConflict = apiErrorOf(settle(store->submitCapital(staleCapital, false)));
    ASSERT_TRUE(capitalConflict);
    EXPECT_EQ(capitalConflict->code(), QStringLiteral("capital_revision_conflict"));
    EXPECT_EQ(capitalRevision(), staleCapital.expectedRevision + 1);
    // Lan alone in the book shows both that the other window's entry was read and that the refused
    // entry for Budi was not recorded.
    ASSERT_EQ(store->snapshot()->capital->participants.size(), 1);
    EXPECT_EQ(store->snapshot()->capital->participants.first().name, QStringLiteral("Lan"));
    // This conflict was submitted with false, so it reaches the caller only, and the message
    // published by the settings conflict has been cleared.
    EXPECT_EQ(store->errorMessage(), std::nullopt);

    // Rebuilt from the book read again, the command goes through.
    ASSERT_EQ(apiErrorOf(settle(store->submitCapital(participant(QStringLiteral("Budi")), false))),
              std::nullopt);
    EXPECT_EQ(store->snapshot()->capital->participants.size(), 2);
}

TEST_F(StoreBookCommandsTest, RightTakenAwayMeanwhileIsRefusedByTheServiceAndReadAgain)
{
    // The owner takes the manage right away; the store still holds the old rights.
    const RawReply changed = call(
        "PATCH", QStringLiteral("v1/members/") + budiID,
        QJsonObject{ { "permissions", QJsonArray{ QStringLiteral("viewCompany") } } }, ownerToken);
    ASSERT_EQ(changed.status, 200) << changed.body.toStdString();
    // While the store still believes in the right, its local check lets the command through;
    // otherwise the refusal below would not come from the service.
    ASSERT_TRUE(store->canManage());

    const auto refused = apiErrorOf(settle(store->submitFinancialSettings(switchesOn(), false)));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status(), 403);
    EXPECT_FALSE(refused->message().isEmpty()); // the service's refusal, not a local one
    // Sending switchesOn() got a 403, after which the store read the member again: the right is
    // gone and the permission list matches the owner's change.
    EXPECT_FALSE(store->canManage());
    EXPECT_EQ(store->snapshot()->currentMember.permissions,
              QList<QString>{ QStringLiteral("viewCompany") });
    EXPECT_TRUE(store->snapshot()); // the session stays
}

} // namespace
