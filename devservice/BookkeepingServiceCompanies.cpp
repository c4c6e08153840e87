// Companies: the snapshot, the company list, switching, applications and their review.
#include "BookkeepingService.h"

#include "RequestChecks.h"
#include "ServiceError.h"

#include "language/AppLanguage.h"
#include "model/JsonCodec.h"

#include <QUuid>

#include <tuple>
#include <type_traits>

// Id128 gives 32 hex digits without braces or hyphens, and the first 20 are kept, so "cat" yields
// "cat_" plus 20 digits. Uniqueness rests on the random UUID; existing ids are not searched.
QString BookkeepingService::newID(const char *prefix)
{
    return QLatin1String(prefix) + QLatin1Char('_')
        + QUuid::createUuid().toString(QUuid::Id128).left(20);
}

// The list holds companies by pointer, so the returned reference and earlier ones stay valid as
// more are added. The new company has no members and no approval status; the caller fills those
// in.
CompanyState &BookkeepingService::createCompany(const QString &name,
                                                const QList<QString> &countries,
                                                const QString &locale)
{
    auto state = std::make_unique<CompanyState>();
    state->company.id = newID("co");
    state->company.name = name;
    state->company.countries = countries;
    state->company.enabledLocales = { locale };
    state->company.createdAt = m_clock.nowText();
    m_companies.push_back(std::move(state));
    return *m_companies.back();
}

// Name and email are copied from the user at this moment. The returned reference points into the
// member list, so a later append can invalidate it.
Member &BookkeepingService::addMember(CompanyState &company, const UserDirectory::User &user,
                                      const QString &role, const QString &locale)
{
    Member member;
    member.id = newID("mem");
    member.userID = user.id;
    member.name = user.name;
    member.email = user.email;
    member.role = role;
    member.locale = locale;
    member.active = true;
    company.members.append(member);
    return company.members.last();
}

// Returns null for an unknown id, which callers turn into their own error.
CompanyState *BookkeepingService::companyByID(const QString &companyID)
{
    for (const auto &company : m_companies) {
        if (company->company.id == companyID)
            return company.get();
    }
    return nullptr;
}

Member &BookkeepingService::Context::live() const
{
    Member *current = company.member(member.id);
    if (!current) // members are never removed; a missing one means the session lost its company
        throw ServiceError::unauthorized();
    return *current;
}

// Turns a session into its company and member. The checks run from membership to approval to
// activity, so a deactivated member of an unapproved company hears about the company first.
// Passing false for requireActive skips only the last check.
BookkeepingService::Context BookkeepingService::context(const Session &session, bool requireActive)
{
    CompanyState *company = companyByID(session.companyID);
    Member *member = company ? company->memberOfUser(session.userID) : nullptr;
    if (!member)
        throw ServiceError::unauthorized();
    if (!company->isApproved())
        throw ServiceError(403, QStringLiteral("company_pending"),
                           QStringLiteral("The company application awaits review."));
    if (requireActive && !member->active)
        throw ServiceError(403, QStringLiteral("inactive_member"),
                           QStringLiteral("This membership is deactivated."));
    // A running count rather than a time: a higher value means a more recent use. Refused requests
    // do not reach it.
    company->lastUse = ++m_uses;
    return { *company, *member };
}

LedgerSnapshot BookkeepingService::snapshot(const Session &session)
{
    const Context ctx = context(session);
    return ctx.company.snapshot(ctx.live());
}

// Access is checked through context() before a kept answer is looked up, so a member deactivated
// since then is still refused. Answers are kept per company, member and revision; a new revision
// therefore misses the old bytes.
AnswerText BookkeepingService::encodedSnapshot(const Session &session)
{
    const Context ctx = context(session);
    const QString &companyID = ctx.company.company.id;
    AnswerText answer = m_encoder.keptAnswer(companyID, ctx.member.id, m_revision);
    // An empty answer means that none was kept for this key.
    if (answer.isEmpty()) {
        answer = m_encoder.encode(ctx.company.snapshot(ctx.live()));
        m_encoder.keepAnswer(companyID, ctx.member.id, m_revision, answer);
    }
    return answer;
}

// Writes the JSON object by hand so that the snapshot is encoded once and its bytes serve both
// this reply and the kept answer.
QByteArray BookkeepingService::encodedSignIn(const AuthResponse &reply)
{
    // The codec writes the snapshot: the encoder would also copy every record of a company it has
    // not seen for the company's later answers, which a sign-in need not wait for.
    const LedgerSnapshot &snapshot = reply.snapshot;
    const QByteArray encoded = Json::encode(snapshot);
    // Nothing changes between the sign-in and the end of this request: the bytes are what the
    // session's read would answer at this revision.
    m_encoder.keepAnswer(snapshot.company.id, snapshot.currentMember.id, m_revision, encoded);
    QByteArray out;
    // The extra 256 bytes leave room for the keys and the other fields; a longer reply still grows
    // as needed.
    out.reserve(encoded.size() + 256);
    out.append('{');
    const auto append = [&](const auto &field) {
        const auto &member = reply.*field.member;
        // A size of 1 means only the opening brace is there, so the first field gets no comma.
        if (out.size() > 1)
            out.append(',');
        // Keys are written without escaping, so the field names must not contain quotes,
        // backslashes or control characters.
        out.append('"').append(field.key.data(), qsizetype(field.key.size())).append("\":");
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(member)>, LedgerSnapshot>)
            out.append(encoded);
        else
            out.append(Json::encode(member));
    };
    // The fold runs from left to right, so the fields appear in the order jsonFields() lists them.
    std::apply([&](const auto &...field) { (append(field), ...); }, AuthResponse::jsonFields());
    out.append('}');
    return out;
}

// Does not go through context(), so the list works even when the session's own company cannot be
// opened. A user without a usable membership gets an empty list.
CompanyChoices BookkeepingService::companies(const Session &session)
{
    CompanyChoices reply;
    for (const auto &company : m_companies) {
        const Member *member = company->memberOfUser(session.userID);
        if (member && member->active && company->isApproved())
            reply.companies.append({ company->company.id, company->company.name });
    }
    return reply;
}

// Applies the same conditions as companies(), so a listed company can be opened as long as nothing
// has changed in between. The session is altered only after they pass; a refused switch leaves it
// where it was.
LedgerSnapshot BookkeepingService::switchCompany(Session &session,
                                                 const SwitchCompanyRequest &request)
{
    CompanyState *company = companyByID(request.companyID);
    const Member *member = company ? company->memberOfUser(session.userID) : nullptr;
    // Companies the caller cannot open are not told apart from ones that do not exist.
    if (!member || !member->active || !company->isApproved())
        throw ServiceError::notFound(QStringLiteral("Company"));
    session.companyID = company->company.id;
    return company->snapshot(*member);
}

// Creates the company at once in pending state with the applicant as owner. The session stays in
// its current company, whose countries and member locale the new one takes over.
PendingCompanyRegistration
BookkeepingService::applyForCompany(const Session &session,
                                    const CompanyApplicationRequest &request)
{
    UserDirectory::User *user = m_users.find(session.userID);
    if (!user)
        throw ServiceError::unauthorized();
    const QString name = RequestChecks::checkedName(request.companyName, ShownName::kCompanyName,
                                                    QStringLiteral("Enter a company name."));
    if (request.requestID.isEmpty() || request.requestID.size() > 128)
        throw ServiceError::invalidInput(QStringLiteral("A request id is required."));

    // A repeated request id answers with the application it made the first time.
    const QString key = session.userID + QLatin1Char('\n') + request.requestID;
    // The key joins user id and request id, so two users sending the same request id get separate
    // applications. A repeat returns the present status, such as "approved" after a decision, and
    // the stored name even if the repeat carries another.
    if (const auto it = m_applicationsByRequest.constFind(key);
        it != m_applicationsByRequest.cend()) {
        for (const auto &company : m_companies) {
            if (company->applicationID == *it)
                return { company->company.approvalStatus.value_or(QStringLiteral("approved")), *it,
                         company->company.name, user->email };
        }
    }
    // A deactivated member may still apply, but the session's current company must be approved.
    const Context current = context(session, false);
    CompanyState &company
        = createCompany(name, current.company.company.countries, current.member.locale);
    company.company.approvalStatus = QStringLiteral("pending");
    company.applicationID = newID("app");
    addMember(company, *user, QStringLiteral("owner"), current.member.locale);
    // Recorded once the company and its owner exist, so a failure before this point leaves no key
    // behind.
    m_applicationsByRequest.insert(key, *company.applicationID);
    return { *company.company.approvalStatus, *company.applicationID, company.company.name,
             user->email };
}

// Companies made without an application have no applicationID and cannot match. The present status
// is not examined, so a second call replaces the first decision.
void BookkeepingService::decideApplication(const QString &applicationID, bool approve)
{
    for (const auto &company : m_companies) {
        if (company->applicationID == applicationID) {
            company->company.approvalStatus
                = approve ? QStringLiteral("approved") : QStringLiteral("rejected");
            return;
        }
    }
    throw ServiceError::notFound(QStringLiteral("Application"));
}

// Pointers and references to companies or members taken before this call are invalid afterwards.
// The revision, the use count and the encoder are left alone here.
void BookkeepingService::reset()
{
    m_users.clear();
    m_sessions.clear();
    m_challenges.clear();
    m_companies.clear();
    m_applicationsByRequest.clear();
    m_signIns.clear();
    m_passwords.setHeld(false);
    m_mailbox.clear();
    m_clock.reset();
}
