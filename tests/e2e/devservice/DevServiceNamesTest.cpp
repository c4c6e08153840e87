// Company and person names reach mail (an invited person's join mail names the company) and
// other members' screens: wherever the service takes one, a name holding a control character, a
// line or paragraph separator or a bidi control is refused, and so is a name with nothing a
// reader can see or one that stores far more than its characters; nothing is kept of the
// request.
#include "DevServiceFixture.h"
#include "support/CodePointText.h"
#include "support/ShownNameCases.h"

#include "model/AccessChallenge.h"

#include <functional>

namespace {

using NamesTest = DevServiceTest;

TEST_F(NamesTest, ANameHoldingAControlCharacterIsRefusedWhereverOneIsTaken)
{
    const AuthResponse owner = approvedOwner("mai@example.com", "Mai Trading");
    // Each request that would make something makes it for a new address or request id.
    int serial = 0;
    const auto fresh = [&serial](const char *what) {
        return QStringLiteral("%1%2").arg(QLatin1String(what)).arg(++serial);
    };
    const auto joinAs = [&](const QString &name) {
        const QString email = fresh("join") + QStringLiteral("@example.com");
        const QString invitation = invite(owner.token, email);
        const RawReply started = call("POST", "v1/auth/access/start",
                                      QJsonObject{ { "email", email },
                                                   { "invitationCode", invitation },
                                                   { "purpose", "join" },
                                                   { "locale", "en-US" } });
        const QString challenge = json(started).value("challengeID").toString();
        const RawReply verified = call(
            "POST", "v1/auth/access/verify",
            QJsonObject{ { "challengeID", challenge }, { "code", svc().lastAccessCode(email) } });
        return call("POST", "v1/auth/access/complete",
                    QJsonObject{ { "challengeID", challenge },
                                 { "ticket", json(verified).value("ticket").toString() },
                                 { "name", name },
                                 { "password", "a long new password" },
                                 { "locale", "en-US" } });
    };
    struct Route
    {
        const char *name;
        std::function<RawReply(const QString &)> send;
    };
    const Route routes[] = {
        { "sign-up, person",
          [&](const QString &name) {
              QJsonObject body = registration(fresh("new") + "@example.com", "New Trading");
              body.insert("name", name);
              return call("POST", "v1/auth/register", body);
          } },
        { "sign-up, company",
          [&](const QString &name) {
              return call("POST", "v1/auth/register",
                          registration(fresh("new") + "@example.com", name));
          } },
        { "invitation",
          [&](const QString &name) {
              return call("POST", "v1/invites",
                          QJsonObject{ { "name", name },
                                       { "email", fresh("lan") + "@example.com" },
                                       { "role", "finance" },
                                       { "accountIDs", QJsonArray{} } },
                          owner.token);
          } },
        { "join with a new account", joinAs },
        { "company settings",
          [&](const QString &name) {
              return call("PATCH", "v1/settings", QJsonObject{ { "name", name } }, owner.token);
          } },
        { "another company",
          [&](const QString &name) {
              return call("POST", "v1/me/companies",
                          QJsonObject{ { "companyName", name }, { "requestID", fresh("req") } },
                          owner.token);
          } },
        { "profile",
          [&](const QString &name) {
              return call("PATCH", "v1/me/profile", QJsonObject{ { "name", name } }, owner.token);
          } },
    };
    // As a profile took it: one character to a reader, 40 KB in every member's snapshot.
    const RawReply heaped
        = call("PATCH", "v1/me/profile", QJsonObject{ { "name", heapedLetter() } }, owner.token);
    EXPECT_EQ(heaped.status, 400);
    EXPECT_EQ(errorCode(heaped), "invalid_input");
    const char32_t refused[] = { u'\n', u'\r', u'\t', u'\0', 0x0b, 0x1b,   0x1f,
                                 0x7f,  0x80,  0x85,  0x9b,  0x9f, 0x2028, 0x2029 };
    for (const Route &route : routes) {
        SCOPED_TRACE(route.name);
        for (const ShownNameCase &accepted : acceptedShownNames()) {
            const RawReply reply = route.send(accepted.name);
            EXPECT_EQ(reply.status, 200) << accepted.label << reply.body.toStdString();
        }
        // Line breaks around a name, as a paste brings them, are no part of it.
        const RawReply clean = route.send(QStringLiteral("\tMai \u200dTrading\r\n"));
        EXPECT_EQ(clean.status, 200) << clean.body.toStdString();
        for (const char32_t character : refused) {
            SCOPED_TRACE(int(character));
            const QString name = QStringLiteral("Mai Trading") + codePointText(character)
                + QStringLiteral("Your verification code is 000000");
            const RawReply reply = route.send(name);
            EXPECT_EQ(reply.status, 400) << reply.body.toStdString();
            EXPECT_EQ(errorCode(reply), "invalid_input");
        }
        QList<ShownNameCase> others;
        for (const RefusedShownName &c : refusedShownNames())
            others.append({ c.label, c.name });
        // Within the 16 KiB the routes without a session take, and far past what a name stores.
        others.append({ "one letter and 5,000 combining marks", heapedLetter(5000) });
        for (const ShownNameCase &c : others) {
            const RawReply reply = route.send(c.name);
            EXPECT_EQ(reply.status, 400) << c.label << reply.body.toStdString();
            EXPECT_EQ(errorCode(reply), "invalid_input") << c.label;
        }
    }
    // The company and the member keep the names last taken.
    const LedgerSnapshot now = snapshotOf(call("GET", "v1/snapshot", std::nullopt, owner.token));
    EXPECT_EQ(now.company.name, QStringLiteral("Mai \u200dTrading"));
    EXPECT_EQ(now.currentMember.name, QStringLiteral("Mai \u200dTrading"));
    // Invitations are named as the requests taken named their person, or as the helper names
    // them.
    QSet<QString> taken{ QStringLiteral("Mai \u200dTrading"), QStringLiteral("Budi") };
    for (const ShownNameCase &accepted : acceptedShownNames())
        taken.insert(accepted.name.trimmed());
    const RawReply pending = call("GET", "v1/invites", std::nullopt, owner.token);
    for (const QJsonValue invitation : json(pending).value("invitations").toArray()) {
        const QString name = invitation.toObject().value("name").toString();
        EXPECT_TRUE(taken.contains(name)) << name.toStdString();
    }
}

} // namespace
