// The e-mail access-code flow: joining by invitation and resetting a password.
#include "DevServiceFixture.h"
#include "RawConnection.h"

#include "model/AccessChallenge.h"
#include "model/SessionRequests.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Runs the two-step proof of a mailbox against the service over HTTP, for joining a company and
// for resetting a password. The order is fixed because each request needs a value from the one
// before: start answers with a challenge id, verify turns that id and the mailed code into a
// ticket, and complete spends the ticket. The code never comes back in a reply, so the tests read
// it through the service's own lastAccessCode hook. The request helpers hand back the raw reply,
// which lets a test check a refusal as easily as a success. Accounts, challenges, limits and the
// clock live in the service, and the last test starts a separate service process to look at real
// mail files.
class AccessTest : public DevServiceTest
{
protected:
    // The invitation code is sent even when it is left out, as an empty string, so a reset and a
    // join have the same body shape and differ in the purpose and the code.
    static RawReply start(const QString &email, const QString &purpose,
                          const QString &invitationCode = {})
    {
        return call("POST", "v1/auth/access/start",
                    QJsonObject{ { "email", email },
                                 { "invitationCode", invitationCode },
                                 { "purpose", purpose },
                                 { "locale", "vi-VN" } });
    }
    static RawReply verify(const QString &challengeID, const QString &code)
    {
        return call("POST", "v1/auth/access/verify",
                    QJsonObject{ { "challengeID", challengeID }, { "code", code } });
    }
    // What `password` means depends on the flow: the password to set for a new account or a reset,
    // but the password already in use when an existing account joins. `name` matters for a new
    // account; the other flows here pass an empty one.
    static RawReply complete(const QString &challengeID, const QString &ticket, const QString &name,
                             const QString &password)
    {
        return call("POST", "v1/auth/access/complete",
                    QJsonObject{ { "challengeID", challengeID },
                                 { "ticket", ticket },
                                 { "name", name },
                                 { "password", password },
                                 { "locale", "vi-VN" } });
    }
    // Starts a password reset for Mai's address; the challenge's id.
    static QString resetChallenge()
    {
        // A reply without the member gives an empty id rather than a failure here, so a refused
        // start shows up at the caller's next step. A code is mailed only if the test has made
        // Mai's account first.
        return json(start("mai@example.com", "reset")).value("challengeID").toString();
    }
    // The result has six digits like a real code and differs from the one given: "482913" gives
    // "000000", and "000000" itself gives "111111". A fixed wrong code could now and then be the
    // right one.
    static QString wrongCode(const QString &code)
    {
        return code == QLatin1String("000000") ? QStringLiteral("111111")
                                               : QStringLiteral("000000");
    }
};

TEST_F(AccessTest, JoinWithANewAccount)
{
    const AuthResponse owner = approvedOwner("mai@example.com", "Mai Trading");
    const QString invitation = invite(owner.token, "budi@example.com", "employee");

    const RawReply started = start("budi@example.com", "join", invitation);
    ASSERT_EQ(started.status, 200) << started.body.toStdString();
    const QString challenge = Json::decode<AccessChallenge>(started.body).challengeID;
    const QString code = svc().lastAccessCode("budi@example.com");
    // Stops the test when no code was kept for the address, since the hook then gives an empty
    // string and the steps below would fail for a misleading reason.
    ASSERT_EQ(code.size(), 6);

    // The wrong code goes first on purpose: the right one is accepted on the same challenge
    // afterwards, which shows that a single miss does not end it.
    const RawReply wrong = verify(challenge, wrongCode(code));
    EXPECT_EQ(wrong.status, 400);
    EXPECT_EQ(errorCode(wrong), "invalid_verification");

    const RawReply verified = verify(challenge, code);
    ASSERT_EQ(verified.status, 200);
    // Only the decoding counts here: the client's type must be able to read the reply. The values
    // are then checked in the raw JSON, where a misspelt member name would show.
    EXPECT_NO_THROW((void)Json::decode<AccessVerification>(verified.body));
    const QJsonObject v = json(verified);
    EXPECT_EQ(v.value("existingAccount"), false);
    EXPECT_EQ(v.value("companyName").toString(), "Mai Trading");
    EXPECT_EQ(v.value("email").toString(), "budi@example.com");
    const QString ticket = v.value("ticket").toString();

    // A password that is too short must not use up the ticket, as the next call completes the join
    // with the same one.
    const RawReply weak = complete(challenge, ticket, "Budi", "short");
    EXPECT_EQ(errorCode(weak), "invalid_input");
    const AuthResponse joined
        = authOf(complete(challenge, ticket, "Budi Santoso", "a long new password"));
    EXPECT_EQ(joined.snapshot.company.id, owner.snapshot.company.id);
    EXPECT_EQ(joined.snapshot.currentMember.name, "Budi Santoso");
    EXPECT_EQ(joined.snapshot.currentMember.role, "employee");
    // The locale comes from the complete request, where the helper sends "vi-VN".
    EXPECT_EQ(joined.snapshot.currentMember.locale, "vi-VN");

    // The ticket is spent, and the invitation with it.
    EXPECT_EQ(errorCode(complete(challenge, ticket, "Budi", "a long new password")),
              "invalid_verification");
    EXPECT_EQ(errorCode(start("budi@example.com", "join", invitation)), "invalid_invitation");
    // The new account signs in with its password.
    EXPECT_EQ(
        call("POST", "v1/auth/login",
             QJsonObject{ { "email", "budi@example.com" }, { "password", "a long new password" } })
            .status,
        200);
}

TEST_F(AccessTest, JoinWithAnExistingAccountNeedsItsPassword)
{
    const AuthResponse owner = approvedOwner("mai@example.com", "Mai Trading");
    // Budi gets a password of his own, so a join that accepted the fixture's usual one would not
    // pass unnoticed.
    approvedOwner("budi@example.com", "Budi Works", "budi's own password");
    const QString invitation = invite(owner.token, "budi@example.com");

    const QString challenge
        = json(start("budi@example.com", "join", invitation)).value("challengeID").toString();
    const QJsonObject v = json(verify(challenge, svc().lastAccessCode("budi@example.com")));
    EXPECT_EQ(v.value("existingAccount"), true);
    const QString ticket = v.value("ticket").toString();

    // The mailbox is proved by now, yet the join still needs the account's password. The refusal
    // is a 401 and leaves the ticket usable for the second try.
    const RawReply wrong = complete(challenge, ticket, "", "not the password");
    EXPECT_EQ(wrong.status, 401);
    EXPECT_EQ(errorCode(wrong), "invalid_credentials");
    const AuthResponse joined = authOf(complete(challenge, ticket, "", "budi's own password"));
    // The new session opens in the company just joined, not in Budi's own.
    EXPECT_EQ(joined.snapshot.company.name, "Mai Trading");

    const RawReply companies = call("GET", "v1/me/companies", std::nullopt, joined.token);
    // Two companies are expected: Budi Works, which he owns, and Mai Trading, which he has joined.
    // Joining adds a membership and takes none away.
    EXPECT_EQ(json(companies).value("companies").toArray().size(), 2);
}

TEST_F(AccessTest, JoinStartRefusesACodeForAnotherAddress)
{
    const AuthResponse owner = approvedOwner("mai@example.com", "Mai Trading");
    const QString invitation = invite(owner.token, "budi@example.com");
    // The cases are a real invitation used by another address, an unknown code for the invited
    // address, and no code at all. The explicit QString values give the three pairs one type,
    // which the braced list needs for its element type to be deduced.
    for (const auto &[email, code] : { std::pair{ "eve@example.com", invitation },
                                       std::pair{ "budi@example.com", QString("WRONGCODE") },
                                       std::pair{ "budi@example.com", QString() } }) {
        const RawReply reply = start(email, "join", code);
        EXPECT_EQ(reply.status, 400) << email;
        EXPECT_EQ(errorCode(reply), "invalid_invitation") << email;
    }
    // A refused start must also send nothing, or an invitation code would be enough to have mail
    // sent to an address it was not made for.
    EXPECT_TRUE(svc().lastAccessCode("eve@example.com").isEmpty());
}

TEST_F(AccessTest, ResetSetsANewPasswordAndEndsOldSessions)
{
    const AuthResponse owner = approvedOwner("mai@example.com", "Mai Trading", "old password 123");
    const QString challenge = resetChallenge();
    const QJsonObject v = json(verify(challenge, svc().lastAccessCode("mai@example.com")));
    EXPECT_EQ(v.value("existingAccount"), true);
    EXPECT_EQ(v.value("companyName").toString(), "Mai Trading");

    const RawReply done = complete(challenge, v.value("ticket").toString(), "", "new password 456");
    ASSERT_EQ(done.status, 200);
    EXPECT_TRUE(Json::decode<OK>(done.body).ok);
    // A reset does not sign the user in: the reply holds no token, and the new password has to be
    // used at the login route, as below.
    EXPECT_FALSE(json(done).contains("token"));

    // The token was issued before the reset, so its refusal shows that changing the password
    // closes sessions that were already open.
    EXPECT_EQ(call("GET", "v1/snapshot", std::nullopt, owner.token).status, 401);
    const auto login = [](const char *password) {
        return call("POST", "v1/auth/login",
                    QJsonObject{ { "email", "mai@example.com" }, { "password", password } })
            .status;
    };
    EXPECT_EQ(login("old password 123"), 400);
    EXPECT_EQ(login("new password 456"), 200);
}

TEST_F(AccessTest, ResetForAnUnknownAddressLooksTheSameButSendsNothing)
{
    approvedOwner("mai@example.com", "Mai Trading");
    const RawReply known = start("mai@example.com", "reset");
    const RawReply started = start("ghost@example.com", "reset");
    ASSERT_EQ(started.status, 200);
    // QJsonObject gives its keys in sorted order, so this compares which members are present. The
    // ids differ by nature, and only their lengths are compared next.
    EXPECT_EQ(json(started).keys(), json(known).keys());
    EXPECT_EQ(json(started).value("challengeID").toString().size(),
              json(known).value("challengeID").toString().size());
    EXPECT_TRUE(svc().lastAccessCode("ghost@example.com").isEmpty());
    // The challenge for an unknown address fails at verify with the same error as a mistyped code,
    // so this step gives nothing away either.
    EXPECT_EQ(errorCode(verify(json(started).value("challengeID").toString(), "123456")),
              "invalid_verification");
}

// Starts for made-up addresses, one behind the other on a connection of their own, are each
// answered as a member's is; a member's reset and an invited person's join then go through.
TEST_F(AccessTest, StartsForMadeUpAddressesLeaveMembersTheirCodes)
{
    constexpr int kBatches = 20;
    constexpr int kBatch = 100;
    const AuthResponse owner = approvedOwner("mai@example.com", "Mai Trading", "old password 123");
    RawConnection flood(svc().baseUrl());
    int answered = 0;
    for (int batch = 0; batch < kBatches; ++batch) {
        // A batch is joined into one buffer and sent before any answer is read, so its requests
        // queue up on the connection. The addresses do not repeat: batch 3 with i = 7 gives
        // made-up307, and the last one is made-up1999.
        QByteArray requests;
        for (int i = 0; i < kBatch; ++i)
            requests += rawPost(QStringLiteral("v1/auth/access/start"), "application/json",
                                QJsonDocument(QJsonObject{ { "email",
                                                             QStringLiteral("made-up%1@example.com")
                                                                 .arg(batch * kBatch + i) },
                                                           { "invitationCode", "" },
                                                           { "purpose", "reset" },
                                                           { "locale", "en-US" } })
                                    .toJson(QJsonDocument::Compact));
        flood.send(requests);
        for (int i = 0; i < kBatch; ++i)
            answered += flood.nextAnswer().startsWith("HTTP/1.1 200 ");
    }
    // Each answer adds 1 if its status line says 200 and 0 otherwise, so one refusal among the
    // 2000 starts makes the sum fall short.
    EXPECT_EQ(answered, kBatches * kBatch);

    const QString invitation = invite(owner.token, "budi@example.com");
    const QString join
        = json(start("budi@example.com", "join", invitation)).value("challengeID").toString();
    const QJsonObject joining = json(verify(join, svc().lastAccessCode("budi@example.com")));
    const AuthResponse joined = authOf(
        complete(join, joining.value("ticket").toString(), "Budi Santoso", "a long new password"));
    EXPECT_EQ(joined.snapshot.company.id, owner.snapshot.company.id);
    const QString reset = resetChallenge();
    const QJsonObject verified = json(verify(reset, svc().lastAccessCode("mai@example.com")));
    EXPECT_EQ(complete(reset, verified.value("ticket").toString(), "", "new password 456").status,
              200);
}

TEST_F(AccessTest, CodesExpireAfterTenMinutes)
{
    approvedOwner("mai@example.com", "Mai Trading");
    const QString challenge = resetChallenge();
    const QString code = svc().lastAccessCode("mai@example.com");
    // That is 601 seconds, one past the ten minutes. The code is read before the clock moves, so
    // it is the age of a correct code that is tested.
    svc().advanceClock(10 * 60 + 1);
    EXPECT_EQ(errorCode(verify(challenge, code)), "invalid_verification");
}

TEST_F(AccessTest, TicketsExpireToo)
{
    approvedOwner("mai@example.com", "Mai Trading");
    const QString challenge = resetChallenge();
    const QString ticket = json(verify(challenge, svc().lastAccessCode("mai@example.com")))
                               .value("ticket")
                               .toString();
    // The ticket was valid when issued and is refused 601 seconds later. Start and verify follow
    // each other directly, so this does not tell from which of them the time is counted.
    svc().advanceClock(10 * 60 + 1);
    EXPECT_EQ(errorCode(complete(challenge, ticket, "", "new password 456")),
              "invalid_verification");
}

TEST_F(AccessTest, FiveWrongTriesEndTheChallenge)
{
    approvedOwner("mai@example.com", "Mai Trading");
    const QString challenge = resetChallenge();
    const QString code = svc().lastAccessCode("mai@example.com");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(errorCode(verify(challenge, wrongCode(code))), "invalid_verification");
    // The sixth try carries the right code and is still refused, with the same error as a wrong
    // one, so the reply does not say that the guess was correct.
    EXPECT_EQ(errorCode(verify(challenge, code)), "invalid_verification");
}

TEST_F(AccessTest, ANewCodeReplacesTheOldOne)
{
    approvedOwner("mai@example.com", "Mai Trading");
    const QString first = resetChallenge();
    // Has to be read before the second start, since the hook gives the latest code for the
    // address.
    const QString firstCode = svc().lastAccessCode("mai@example.com");
    const QString second = resetChallenge();
    // The first id is sent with its own code, so the refusal means the earlier challenge has
    // ended, not that the codes were mixed up.
    EXPECT_EQ(errorCode(verify(first, firstCode)), "invalid_verification");
    EXPECT_EQ(verify(second, svc().lastAccessCode("mai@example.com")).status, 200);
}

TEST_F(AccessTest, SendingIsLimitedPerAddress)
{
    approvedOwner("mai@example.com", "Mai Trading");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(start("mai@example.com", "reset").status, 200);
    // The sixth start is written in capitals to show that the limit counts a mailbox whatever its
    // case; otherwise a new spelling would bring five more letters.
    const RawReply limited = start("MAI@example.com", "reset");
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(errorCode(limited), "rate_limited");
    EXPECT_EQ(start("other@example.com", "reset").status, 200);
    // Exactly 600 seconds are enough to start again, without the extra second the expiry tests
    // add.
    svc().advanceClock(10 * 60);
    EXPECT_EQ(start("mai@example.com", "reset").status, 200);
}

// Alike for an address without an account, which would be sent nothing anyway.
TEST_F(AccessTest, MailOutageIsReported)
{
    approvedOwner("mai@example.com", "Mai Trading");
    svc().setMailAvailable(false);
    // A 200 for the ghost address beside a 503 for Mai's would tell a caller which of the two has
    // an account.
    for (const char *email : { "mai@example.com", "ghost@example.com" }) {
        const RawReply reply = start(email, "reset");
        EXPECT_EQ(reply.status, 503) << email;
        EXPECT_EQ(errorCode(reply), "mail_unavailable") << email;
    }
}

TEST_F(AccessTest, UnknownPurposeIsInvalidInput)
{
    // No account is needed: a reset for an unknown address is answered with 200, so the refusal
    // comes from the purpose alone.
    EXPECT_EQ(errorCode(start("mai@example.com", "other")), "invalid_input");
}

// A code goes to the mailbox it proves, addressed as the account or the invitation keeps it,
// whatever spelling started the flow, over HTTP to a service writing real mail files: another
// mailbox that only reads like the account's (a long s, a final sigma against a sigma, that
// domain's A-label) gets no letter and so no way into the account, and an account kept with a
// format character from before is mailed with it, not with a stand-in for it.
TEST_F(AccessTest, ACodeGoesOnlyToTheAddressTheAccountOrInvitationKeeps)
{
    // Declared before the service, so it is destroyed after it and the folder is still there while
    // the process runs.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.filePath(QStringLiteral("mail"));
    ServiceProcess local({ QStringLiteral("--mail-dir"), folder });
    ASSERT_TRUE(local.isRunning());
    const auto send = [&](const QString &path, const QJsonObject &body, const QString &token = {}) {
        return rawRequest(local.baseUrl(), "POST", path,
                          QJsonDocument(body).toJson(QJsonDocument::Compact), token);
    };
    // Registers and approves an account with the fixture's default password. It keeps no token, so
    // a test step that needs a session signs in afterwards.
    const auto owner = [&](const QString &email) {
        const RawReply registered
            = send(QStringLiteral("v1/auth/register"), registration(email, "Trading"));
        EXPECT_EQ(registered.status, 200) << registered.body.toStdString();
        local.decideApplication(json(registered).value("applicationID").toString(), true);
    };
    const auto signIn = [&](const QString &email, const QString &password) {
        return send(QStringLiteral("v1/auth/login"),
                    QJsonObject{ { "email", email }, { "password", password } });
    };
    const auto startAt
        = [&](const QString &email, const QString &purpose, const QString &code = {}) {
              const RawReply started = send(QStringLiteral("v1/auth/access/start"),
                                            QJsonObject{ { "email", email },
                                                         { "invitationCode", code },
                                                         { "purpose", purpose },
                                                         { "locale", "en-US" } });
              EXPECT_EQ(started.status, 200) << started.body.toStdString();
              // Reading the hook delivers what is queued and waits for its files.
              (void)local.lastAccessCode(email);
          };
    // The "To:" line of each letter written since `before`.
    const auto lettersSince = [&](qsizetype before) {
        QStringList to;
        const QStringList files
            = QDir(folder).entryList({ QStringLiteral("mail-*.txt") }, QDir::Files, QDir::Name);
        // The files are opened by number, not in listed order, since sorting by name puts mail-10
        // before mail-2. With `before` at 2 and three files now present, only mail-3.txt is read.
        for (qsizetype n = before + 1; n <= files.size(); ++n) {
            QFile file(QDir(folder).filePath(QStringLiteral("mail-%1.txt").arg(n)));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            // The recipient is the letter's first line; chopped(1) takes off its line break so
            // that it can be compared with the expected text.
            to << QString::fromUtf8(file.readLine()).chopped(1);
        }
        return to;
    };
    // A new QDir is made for each count, so the folder is read afresh and no earlier listing is
    // reused.
    const auto letters = [&] {
        return QDir(folder).entryList(QDir::Files).size();
    };

    owner(QStringLiteral("sam@x.test"));
    owner(QString::fromUtf8("bob@\u03bd\u03af\u03ba\u03bf\u03c2.example"));
    owner(QStringLiteral("mai@example.com"));
    // A sign-up refuses a soft hyphen, so the account is made under the plain address and its
    // stored address is changed afterwards.
    local.storeOlderAddress(QStringLiteral("mai@example.com"),
                            QString::fromUtf8("ma\u00adi@example.com"));
    // An empty `to` means that no letter may be written. The start itself is still expected to
    // answer 200, so the files alone tell the cases apart.
    const struct
    {
        const char *label;
        QString typed;
        QStringList to;
    } cases[] = {
        { "a long s", QString::fromUtf8("\u017fam@x.test"), {} },
        { "capitals and a trailing dot",
          QStringLiteral("SAM@X.TEST."),
          { QStringLiteral("To: sam@x.test") } },
        { "a sigma for the final sigma",
          QString::fromUtf8("bob@\u03bd\u03af\u03ba\u03bf\u03c3.example"),
          {} },
        { "the A-label of the sigma's domain", QStringLiteral("bob@xn--kxawhku.example"), {} },
        { "the domain in capitals, its final sigma kept",
          QString::fromUtf8("BOB@\u039d\u038a\u039a\u039f\u03c2.EXAMPLE"),
          { QString::fromUtf8("To: bob@\u03bd\u03af\u03ba\u03bf\u03c2.example") } },
        { "an account kept with a soft hyphen",
          QString::fromUtf8("MA\u00adI@EXAMPLE.COM"),
          { QString::fromUtf8("To: ma\u00adi@example.com") } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // Taken anew for each case, because letters from earlier cases stay in the folder.
        // Comparing whole lists also catches a second letter where one is expected.
        const qsizetype before = letters();
        startAt(c.typed, QStringLiteral("reset"));
        EXPECT_EQ(lettersSince(before), c.to);
    }
    // Nobody reached Sam's account: its password is the one it was made with.
    EXPECT_EQ(signIn(QStringLiteral("sam@x.test"), QStringLiteral("correct horse 1")).status, 200);

    // A join's code goes to the invitation's address.
    const AuthResponse sam = authOf(signIn(QStringLiteral("sam@x.test"), "correct horse 1"));
    const RawReply invited = send(QStringLiteral("v1/invites"),
                                  QJsonObject{ { "name", "Budi" },
                                               { "email", "budi@x.test" },
                                               { "role", "finance" },
                                               { "accountIDs", QJsonArray{} } },
                                  sam.token);
    ASSERT_EQ(invited.status, 200) << invited.body.toStdString();
    const qsizetype before = letters();
    // The typed capitals match the invitation, and the letter still goes to the address as Sam
    // entered it in the invitation.
    startAt(QStringLiteral("BUDI@X.TEST"), QStringLiteral("join"),
            json(invited).value("code").toString());
    EXPECT_EQ(lettersSince(before), QStringList{ QStringLiteral("To: budi@x.test") });
}

} // namespace
