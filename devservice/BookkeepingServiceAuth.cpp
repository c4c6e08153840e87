// Sign-in, sign-up, sign-out and the e-mail access-code flow.
#include "BookkeepingService.h"

#include "LargeSeed.h"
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

void checkEmail(const QString &email)
{
    const QString trimmed = email.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 254 || !trimmed.contains(QLatin1Char('@')))
        throw ServiceError::invalidInput(QStringLiteral("Enter a valid e-mail address."));
}

QString checkedName(const QString &name, const char *what)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 200)
        throw ServiceError::invalidInput(QStringLiteral("Enter a %1.").arg(QLatin1String(what)));
    return trimmed;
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

AuthResponse BookkeepingService::login(const Login &request)
{
    // Known and unknown addresses are limited alike, so the limit tells nobody who exists.
    const QString emailKey = UserDirectory::emailKey(request.email);
    m_signIns.begin(emailKey, m_clock.now());
    UserDirectory::User *user = m_users.findByEmail(request.email);
    if (!user) {
        // Spend the same work as a real check so the answer time does not tell who exists.
        static const Secrets::PasswordHash decoy = Secrets::hashPassword(Secrets::randomToken());
        (void)Secrets::verifyPassword(decoy, request.password);
        m_signIns.fail(emailKey, m_clock.now());
        throw wrongSignIn();
    }
    if (!Secrets::verifyPassword(user->password, request.password)) {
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

std::variant<PendingCompanyRegistration, AuthResponse>
BookkeepingService::registerUser(const Registration &request)
{
    const QString name = checkedName(request.name, "name");
    checkEmail(request.email);
    checkPassword(request.password);
    const bool withInvitation
        = request.invitationCode && !request.invitationCode->trimmed().isEmpty();
    if (m_users.findByEmail(request.email))
        throw ServiceError(409, QStringLiteral("email_exists"),
                           QStringLiteral("This e-mail address is already registered."));

    if (withInvitation) {
        CompanyState *company = nullptr;
        Invitation *invitation = findInvitation(request.invitationCode->trimmed(), &company);
        if (!invitation
            || UserDirectory::emailKey(invitation->email) != UserDirectory::emailKey(request.email))
            throw invalidInvitation(
                QStringLiteral("The code is invalid, expired or for another address."));
        UserDirectory::User &user
            = m_users.create(name, request.email, request.password, AppLanguage::kChinese);
        joinByInvitation(*company, *invitation, user, user.locale);
        return signIn(user, company->company.id);
    }

    const QString companyName = checkedName(request.companyName, "company name");
    UserDirectory::User &user
        = m_users.create(name, request.email, request.password, AppLanguage::kChinese);
    CompanyState &company = createCompany(companyName, request.countries, user.locale);
    company.company.approvalStatus = QStringLiteral("pending");
    company.applicationID = newID("app");
    addMember(company, user, QStringLiteral("owner"), user.locale);
    return PendingCompanyRegistration{ *company.company.approvalStatus, *company.applicationID,
                                       company.company.name, user.email };
}

void BookkeepingService::logout(const QString &token)
{
    m_sessions.revoke(token);
}

AccessChallenge BookkeepingService::startAccess(const AccessStartRequest &request)
{
    checkEmail(request.email);
    const QString locale = checkedLocale(request.locale, AppLanguage::kChinese);
    std::optional<QString> invitationID;
    QString companyName;
    bool sendCode = false;
    if (request.purpose == QLatin1String("join")) {
        CompanyState *company = nullptr;
        Invitation *invitation = findInvitation(request.invitationCode.trimmed(), &company);
        if (!invitation
            || UserDirectory::emailKey(invitation->email) != UserDirectory::emailKey(request.email))
            throw invalidInvitation(
                QStringLiteral("The code is invalid, expired or for another address."));
        invitationID = invitation->id;
        companyName = company->company.name;
        sendCode = true;
    } else if (request.purpose == QLatin1String("reset")) {
        // An unknown address gets a challenge that can never be verified and no mail.
        sendCode = m_users.findByEmail(request.email) != nullptr;
    } else {
        throw ServiceError::invalidInput(QStringLiteral("The purpose is \"join\" or \"reset\"."));
    }
    if (sendCode)
        m_mailbox.checkAvailable();
    const auto started = m_challenges.start(request.email, request.purpose, locale, invitationID,
                                            sendCode, m_clock.now());
    if (started.code)
        m_mailbox.sendAccessCode(request.email, *started.code, request.purpose, locale,
                                 companyName);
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

std::variant<OK, AuthResponse>
BookkeepingService::completeAccess(const AccessCompleteRequest &request)
{
    const auto challenge
        = m_challenges.checkTicket(request.challengeID, request.ticket, m_clock.now());
    UserDirectory::User *user = m_users.findByEmail(challenge.email);

    if (challenge.purpose == QLatin1String("reset")) {
        checkPassword(request.password);
        if (!user)
            throw ServiceError(400, QStringLiteral("invalid_verification"),
                               QStringLiteral("The code is wrong or has expired."));
        m_users.setPassword(*user, request.password);
        m_signIns.forget(UserDirectory::emailKey(user->email));
        // A new password ends every session that the old one opened.
        m_sessions.revokeUser(user->id);
        m_challenges.markUsed(challenge.id);
        return OK{ true };
    }

    CompanyState *company = nullptr;
    Invitation *invitation = nullptr;
    for (const auto &candidate : m_companies) {
        for (Invitation &item : candidate->invitations) {
            if (challenge.invitationID && item.id == *challenge.invitationID) {
                company = candidate.get();
                invitation = &item;
            }
        }
    }
    if (!invitation || invitation->status != QLatin1String("pending")
        || invitation->expiresAt <= m_clock.nowText())
        throw invalidInvitation(QStringLiteral("The invitation is no longer valid."));

    const QString locale = checkedLocale(request.locale, AppLanguage::kChinese);
    if (user) {
        if (!Secrets::verifyPassword(user->password, request.password)) {
            m_challenges.countFailure(challenge.id);
            throw invalidCredentials();
        }
    } else {
        const QString name = checkedName(request.name, "name");
        checkPassword(request.password);
        user = &m_users.create(name, challenge.email, request.password, locale);
    }
    joinByInvitation(*company, *invitation, *user, locale);
    m_challenges.markUsed(challenge.id);
    return signIn(*user, company->company.id);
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
