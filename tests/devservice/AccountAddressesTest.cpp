// No second account can be made whose address looks like an existing one: a look-alike is
// answered as the address itself is, an invisible character or a space inside an address is
// refused, and an "é" typed either way is one address. An account kept under an address that is
// refused now still signs in and resets its password with it.
#include "BookkeepingService.h"
#include "ServiceError.h"

#include "model/SessionRequests.h"
#include "model/TeamRequests.h"
#include "support/CodePointText.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

namespace {

template <class T> T settled(const PasswordStep<T> &step)
{
    return step.finish(PasswordWork::perform(step.task));
}

// The refusal `action` throws, or none.
std::optional<ServiceError> refusalOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const ServiceError &error) {
        return error;
    }
    return std::nullopt;
}

void expectSameRefusal(const std::optional<ServiceError> &actual,
                       const std::optional<ServiceError> &expected)
{
    ASSERT_TRUE(actual.has_value());
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(actual->status, expected->status);
    EXPECT_EQ(actual->code, expected->code);
    EXPECT_EQ(actual->message, expected->message);
}

const QString kPassword = QStringLiteral("correct horse 1");
const QString kTwin = QStringLiteral("twin@x.test");
const QString kRene = QString::fromUtf8("ren\u00e9@x.test");

class AccountAddressesTest : public ::testing::Test
{
public:
    void SetUp() override { service.mailbox().setKeepInMemory(true); }

    static Registration registration(const QString &email)
    {
        Registration request;
        request.name = QStringLiteral("Mai Tran");
        request.email = email;
        request.password = kPassword;
        request.companyName = QStringLiteral("Mai Trading");
        request.countries = { QStringLiteral("VN") };
        return request;
    }
    // Signs up with a company and has it approved; the address as the service keeps it.
    QString approvedOwner(const QString &email)
    {
        const auto registered = std::get<PendingCompanyRegistration>(
            settled(service.registerUser(registration(email))));
        service.decideApplication(registered.applicationID, true);
        return registered.email;
    }
    std::optional<ServiceError> signUpRefusal(const QString &email)
    {
        return refusalOf([&] { (void)settled(service.registerUser(registration(email))); });
    }
    AuthResponse signIn(const QString &email, const QString &password = kPassword)
    {
        return settled(service.login({ email, password }));
    }
    // Starts a code, verifies it and completes with `name` and `password`.
    std::variant<OK, AuthResponse> completeAccess(const QString &email, const QString &purpose,
                                                  const QString &code, const QString &name,
                                                  const QString &password)
    {
        const AccessChallenge started
            = service.startAccess({ email, code, purpose, QStringLiteral("en-US") });
        const auto mail = service.mailbox().lastMessage(email);
        if (!mail) {
            ADD_FAILURE() << "no code was mailed to " << email.toStdString();
            return OK{ false };
        }
        const AccessVerification verified
            = service.verifyAccess({ started.challengeID, mail->code });
        // A reset is for an account; a join here makes one.
        EXPECT_EQ(verified.existingAccount, purpose == QLatin1String("reset"))
            << email.toStdString();
        return settled(service.completeAccess(
            { started.challengeID, verified.ticket, name, password, QStringLiteral("en-US") }));
    }

    BookkeepingService service;
};

// Every look-alike gets the answer the address itself gets, and no account.
TEST_F(AccountAddressesTest, ALookAlikeSignUpIsAnsweredAsTheTakenAddressIs)
{
    (void)approvedOwner(kTwin);
    (void)approvedOwner(kRene);
    const std::optional<ServiceError> taken = signUpRefusal(kTwin);
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->status, 409);
    EXPECT_EQ(taken->code, QStringLiteral("email_exists"));
    expectSameRefusal(signUpRefusal(kRene), taken);

    struct Case
    {
        const char *label;
        QString address;
    };
    const Case cases[] = {
        { "Cyrillic i", QString::fromUtf8("tw\u0456n@x.test") },
        { "dotless i", QString::fromUtf8("tw\u0131n@x.test") },
        { "mathematical bold t", QString::fromUtf8("\U0001d42dwin@x.test") },
        { "full-width letters", QString::fromUtf8("\uff54\uff57\uff49\uff4e@x.test") },
        { "full-width capitals", QString::fromUtf8("\uff34\uff37\uff29\uff2e@x.test") },
        { "Cyrillic e in the domain", QString::fromUtf8("twin@x.t\u0435st") },
        { "capitals", QStringLiteral("TWIN@X.TEST") },
        { "decomposed", QString::fromUtf8("rene\u0301@x.test") },
        { "decomposed capitals", QString::fromUtf8("RENE\u0301@X.TEST") },
        { "white space around", QStringLiteral(" twin@x.test\n") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        expectSameRefusal(signUpRefusal(c.address), taken);
        EXPECT_EQ(service.users().findByEmail(c.address) != nullptr,
                  EmailAddress::comparisonKey(c.address) == EmailAddress::comparisonKey(kTwin)
                      || EmailAddress::comparisonKey(c.address)
                          == EmailAddress::comparisonKey(kRene))
            << "a look-alike is no account";
    }
    // An address that only resembles one is not taken.
    EXPECT_FALSE(signUpRefusal(QStringLiteral("twins@x.test")).has_value());
    EXPECT_FALSE(signUpRefusal(QStringLiteral("rene@x.test")).has_value());
}

// An address that became a look-alike while its sign-up's password was hashed is refused as one
// that became taken.
TEST_F(AccountAddressesTest, ALookAlikeMadeWhileThePasswordWasHashedIsTaken)
{
    const auto lookAlike
        = service.registerUser(registration(QString::fromUtf8("tw\u0456n@x.test")));
    (void)approvedOwner(kTwin);
    const auto refused = refusalOf([&] { (void)settled(lookAlike); });
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->code, QStringLiteral("email_exists"));
}

// What shows as nothing or as a blank is refused in a new address, whether or not an account's
// address looks the same without it: the answer tells nothing of who has an account.
TEST_F(AccountAddressesTest, AnInvisibleCharacterOrSpaceInsideIsRefusedAlike)
{
    (void)approvedOwner(kTwin);
    (void)approvedOwner(kRene);
    const char32_t invisible[]
        = { 0x034f, 0xfe0f, 0xe0100, 0x3164, 0x115f, 0xffa0, 0x00ad, 0x200b,  0x200c, 0x200d,
            0x2060, 0x20,   0xa0,    0x2009, 0x202f, 0x3000, 0x2800, 0x16fe4, 0xfffc };
    for (const char32_t character : invisible) {
        SCOPED_TRACE(int(character));
        const QString inside = codePointText(character);
        const std::optional<ServiceError> nobodys
            = signUpRefusal(QStringLiteral("zed") + inside + QStringLiteral("@x.test"));
        ASSERT_TRUE(nobodys.has_value());
        EXPECT_EQ(nobodys->code, QStringLiteral("invalid_input"));
        for (const QString &lookAlike :
             { QStringLiteral("tw") + inside + QStringLiteral("in@x.test"),
               QStringLiteral("twin") + inside + QStringLiteral("@x.test"),
               QStringLiteral("twin@x.te") + inside + QStringLiteral("st"),
               QString::fromUtf8("ren\u00e9") + inside + QStringLiteral("@x.test") })
            expectSameRefusal(signUpRefusal(lookAlike), nobodys);
    }
}

// The address kept is the one form every spelling of it compares in.
TEST_F(AccountAddressesTest, AnAddressIsKeptInNormalFormCAndFoundInEitherSpelling)
{
    EXPECT_EQ(approvedOwner(QString::fromUtf8(" Rene\u0301@x.test ")),
              QString::fromUtf8("Ren\u00e9@x.test"));
    EXPECT_NO_THROW((void)signIn(QString::fromUtf8("ren\u00e9@x.test")));
    EXPECT_NO_THROW((void)signIn(QString::fromUtf8("RENE\u0301@X.TEST")));
}

// A join makes an account too: one for a look-alike of an account's address is refused as a
// sign-up is, and the invited person has no account afterwards.
TEST_F(AccountAddressesTest, AJoinForALookAlikeAddressMakesNoAccount)
{
    (void)approvedOwner(kTwin);
    const QString owner = approvedOwner(QStringLiteral("mai@example.com"));
    const AuthResponse session = signIn(owner);
    const QString lookAlike = QString::fromUtf8("tw\u0131n@x.test");
    Invite invite;
    invite.name = QStringLiteral("Twin Copy");
    invite.email = lookAlike;
    invite.role = QStringLiteral("finance");
    const QString code = service.invite(*service.sessions().find(session.token), invite).code;
    const auto refused = refusalOf([&] {
        (void)completeAccess(lookAlike, QStringLiteral("join"), code, QStringLiteral("Twin Copy"),
                             QStringLiteral("a new password"));
    });
    expectSameRefusal(refused, signUpRefusal(kTwin));
    EXPECT_EQ(service.users().findByEmail(lookAlike), nullptr);

    // An invited address that looks like nobody's joins.
    invite.email = QString::fromUtf8("user@\u0915\u094d\u200d\u0937.\u092d\u093e\u0930\u0924");
    const QString other = service.invite(*service.sessions().find(session.token), invite).code;
    const auto joined = completeAccess(invite.email, QStringLiteral("join"), other,
                                       QStringLiteral("Kṣa"), QStringLiteral("a new password"));
    EXPECT_EQ(std::get<AuthResponse>(joined).snapshot.currentMember.email, invite.email);
}

// An account kept under an address that a new account may no longer have (a soft hyphen, kept
// by an older service) signs in and resets its password with that address; no other account can
// be made with it, or with the address it looks like.
TEST_F(AccountAddressesTest, AnAccountKeptWithANowRefusedCharacterStillSignsInAndResets)
{
    const QString older = QString::fromUtf8("ma\u00adi@example.com");
    const QString owner = approvedOwner(QStringLiteral("mai@example.com"));
    service.storeOlderAddress(owner, older);
    ASSERT_EQ(service.users().findByEmail(owner), nullptr);

    EXPECT_EQ(signIn(older).snapshot.currentMember.email, older);
    EXPECT_TRUE(std::get<OK>(completeAccess(older, QStringLiteral("reset"), QString(), QString(),
                                            QStringLiteral("a new password")))
                    .ok);
    EXPECT_NO_THROW((void)signIn(older, QStringLiteral("a new password")));

    const auto wrong = refusalOf([&] { (void)signIn(owner, QStringLiteral("a new password")); });
    ASSERT_TRUE(wrong.has_value());
    EXPECT_EQ(wrong->code, QStringLiteral("invalid_input")) << "another address, no account";
    EXPECT_EQ(signUpRefusal(owner)->code, QStringLiteral("email_exists"));
    EXPECT_EQ(signUpRefusal(older)->code, QStringLiteral("invalid_input"));
}

// Addresses that differ only between ASCII characters are different accounts, whatever else
// they hold ("com" beside "corn", in a domain of any script); a non-ASCII character that reads as
// another letter makes a look-alike, whichever of the two was first.
TEST_F(AccountAddressesTest, AnAsciiDifferenceMakesAnotherAccountWhateverElseTheAddressesHold)
{
    UserDirectory &users = service.users();
    (void)users.create(QStringLiteral("Corn"), QStringLiteral("corn@x.test"), std::nullopt, {});
    EXPECT_FALSE(users.isTaken(QStringLiteral("com@x.test")));
    EXPECT_TRUE(users.isTaken(QStringLiteral("CORN@x.test")));
    EXPECT_TRUE(users.isTaken(QString::fromUtf8("c\u043ern@x.test")));
    EXPECT_NO_THROW(
        users.create(QStringLiteral("Com"), QStringLiteral("com@x.test"), std::nullopt, {}));

    (void)users.create(QStringLiteral("Twin"), QString::fromUtf8("tw\u0456n@x.test"), std::nullopt,
                       {});
    EXPECT_TRUE(users.isTaken(kTwin));
    EXPECT_TRUE(users.isTaken(QString::fromUtf8("tw\u0131n@x.test")));

    struct Case
    {
        const char *existing;
        const char *other;
    };
    const Case different[] = {
        { "corn@b\u00fccher.example", "com@b\u00fccher.example" },
        { "a1@\u4f8b\u5b50.\u5e7f\u544a", "al@\u4f8b\u5b50.\u5e7f\u544a" },
        { "bill@\u043f\u0440\u0438\u043c\u0435\u0440.\u0440\u0444",
          "biII@\u043f\u0440\u0438\u043c\u0435\u0440.\u0440\u0444" },
        { "j\u00f6rg.m@x.test", "j\u00f6rg.rn@x.test" },
        { "strasse@x.test", "stra\u00dfe@x.test" },
    };
    for (const Case &c : different) {
        SCOPED_TRACE(c.other);
        // Either may be first.
        for (const auto &[first, second] :
             { std::pair(c.existing, c.other), std::pair(c.other, c.existing) }) {
            UserDirectory directory;
            (void)directory.create(QStringLiteral("First"), QString::fromUtf8(first), std::nullopt,
                                   {});
            EXPECT_FALSE(directory.isTaken(QString::fromUtf8(second)));
            EXPECT_NO_THROW(directory.create(QStringLiteral("Second"), QString::fromUtf8(second),
                                             std::nullopt, {}));
            EXPECT_TRUE(directory.isTaken(QString::fromUtf8(first)));
            EXPECT_TRUE(directory.isTaken(QString::fromUtf8(second)));
        }
    }
}

// A look-alike in capitals is answered as the account's own address is, and so is the account's
// domain written as A-labels, which names the same mailbox.
TEST_F(AccountAddressesTest, LookAlikesInCapitalsAndTheDomainAsALabelsAreAnsweredAsTheAccount)
{
    struct Case
    {
        const char *label;
        QString existing;
        QString other;
    };
    const Case cases[] = {
        { "Cherokee capitals", kTwin, QString::fromUtf8("\u13a2\u13b3IN@x.test") },
        { "Cyrillic capitals", QStringLiteral("anna.smith@x.test"),
          QString::fromUtf8("\u0410NN\u0410.S\u041c\u0406\u0422\u041d@x.test") },
        { "Cyrillic capitals of another name", QStringLiteral("mary@x.test"),
          QString::fromUtf8("\u041c\u0410RY@x.test") },
        { "dotted capital I", kTwin, QString::fromUtf8("TW\u0130N@x.test") },
        { "the domain as A-labels", QString::fromUtf8("user@b\u00fccher.example"),
          QStringLiteral("user@xn--bcher-kva.example") },
        { "the domain as U-labels", QStringLiteral("mai@xn--e1afmkfd.xn--p1ai"),
          QString::fromUtf8("mai@\u043f\u0440\u0438\u043c\u0435\u0440.\u0440\u0444") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        if (!service.users().findByEmail(c.existing))
            (void)approvedOwner(c.existing);
        const std::optional<ServiceError> taken = signUpRefusal(c.existing);
        ASSERT_TRUE(taken.has_value());
        EXPECT_EQ(taken->code, QStringLiteral("email_exists"));
        expectSameRefusal(signUpRefusal(c.other), taken);
    }
    // The same mailbox is the same account: it signs in either way.
    EXPECT_NO_THROW((void)signIn(QStringLiteral("user@xn--bcher-kva.example")));
    EXPECT_NO_THROW(
        (void)signIn(QString::fromUtf8("MAI@\u043f\u0440\u0438\u043c\u0435\u0440.\u0440\u0444")));
}

// Once an account goes, an address that looked like it is free.
TEST_F(AccountAddressesTest, ARemovedAccountLeavesItsLookAlikesFree)
{
    UserDirectory &users = service.users();
    const QString id = users.create(QStringLiteral("Twin"), kTwin, std::nullopt, {}).id;
    const QString lookAlike = QString::fromUtf8("\U0001d42dwin@x.test");
    EXPECT_TRUE(users.isTaken(lookAlike));
    EXPECT_THROW(users.create(QStringLiteral("Copy"), lookAlike, std::nullopt, {}), ServiceError);
    users.remove(id);
    EXPECT_FALSE(users.isTaken(lookAlike));
    EXPECT_NO_THROW(users.create(QStringLiteral("Copy"), lookAlike, std::nullopt, {}));
    EXPECT_TRUE(users.isTaken(kTwin));
}

} // namespace
