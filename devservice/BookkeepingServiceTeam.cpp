// Members, invitations, the company's settings and each member's own preferences.
#include "BookkeepingService.h"

#include "MemberRights.h"
#include "RequestChecks.h"
#include "ServiceError.h"

#include "language/AppLanguage.h"
#include "model/TransactionColorOptions.h"
#include "rules/AccessPermissionTemplate.h"
#include "rules/ShownName.h"

namespace {

// Manages who belongs to a company, what each member may do, and the choices kept for the company
// and its members. Calls that affect others start at managerContext(), which demands the right to
// manage; profile and category choices need just an ordinary session. An invitation is stored with
// a digest of its code, found again by that digest, and turned into a member who takes over the
// role and rights written on it. Inviting and updating a member share checkGrants() for unknown
// names and checkMemberRights() for who may give what to whom. Most changes answer with a fresh
// snapshot for the caller.
constexpr qint64 kInvitationLifetimeSeconds = 7 * 24 * 60 * 60;
// No 0/O or 1/I: activation codes are read aloud and typed by hand.
constexpr QStringView kInvitationAlphabet = u"ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

// Builds the entry a manager sees in the list. Lists that were not set come out empty, and the
// code's digest is not copied, so the code cannot be looked up here later.
PendingInvitation listed(const Invitation &invitation, const QString &now)
{
    PendingInvitation reply;
    reply.id = invitation.id;
    reply.name = invitation.name;
    reply.email = invitation.email;
    reply.role = invitation.role;
    reply.permissions = invitation.permissions.value_or(QList<QString>{});
    reply.accountGrants = invitation.accountGrants.value_or(QList<AccountGrant>{});
    reply.createdAt = invitation.createdAt;
    reply.expiresAt = invitation.expiresAt;
    // Expiry is worked out while listing and is not written back: the stored status stays pending.
    // The times are compared as text, so both must share a format that sorts by time.
    reply.status = invitation.expiresAt <= now ? QStringLiteral("expired") : invitation.status;
    return reply;
}

// The filter looks at the stored status, so an invitation past its time still appears, marked
// expired, while accepted and revoked ones are left out.
InvitationListResponse pendingList(const CompanyState &company, const QString &now)
{
    InvitationListResponse reply;
    for (const Invitation &invitation : company.invitations) {
        if (invitation.status == QLatin1String("pending"))
            reply.invitations.append(listed(invitation, now));
    }
    return reply;
}

const QString kOwnerRole = QStringLiteral("owner");
const QString kManageWord = QStringLiteral("manageCompany");

// Apart from the owner role, the role text is limited only in length, to 64 characters, and is
// returned unchanged without trimming.
QString checkedRole(const QString &role)
{
    if (role.isEmpty() || role.size() > 64)
        throw ServiceError::invalidInput(QStringLiteral("A role is required."));
    // A company has exactly one owner, made when it is founded.
    if (role == kOwnerRole)
        throw ServiceError::forbidden(QStringLiteral("The owner role cannot be given."));
    return role;
}

// Whether a record carries the manage word: in its permission list, or, without a list, as
// the owner.
bool holdsManaging(const Member &member)
{
    // A list, when present, decides alone, even for an owner. The role matters only for a record
    // without a list.
    if (member.permissions)
        return member.permissions->contains(kManageWord);
    return member.role == kOwnerRole;
}

} // namespace

// Entry point for calls that need managing rights. It throws before the caller has touched the
// company, so use it in place of context() for each new managing call.
BookkeepingService::Context BookkeepingService::managerContext(const Session &session)
{
    const Context ctx = context(session);
    if (!ctx.member.canManage())
        throw ServiceError::forbidden(QStringLiteral("Managing the company is not allowed."));
    return ctx;
}

// Checks that the accounts, permission words and account actions exist at all; whether the caller
// may give them is left to checkMemberRights(). A list that was not sent counts as empty and
// passes.
void BookkeepingService::checkGrants(const CompanyState &company,
                                     const std::optional<QList<QString>> &accountIDs,
                                     const std::optional<QList<QString>> &permissions,
                                     const std::optional<QList<AccountGrant>> &grants) const
{
    for (const QString &id : accountIDs.value_or(QList<QString>{})) {
        if (!company.account(id))
            throw ServiceError::invalidInput(QStringLiteral("Unknown account."));
    }
    for (const QString &word : permissions.value_or(QList<QString>{})) {
        if (!MemberRights::knownPermissions().contains(word))
            throw ServiceError::invalidInput(QStringLiteral("Unknown permission."));
    }
    for (const AccountGrant &grant : grants.value_or(QList<AccountGrant>{})) {
        if (!company.account(grant.accountID))
            throw ServiceError::invalidInput(QStringLiteral("Unknown account."));
        for (const QString &action : grant.actions) {
            if (!AccountGrant::knownActions().contains(action))
                throw ServiceError::invalidInput(QStringLiteral("Unknown account action."));
        }
    }
}

// Decides whether the caller may give these rights to the target, or to an invitee when target is
// null. It changes nothing and reports a refusal by throwing, so it must run before the first
// write to the member.
void BookkeepingService::checkMemberRights(const CompanyState &company, const Member &caller,
                                           const Member *target, const std::optional<QString> &role,
                                           const std::optional<QList<QString>> &permissions,
                                           const std::optional<QList<AccountGrant>> &grants)
{
    const bool callerIsOwner = caller.role == kOwnerRole;
    if (permissions && permissions->contains(kManageWord)
        && !permissions->contains(QStringLiteral("viewCompany")))
        throw ServiceError::invalidInput(QStringLiteral("Managing needs viewing the company."));
    // Only the owner hands out or takes back managing, and never on an owner's record.
    const bool managedBefore = target && holdsManaging(*target);
    // Without a new list the managing right is taken as unchanged. A manager saving another
    // member's grants alone therefore does not trip the owner rule below.
    const bool managedAfter = permissions ? permissions->contains(kManageWord) : managedBefore;
    // Only a change is guarded. A manager who is not the owner may save a list that keeps managing
    // for someone who already has it, but may not add or remove it. On the owner's record even the
    // owner cannot change it.
    if (managedBefore != managedAfter && (!callerIsOwner || (target && target->role == kOwnerRole)))
        throw ServiceError::forbidden(QStringLiteral("Only the owner may change managing."));
    // The same rule the client's member form applies: an invitee is nobody's responsible member.
    const std::optional<QString> memberID
        = target ? std::optional<QString>(target->id) : std::nullopt;
    // Each action must suit the account it is given on, and for some accounts that can depend on
    // who the member is, hence the id. An unknown account is refused here as well, so the pointer
    // is not dereferenced when null.
    for (const AccountGrant &grant : grants.value_or(QList<AccountGrant>{})) {
        const Account *account = company.account(grant.accountID);
        for (const QString &action : grant.actions) {
            if (!account || !AccessPermissionTemplate::allowed(action, *account, memberID))
                throw ServiceError::invalidInput(
                    QStringLiteral("An account action is not allowed on this account."));
        }
    }
    // The rest concerns just one case: an existing member becoming an employee. Invitees, other
    // roles, requests without a role and members who are employees already are done at this point.
    if (!target || role != QLatin1String("employee") || target->role == *role)
        return;
    if (holdsManaging(*target) && !callerIsOwner)
        throw ServiceError::forbidden(
            QStringLiteral("Only the owner may make a manager an employee."));
    // A member about to become an employee must not remain responsible for a company account.
    // Employee accounts are passed over, since being responsible for one does not prevent the
    // change.
    for (const Account &account : company.accounts) {
        if (!account.isEmployeeAccount() && account.responsibleMemberID() == target->id)
            throw ServiceError(409, QStringLiteral("responsible_member"),
                               QStringLiteral("Hand over the member's company accounts first."));
    }
}

// Searches all companies, because the person typing a code does not say which company it is for.
// The invitation must be pending, unexpired and in an approved company. `company` is set only on
// success, and the returned pointer leads into that company's invitation list.
Invitation *BookkeepingService::findInvitation(const QString &code, CompanyState **company)
{
    if (code.isEmpty())
        return nullptr;
    // The code is raised to upper case before hashing because codes are generated in capitals;
    // "abcd234567" and "ABCD234567" therefore find the same invitation. Spaces are not removed
    // here, so callers trim first.
    const QByteArray digest = Secrets::digest(code.toUpper());
    const QString now = m_clock.nowText();
    for (const auto &candidate : m_companies) {
        for (Invitation &invitation : candidate->invitations) {
            if (Secrets::equalDigests(invitation.codeDigest, digest)
                && invitation.status == QLatin1String("pending") && invitation.expiresAt > now
                && candidate->isApproved()) {
                *company = candidate.get();
                return &invitation;
            }
        }
    }
    return nullptr;
}

// Turns an invitation into a member. The membership test comes first, so a refused person leaves
// the invitation pending; after a success it is marked accepted and findInvitation() no longer
// returns it.
Member &BookkeepingService::joinByInvitation(CompanyState &company, Invitation &invitation,
                                             const UserDirectory::User &user, const QString &locale)
{
    if (company.memberOfUser(user.id))
        throw ServiceError(409, QStringLiteral("already_member"),
                           QStringLiteral("You are already a member of this company."));
    Member &member = addMember(company, user, invitation.role, locale);
    // The rights are copied as they were written when the invitation was made. They are not
    // checked again at this point.
    member.accountIDs = invitation.accountIDs;
    member.permissions = invitation.permissions;
    member.accountGrants = invitation.accountGrants;
    invitation.status = QStringLiteral("accepted");
    return member;
}

InvitationPreview BookkeepingService::previewInvitation(const Session &session,
                                                        const InvitationCodeRequest &request)
{
    (void)context(session, false);
    CompanyState *company = nullptr;
    const Invitation *invitation = findInvitation(request.code.trimmed(), &company);
    if (!invitation)
        throw ServiceError(400, QStringLiteral("invalid_invitation"),
                           QStringLiteral("The code is invalid or expired."));
    // The preview shows the company's name and the invited address without using up the
    // invitation, so it can be called repeatedly before accepting.
    return { company->company.name, invitation->email };
}

// Joins the signed-in user to the inviting company and moves the session there, which is why the
// session is not const. Later calls with this session then work on the new company.
LedgerSnapshot BookkeepingService::acceptInvitation(Session &session,
                                                    const InvitationCodeRequest &request)
{
    const UserDirectory::User *user = m_users.find(session.userID);
    if (!user)
        throw ServiceError::unauthorized();
    CompanyState *company = nullptr;
    Invitation *invitation = findInvitation(request.code.trimmed(), &company);
    // The code alone is not enough: it opens the company only to the address it was sent to.
    if (!invitation
        || UserDirectory::emailKey(invitation->email) != UserDirectory::emailKey(user->email))
        throw ServiceError(400, QStringLiteral("invalid_invitation"),
                           QStringLiteral("The code is invalid, expired or for another address."));
    const QString locale = checkedLocale(request.locale, user->locale);
    // The member's id is copied and the record looked up again for the snapshot, so no reference
    // to the new member is held in between.
    const QString memberID = joinByInvitation(*company, *invitation, *user, locale).id;
    // The session switches only after joining has succeeded. If the user is already a member, the
    // exception leaves it on its former company.
    session.companyID = company->company.id;
    return company->snapshot(*company->member(memberID));
}

// Creates a pending invitation and returns its code. The reply is the one place where the readable
// code appears, as the company keeps just the digest; a lost code calls for a new invitation.
InviteResponse BookkeepingService::invite(const Session &session, const Invite &request)
{
    const Context ctx = managerContext(session);
    const QString name = RequestChecks::checkedName(request.name, ShownName::kPersonName,
                                                    QStringLiteral("Enter the person's name."));
    const QString email = UserDirectory::checkedEmail(request.email, EmailAddress::Use::newAddress);
    const QString role = checkedRole(request.role);
    checkGrants(ctx.company, request.accountIDs, request.permissions, request.accountGrants);
    // The null target stands for a person who is not a member yet. Including the manage word in
    // the permissions is then a change from "no" to "yes", so it takes the owner to invite a
    // manager.
    checkMemberRights(ctx.company, ctx.member, nullptr, role, request.permissions,
                      request.accountGrants);
    // Addresses are compared by their key rather than as typed, the same comparison
    // acceptInvitation() uses when it matches the user to the invitation.
    for (const Member &member : ctx.company.members) {
        if (UserDirectory::emailKey(member.email) == UserDirectory::emailKey(email))
            throw ServiceError(409, QStringLiteral("email_exists"),
                               QStringLiteral("This address already belongs to a member."));
    }

    // Ten characters from an alphabet of 32 letters and digits. That alphabet must stay in
    // capitals, because the lookup raises the typed code to upper case before hashing it.
    const QString code = Secrets::randomCode(10, kInvitationAlphabet);
    Invitation invitation;
    invitation.id = newID("inv");
    invitation.codeDigest = Secrets::digest(code);
    invitation.name = name;
    invitation.email = email;
    invitation.role = role;
    invitation.accountIDs = request.accountIDs;
    invitation.permissions = request.permissions;
    invitation.accountGrants = request.accountGrants;
    invitation.createdAt = m_clock.nowText();
    // The end is stored as a fixed time, so changing the lifetime later affects new invitations
    // and not those already sent.
    invitation.expiresAt
        = ServiceClock::timestamp(m_clock.now().addSecs(kInvitationLifetimeSeconds));
    invitation.status = QStringLiteral("pending");
    ctx.company.invitations.append(invitation);
    return { code };
}

InvitationListResponse BookkeepingService::invitations(const Session &session)
{
    const Context ctx = managerContext(session);
    return pendingList(ctx.company, m_clock.nowText());
}

// Withdraws a pending invitation and returns the remaining ones. One that is past its time can
// still be revoked, as its stored status is pending. One already revoked ends up as not found.
InvitationListResponse BookkeepingService::revokeInvitation(const Session &session,
                                                            const QString &invitationID)
{
    const Context ctx = managerContext(session);
    for (Invitation &invitation : ctx.company.invitations) {
        if (invitation.id != invitationID)
            continue;
        if (invitation.status == QLatin1String("accepted"))
            throw ServiceError(409, QStringLiteral("invitation_used"),
                               QStringLiteral("The invitation was already accepted."));
        if (invitation.status == QLatin1String("pending")) {
            invitation.status = QStringLiteral("revoked");
            return pendingList(ctx.company, m_clock.nowText());
        }
    }
    throw ServiceError::notFound(QStringLiteral("Invitation"));
}

// Changes the fields that the request contains and leaves the others alone. All checks stand
// before the first assignment, so a refused request changes nothing on the member.
LedgerSnapshot BookkeepingService::updateMember(const Session &session, const QString &memberID,
                                                const MemberUpdate &request)
{
    const Context ctx = managerContext(session);
    Member *target = ctx.company.member(memberID);
    if (!target)
        throw ServiceError::notFound(QStringLiteral("Member"));
    // On the owner's record only the owner may act, and sending the current role or active flag
    // back unchanged is accepted. That lets a form submit all its fields without being refused.
    if (target->role == kOwnerRole) {
        // The owner may save their own record: permissions and grants, while role, active
        // flag and managing stay as they are.
        if (target->id != ctx.member.id || (request.role && *request.role != kOwnerRole)
            || (request.active && *request.active != target->active))
            throw ServiceError::forbidden(QStringLiteral("The owner cannot be changed."));
    } else if (request.role) {
        (void)checkedRole(*request.role);
    }
    // The comparison is with an optional: a request without the flag is not equal to false and
    // passes. Writing `!request.active` instead would refuse exactly the requests that leave the
    // flag out.
    if (target->id == ctx.member.id && request.active == false)
        throw ServiceError::forbidden(QStringLiteral("You cannot deactivate yourself."));
    checkGrants(ctx.company, request.accountIDs, request.permissions, request.accountGrants);
    // The target is still unchanged here, which the rule relies on: it compares the member's
    // present role and managing right with the requested ones.
    checkMemberRights(ctx.company, ctx.member, target, request.role, request.permissions,
                      request.accountGrants);

    if (request.role)
        target->role = *request.role;
    if (request.accountIDs)
        target->accountIDs = *request.accountIDs;
    if (request.active)
        target->active = *request.active;
    if (request.permissions)
        target->permissions = request.permissions;
    if (request.accountGrants)
        target->accountGrants = request.accountGrants;
    return ctx.company.snapshot(ctx.live());
}

LedgerSnapshot BookkeepingService::updateSettings(const Session &session,
                                                  const SettingsUpdate &request)
{
    const Context ctx = managerContext(session);
    Company &company = ctx.company.company;
    if (request.name) {
        company.name = RequestChecks::checkedName(*request.name, ShownName::kCompanyName,
                                                  QStringLiteral("Enter a company name."));
    }
    if (request.locale && !AppLanguage::supportedLocales().contains(*request.locale))
        throw ServiceError::invalidInput(QStringLiteral("Unsupported locale."));
    // Country codes are checked for length only, from 1 to 8 characters, and the list replaces the
    // old one as a whole. An empty list passes and clears the countries.
    if (request.countries) {
        for (const QString &country : *request.countries) {
            if (country.isEmpty() || country.size() > 8)
                throw ServiceError::invalidInput(QStringLiteral("Unknown country code."));
        }
        company.countries = *request.countries;
    }
    if (request.locale) {
        // The company's main content language leads its enabled languages.
        company.enabledLocales.removeAll(*request.locale);
        // Removing the locale first keeps it from appearing twice. With en, de, fr enabled,
        // choosing fr gives fr, en, de; a locale not enabled before is added at the front.
        company.enabledLocales.prepend(*request.locale);
    }
    return ctx.company.snapshot(ctx.live());
}

LedgerSnapshot BookkeepingService::updateProfile(const Session &session,
                                                 const ProfileUpdate &request)
{
    const Context ctx = context(session);
    // The client's own rule: 1 to 120 user-perceived characters once trimmed.
    const QString name = RequestChecks::checkedName(request.name, ShownName::kDisplayName,
                                                    QStringLiteral("Enter your name."));
    // The name is kept in two places, on the member of this company and on the user account, and
    // both are updated. Member records the user has in other companies are not touched here.
    ctx.live().name = name;
    if (UserDirectory::User *user = m_users.find(ctx.member.userID))
        user->name = name;
    return ctx.company.snapshot(ctx.live());
}

// Switches one category on or off for the calling member. The choice is stored as a full list of
// ids, so each call rebuilds that list from the previous choice or from the defaults.
LedgerSnapshot BookkeepingService::setCategoryPreference(const Session &session,
                                                         const CategorySelection &request)
{
    const Context ctx = context(session);
    const Category *category = ctx.company.category(request.categoryID);
    if (!category)
        throw ServiceError::notFound(QStringLiteral("Category"));
    // The client asks the same before it sends: a member chooses only categories of a kind they
    // may add, and never switches on one the company has deactivated.
    if (!mayAddCategories(ctx.company, ctx.member, category->kind))
        throw ServiceError::forbidden(QStringLiteral("Choosing categories is not allowed."));
    // An archived category can still be switched off; only switching it on is refused.
    if (request.selected && category->archived)
        throw ServiceError{ 409, QStringLiteral("CATEGORY_ARCHIVED"),
                            QStringLiteral("The category is archived.") };
    // A member without a choice of their own sees the categories that are on by default;
    // the first change starts from exactly that set.
    QSet<QString> chosen;
    // An absent list and an empty one differ: absent means the defaults apply, empty means the
    // member switched everything off. With A and B on by default and C off, switching off A stores
    // just B.
    if (ctx.member.selectedCategoryIDs) {
        for (const QString &id : *ctx.member.selectedCategoryIDs)
            chosen.insert(id);
    } else {
        for (const Category &category : ctx.company.categories) {
            if (category.defaultEnabled.value_or(true))
                chosen.insert(category.id);
        }
    }
    if (request.selected)
        chosen.insert(request.categoryID);
    else
        chosen.remove(request.categoryID);
    // Writing the ids in the company's category order gives the same list whatever order the
    // member clicked in. It also drops ids of categories the company no longer has.
    QList<QString> ordered;
    for (const Category &category : ctx.company.categories) {
        if (chosen.contains(category.id))
            ordered.append(category.id);
    }
    // From now on the member has a choice of their own, even if it equals the defaults, so a
    // category added later is not on for them until they choose it.
    ctx.live().selectedCategoryIDs = ordered;
    return ctx.company.snapshot(ctx.live());
}

// Sets the colour of one entry kind for the whole company, which is why it needs managing rights,
// unlike the personal category choice.
LedgerSnapshot BookkeepingService::setTransactionColor(const Session &session,
                                                       const TransactionColorSelection &request)
{
    const Context ctx = managerContext(session);
    // Only kinds that have a colour of their own take a choice, and only palette colours.
    if (!TransactionColorOptions::defaults().contains(request.kind)
        || !TransactionColorOptions::option(request.colorID))
        throw ServiceError::invalidInput(QStringLiteral("Unknown kind or colour."));
    // The map is optional until the first choice is made. It is taken out or started empty,
    // changed and put back; choosing again for a kind replaces its colour and leaves the other
    // kinds alone.
    auto colors = ctx.company.company.transactionColors.value_or(QMap<QString, QString>{});
    colors.insert(request.kind, request.colorID);
    ctx.company.company.transactionColors = colors;
    return ctx.company.snapshot(ctx.live());
}
