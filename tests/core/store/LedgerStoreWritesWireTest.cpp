// Write operations of the store against a scripted service, where the point is an exact answer
// the local service never gives on demand (a snapshot of another member, a company that lost its
// approval) or the exact sequence of requests.
#include "model/AuthResponse.h"
#include "model/JsonCodec.h"
#include "support/ScriptedOwner.h"
#include "support/ScriptedServer.h"
#include "support/StoreTesting.h"

#include <QSignalSpy>

namespace {

using Reply = ScriptedServer::Reply;

// The company, member and accounts most tests sign in with. Tests compare the store's snapshot
// with a fresh call of this function, so two calls must give equal values: no generated ids and no
// current time.
LedgerSnapshot baseSnapshot()
{
    LedgerSnapshot s = scriptedOwnerSnapshot();
    // An explicit list, so the rights come from these names and not from the role. Tests that need
    // fewer rights replace the whole list.
    s.currentMember.permissions
        = QList<QString>{ QStringLiteral("viewCompany"),     QStringLiteral("manageCompany"),
                          QStringLiteral("viewCapital"),     QStringLiteral("postCapital"),
                          QStringLiteral("correctCapital"),  QStringLiteral("viewDividends"),
                          QStringLiteral("postDividends"),   QStringLiteral("settleDividends"),
                          QStringLiteral("correctDividends") };
    // The employee account gets "distribution" and "capitalContribution" as well. When a payment
    // or contribution on it is refused later, the cause is therefore the account's purpose and not
    // a missing grant.
    s.currentMember.accountGrants = QList<AccountGrant>{
        { QStringLiteral("acc_op"),
          { QStringLiteral("view"), QStringLiteral("expense"), QStringLiteral("income"),
            QStringLiteral("distribution"), QStringLiteral("capitalContribution") } },
        { QStringLiteral("acc_emp"),
          { QStringLiteral("view"), QStringLiteral("distribution"),
            QStringLiteral("capitalContribution") } },
    };
    // Copied after the permissions and grants are set, so the member in the list equals the
    // current member. Changes a test makes to currentMember afterwards do not reach this copy.
    s.members = { s.currentMember };
    Account operating;
    operating.id = QStringLiteral("acc_op");
    operating.name = QStringLiteral("Operating");
    operating.currencies = { QStringLiteral("VND") };
    operating.archived = true; // archiving is not the store's concern for book commands
    Account employee;
    employee.id = QStringLiteral("acc_emp");
    employee.name = QStringLiteral("Float");
    employee.currencies = { QStringLiteral("VND") };
    employee.purpose = QStringLiteral("employee");
    s.accounts = { operating, employee };
    return s;
}

QByteArray snapshotBytes(const LedgerSnapshot &snapshot)
{
    return Json::encode(snapshot);
}

// The reply to an accepted write: status 200 with the complete snapshot as its body, which the
// store then checks and installs.
Reply answer(const LedgerSnapshot &snapshot)
{
    return Reply::http(200, snapshotBytes(snapshot));
}

// The code is pasted into the JSON without escaping, so it must hold no quotes or backslashes. The
// fixed message lets a test tell a refusal that came over the wire from one the store made itself,
// which carries no such text.
Reply refusal(int status, const QByteArray &code)
{
    return Reply::http(status, R"({"error":{"code":")" + code + R"(","message":"from service"}})");
}

// The status line and a part of the body, then the connection closes: the change may have been
// made, but no answer arrived.
Reply lostAnswer()
{
    // The header promises 400 bytes but 11 follow, so the client can tell that the body was cut
    // short and cannot take it for a complete answer.
    return Reply::raw("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                      "Content-Length: 400\r\n\r\n{\"company\":");
}

// Works on its own copy. The company name serves as a marker: it shows which of several otherwise
// equal snapshots the store is holding.
LedgerSnapshot renamed(LedgerSnapshot snapshot, const QString &name)
{
    snapshot.company.name = name;
    return snapshot;
}

// A posting that the base snapshot's grants allow on acc_op. The key is the caller's, so a test
// decides whether two postings share one.
TransactionInput expense(qint64 amount, const QString &key)
{
    TransactionInput input;
    input.kind = QStringLiteral("expense");
    input.date = QStringLiteral("2026-03-01");
    input.sourceAccountID = QStringLiteral("acc_op");
    input.currency = QStringLiteral("VND");
    input.amountMinor = amount;
    input.idempotencyKey = key;
    return input;
}

// A capital or dividend command of `action`, naming an account and a currency when given.
template <class Command>
Command bookCommand(const char *action, std::optional<QString> account = std::nullopt,
                    std::optional<QString> currency = std::nullopt)
{
    Command c;
    c.action = QLatin1String(action);
    c.accountID = std::move(account);
    c.currency = std::move(currency);
    return c;
}

// Signs a store in against a scripted server and records what it sends from then on. Replies are
// handed out in the order they were queued, so a test queues everything a call will consume before
// making that call, and a reply left over would be taken by the next request.
class ScriptedStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_settings = std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("s.ini")),
                                                 QSettings::IniFormat);
        // Written before the store is built. The language is fixed because one test compares the
        // published message with the en-US text.
        m_settings->setValue(QStringLiteral("Vantor.interfaceLanguage"), QStringLiteral("en-US"));
        // The credential store is given away, but its state is shared with m_keychain, so a test
        // can still look at the saved entries afterwards.
        store = std::make_unique<LedgerStore>(QUrl(server.baseURL()), *m_settings,
                                              std::make_unique<MemoryCredentialStore>(m_keychain));
    }

    // A failed ASSERT in here leaves this helper and not the calling test. Signing in again is
    // allowed once a session has ended.
    void signIn(const LedgerSnapshot &snapshot = baseSnapshot())
    {
        server.enqueue(
            Reply::http(200, Json::encode(AuthResponse{ QStringLiteral("tok"), snapshot })));
        ASSERT_EQ(settle(store->login(QStringLiteral("mai@example.com"), QStringLiteral("pw"))),
                  nullptr);
        ASSERT_TRUE(store->snapshot());
        // Everything up to now belongs to the sign-in. Moving the mark makes sent() and bodyOf()
        // start from zero, also after a second sign-in.
        m_signInRequests = server.requests().size();
    }

    // The requests made since signing in, as "METHOD /path".
    QStringList sent() const
    {
        QStringList out;
        const auto &all = server.requests();
        for (qsizetype i = m_signInRequests; i < all.size(); ++i)
            out.append(QString::fromLatin1(all[i].method + ' ' + all[i].target));
        return out;
    }
    // The index counts from the sign-in like sent(), so bodyOf(0) belongs to sent()[0]. It must be
    // smaller than sent().size().
    QByteArray bodyOf(qsizetype index) const
    {
        return server.requests().at(m_signInRequests + index).body;
    }

    // Queues a refusal of the next request and, when the store is to read the company again,
    // the snapshot it reads, named after `round` so that each round's differs; returns that one.
    LedgerSnapshot refuseNext(int status, const QByteArray &code, bool reread, int round)
    {
        const LedgerSnapshot fresh = renamed(baseSnapshot(), QString::number(round));
        // The order matters: the write takes the refusal and the re-read that follows takes the
        // snapshot. Without a re-read nothing more is queued, and the returned snapshot is merely
        // one the store must not hold.
        server.enqueue(refusal(status, code));
        if (reread)
            server.enqueue(answer(fresh));
        return fresh;
    }

    ScriptedServer server;
    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_settings;
    std::shared_ptr<MemoryCredentialStore::State> m_keychain
        = std::make_shared<MemoryCredentialStore::State>();
    // Declared after the server, the settings and the directory, so it is destroyed before them.
    std::unique_ptr<LedgerStore> store;
    qsizetype m_signInRequests = 0;
};

TEST_F(ScriptedStore, PostingAnswerForAnotherMemberOrCompanyIsDiscarded)
{
    signIn();
    // One answer differs in the member's id, the other in the company's. Both also carry a new
    // name, and either change would show if the answer were installed.
    LedgerSnapshot otherMember = renamed(baseSnapshot(), QStringLiteral("changed"));
    otherMember.currentMember.id = QStringLiteral("mem_2");
    LedgerSnapshot otherCompany = renamed(baseSnapshot(), QStringLiteral("changed"));
    otherCompany.company.id = QStringLiteral("co_2");
    for (const LedgerSnapshot &foreign : { otherMember, otherCompany }) {
        server.enqueue(answer(foreign));
        // With true as the last argument the failure is also expected in errorMessage; the tests
        // that pass false expect it to stay empty.
        const auto error = apiErrorOf(settle(store->postTransaction(expense(100, "k1"), true)));
        EXPECT_EQ(error, APIError(0, QStringLiteral("INVALID_RESPONSE")));
        EXPECT_EQ(store->snapshot(), baseSnapshot());
        EXPECT_TRUE(store->errorMessage());
    }
    // Two calls, two requests: an answer that names the wrong member or company is neither asked
    // for again nor followed by a re-read.
    EXPECT_EQ(sent(), QStringList(2, QStringLiteral("POST /v1/transactions")));
}

TEST_F(ScriptedStore, PostingRefusedForRightsOrTheStartDateReadsTheSnapshotFirst)
{
    struct Case
    {
        // The status alone does not decide: 400 and 409 occur with codes that lead to a re-read,
        // and 409 also with insufficient_funds, which does not.
        int status;
        QByteArray code;
        bool reread;
    } cases[] = {
        { 403, "forbidden", true },
        { 400, "financial_before_start_date", true },
        { 409, "financial_opening_exists", true },
        { 400, "financial_opening_date_mismatch", true },
        { 409, "insufficient_funds", false },
        { 500, "internal", false },
    };
    signIn();
    int round = 0;
    for (const Case &c : cases) {
        // Taken anew for each case because earlier re-reads stay in place. After four of them the
        // company is named "4", and that is what the insufficient_funds case must leave untouched,
        // although its own round is 5.
        const LedgerSnapshot before = *store->snapshot();
        const LedgerSnapshot fresh = refuseNext(c.status, c.code, c.reread, ++round);
        const qsizetype already = sent().size();
        const auto error = apiErrorOf(settle(store->postTransaction(expense(100, "k"), false)));
        // The caller hears the service's own refusal, never the re-read's outcome.
        EXPECT_EQ(error, APIError(c.status, QString::fromLatin1(c.code), "from service"));
        QStringList expected{ QStringLiteral("POST /v1/transactions") };
        if (c.reread)
            expected.append(QStringLiteral("GET /v1/snapshot"));
        // Compares the order too: the snapshot is read after the refusal and before the caller's
        // task finishes, so the new rights or dates are in place when the caller looks.
        EXPECT_EQ(sent().mid(already), expected) << c.code.toStdString();
        EXPECT_EQ(store->snapshot(), c.reread ? fresh : before) << c.code.toStdString();
        EXPECT_EQ(store->errorMessage(), std::nullopt);
        EXPECT_FALSE(store->isBusy());
    }
}

TEST_F(ScriptedStore, RereadOfAnotherMemberIsDroppedAndAnExpiredRereadEndsTheSession)
{
    signIn();
    LedgerSnapshot foreign = renamed(baseSnapshot(), QStringLiteral("x"));
    foreign.currentMember.id = QStringLiteral("mem_9");
    server.enqueue(refusal(403, "forbidden"));
    // This reply goes to the re-read. It names another member, so the old snapshot stays and the
    // caller still gets "forbidden".
    server.enqueue(answer(foreign));
    auto error = apiErrorOf(settle(store->postTransaction(expense(1, "k"), true)));
    EXPECT_EQ(error->code(), QStringLiteral("forbidden"));
    EXPECT_EQ(store->snapshot(), baseSnapshot());

    server.enqueue(refusal(403, "forbidden"));
    // The 401 answers the re-read and not the posting. It ends the session, clearing snapshot,
    // token and saved credentials, yet the posting is still reported with its own 403.
    server.enqueue(refusal(401, "unauthorized"));
    error = apiErrorOf(settle(store->postTransaction(expense(1, "k"), true)));
    EXPECT_EQ(error, APIError(403, QStringLiteral("forbidden"), QStringLiteral("from service")));
    EXPECT_FALSE(store->snapshot());
    EXPECT_FALSE(LedgerStoreTestAccess::token(*store));
    EXPECT_TRUE(m_keychain->entries.isEmpty());
    // The message is that of the posting's refusal.
    EXPECT_EQ(store->errorMessage(),
              APIError(403, QStringLiteral("forbidden")).friendlyMessage(QStringLiteral("en-US")));
}

TEST_F(ScriptedStore, ImportStopsAtTheFirstRefusedRowAndKeepsWhatWasPosted)
{
    signIn();
    const LedgerSnapshot afterFirst = renamed(baseSnapshot(), QStringLiteral("one"));
    server.enqueue(answer(afterFirst));
    // The second row is refused and no reply is queued for the third, since the import must stop
    // before sending it.
    server.enqueue(refusal(409, "insufficient_funds"));
    QList<qint64> progress;
    const auto error = apiErrorOf(
        settle(store->importTransactions({ expense(1, "a"), expense(2, "b"), expense(3, "c") },
                                         [&](qint64 done) { progress.append(done); })));
    EXPECT_EQ(error->code(), QStringLiteral("insufficient_funds"));
    // Progress is the number of rows accepted so far. The refused second row adds no entry, so the
    // list is 1 and not 1, 2.
    EXPECT_EQ(progress, QList<qint64>{ 1 });
    EXPECT_EQ(sent(), QStringList(2, QStringLiteral("POST /v1/transactions")));
    // The first row is not undone: its books remain, although the import as a whole reports a
    // failure.
    EXPECT_EQ(store->snapshot(), afterFirst);
    EXPECT_EQ(store->errorMessage(), std::nullopt); // an import never publishes
    EXPECT_FALSE(store->isBusy());
}

TEST_F(ScriptedStore, ImportOfNothingOrAnAnswerOfAnotherMemberFails)
{
    signIn();
    // An empty list is an error and not a success with zero rows. It is found locally, so no
    // request goes out.
    auto error = apiErrorOf(settle(store->importTransactions({}, nullptr)));
    EXPECT_EQ(error, APIError(0, QStringLiteral("INVALID_INPUT")));
    EXPECT_TRUE(sent().isEmpty());

    LedgerSnapshot foreign = renamed(baseSnapshot(), QStringLiteral("x"));
    foreign.currentMember.id = QStringLiteral("mem_9");
    server.enqueue(answer(foreign));
    int calls = 0;
    error = apiErrorOf(settle(
        store->importTransactions({ expense(1, "a"), expense(2, "b") }, [&](qint64) { ++calls; })));
    EXPECT_EQ(error, APIError(0, QStringLiteral("INVALID_RESPONSE")));
    // Progress is reported after an answer has been checked. A row whose answer names another
    // member does not count as done, and the second row is never sent.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(store->snapshot(), baseSnapshot());
    EXPECT_EQ(sent().size(), 1);
}

TEST_F(ScriptedStore, ImportEndsWithTheLastAcceptedBooksInPlace)
{
    // Answers arrive faster than the import installs them; whatever ends the run, the store
    // holds the books of the last accepted row when the caller hears of it.
    LedgerSnapshot otherMember = renamed(baseSnapshot(), QStringLiteral("x"));
    otherMember.currentMember.id = QStringLiteral("mem_9");
    LedgerSnapshot otherCompany = renamed(baseSnapshot(), QStringLiteral("x"));
    otherCompany.company.id = QStringLiteral("cmp_9");
    LedgerSnapshot noMember = baseSnapshot();
    QByteArray headless = Json::encode(noMember);
    // Renaming the key keeps the JSON well formed but leaves it without a current member, unlike
    // the later case whose body is not JSON at all.
    headless.replace("\"currentMember\"", "\"someoneElse\"");
    struct Case
    {
        const char *name;
        // Rows one to three are accepted in each case, so the ending is decided by the fourth
        // answer alone.
        std::optional<Reply> last; // the fourth row's answer; none: it is accepted too
        QString code; // the run's failure, empty for none
    } cases[] = {
        { "all accepted", std::nullopt, {} },
        { "another member's books", answer(otherMember), QStringLiteral("INVALID_RESPONSE") },
        { "another company's books", answer(otherCompany), QStringLiteral("INVALID_RESPONSE") },
        { "no current member", Reply::http(200, headless), QStringLiteral("INVALID_RESPONSE") },
        { "not JSON", Reply::http(200, "{\"company\":"), QStringLiteral("INVALID_RESPONSE") },
        { "a refusal", refusal(409, "insufficient_funds"), QStringLiteral("insufficient_funds") },
    };
    signIn();
    int round = 0;
    for (const Case &c : cases) {
        QList<LedgerSnapshot> books;
        for (int row = 1; row <= 4; ++row) {
            // Round and row are both in the name, so neither an earlier row nor a snapshot left by
            // the previous round can pass for the expected one.
            books.append(
                renamed(baseSnapshot(), QStringLiteral("round %1 row %2").arg(round).arg(row)));
            // The fourth row's books are built even when they are not queued. In that case c.last
            // takes their place in the queue, which keeps four replies for four rows.
            if (row < 4 || !c.last)
                server.enqueue(answer(books.last()));
        }
        if (c.last)
            server.enqueue(*c.last);
        QList<qint64> progress;
        const qsizetype before = sent().size();
        const auto error = apiErrorOf(settle(store->importTransactions(
            { expense(1, "a"), expense(2, "b"), expense(3, "c"), expense(4, "d") },
            [&](qint64 done) { progress.append(done); })));
        EXPECT_EQ(error ? error->code() : QString(), c.code) << c.name;
        // With a failing fourth row 3 are accepted: progress is 1, 2, 3 and the store must hold
        // books.at(2), named "row 3". With none failing it is 4 and books.at(3).
        const qint64 accepted = c.last ? 3 : 4;
        QList<qint64> expected;
        for (qint64 done = 1; done <= accepted; ++done)
            expected.append(done);
        EXPECT_EQ(progress, expected) << c.name;
        // Four in both outcomes, because the failing row is the last one and has to be sent to
        // fail.
        EXPECT_EQ(sent().size() - before, 4) << c.name;
        EXPECT_EQ(store->snapshot(), books.at(accepted - 1)) << c.name;
        EXPECT_FALSE(store->isBusy()) << c.name;
        ++round;
    }
}

TEST_F(ScriptedStore, ReversalRetryResendsTheIdenticalRequestUntilOneSucceeds)
{
    signIn();
    const QString id = QStringLiteral("txn_1");
    // The caller cannot know whether this reversal was made. Repeating it under the same key lets
    // the service recognise it, whereas a new key would make it a second reversal.
    server.enqueue(lostAnswer());
    server.enqueue(answer(renamed(baseSnapshot(), QStringLiteral("reversed"))));
    server.enqueue(answer(baseSnapshot()));
    auto first = apiErrorOf(settle(store->reverseTransaction(id, QStringLiteral("typo"))));
    EXPECT_EQ(first->code(), QStringLiteral("NETWORK"));
    EXPECT_EQ(settle(store->reverseTransaction(id, QStringLiteral("typo"))), nullptr);
    EXPECT_EQ(store->snapshot()->company.name, QStringLiteral("reversed"));
    // Same id and reason as before, but the earlier attempt has succeeded, so this one must carry
    // a new key.
    EXPECT_EQ(settle(store->reverseTransaction(id, QStringLiteral("typo"))), nullptr);

    // A keyed command goes once more when its connection breaks; only distinct bodies count.
    QList<QByteArray> bodies;
    for (qsizetype i = 0; i < sent().size(); ++i) {
        EXPECT_EQ(sent()[i], QStringLiteral("POST /v1/transactions/txn_1/reverse"));
        // Compares with the last distinct body, so repeats in a row collapse: A, A, B gives two
        // entries. Going back to an earlier body, as in A, B, A, would give three and fail the
        // count.
        if (bodies.isEmpty() || bodies.last() != bodyOf(i))
            bodies.append(bodyOf(i));
    }
    // Must stop the test on failure, since both entries are indexed below.
    ASSERT_EQ(bodies.size(), 2);
    const Reversal kept = Json::decode<Reversal>(bodies[0]);
    EXPECT_EQ(kept.reason, QStringLiteral("typo"));
    // The key is a UUID in upper case. QUuid's own text form is lower case, so it has to be
    // converted before it is sent; fromString gives a null UUID for malformed text.
    EXPECT_EQ(kept.idempotencyKey, kept.idempotencyKey.toUpper());
    EXPECT_FALSE(QUuid::fromString(kept.idempotencyKey).isNull());
    // Ten characters is the length of a plain day such as 2026-03-01, without a time.
    EXPECT_EQ(kept.date.size(), 10);
    // After the success a new attempt is a new request.
    EXPECT_NE(Json::decode<Reversal>(bodies[1]).idempotencyKey, kept.idempotencyKey);
}

TEST_F(ScriptedStore, ReversalsForAnotherReasonAreSeparateRequests)
{
    signIn();
    // Three failures, so no attempt is settled and the keys have to be kept. A success would
    // release them, as the test above shows.
    server.enqueue(refusal(500, "internal"));
    server.enqueue(refusal(500, "internal"));
    server.enqueue(refusal(500, "internal"));
    const QString id = QStringLiteral("txn_1");
    settle(store->reverseTransaction(id, QStringLiteral("typo")));
    settle(store->reverseTransaction(id, QStringLiteral("duplicate")));
    settle(store->reverseTransaction(id, QStringLiteral("typo")));
    // Exactly three: a refusal that arrived is not repeated automatically. It also guards the
    // calls of bodyOf below.
    ASSERT_EQ(sent().size(), 3);
    const auto key = [&](int i) {
        return Json::decode<Reversal>(bodyOf(i)).idempotencyKey;
    };
    EXPECT_NE(key(0), key(1));
    // The third call finds the key of the first although another reason came between them, so
    // pending attempts are kept side by side and not just the latest one.
    EXPECT_EQ(key(0), key(2));
}

TEST_F(ScriptedStore, ReversalOfAMalformedIdIsRefusedBeforeTheBusyFlag)
{
    signIn();
    // Created after the sign-in, so the busy changes of the login are not counted.
    QSignalSpy busy(store.get(), &LedgerStore::isBusyChanged);
    // A message set beforehand shows whether a refused call clears or replaces it.
    store->setErrorMessage(QStringLiteral("kept"));
    // The id becomes a segment of the request path. "a/b" would add a segment, ".." would step up
    // a level, and an empty id would leave the segment out.
    for (const QString &id :
         { QString(), QStringLiteral("a/b"), QStringLiteral("a b"), QStringLiteral("..") }) {
        const auto error = apiErrorOf(settle(store->reverseTransaction(id, QStringLiteral("r"))));
        EXPECT_EQ(error, APIError(0, QStringLiteral("INVALID_ID")));
    }
    EXPECT_EQ(busy.count(), 0);
    EXPECT_EQ(store->errorMessage(), QStringLiteral("kept"));
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(ScriptedStore, BookCommandAnswersMustNameTheSameCompanyAndMember)
{
    signIn();
    LedgerSnapshot foreign = renamed(baseSnapshot(), QStringLiteral("x"));
    foreign.currentMember.id = QStringLiteral("mem_9");
    CapitalCommand capital;
    // An action that the base member may perform and that needs neither account nor currency, so
    // the command gets past the local checks and the answer is what fails.
    capital.action = QStringLiteral("setParticipant");
    DividendCommand dividend;
    dividend.action = QStringLiteral("setParticipant");
    FinancialSettingsCommand settings;
    settings.action = QStringLiteral("configure");
    // Settings commands are refused locally without a key, and then the queued answer would not be
    // consumed.
    settings.idempotencyKey = QStringLiteral("K");
    server.enqueue(answer(foreign));
    server.enqueue(answer(foreign));
    server.enqueue(answer(foreign));
    const QString invalid = QStringLiteral("INVALID_RESPONSE");
    // The capital book gets the same check as the other two.
    EXPECT_EQ(apiErrorOf(settle(store->submitCapital(capital, false)))->code(), invalid);
    EXPECT_EQ(apiErrorOf(settle(store->submitDividend(dividend, false)))->code(), invalid);
    EXPECT_EQ(apiErrorOf(settle(store->submitFinancialSettings(settings, false)))->code(), invalid);
    EXPECT_EQ(store->snapshot(), baseSnapshot());
    EXPECT_EQ(sent(),
              (QStringList{ QStringLiteral("POST /v1/capital/commands"),
                            QStringLiteral("POST /v1/dividends/commands"),
                            QStringLiteral("POST /v1/financial-settings/commands") }));
}

// Each book has its own set of codes. A dividend_revision_conflict answered to a capital command
// does not cause a re-read, and financial_before_start_date does so for capital but not for
// settings.
TEST_F(ScriptedStore, BookRefusalsRereadOnlyForTheirOwnCodes)
{
    struct Case
    {
        const char *book;
        int status;
        QByteArray code;
        bool reread;
    } cases[] = {
        { "capital", 409, "capital_revision_conflict", true },
        { "capital", 409, "contributions_disabled", true },
        { "capital", 400, "financial_before_start_date", true },
        { "capital", 403, "forbidden", true },
        { "capital", 409, "dividend_revision_conflict", false },
        { "dividends", 409, "dividend_revision_conflict", true },
        { "dividends", 409, "dividends_disabled", true },
        { "dividends", 409, "capital_revision_conflict", false },
        { "settings", 409, "financial_settings_revision_conflict", true },
        { "settings", 400, "financial_before_start_date", false },
    };
    signIn();
    int round = 0;
    for (const Case &c : cases) {
        const LedgerSnapshot before = *store->snapshot();
        const LedgerSnapshot fresh = refuseNext(c.status, c.code, c.reread, ++round);
        const qsizetype already = sent().size();
        std::exception_ptr failure;
        const QString book = QLatin1String(c.book);
        if (book == u"capital") {
            CapitalCommand command;
            command.action = QStringLiteral("setOwnership");
            failure = settle(store->submitCapital(command, false));
        } else if (book == u"dividends") {
            DividendCommand command;
            command.action = QStringLiteral("allocate");
            failure = settle(store->submitDividend(command, false));
        } else {
            // Reached by any name other than the two above, so a misspelt book in the table would
            // run as a settings command.
            FinancialSettingsCommand command;
            command.action = QStringLiteral("initialize");
            command.idempotencyKey = QStringLiteral("K");
            failure = settle(store->submitFinancialSettings(command, false));
        }
        EXPECT_EQ(apiErrorOf(failure),
                  APIError(c.status, QString::fromLatin1(c.code), "from service"));
        // Two requests are the command and the re-read, one is the command alone.
        EXPECT_EQ(sent().size() - already, c.reread ? 2 : 1) << c.book << " " << c.code.data();
        EXPECT_EQ(store->snapshot(), c.reread ? fresh : before) << c.book << " " << c.code.data();
    }
}

TEST_F(ScriptedStore, BookRightsAreCheckedBeforeAnythingIsSent)
{
    const auto member = [](std::optional<QList<QString>> permissions, const QString &role) {
        LedgerSnapshot s = baseSnapshot();
        s.currentMember.permissions = std::move(permissions);
        s.currentMember.role = role;
        return s;
    };
    // Without a list the owner role still covers configuring and dividend participants, but
    // nothing in the capital book and no allocating, paying or reversing of dividends.
    const LedgerSnapshot ownerWithoutList = member(std::nullopt, QStringLiteral("owner"));
    const LedgerSnapshot managerOnly
        = member(QList<QString>{ QStringLiteral("manageCompany") }, QStringLiteral("admin"));
    const LedgerSnapshot capitalManager
        = member(QList<QString>{ QStringLiteral("manageCompany"), QStringLiteral("viewCapital") },
                 QStringLiteral("admin"));
    const LedgerSnapshot full = baseSnapshot();
    // The empty list takes away what the role might give. The account grants of the base snapshot
    // remain, so they alone do not open a book.
    const LedgerSnapshot outsider = member(QList<QString>{}, QStringLiteral("viewer"));

    const auto capital = [](auto... args) {
        return bookCommand<CapitalCommand>(args...);
    };
    const auto dividend = [](auto... args) {
        return bookCommand<DividendCommand>(args...);
    };
    // Takes revision and key from the caller so that rows can pass invalid ones: a revision of -1
    // or an empty key.
    const auto settings = [](const char *action, qint64 revision, const char *key) {
        FinancialSettingsCommand c;
        c.action = QLatin1String(action);
        c.expectedRevision = revision;
        c.idempotencyKey = QLatin1String(key);
        return c;
    };
    const QString op = QStringLiteral("acc_op");
    const QString vnd = QStringLiteral("VND");
    using Command = std::variant<CapitalCommand, DividendCommand, FinancialSettingsCommand>;
    struct Case
    {
        const char *name;
        LedgerSnapshot snapshot;
        Command command;
        std::optional<APIError> refusal; // none: sent
    };
    // Made by the store itself, so it has no "from service" message. That distinguishes it from a
    // 403 that was answered.
    const APIError forbidden(403, QStringLiteral("forbidden"));
    const APIError invalid(0, QStringLiteral("INVALID_INPUT"));
    // Rights are judged before the content. The unknown action "refund" is invalid for a full
    // member but forbidden for the outsider, and the last row is forbidden although both its
    // revision and its key are invalid. A payment without an account is forbidden too, not
    // invalid.
    const Case cases[] = {
        { "owner configures", ownerWithoutList, settings("configure", 0, "K"), std::nullopt },
        { "owner sets a dividend participant", ownerWithoutList, dividend("setParticipant"),
          std::nullopt },
        { "owner without list: capital", ownerWithoutList, capital("setParticipant"), forbidden },
        { "owner without list: allocate", ownerWithoutList, dividend("allocate"), forbidden },
        { "owner without list: pay", ownerWithoutList, dividend("pay", op, vnd), forbidden },
        { "owner without list: dividend reverse", ownerWithoutList, dividend("reverse"),
          forbidden },
        { "manager without viewCapital", managerOnly, capital("setOwnership"), forbidden },
        { "copy without viewDividends", capitalManager, capital("copyOwnershipToDividends"),
          forbidden },
        { "copy with all three",
          member(QList<QString>{ QStringLiteral("manageCompany"), QStringLiteral("viewCapital"),
                                 QStringLiteral("viewDividends") },
                 QStringLiteral("admin")),
          capital("copyOwnershipToDividends"), std::nullopt },
        { "pay from an employee account", full, dividend("pay", QStringLiteral("acc_emp"), vnd),
          forbidden },
        { "pay in a currency the account lacks", full, dividend("pay", op, QStringLiteral("USD")),
          forbidden },
        { "pay without an account", full, dividend("pay"), forbidden },
        { "pay from an archived operating account", full, dividend("pay", op, vnd), std::nullopt },
        { "contribute into an employee account", full,
          capital("contribute", QStringLiteral("acc_emp"), vnd), forbidden },
        { "contribute", full, capital("contribute", op, vnd), std::nullopt },
        { "unknown dividend action", full, dividend("refund"), invalid },
        { "unknown dividend action without the book", outsider, dividend("refund"), forbidden },
        { "unknown capital action", full, capital("refund"), invalid },
        { "settings revision -1", full, settings("configure", -1, "K"), invalid },
        { "settings without a key", full, settings("initialize", 0, ""), invalid },
        { "settings of another action", full, settings("reset", 0, "K"), invalid },
        { "settings by a non-manager", outsider, settings("configure", -1, ""), forbidden },
    };
    bool signedIn = false;
    for (const Case &c : cases) {
        // A single sign-in is enough. Later rows swap the snapshot directly, which adds no
        // requests and keeps the count from the first row valid.
        if (!signedIn) {
            signIn(c.snapshot);
            signedIn = true;
        } else {
            LedgerStoreTestAccess::setSnapshot(*store, c.snapshot);
        }
        // Queued just for rows that send. A reply queued for a refused row would stay behind and
        // answer a later one.
        if (!c.refusal)
            server.enqueue(answer(c.snapshot));
        const qsizetype already = sent().size();
        const std::exception_ptr failure = std::visit(
            [&](const auto &command) {
                using T = std::decay_t<decltype(command)>;
                // The choice has to be made at compile time, because each submit function takes
                // its own command type and the other branches would not compile for it.
                if constexpr (std::is_same_v<T, CapitalCommand>)
                    return settle(store->submitCapital(command, false));
                else if constexpr (std::is_same_v<T, DividendCommand>)
                    return settle(store->submitDividend(command, false));
                else
                    return settle(store->submitFinancialSettings(command, false));
            },
            c.command);
        EXPECT_EQ(apiErrorOf(failure), c.refusal) << c.name;
        // A refused command must not reach the service at all; an accepted one is sent exactly
        // once.
        EXPECT_EQ(sent().size() - already, c.refusal ? 0 : 1) << c.name;
        EXPECT_FALSE(store->isBusy());
    }
}

TEST_F(ScriptedStore, CategoryCreationAnswerMustHoldTheCategoryThatWasAskedFor)
{
    signIn();
    const auto creationAnswer = [](const LedgerSnapshot &snapshot, const char *id) {
        QByteArray body = snapshotBytes(snapshot);
        // Inserted right behind the opening brace, giving {"createdCategoryID":"cat_new", and then
        // the snapshot's own keys. The trailing comma is valid because the snapshot object is not
        // empty.
        body.insert(1, R"("createdCategoryID":")" + QByteArray(id) + R"(",)");
        return Reply::http(200, body);
    };
    // Leaves the names unset, although the request asks for "Fuel", so the accepted row does not
    // depend on them. What the rows vary is the kind, the archived flag and the preset.
    const auto withCategory = [](const char *kind, bool archived, std::optional<QString> preset) {
        LedgerSnapshot s = baseSnapshot();
        Category category;
        category.id = QStringLiteral("cat_new");
        category.kind = QLatin1String(kind);
        category.symbol = QStringLiteral("cart");
        category.archived = archived;
        category.presetID = std::move(preset);
        s.categories = { category };
        return s;
    };
    struct Case
    {
        const char *name;
        LedgerSnapshot answer;
        bool accepted;
    } cases[] = {
        { "as asked", withCategory("expense", false, QStringLiteral("p1")), true },
        { "missing", baseSnapshot(), false },
        { "archived", withCategory("expense", true, QStringLiteral("p1")), false },
        { "other kind", withCategory("income", false, QStringLiteral("p1")), false },
        { "other preset", withCategory("expense", false, QStringLiteral("p2")), false },
    };
    for (const Case &c : cases) {
        server.enqueue(creationAnswer(c.answer, "cat_new"));
        // Unlike the other writes this one yields a value, so settle gives a result with value and
        // error instead of a bare exception pointer.
        const auto outcome = settle(store->createCategory(
            QStringLiteral("expense"), { { QStringLiteral("en-US"), QStringLiteral("Fuel") } },
            QStringLiteral("cart"), std::nullopt, QStringLiteral("p1")));
        if (c.accepted) {
            EXPECT_EQ(outcome.value, QStringLiteral("cat_new")) << c.name;
        } else {
            EXPECT_EQ(apiErrorOf(outcome.error), APIError(0, QStringLiteral("INVALID_RESPONSE")))
                << c.name;
            EXPECT_TRUE(store->errorMessage()) << c.name;
        }
        // The answer is a real snapshot and stays, even when it lacks the category.
        EXPECT_EQ(store->snapshot(), c.answer) << c.name;
    }
    const QByteArray sentBody = bodyOf(0);
    // Compared byte for byte, so the key order counts too. The argument passed as nullopt is left
    // out altogether and not sent as null.
    EXPECT_EQ(sentBody,
              R"({"kind":"expense","names":{"en-US":"Fuel"},"symbol":"cart","presetID":"p1"})");
}

TEST_F(ScriptedStore, ProfileAnswerOfAnotherPersonOrAnUnapprovedCompanyIsRefused)
{
    signIn();
    LedgerSnapshot otherUser = renamed(baseSnapshot(), QStringLiteral("x"));
    // The member id stays the same and the user id alone differs, so the member check used for
    // postings would not be enough to notice it.
    otherUser.currentMember.userID = QStringLiteral("usr_2");
    server.enqueue(answer(otherUser));
    auto error = apiErrorOf(settle(store->updateProfile(QStringLiteral("Mai T."), true)));
    EXPECT_EQ(error, APIError(0, QStringLiteral("INVALID_RESPONSE")));
    EXPECT_EQ(store->snapshot(), baseSnapshot());

    struct Case
    {
        const char *status;
        // The code the store derives from the status: "suspended" is reported like "pending", and
        // "rejected" has its own.
        const char *code;
    } cases[] = { { "pending", "company_pending" },
                  { "suspended", "company_pending" },
                  { "rejected", "company_rejected" } };
    for (const Case &c : cases) {
        // Each case ends the session, so the next one has to sign in again. The first still has
        // its session, because the foreign answer above was dropped without ending it.
        if (!store->snapshot())
            signIn();
        LedgerSnapshot unapproved = renamed(baseSnapshot(), QStringLiteral("y"));
        unapproved.company.approvalStatus = QLatin1String(c.status);
        server.enqueue(answer(unapproved));
        error = apiErrorOf(settle(store->updateProfile(QStringLiteral("Mai T."), false)));
        // The service answered 200; the 403 is made by the store from the approval status in the
        // snapshot.
        EXPECT_EQ(error, APIError(403, QLatin1String(c.code))) << c.status;
        EXPECT_FALSE(store->snapshot()) << c.status; // the session ends
        EXPECT_EQ(store->errorMessage(), std::nullopt);
    }
}

TEST_F(ScriptedStore, ProfileOfAnInactiveMemberIsRefusedWithoutARequest)
{
    LedgerSnapshot inactive = baseSnapshot();
    // Signing in as an inactive member works, so the refusal has to come from the profile update
    // itself. It uses its own code, inactive_member, rather than "forbidden".
    inactive.currentMember.active = false;
    signIn(inactive);
    const auto error = apiErrorOf(settle(store->updateProfile(QStringLiteral("x"), true)));
    EXPECT_EQ(error, APIError(403, QStringLiteral("inactive_member")));
    EXPECT_TRUE(sent().isEmpty());
}

} // namespace
