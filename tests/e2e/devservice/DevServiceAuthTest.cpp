// Sign-up, approval, sign-in, tokens and sign-out over real HTTP.
#include "DevServiceFixture.h"
#include "support/CodePointText.h"

#include "model/CompanyRegistrationResponse.h"

#include <functional>

namespace {

using AuthTest = DevServiceTest;

TEST_F(AuthTest, RegisterWithoutInvitationIsPendingUntilApproved)
{
    const RawReply registered
        = call("POST", "v1/auth/register", registration("mai@example.com", "Mai Trading"));
    ASSERT_EQ(registered.status, 200);
    const QJsonObject pending = json(registered);
    EXPECT_EQ(pending.value("status").toString(), "pending");
    EXPECT_EQ(pending.value("companyName").toString(), "Mai Trading");
    EXPECT_EQ(pending.value("email").toString(), "mai@example.com");
    // The client's own reader takes it as an application, not as a session.
    const auto reply = Json::decode<CompanyRegistrationResponse>(registered.body);
    ASSERT_NE(reply.pending(), nullptr);
    EXPECT_EQ(reply.pending()->applicationID, pending.value("applicationID").toString());

    const QJsonObject login{ { "email", "mai@example.com" }, { "password", "correct horse 1" } };
    const RawReply refused = call("POST", "v1/auth/login", login);
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(errorCode(refused), "company_pending");

    svc().decideApplication(pending.value("applicationID").toString(), true);
    const AuthResponse signedIn = authOf(call("POST", "v1/auth/login", login));
    EXPECT_EQ(signedIn.token.size(), 43); // 256 bits, URL-safe Base64
    EXPECT_EQ(signedIn.snapshot.company.name, "Mai Trading");
    EXPECT_EQ(signedIn.snapshot.company.approvalStatus, "approved");
    EXPECT_EQ(signedIn.snapshot.currentMember.role, "owner");
    EXPECT_TRUE(signedIn.snapshot.currentMember.canManage());
}

TEST_F(AuthTest, RejectedApplicationRefusesSignIn)
{
    const RawReply registered
        = call("POST", "v1/auth/register", registration("mai@example.com", "Mai Trading"));
    svc().decideApplication(json(registered).value("applicationID").toString(), false);
    const RawReply refused
        = call("POST", "v1/auth/login",
               QJsonObject{ { "email", "mai@example.com" }, { "password", "correct horse 1" } });
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(errorCode(refused), "company_rejected");
}

TEST_F(AuthTest, RegistrationRefusals)
{
    approvedOwner("mai@example.com", "Mai Trading");
    const Refusal cases[] = {
        { "taken address, other case", registration("MAI@example.com", "Other"), 409,
          "email_exists" },
        { "short password", registration("new@example.com", "Other", "short"), 400,
          "invalid_input" },
        { "blank company", registration("new@example.com", "   "), 400, "invalid_input" },
        { "unknown invitation",
          [] {
              QJsonObject body = registration("new@example.com", "");
              body.insert("invitationCode", "NOSUCHCODE");
              return body;
          }(),
          400, "invalid_invitation" },
        { "missing member", QJsonObject{ { "email", "x@example.com" } }, 400, "invalid_input" },
    };
    for (const Refusal &c : cases)
        expectRefused(call("POST", "v1/auth/register", c.body), c);
}

TEST_F(AuthTest, RegisterWithInvitationSignsInToTheInvitingCompany)
{
    const AuthResponse owner = approvedOwner("mai@example.com", "Mai Trading");
    const QString code = invite(owner.token, "budi@example.com", "finance");

    QJsonObject wrongPerson = registration("eve@example.com", "");
    wrongPerson.insert("invitationCode", code);
    const RawReply refused = call("POST", "v1/auth/register", wrongPerson);
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(errorCode(refused), "invalid_invitation");

    QJsonObject body = registration("budi@example.com", "");
    body.insert("invitationCode", code);
    const RawReply answer = call("POST", "v1/auth/register", body);
    ASSERT_NE(Json::decode<CompanyRegistrationResponse>(answer.body).authenticated(), nullptr);
    const AuthResponse joined = authOf(answer);
    EXPECT_EQ(joined.snapshot.company.id, owner.snapshot.company.id);
    EXPECT_EQ(joined.snapshot.currentMember.role, "finance");
    EXPECT_EQ(joined.snapshot.currentMember.email, "budi@example.com");
    EXPECT_EQ(joined.snapshot.members.size(), 2);
}

TEST_F(AuthTest, WrongPasswordAndUnknownAddressAreTheSameRefusal)
{
    approvedOwner("mai@example.com", "Mai Trading");
    for (const auto &[email, password] : { std::pair{ "mai@example.com", "wrong password" },
                                           std::pair{ "nobody@example.com", "correct horse 1" } }) {
        const RawReply reply = call("POST", "v1/auth/login",
                                    QJsonObject{ { "email", email }, { "password", password } });
        EXPECT_EQ(reply.status, 400) << email;
        EXPECT_EQ(errorCode(reply), "invalid_input") << email;
    }
}

TEST_F(AuthTest, TokenIsRequiredAndStopsWorkingAfterLogout)
{
    const AuthResponse owner = approvedOwner("mai@example.com", "Mai Trading");
    EXPECT_EQ(call("GET", "v1/snapshot").status, 401);
    const RawReply unknown = call("GET", "v1/snapshot", std::nullopt, "not-a-token");
    EXPECT_EQ(unknown.status, 401);
    EXPECT_EQ(errorCode(unknown), "unauthorized");
    EXPECT_EQ(snapshotOf(call("GET", "v1/snapshot", std::nullopt, owner.token)), owner.snapshot);

    const RawReply out = call("POST", "v1/auth/logout", QJsonObject{}, owner.token);
    ASSERT_EQ(out.status, 200);
    EXPECT_EQ(json(out).value("ok"), true);
    EXPECT_EQ(call("GET", "v1/snapshot", std::nullopt, owner.token).status, 401);
    EXPECT_EQ(call("POST", "v1/auth/logout", QJsonObject{}, owner.token).status, 401);
}

TEST_F(AuthTest, EachSignInHasItsOwnToken)
{
    const AuthResponse first = approvedOwner("mai@example.com", "Mai Trading");
    const AuthResponse second = authOf(
        call("POST", "v1/auth/login",
             QJsonObject{ { "email", "mai@example.com" }, { "password", "correct horse 1" } }));
    EXPECT_NE(first.token, second.token);
    call("POST", "v1/auth/logout", QJsonObject{}, first.token);
    EXPECT_EQ(call("GET", "v1/snapshot", std::nullopt, second.token).status, 200);
}

// An address is written into mail line by line and shown to other members: one holding a
// control character or a line or paragraph separator is refused wherever the service takes an
// address. One that makes something new (a sign-up, a join, an invitation) is refused besides
// when it holds a format character (bidi controls, zero-width characters, tags), another
// invisible character or a space, while sign-in and a reset take those, as an account may have
// been made with one. The white space around an address is no part of it. Each route is tried
// with a clean address first, which it takes.
TEST_F(AuthTest, AnAddressHoldingAControlOrInvisibleCharacterIsRefusedWhereItMayNotStand)
{
    const AuthResponse owner = approvedOwner("mai@example.com", "Mai Trading");
    const QString joinCode = invite(owner.token, "budi@example.com");
    const auto accessStart
        = [](const QString &address, const QString &purpose, const QString &code) {
              return call("POST", "v1/auth/access/start",
                          QJsonObject{ { "email", address },
                                       { "invitationCode", code },
                                       { "purpose", purpose },
                                       { "locale", "en-US" } });
          };
    struct Route
    {
        const char *name;
        const char *local;
        bool makesNew;
        std::function<RawReply(const QString &)> send;
    };
    const Route routes[] = {
        { "sign-in", "mai", false,
          [](const QString &address) {
              return call("POST", "v1/auth/login",
                          QJsonObject{ { "email", address }, { "password", "correct horse 1" } });
          } },
        { "sign-up", "new", true,
          [](const QString &address) {
              return call("POST", "v1/auth/register", registration(address, "New Trading"));
          } },
        { "password reset code", "mai", false,
          [&](const QString &address) {
              return accessStart(address, "reset", QString());
          } },
        { "join code", "budi", true,
          [&](const QString &address) {
              return accessStart(address, "join", joinCode);
          } },
        { "invitation", "lan", true,
          [&](const QString &address) {
              return call("POST", "v1/invites",
                          QJsonObject{ { "name", "Lan" },
                                       { "email", address },
                                       { "role", "finance" },
                                       { "accountIDs", QJsonArray{} } },
                          owner.token);
          } },
    };
    const char32_t controls[]
        = { u'\n', u'\r', u'\t', u'\0', 0x1f, 0x7f, 0x85, 0x9f, 0x2028, 0x2029 };
    const char32_t invisible[]
        = { 0x202a, 0x202e, 0x2066, 0x2069,  0x061c,  0x200e,  0x200f, 0x200b, 0x200c,  0x200d,
            0x2060, 0xfeff, 0xad,   0xe0001, 0xe0074, 0xe007f, 0x034f, 0xfe0f, 0xe0100, 0x3164,
            0x115f, 0xffa0, 0x20,   0xa0,    0x2009,  0x202f,  0x3000, 0x1160, 0x2800,  0x16fe4 };
    for (const Route &route : routes) {
        SCOPED_TRACE(route.name);
        const QString local = QString::fromLatin1(route.local);
        const RawReply clean = route.send(local + QStringLiteral("@example.com"));
        EXPECT_EQ(clean.status, 200) << clean.body.toStdString();
        const auto expectRefused = [&](char32_t character, int attempts) {
            SCOPED_TRACE(int(character));
            const QString address
                = local + codePointText(character) + QStringLiteral("@example.com");
            for (int attempt = 0; attempt < attempts; ++attempt) {
                const RawReply refused = route.send(address);
                EXPECT_EQ(refused.status, 400) << refused.body.toStdString();
                EXPECT_EQ(errorCode(refused), "invalid_input");
            }
        };
        // Sent more often than failed sign-ins may be: none of them counts as one.
        for (const char32_t character : controls)
            expectRefused(character, 6);
        if (route.makesNew) {
            for (const char32_t character : invisible)
                expectRefused(character, 1);
        }
    }
    // A reset for such an address starts as any other does.
    for (const char32_t character : invisible) {
        const RawReply started = accessStart(QStringLiteral("mai") + codePointText(character)
                                                 + QStringLiteral("@example.com"),
                                             "reset", QString());
        EXPECT_EQ(started.status, 200) << int(character) << started.body.toStdString();
    }
    // Line breaks and tabs around an address, as a paste brings them, are no part of it.
    EXPECT_EQ(routes[0].send(QStringLiteral("\t mai@example.com\r\n")).status, 200);
}

// Beside an account, no second one can be made whose address shows as the same: an invisible
// character anywhere in it is refused. A byte-order mark in front is read as no part of the text
// (the JSON reader drops it), so that address is the first account's own.
TEST_F(AuthTest, NoSecondAccountShowsAsAnExistingAddress)
{
    ASSERT_EQ(call("POST", "v1/auth/register", registration("twin@x.test", "Twin Trading")).status,
              200);
    const QString twins[] = {
        QStringLiteral("twin\u200b@x.test"), QStringLiteral("tw\u200din@x.test"),
        QStringLiteral("twin@x.test\u2060"), QStringLiteral("tw\ufeffin@x.test"),
        QStringLiteral("twin@x\u200e.test"), QStringLiteral("\u202etset.x@niwt\u202c"),
        QStringLiteral("twin\u2066@x.test"), QStringLiteral("twin@x.test\u061c"),
        QStringLiteral("twin@x.te\u00adst"), QStringLiteral("twin@x.test") + codePointText(0xe0020),
        QStringLiteral("twin\u2028@x.test"),
    };
    for (const QString &twin : twins) {
        SCOPED_TRACE(twin.toStdString());
        const RawReply refused
            = call("POST", "v1/auth/register", registration(twin, "Twin Copy Trading"));
        EXPECT_EQ(refused.status, 400) << refused.body.toStdString();
        EXPECT_EQ(errorCode(refused), "invalid_input");
    }
    for (const QString &same :
         { QStringLiteral("twin@x.test"), QStringLiteral("\ufefftwin@x.test") }) {
        const RawReply again = call("POST", "v1/auth/register", registration(same, "Again"));
        EXPECT_EQ(errorCode(again), "email_exists") << again.body.toStdString();
    }
}

// A look-alike of an account's address, in another script or form, in capitals too, is answered
// byte for byte as the account's own address is, and an "é" typed either way is the one address,
// as is a domain written as A-labels or as U-labels. Real addresses beside them are taken: plus
// signs, capitals, internationalized domains, other scripts, the joiners IDNA2008 lets a word
// need, and addresses that differ from an account's only between ASCII characters, whose
// confusable skeletons are one ("rn" and "m"; "1", "l" and "I"), whatever script their domain is
// in; and "ß" beside "ss", "ς" beside "σ" and "ſ" beside "s", each a mailbox of its own.
TEST_F(AuthTest, ALookAlikeOfAnAccountsAddressIsAnsweredAsThatAddressIs)
{
    for (const QString &email :
         { QStringLiteral("twin@x.test"), QString::fromUtf8("ren\u00e9@x.test"),
           QStringLiteral("anna.smith@x.test"), QStringLiteral("mary@x.test"),
           QString::fromUtf8("user@b\u00fccher.example"), QStringLiteral("anna@x.test"),
           QStringLiteral("john@x.test"), QStringLiteral("kim@x.test"),
           QStringLiteral("ivan@x.test"), QStringLiteral("otto@x.test"),
           QStringLiteral("carol@x.test"), QStringLiteral("bill@x.test"),
           QStringLiteral("fred@x.test") })
        ASSERT_EQ(call("POST", "v1/auth/register", registration(email, "First")).status, 200);
    const auto takenAnswer = [](const QString &email) {
        const RawReply taken = call("POST", "v1/auth/register", registration(email, "Again"));
        EXPECT_EQ(taken.status, 409);
        EXPECT_EQ(errorCode(taken), "email_exists");
        return taken;
    };
    const struct
    {
        QString existing;
        QString lookAlike;
    } lookAlikes[] = {
        { QStringLiteral("twin@x.test"), QString::fromUtf8("tw\u0456n@x.test") },
        { QStringLiteral("twin@x.test"), QString::fromUtf8("tw\u0131n@x.test") },
        { QStringLiteral("twin@x.test"), QString::fromUtf8("\U0001d42dwin@x.test") },
        { QStringLiteral("twin@x.test"), QString::fromUtf8("\uff54\uff57\uff49\uff4e@x.test") },
        { QString::fromUtf8("ren\u00e9@x.test"), QString::fromUtf8("rene\u0301@x.test") },
        { QStringLiteral("twin@x.test"), QString::fromUtf8("\u13a2\u13b3IN@x.test") },
        { QStringLiteral("anna.smith@x.test"),
          QString::fromUtf8("\u0410NN\u0410.S\u041c\u0406\u0422\u041d@x.test") },
        { QStringLiteral("mary@x.test"), QString::fromUtf8("\u041c\u0410RY@x.test") },
        { QStringLiteral("twin@x.test"), QString::fromUtf8("TW\u0130N@x.test") },
        { QString::fromUtf8("user@b\u00fccher.example"),
          QStringLiteral("user@xn--bcher-kva.example") },
        // Capitals read as what they look like themselves, and each character as itself.
        { QStringLiteral("anna@x.test"), QString::fromUtf8("\u0391\u039d\u039d\u0391@x.test") },
        { QStringLiteral("twin@x.test"), QString::fromUtf8("\u03a4W\u0399\u039d@x.test") },
        { QStringLiteral("john@x.test"), QString::fromUtf8("JOH\u039d@x.test") },
        { QStringLiteral("mary@x.test"), QString::fromUtf8("MAR\u03a5@x.test") },
        { QStringLiteral("kim@x.test"), QString::fromUtf8("KI\ua4df@x.test") },
        { QStringLiteral("ivan@x.test"), QString::fromUtf8("\u2223VAN@x.test") },
        { QStringLiteral("ivan@x.test"), QString::fromUtf8("\u01c0VAN@x.test") },
        { QStringLiteral("otto@x.test"), QString::fromUtf8("\u3007TT\u3007@x.test") },
        { QStringLiteral("carol@x.test"), QString::fromUtf8("\u03f2arol@x.test") },
        { QStringLiteral("bill@x.test"), QString::fromUtf8("bi\uffe8\uffe8@x.test") },
        { QStringLiteral("fred@x.test"), QString::fromUtf8("\u017fred@x.test") },
    };
    for (const auto &c : lookAlikes) {
        SCOPED_TRACE(c.lookAlike.toStdString());
        const RawReply taken = takenAnswer(c.existing);
        const RawReply again = call("POST", "v1/auth/register", registration(c.lookAlike, "Again"));
        EXPECT_EQ(again.status, taken.status);
        EXPECT_EQ(again.body, taken.body);
    }
    // What draws nothing is refused inside an address, as a space is.
    for (const char32_t blank : { char32_t(0x16fe4), char32_t(0x2800) }) {
        const RawReply refused = call(
            "POST", "v1/auth/register",
            registration(QStringLiteral("tw") + codePointText(blank) + QStringLiteral("in@x.test"),
                         "Again"));
        EXPECT_EQ(refused.status, 400) << int(blank);
        EXPECT_EQ(errorCode(refused), "invalid_input") << int(blank);
    }

    const QString real[] = {
        QStringLiteral("Mai.Tran+Ledger@Example.COM"),
        QString::fromUtf8("用户@例子.广告"),
        QStringLiteral("mai@xn--bcher-kva.example"),
        QString::fromUtf8("info@\u0646\u06cc\u0645\u200c\u0641\u0627\u0635\u0644\u0647.ir"),
        QString::fromUtf8("user@\u0915\u094d\u200d\u0937.\u092d\u093e\u0930\u0924"),
        QStringLiteral("com@x.test"),
        QStringLiteral("corn@x.test"),
        QStringLiteral("tim1@x.test"),
        QStringLiteral("timl@x.test"),
        QStringLiteral("timI@x.test"),
        QString::fromUtf8("corn@b\u00fccher.example"),
        QString::fromUtf8("com@b\u00fccher.example"),
        QString::fromUtf8("a1@\u4f8b\u5b50.\u5e7f\u544a"),
        QString::fromUtf8("al@\u4f8b\u5b50.\u5e7f\u544a"),
        QString::fromUtf8("bill@\u043f\u0440\u0438\u043c\u0435\u0440.\u0440\u0444"),
        QString::fromUtf8("biII@\u043f\u0440\u0438\u043c\u0435\u0440.\u0440\u0444"),
        QString::fromUtf8("j\u00f6rg.m@x.test"),
        QString::fromUtf8("j\u00f6rg.rn@x.test"),
        QStringLiteral("strasse@x.test"),
        QString::fromUtf8("stra\u00dfe@x.test"),
        // One mailbox each: the final sigma and the sigma, the long s and the s.
        QString::fromUtf8("bob@\u03bd\u03af\u03ba\u03bf\u03c2.example"),
        QString::fromUtf8("bob@\u03bd\u03af\u03ba\u03bf\u03c3.example"),
        QStringLiteral("sam@x.test"),
        QString::fromUtf8("\u017fam@x.test"),
    };
    for (const QString &email : real) {
        const RawReply made = call("POST", "v1/auth/register", registration(email, "Real"));
        EXPECT_EQ(made.status, 200) << email.toStdString() << made.body.toStdString();
        EXPECT_EQ(json(made).value("email").toString(), email);
    }
}

// An account kept under an address a new account may no longer have, as an older service kept
// it, signs in and resets its password with that address.
TEST_F(AuthTest, AnAccountKeptWithASoftHyphenSignsInAndResets)
{
    const QString older = QString::fromUtf8("ma\u00adi@example.com");
    (void)approvedOwner("mai@example.com", "Mai Trading");
    svc().storeOlderAddress(QStringLiteral("mai@example.com"), older);
    const AuthResponse signedIn
        = authOf(call("POST", "v1/auth/login",
                      QJsonObject{ { "email", older }, { "password", "correct horse 1" } }));
    EXPECT_EQ(signedIn.snapshot.currentMember.email, older);

    const RawReply started = call("POST", "v1/auth/access/start",
                                  QJsonObject{ { "email", older },
                                               { "invitationCode", "" },
                                               { "purpose", "reset" },
                                               { "locale", "en-US" } });
    ASSERT_EQ(started.status, 200) << started.body.toStdString();
    const QString code = svc().lastAccessCode(older);
    ASSERT_FALSE(code.isEmpty());
    const RawReply verified = call(
        "POST", "v1/auth/access/verify",
        QJsonObject{ { "challengeID", json(started).value("challengeID") }, { "code", code } });
    ASSERT_EQ(verified.status, 200) << verified.body.toStdString();
    EXPECT_EQ(json(verified).value("email").toString(), older);
    const RawReply reset = call("POST", "v1/auth/access/complete",
                                QJsonObject{ { "challengeID", json(started).value("challengeID") },
                                             { "ticket", json(verified).value("ticket") },
                                             { "name", "" },
                                             { "password", "a new password" },
                                             { "locale", "en-US" } });
    EXPECT_EQ(reset.status, 200) << reset.body.toStdString();
    EXPECT_EQ(call("POST", "v1/auth/login",
                   QJsonObject{ { "email", older }, { "password", "a new password" } })
                  .status,
              200);

    // A new account can have neither that address nor the one it shows as.
    EXPECT_EQ(errorCode(call("POST", "v1/auth/register", registration(older, "Copy"))),
              "invalid_input");
    EXPECT_EQ(errorCode(call("POST", "v1/auth/register", registration("mai@example.com", "Copy"))),
              "email_exists");
}

} // namespace
