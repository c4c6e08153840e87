// Exact answers to a financial-settings command that the local service never gives on demand: a
// refusal of a re-sent command after an answer that never came.
#include "e2e/shell/ShellFixture.h"

#include "model/AuthResponse.h"
#include "model/JsonCodec.h"
#include "settings/BookkeepingSetupModel.h"
#include "settings/FinancialSettingsModel.h"
#include "support/ScriptedOwner.h"
#include "support/ScriptedServer.h"

namespace {

// The server is scripted: a reply has to be queued before the call that will use it. Signing in
// takes the first one, so request 0 is the login and commands begin at index 1.
class FinancialSettingsWireTest : public ShellTest
{
protected:
    // An owner signed in to a scripted service whose company has settings at revision 7.
    std::unique_ptr<LedgerStore> signedIn(ScriptedServer &server)
    {
        // Revision 7 is neither zero nor one, so a command that names it must have read it from
        // this snapshot.
        LedgerSnapshot s = scriptedOwnerSnapshot();
        FinancialSettings features;
        features.revision = 7;
        features.featuresConfigured = true;
        s.financialSettings = features;
        AuthResponse answer;
        answer.token = QStringLiteral("tok_scripted");
        answer.snapshot = s;
        server.enqueue(ScriptedServer::Reply::http(200, Json::encode(answer)));
        // The credentials live in a map made for this store alone, so no saved session is shared
        // between the cases.
        auto store = std::make_unique<LedgerStore>(
            QUrl(server.baseURL()), settings(),
            std::make_unique<SharedCredentials>(std::make_shared<QMap<QString, SavedSession>>()));
        // The tests compare messages with English text, so the language is fixed rather than left
        // to the machine.
        store->setAppLanguage(QStringLiteral("en-US"));
        EXPECT_FALSE(settle(
            store->login(QStringLiteral("mai@example.com"), QStringLiteral("correct horse 1"))));
        return store;
    }

    static ScriptedServer::Reply refusal(int status, const char *code)
    {
        // For 404 the body reads {"error":{"code":"not_found","message":"no"}}.
        return ScriptedServer::Reply::http(
            status, QByteArray("{\"error\":{\"code\":\"") + code + "\",\"message\":\"no\"}}",
            { "Content-Type: application/json" });
    }

    static QByteArray sentKey(const ScriptedServer::Request &request)
    {
        // Read from the body that was sent, not from the model, so the comparison covers what
        // really reached the service.
        return Json::decode<FinancialSettingsCommand>(request.body).idempotencyKey.toUtf8();
    }
};

// A refused first send is settled, so its command can go. After a lost reply the first copy may
// have been carried out, and a refusal of the repeat says nothing about that; the command and the
// warning must therefore stay.
TEST_F(FinancialSettingsWireTest, ARefusalOfAResendKeepsTheCommandButOfAFirstSendDropsIt)
{
    const char *const unknown = "The result is unconfirmed. Checking again only checks the same "
                                "request. Do not repeat the operation.";
    struct Case
    {
        int status;
        const char *code;
    } cases[] = { { 404, "not_found" }, { 429, "rate_limited" } };
    for (const Case &c : cases) {
        // The features page.
        {
            // Each block has its own server and store, so the requests are counted from zero
            // again.
            ScriptedServer server;
            const auto store = signedIn(server);
            FinancialSettingsModel model(*store);
            model.appear();
            model.setDividends(true);
            server.enqueue(refusal(c.status, c.code));
            model.save();
            ASSERT_TRUE(waitUntil([&] { return !model.saving(); }));
            EXPECT_FALSE(model.pending()) << c.status;
            EXPECT_NE(model.message(), unknown) << c.status;
            EXPECT_TRUE(model.message().has_value()) << c.status;

            // The refused command is gone, so this save makes a new one with a new key, and that
            // is the one whose reply is lost.
            server.enqueue(ScriptedServer::Reply::drop());
            model.save();
            ASSERT_TRUE(waitUntil([&] { return !model.saving(); }));
            ASSERT_TRUE(model.pending()) << c.status;
            server.enqueue(refusal(c.status, c.code));
            // With a command pending, saving repeats that command instead of making another.
            model.save();
            ASSERT_TRUE(waitUntil([&] { return !model.saving(); }));
            EXPECT_TRUE(model.pending()) << c.status;
            EXPECT_EQ(model.message(), unknown) << c.status;
            const QList<ScriptedServer::Request> &sent = server.requests();
            // Sign-in, the refused first command, then only the one kept command.
            ASSERT_GE(sent.size(), 4);
            EXPECT_NE(sentKey(sent.at(1)), sentKey(sent.at(2)));
            for (qsizetype i = 3; i < sent.size(); ++i)
                EXPECT_EQ(sentKey(sent.at(i)), sentKey(sent.at(2))) << i;
            // Neither the refusals nor the lost reply may move the revision the command expects.
            EXPECT_EQ(Json::decode<FinancialSettingsCommand>(sent.last().body).expectedRevision, 7);
        }
        // The bookkeeping start.
        {
            ScriptedServer server;
            const auto store = signedIn(server);
            BookkeepingSetupModel model(*store);
            model.appear();
            server.enqueue(refusal(c.status, c.code));
            // No date is set here: the model confirms the start it proposed when it appeared.
            model.confirm();
            ASSERT_TRUE(waitUntil([&] { return !model.saving(); }));
            EXPECT_FALSE(model.pending()) << c.status;
            EXPECT_NE(model.message(), unknown) << c.status;

            server.enqueue(ScriptedServer::Reply::drop());
            model.confirm();
            ASSERT_TRUE(waitUntil([&] { return !model.saving(); }));
            ASSERT_TRUE(model.pending()) << c.status;
            const FinancialSettingsCommand kept = *model.pending();
            server.enqueue(refusal(c.status, c.code));
            model.confirm();
            ASSERT_TRUE(waitUntil([&] { return !model.saving(); }));
            EXPECT_EQ(model.pending(), kept) << c.status;
            EXPECT_EQ(model.message(), unknown) << c.status;
            // The whole command is compared, not just its key, so the date and the mode must also
            // go out unchanged.
            EXPECT_EQ(Json::decode<FinancialSettingsCommand>(server.requests().last().body), kept);
        }
    }
}

} // namespace
