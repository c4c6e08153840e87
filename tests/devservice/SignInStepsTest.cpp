// Requests that take a password are carried out in two steps, with the password work between
// them; what other requests change in between is checked again before anything changes: a
// password set meanwhile, a user gone, a ticket or an address used by another request. And what
// the sign-in side keeps (access challenges, failed sign-ins) leaves the service with its
// lifetime; access-code starts for made-up addresses keep nothing a member needs.
#include "BookkeepingService.h"
#include "ServiceError.h"

#include "model/SessionRequests.h"
#include "model/TeamRequests.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The password work done here, between the two steps, as the workers would do it.
template <class T> T settled(const PasswordStep<T> &step)
{
    return step.finish(PasswordWork::perform(step.task));
}

// The code of the refusal `action` throws, or an empty text.
QString stepRefusal(const std::function<void()> &action)
{
    try {
        action();
    } catch (const ServiceError &error) {
        return error.code;
    }
    return {};
}

const QString kMai = QStringLiteral("mai@example.com");
const QString kOld = QStringLiteral("old password 123");
const QString kNew = QStringLiteral("new password 456");

class SignInStepsTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        service.mailbox().setKeepInMemory(true);
        const auto registered = std::get<PendingCompanyRegistration>(
            settled(service.registerUser(registration(kMai, kOld))));
        service.decideApplication(registered.applicationID, true);
    }

    static Registration registration(const QString &email, const QString &password)
    {
        Registration request;
        request.name = QStringLiteral("Mai Tran");
        request.email = email;
        request.password = password;
        request.companyName = QStringLiteral("Mai Trading");
        request.countries = { QStringLiteral("VN") };
        return request;
    }
    static Login login(const QString &password) { return Login{ kMai, password }; }
    // A verified reset of Mai's password, ready to complete with `password`.
    AccessCompleteRequest verifiedReset(const QString &password)
    {
        const AccessChallenge started
            = service.startAccess({ kMai, {}, QStringLiteral("reset"), QStringLiteral("en-US") });
        const AccessVerification verified = service.verifyAccess(
            { started.challengeID, service.mailbox().lastMessage(kMai)->code });
        return { started.challengeID, verified.ticket, {}, password, QStringLiteral("en-US") };
    }

    BookkeepingService service;
};

TEST_F(SignInStepsTest, ASignInWhosePasswordChangedOrWhoseUserWentMeanwhileIsWrong)
{
    const struct Case
    {
        const char *name;
        std::function<void(SignInStepsTest &)> meanwhile;
    } cases[] = {
        { "a reset",
          [](SignInStepsTest &t) {
              (void)settled(t.service.completeAccess(t.verifiedReset(kNew)));
          } },
        { "the user removed",
          [](SignInStepsTest &t) {
              t.service.users().remove(t.service.users().findByEmail(kMai)->id);
          } },
    };
    for (const Case &c : cases) {
        // Right when its check began.
        const PasswordStep<AuthResponse> step = service.login(login(kOld));
        c.meanwhile(*this);
        EXPECT_EQ(stepRefusal([&] { (void)settled(step); }), "invalid_input") << c.name;
        service.reset();
        SetUp();
    }
}

TEST_F(SignInStepsTest, ATicketCompletesOnceWhenTwoCompletionsRunTogether)
{
    const AccessCompleteRequest reset = verifiedReset(kNew);
    AccessCompleteRequest other = reset;
    other.password = QStringLiteral("other password 789");
    const auto first = service.completeAccess(reset);
    const auto second = service.completeAccess(other);
    EXPECT_TRUE(std::get<OK>(settled(first)).ok);
    EXPECT_EQ(stepRefusal([&] { (void)settled(second); }), "invalid_verification");
    EXPECT_NO_THROW((void)settled(service.login(login(kNew))));
}

TEST_F(SignInStepsTest, AnAddressIsRegisteredOnceWhenTwoSignUpsRunTogether)
{
    const QString budi = QStringLiteral("budi@example.com");
    const auto first = service.registerUser(registration(budi, kOld));
    const auto second = service.registerUser(registration(budi.toUpper(), kNew));
    EXPECT_NO_THROW((void)settled(first));
    EXPECT_EQ(stepRefusal([&] { (void)settled(second); }), "email_exists");
}

// Run on every request by the front end; here by hand after moving the service's clock.
TEST_F(SignInStepsTest, ChallengesAndFailedSignInsLeaveTheServiceWithTheirLifetime)
{
    for (const QString &email : { kMai, QStringLiteral("ghost@example.com") }) {
        (void)service.startAccess({ email, {}, QStringLiteral("reset"), QStringLiteral("en-US") });
        const PasswordStep<AuthResponse> wrong = service.login({ email, QStringLiteral("wrong") });
        EXPECT_EQ(stepRefusal([&] { (void)settled(wrong); }), "invalid_input");
    }
    // The unknown address has its start remembered, and no challenge.
    EXPECT_EQ(service.challenges().size(), 1);
    EXPECT_EQ(service.challenges().addresses(), 2);
    EXPECT_EQ(service.signIns().size(), 2);

    service.clock().advance(5 * 60);
    service.dropExpiredSignInState();
    EXPECT_EQ(service.signIns().size(), 0);
    EXPECT_EQ(service.challenges().size(), 1);
    EXPECT_EQ(service.challenges().addresses(), 2);
    service.clock().advance(5 * 60);
    service.dropExpiredSignInState();
    EXPECT_EQ(service.challenges().size(), 0);
    EXPECT_EQ(service.challenges().addresses(), 0);
}

// A hundred thousand password-reset starts for made-up addresses, as fast as the service takes
// them: each is answered as a member's is, none is refused, and afterwards a member's reset and an
// invited person's join get their codes and complete.
TEST_F(SignInStepsTest, AccessStartsForMadeUpAddressesKeepNothingAMemberNeeds)
{
    constexpr int kStarts = 100'000;
    const QString memberChallenge
        = service.startAccess({ kMai, {}, QStringLiteral("reset"), QStringLiteral("en-US") })
              .challengeID;
    int refused = 0;
    for (int i = 0; i < kStarts; ++i) {
        try {
            const AccessChallenge started
                = service.startAccess({ QStringLiteral("made-up%1@example.com").arg(i),
                                        {},
                                        QStringLiteral("reset"),
                                        QStringLiteral("en-US") });
            if (started.challengeID.size() != memberChallenge.size())
                ++refused;
        } catch (const ServiceError &) {
            ++refused;
        }
    }
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(service.challenges().size(), 1);

    EXPECT_TRUE(std::get<OK>(settled(service.completeAccess(verifiedReset(kNew)))).ok);
    const AuthResponse owner = settled(service.login(login(kNew)));
    const QString budi = QStringLiteral("budi@example.com");
    Invite invite;
    invite.name = QStringLiteral("Budi");
    invite.email = budi;
    invite.role = QStringLiteral("finance");
    const QString code = service.invite(*service.sessions().find(owner.token), invite).code;
    const AccessChallenge join
        = service.startAccess({ budi, code, QStringLiteral("join"), QStringLiteral("en-US") });
    const AccessVerification verified
        = service.verifyAccess({ join.challengeID, service.mailbox().lastMessage(budi)->code });
    const auto joined = std::get<AuthResponse>(settled(service.completeAccess(
        { join.challengeID, verified.ticket, QStringLiteral("Budi Santoso"),
          QStringLiteral("budi's new password"), QStringLiteral("en-US") })));
    EXPECT_EQ(joined.snapshot.company.id, owner.snapshot.company.id);
}

} // namespace
