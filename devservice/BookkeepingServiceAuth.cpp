// Sign-in, sign-up, sign-out and the e-mail access-code flow.
#include "BookkeepingService.h"

#include "LargeSeed.h"
#include "RequestChecks.h"
#include "SampleCompany.h"
#include "ServiceError.h"

#include "language/AppLanguage.h"

namespace {

ServiceError invalidCredentials()
{
    return ServiceError(401, QStringLiteral("invalid_credentials"),
                        QStringLiteral("The e-mail address or the password is wrong."));
}

// A sign-in with a wrong address or password is refused as wrong input, the refusal the sign-in
// page words itself ("check your email, required details and password"); a 401 would read as an
// expired session.
ServiceError wrongSignIn()
{
    return ServiceError::invalidInput(
        QStringLiteral("The e-mail address or the password is wrong."));
}

ServiceError invalidInvitation(const QString &message)
{
    return ServiceError(400, QStringLiteral("invalid_invitation"), message);
}

QString checkedName(const QString &name, qsizetype limit, const char *what)
{
    return RequestChecks::checkedName(name, limit,
                                      QStringLiteral("Enter a %1.").arg(QLatin1String(what)));
}

} // namespace

void BookkeepingService::checkPassword(const QString &password)
{
    // The same rule the sign-in page shows: 10 to 256 UTF-16 units.
    if (password.size() < 10 || password.size() > 256)
        throw ServiceError::invalidInput(
            QStringLiteral("A password has between 10 and 256 characters."));
}

QString BookkeepingService::checkedLocale(const std::optional<QString> &locale,
                                          const QString &fallback)
{
    return locale ? AppLanguage::locale(*locale) : fallback;
}

AuthResponse BookkeepingService::signIn(const UserDirectory::User &user, const QString &companyID)
{
    AuthResponse reply;
    reply.token = m_sessions.issue(user.id, companyID);
    reply.snapshot = snapshot(*m_sessions.find(reply.token));
    return reply;
}

PasswordStep<AuthResponse> BookkeepingService::login(const Login &request)
{
    // No account has an address the service refuses: such a sign-in is wrong input, answered
    // at once without password work, which tells nobody whether an account exists. An account
    // made when an address could hold more than it can now is still found by that address.
    (void)UserDirectory::checkedEmail(request.email, EmailAddress::Use::existingAccount);
    // Known and unknown addresses are limited alike, so the limit tells nobody who exists. From
    // here the sign-in counts as under way: nothing refuses it before its password is checked,
    // and one dropped unchecked (its connection went first) counts as nothing.
    const QString emailKey = UserDirectory::emailKey(request.email);
    m_signIns.begin(emailKey, m_clock.now());
    std::optional<QString> userID;
    std::optional<Secrets::PasswordHash> stored;
    if (const UserDirectory::User *user = m_users.findByEmail(request.email)) {
        userID = user->id;
        stored = user->password;
    }
    // Without a user the check runs against a decoy, at the same cost.
    const QByteArray salt = stored ? stored->salt : QByteArray();
    return { PasswordTask::checkAgainst(request.password, stored),
             [this, emailKey, userID, salt](const PasswordOutcome &outcome) {
                 return finishLogin(emailKey, userID, salt, outcome);
             },
             [this, emailKey] {
                 m_signIns.abandon(emailKey);
             } };
}

AuthResponse BookkeepingService::finishLogin(const QString &emailKey,
                                             const std::optional<QString> &userID,
                                             const QByteArray &checkedSalt,
                                             const PasswordOutcome &outcome)
{
    // The password checked must still be the user's: a user removed meanwhile is as unknown,
    // and a password set meanwhile (a reset) makes the one checked wrong.
    const UserDirectory::User *user = userID ? m_users.find(*userID) : nullptr;
    if (!outcome.matches || !user || user->password.salt != checkedSalt) {
        m_signIns.fail(emailKey, m_clock.now());
        throw wrongSignIn();
    }
    m_signIns.succeed(emailKey);

    // The first approved company where the membership is active; otherwise say why not.
    std::optional<QString> status;
    for (const auto &company : m_companies) {
        Member *member = company->memberOfUser(user->id);
        if (!member)
            continue;
        if (company->isApproved() && member->active)
            return signIn(*user, company->company.id);
        const QString reason
            = company->isApproved() ? QStringLiteral("inactive") : *company->company.approvalStatus;
        if (!status || reason == QLatin1String("pending"))
            status = reason;
    }
    if (status == QLatin1String("inactive"))
        throw ServiceError(403, QStringLiteral("inactive_member"),
                           QStringLiteral("This membership is deactivated."));
    if (status == QLatin1String("rejected"))
        throw ServiceError(403, QStringLiteral("company_rejected"),
                           QStringLiteral("The company application was rejected."));
    throw ServiceError(403, QStringLiteral("company_pending"),
                       QStringLiteral("The company application awaits review."));
}

BookkeepingService::CheckedRegistration
BookkeepingService::checkRegistration(const Registration &request)
{
    CheckedRegistration checked;
    checked.name = checkedName(request.name, ShownName::kPersonName, "name");
    (void)UserDirectory::checkedEmail(request.email, EmailAddress::Use::newAddress);
    checkPassword(request.password);
    if (m_users.isTaken(request.email))
        throw ServiceError::emailExists();
    if (request.invitationCode && !request.invitationCode->trimmed().isEmpty()) {
        checked.invitation = findInvitation(request.invitationCode->trimmed(), &checked.company);
        if (!checked.invitation
            || UserDirectory::emailKey(checked.invitation->email)
                != UserDirectory::emailKey(request.email))
            throw invalidInvitation(
                QStringLiteral("The code is invalid, expired or for another address."));
        return checked;
    }
    checked.companyName = checkedName(request.companyName, ShownName::kCompanyName, "company name");
    return checked;
}

PasswordStep<std::variant<PendingCompanyRegistration, AuthResponse>>
BookkeepingService::registerUser(const Registration &request)
{
    (void)checkRegistration(request);
    return { PasswordTask::hash(request.password),
             [this, request](const PasswordOutcome &outcome)
                 -> std::variant<PendingCompanyRegistration, AuthResponse> {
                 // Checked again: the address may have been taken, or the invitation used or
                 // revoked, while the password was hashed.
                 const CheckedRegistration checked = checkRegistration(request);
                 UserDirectory::User &user = m_users.create(checked.name, request.email,
                                                            outcome.hash, AppLanguage::kChinese);
                 if (checked.invitation) {
                     joinByInvitation(*checked.company, *checked.invitation, user, user.locale);
                     return signIn(user, checked.company->company.id);
                 }
                 CompanyState &company
                     = createCompany(checked.companyName, request.countries, user.locale);
                 company.company.approvalStatus = QStringLiteral("pending");
                 company.applicationID = newID("app");
                 addMember(company, user, QStringLiteral("owner"), user.locale);
                 return PendingCompanyRegistration{ *company.company.approvalStatus,
                                                    *company.applicationID, company.company.name,
                                                    user.email };
             } };
}

void BookkeepingService::logout(const QString &token)
{
    m_sessions.revoke(token);
}

AccessChallenge BookkeepingService::startAccess(const AccessStartRequest &request)
{
    // A reset reaches an account as it was made; a join's address is an invitation's, made
    // under today's rule, and may make an account.
    const QString email = UserDirectory::checkedEmail(request.email,
                                                      request.purpose == QLatin1String("reset")
                                                          ? EmailAddress::Use::existingAccount
                                                          : EmailAddress::Use::newAddress);
    const QString locale = checkedLocale(request.locale, AppLanguage::kChinese);
    std::optional<QString> invitationID;
    QString companyName;
    bool sendCode = false;
    // The code goes to the mailbox it proves: the account's own address or the invitation's, as
    // kept, whatever spelling of it started the flow.
    QString mailTo = email;
    if (request.purpose == QLatin1String("join")) {
        CompanyState *company = nullptr;
        Invitation *invitation = findInvitation(request.invitationCode.trimmed(), &company);
        if (!invitation
            || UserDirectory::emailKey(invitation->email) != UserDirectory::emailKey(email))
            throw invalidInvitation(
                QStringLiteral("The code is invalid, expired or for another address."));
        invitationID = invitation->id;
        companyName = company->company.name;
        sendCode = true;
        mailTo = invitation->email;
    } else if (request.purpose == QLatin1String("reset")) {
        // An unknown address gets an answer like any other, but no mail, and only its start is
        // kept, as anybody's is.
        const UserDirectory::User *user = m_users.findByEmail(email);
        sendCode = user != nullptr;
        if (user)
            mailTo = user->email;
    } else {
        throw ServiceError::invalidInput(QStringLiteral("The purpose is \"join\" or \"reset\"."));
    }
    // Whether or not a mail is to go, so that the answer does not tell who has an account; a
    // letter is queued either way, and written after the answer has gone.
    m_mailbox.checkAvailable();
    const auto started
        = m_challenges.start(email, request.purpose, locale, invitationID, sendCode, m_clock.now());
    m_mailbox.queueAccessCode(mailTo, started.code, request.purpose, locale, companyName);
    return AccessChallenge{ started.challengeID };
}

AccessVerification BookkeepingService::verifyAccess(const AccessVerifyRequest &request)
{
    AccessVerification reply;
    reply.ticket = m_challenges.verify(request.challengeID, request.code, m_clock.now());
    const AccessChallenges::Challenge &challenge = *m_challenges.find(request.challengeID);
    const UserDirectory::User *user = m_users.findByEmail(challenge.email);
    reply.existingAccount = user != nullptr;
    reply.email = challenge.email;
    if (challenge.invitationID) {
        for (const auto &company : m_companies) {
            for (const Invitation &invitation : company->invitations) {
                if (invitation.id == *challenge.invitationID)
                    reply.companyName = company->company.name;
            }
        }
    } else if (user) {
        for (const auto &company : m_companies) {
            if (company->memberOfUser(user->id)) {
                reply.companyName = company->company.name;
                break;
            }
        }
    }
    return reply;
}

BookkeepingService::CheckedCompletion
BookkeepingService::checkCompletion(const AccessCompleteRequest &request)
{
    CheckedCompletion checked{ m_challenges.checkTicket(request.challengeID, request.ticket,
                                                        m_clock.now()),
                               nullptr, nullptr, nullptr };
    checked.user = m_users.findByEmail(checked.challenge.email);
    if (checked.challenge.purpose == QLatin1String("reset")) {
        checkPassword(request.password);
        if (!checked.user)
            throw ServiceError(400, QStringLiteral("invalid_verification"),
                               QStringLiteral("The code is wrong or has expired."));
        return checked;
    }
    for (const auto &candidate : m_companies) {
        for (Invitation &item : candidate->invitations) {
            if (checked.challenge.invitationID && item.id == *checked.challenge.invitationID) {
                checked.company = candidate.get();
                checked.invitation = &item;
            }
        }
    }
    if (!checked.invitation || checked.invitation->status != QLatin1String("pending")
        || checked.invitation->expiresAt <= m_clock.nowText())
        throw invalidInvitation(QStringLiteral("The invitation is no longer valid."));
    if (!checked.user) {
        (void)checkedName(request.name, ShownName::kPersonName, "name");
        checkPassword(request.password);
        // Only an address that looks like an account's can be taken here: the account itself
        // would have been found.
        if (m_users.isTaken(checked.challenge.email))
            throw ServiceError::emailExists();
    }
    return checked;
}

PasswordStep<std::variant<OK, AuthResponse>>
BookkeepingService::completeAccess(const AccessCompleteRequest &request)
{
    const CheckedCompletion checked = checkCompletion(request);
    // Joining with an existing account proves it with the account's password; a reset and a
    // new account set a new one.
    const bool proving = checked.challenge.purpose != QLatin1String("reset") && checked.user;
    const std::optional<QString> userID = proving ? std::optional(checked.user->id) : std::nullopt;
    const QByteArray salt = proving ? checked.user->password.salt : QByteArray();
    PasswordTask task = proving
        ? PasswordTask::checkAgainst(request.password, checked.user->password)
        : PasswordTask::hash(request.password);
    return { std::move(task),
             [this, request, userID,
              salt](const PasswordOutcome &outcome) -> std::variant<OK, AuthResponse> {
                 // Checked again: the ticket may have been used up or worn out, the invitation
                 // used, the address taken or the password changed, while the password task ran.
                 // A ticket worn out by completions sent at the same time tells nothing more of
                 // the passwords they carried.
                 CheckedCompletion now = checkCompletion(request);
                 const QString challengeID = now.challenge.id;
                 if (now.challenge.purpose == QLatin1String("reset")) {
                     m_users.setPassword(*now.user, outcome.hash);
                     m_signIns.forget(UserDirectory::emailKey(now.user->email));
                     // A new password ends every session that the old one opened.
                     m_sessions.revokeUser(now.user->id);
                     m_challenges.markUsed(challengeID);
                     return OK{ true };
                 }
                 const QString locale = checkedLocale(request.locale, AppLanguage::kChinese);
                 UserDirectory::User *user = now.user;
                 if (userID) {
                     // The account's password was checked; it must still be the one checked.
                     if (!user || user->id != *userID || user->password.salt != salt)
                         throw invalidCredentials();
                     if (!outcome.matches) {
                         m_challenges.countFailure(challengeID);
                         throw invalidCredentials();
                     }
                 } else {
                     // Throws email_exists when the address found an account meanwhile.
                     user = &m_users.create(
                         checkedName(request.name, ShownName::kPersonName, "name"),
                         now.challenge.email, outcome.hash, locale);
                 }
                 joinByInvitation(*now.company, *now.invitation, *user, locale);
                 m_challenges.markUsed(challengeID);
                 return signIn(*user, now.company->company.id);
             } };
}

AuthResponse BookkeepingService::startDemo(const DemoRequest &request)
{
    if (!AppLanguage::supportedLocales().contains(request.locale))
        throw ServiceError::invalidInput(QStringLiteral("Unsupported locale."));
    const QString profile = request.profile.value_or(QStringLiteral("owner"));
    if (!SampleCompany::profiles().contains(profile))
        throw ServiceError::invalidInput(QStringLiteral("Unknown sample profile."));
    makeRoomForSample();
    SampleCompany::Result sample;
    if (m_largeSeed > 0) {
        const LargeSample &original = largeSample(request.locale);
        sample = SampleCompany::copy(*this, { original.company.get(), original.memberByProfile });
    } else {
        sample = SampleCompany::create(*this, request.locale);
    }
    const QString memberID = sample.memberByProfile.value(profile);
    const Member *member = sample.company->member(memberID);
    return signIn(*m_users.find(member->userID), sample.company->company.id);
}

void BookkeepingService::storeOlderAddress(const QString &email, const QString &stored)
{
    UserDirectory::User *user = m_users.findByEmail(email);
    if (!user)
        throw ServiceError::notFound(QStringLiteral("User"));
    if (!m_users.storeAddressUnchecked(*user, stored))
        throw ServiceError::invalidInput(QStringLiteral("Another user has that address."));
    for (const auto &company : m_companies) {
        if (Member *member = company->memberOfUser(user->id))
            member->email = user->email;
    }
}

void BookkeepingService::dropExpiredSignInState()
{
    const QDateTime now = m_clock.now();
    m_challenges.expire(now);
    m_signIns.expire(now);
}

void BookkeepingService::prepareLargeSamples()
{
    for (const QString &locale : AppLanguage::supportedLocales())
        (void)largeSample(locale);
}

const BookkeepingService::LargeSample &BookkeepingService::largeSample(const QString &locale)
{
    // Generating the history takes seconds, so it is made once and each sample company starts
    // as a copy that shares its records; a company that writes copies them for itself first.
    const QDate today = m_clock.now().date();
    const auto kept = m_largeSamples.find(locale);
    if (kept != m_largeSamples.end() && kept->second.day == today)
        return kept->second;
    if (kept != m_largeSamples.end())
        m_largeSamples.erase(kept);
    const SampleCompany::Result made = SampleCompany::create(*this, locale);
    LargeSeed::fill(*this, *made.company, made.memberByProfile.value(QStringLiteral("finance")),
                    m_largeSeed);
    // The original is no company of the service and its people no users: nobody signs in to
    // it, and nothing but copying reads it.
    Q_ASSERT(m_companies.back().get() == made.company);
    std::unique_ptr<CompanyState> original = std::move(m_companies.back());
    m_companies.pop_back();
    for (const Member &member : original->members)
        m_users.remove(member.userID);
    return m_largeSamples[locale] = LargeSample{ today, std::move(original), made.memberByProfile };
}
