/*
 * Holds the draft of a member's rights, or of an invitation when there is no member, and derives
 * from it what the form's views show and whether it can be saved. load() fills the draft once;
 * after that setters change it and emit changed, on which views read everything again. Three parts
 * have to agree: the chosen accounts, the actions granted per account, and the recording flag,
 * which replaceGrants() derives from the grants. The store's snapshot supplies accounts and the
 * current user's role, and is looked up afresh for each question, so a new snapshot can alter
 * validity without touching the draft.
 */
#include "members/MemberFormModel.h"

#include "foundation/AccessCopy.h"
#include "foundation/MemberAccessCopy.h"
#include "members/InvitationEmailRule.h"
#include "rules/AccessPermissionTemplate.h"
#include "shared/NameFieldRule.h"
#include "shared/SnapshotAccount.h"
#include "store/LedgerStore.h"

#include <algorithm>

namespace {

const QString kViewAction = QStringLiteral("view");
const QString kOwnerRole = QStringLiteral("owner");
const QString kEmployeeRole = QStringLiteral("employee");
const QString kViewCompany = QStringLiteral("viewCompany");
const QString kExportData = QStringLiteral("exportData");
const QString kManageCompany = QStringLiteral("manageCompany");
const QString kSummarySeparator = QStringLiteral(" · ");

} // namespace

// Keeps its own copy of the member, which serves as the baseline for dirty(). The draft is not
// filled here; that takes a call to load().
MemberFormModel::MemberFormModel(LedgerStore &store, std::optional<Member> member, QObject *parent)
    : QObject(parent), m_store(store), m_member(std::move(member))
{
    // Rights, accounts and the busy flag all come from the store; the sections redraw with it.
    connect(&m_store, &LedgerStore::snapshotChanged, this, &MemberFormModel::changed);
    connect(&m_store, &LedgerStore::isBusyChanged, this, &MemberFormModel::changed);
}

std::optional<QString> MemberFormModel::memberID() const
{
    if (!m_member)
        return std::nullopt;
    return m_member->id;
}

void MemberFormModel::load()
{
    // A second call must not overwrite edits already made.
    if (m_loaded)
        return;
    if (m_member) {
        m_name = m_member->name;
        m_email = m_member->email;
        m_role = m_member->role;
        m_active = m_member->active;
    }
    m_permissions = initialPermissions();
    m_grants = initialGrants();
    // At the start the chosen accounts are exactly the keys of the grants. Later they are kept
    // separately, and dirty() compares both.
    m_selectedAccounts = QSet<QString>(m_grants.keyBegin(), m_grants.keyEnd());
    m_recording = MemberAccessPlan::records(m_grants);
    m_loaded = true;
    emit changed();
}

// ---- Edits ---------------------------------------------------------------------------------

void MemberFormModel::replaceGrants(MemberGrantMap grants)
{
    // Returning early leaves m_recording as the caller set it. If switchRecording(true) finds
    // nothing to grant, the flag stays on although the grants may record nothing, and valid() then
    // refuses the draft. No signal is sent from here; the callers emit once they are finished.
    if (grants == m_grants)
        return;
    m_grants = std::move(grants);
    m_recording = MemberAccessPlan::records(m_grants);
}

void MemberFormModel::setName(const QString &name)
{
    m_name = name;
    emit changed();
}

void MemberFormModel::setEmail(const QString &email)
{
    m_email = email;
    emit changed();
}

void MemberFormModel::setActive(bool active)
{
    m_active = active;
    emit changed();
}

// Changes this one word and nothing that depends on it. Turning on manageCompany does not add
// viewCompany; valid() rejects the pair instead.
void MemberFormModel::setPermission(const QString &word, bool on)
{
    if (on)
        m_permissions.insert(word);
    else
        m_permissions.remove(word);
    emit changed();
}

void MemberFormModel::switchRecording(bool on)
{
    // Set before replaceGrants(), which recomputes the flag from the new grants if they differ and
    // otherwise leaves this value.
    m_recording = on;
    replaceGrants(
        MemberAccessPlan::setRecording(on, m_grants, snapshotAccounts(), m_role, memberID()));
    emit changed();
}

// Applies a role preset to the draft. Both refusals come before the first change to role,
// permissions or grants, so a refused preset leaves these as they were and just sets the message.
void MemberFormModel::applyTemplate(const QString &role)
{
    if (!MemberAccessPlan::roles().contains(role))
        return;
    // An owner's role and rights are never changed by a preset.
    if (m_member && m_member->role == kOwnerRole)
        return;
    const bool manages = m_permissions.contains(kManageCompany);
    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    if (role == kEmployeeRole) {
        const QString refusal
            = MemberAccessCopy::text(QStringLiteral("manageEmployee"), m_store.locale());
        // The employee preset clears every permission, manageCompany included. Taking that away is
        // left to an owner; without a snapshot the current user's role is unknown, which counts as
        // not being one.
        if (manages && (!snapshot || snapshot->currentMember.role != kOwnerRole)) {
            m_recoveryMessage = refusal;
            emit changed();
            return;
        }
        if (snapshot && m_member) {
            for (const Account &account : snapshot->accounts) {
                // A member who is responsible for an account that is not an employee account
                // cannot become an employee.
                if (!account.isEmployeeAccount() && account.responsibleMemberID() == m_member->id) {
                    m_recoveryMessage = refusal;
                    emit changed();
                    return;
                }
            }
        }
        m_permissions.clear();
        MemberGrantMap rebuilt;
        for (auto it = m_grants.cbegin(); it != m_grants.cend(); ++it) {
            const Account *account = snapshotAccount(it.key());
            // Accounts gone from the snapshot or not open to an employee are dropped from the
            // rebuilt map, and through the reset of m_selectedAccounts below from the selection
            // too.
            if (!account || !MemberAccessPlan::eligible(*account, kEmployeeRole, memberID()))
                continue;
            // Existing actions are not carried over. m_recording still has its value from before
            // the preset here and picks the daily set or plain viewing.
            rebuilt.insert(it.key(),
                           m_recording
                               ? MemberAccessPlan::daily(*account, kEmployeeRole, memberID())
                               : QSet<QString>{ kViewAction });
        }
        replaceGrants(rebuilt);
        m_selectedAccounts = QSet<QString>(m_grants.keyBegin(), m_grants.keyEnd());
    } else if (role == QLatin1String("partner")) {
        m_permissions.insert(kViewCompany);
        m_permissions.insert(kExportData);
    } else if (!manages) {
        // Reached for any role besides employee and partner. A draft that manages the company is
        // left alone, since valid() would refuse manageCompany once viewCompany was gone.
        m_permissions.remove(kViewCompany);
        m_permissions.insert(kExportData);
    }
    m_role = role;
    // Derived again explicitly, because replaceGrants() does not run for every role and skips the
    // step when the grants are equal.
    m_recording = MemberAccessPlan::records(m_grants);
    emit changed();
}

// Filters by the draft's role, not the stored one, so the list follows a preset at once.
QList<Account> MemberFormModel::offeredAccounts() const
{
    QList<Account> offered;
    for (const Account &account : snapshotAccounts()) {
        if (!MemberAccessPlan::eligible(account, m_role, memberID()))
            continue;
        // An archived account the member already has can be unticked; none is newly ticked.
        if (account.archived && !m_selectedAccounts.contains(account.id))
            continue;
        offered.append(account);
    }
    return offered;
}

// Ticking replaces whatever the account had with the standard set for the current recording state;
// chooseAccount() instead keeps an existing entry.
void MemberFormModel::tickAccount(const QString &accountID, bool on)
{
    // Edited as a copy, here and in the other setters: replaceGrants() compares it with m_grants,
    // and a change made in place would look like none and leave m_recording stale.
    MemberGrantMap grants = m_grants;
    if (on) {
        m_selectedAccounts.insert(accountID);
        const Account *account = snapshotAccount(accountID);
        // An id that is not in the snapshot gets plain viewing, as the daily set needs the account
        // itself.
        grants.insert(accountID,
                      m_recording && account ? MemberAccessPlan::daily(*account, m_role, memberID())
                                             : QSet<QString>{ kViewAction });
    } else {
        m_selectedAccounts.remove(accountID);
        grants.remove(accountID);
    }
    replaceGrants(grants);
    emit changed();
}

void MemberFormModel::chooseAccount(const QString &accountID, bool on)
{
    MemberGrantMap grants = m_grants;
    if (on) {
        m_selectedAccounts.insert(accountID);
        // An account with {view, refund} keeps both when chosen again; one without an entry starts
        // with {view}.
        if (!grants.contains(accountID))
            grants.insert(accountID, { kViewAction });
    } else {
        m_selectedAccounts.remove(accountID);
        grants.remove(accountID);
    }
    replaceGrants(grants);
    emit changed();
}

// One granted action is enough. For a group {a, b, c}, a grant of {a} is on and partly on, {a, b,
// c} is on but not partly, and {d} is neither.
bool MemberFormModel::responsibilityOn(const AccountPermissionResponsibility &responsibility,
                                       const QString &accountID) const
{
    return m_grants.value(accountID).intersects(responsibility.actions);
}

bool MemberFormModel::responsibilityPartly(const AccountPermissionResponsibility &responsibility,
                                           const QString &accountID) const
{
    const QSet<QString> granted = m_grants.value(accountID) & responsibility.actions;
    return !granted.isEmpty() && granted.size() < responsibility.actions.size();
}

void MemberFormModel::setResponsibility(const AccountPermissionResponsibility &responsibility,
                                        const QString &accountID, bool on)
{
    MemberGrantMap grants = m_grants;
    if (!on) {
        // May leave an empty set under the key. The account then stays chosen, but
        // serializedGrants() leaves it out.
        grants[accountID].subtract(responsibility.actions);
    } else {
        const Account *account = snapshotAccount(accountID);
        if (!account)
            return;
        QSet<QString> &entry = grants[accountID];
        for (const QString &action : responsibility.actions) {
            // Actions not allowed on this account are passed over, so switching a group on can end
            // in the partly enabled state.
            if (AccessPermissionTemplate::allowed(action, *account, memberID()))
                entry.insert(action);
        }
    }
    replaceGrants(grants);
    emit changed();
}

// Lists chosen accounts that the snapshot lacks; without a snapshot that is all of them. Sorted,
// because the selection is a set and MemberAccountGrants compares this list to decide on a
// rebuild.
QList<QString> MemberFormModel::unavailableAccountIDs() const
{
    QList<QString> missing;
    for (const QString &id : m_selectedAccounts) {
        if (!snapshotAccount(id))
            missing.append(id);
    }
    std::sort(missing.begin(), missing.end());
    return missing;
}

void MemberFormModel::removeUnavailable(const QString &accountID)
{
    // Both places have to be cleared: left in the selection the id would be listed again, and left
    // in the grants it would still count in dirty().
    m_selectedAccounts.remove(accountID);
    MemberGrantMap grants = m_grants;
    grants.remove(accountID);
    replaceGrants(grants);
    emit changed();
}

void MemberFormModel::setInvitationCopied(bool copied)
{
    m_invitationCopied = copied;
    emit changed();
}

// ---- Derived values -------------------------------------------------------------------------

QList<QString> MemberFormModel::sortedWords(const QSet<QString> &words)
{
    QList<QString> list(words.cbegin(), words.cend());
    std::sort(list.begin(), list.end());
    return list;
}

const Account *MemberFormModel::snapshotAccount(const QString &id) const
{
    // The leading :: is needed, since inside the class the plain name finds this method and not
    // the free function.
    return ::snapshotAccount(m_store.snapshot(), id);
}

QList<Account> MemberFormModel::snapshotAccounts() const
{
    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    return snapshot ? snapshot->accounts : QList<Account>{};
}

// dirty() compares with this same normalized set, so normalizing on load does not itself count as
// a change.
QSet<QString> MemberFormModel::initialPermissions() const
{
    if (!m_member)
        return {};
    return normalizedPermissions(*m_member);
}

MemberGrantMap MemberFormModel::initialGrants() const
{
    MemberGrantMap grants;
    if (!m_member)
        return grants;
    // Grants that are present but empty mean no access, and accountIDs is not consulted. Only when
    // they are absent does each listed id become a grant to view. Repeated entries for an account
    // are merged: {view} and {refund} give {refund, view}.
    if (m_member->accountGrants) {
        for (const AccountGrant &grant : *m_member->accountGrants)
            grants[grant.accountID].unite(
                QSet<QString>(grant.actions.cbegin(), grant.actions.cend()));
    } else {
        for (const QString &id : m_member->accountIDs)
            grants[id].insert(kViewAction);
    }
    return grants;
}

// The grants that count for validity and for the invitation's summary: chosen accounts with at
// least one action.
QList<AccountGrant> MemberFormModel::serializedGrants() const
{
    QList<AccountGrant> sent;
    for (auto it = m_grants.cbegin(); it != m_grants.cend(); ++it) {
        if (m_selectedAccounts.contains(it.key()) && !it->isEmpty())
            sent.append({ it.key(), sortedWords(*it) });
    }
    return sent;
}

QList<QString> MemberFormModel::sentAccountIDs() const
{
    QList<QString> ids;
    for (const AccountGrant &grant : serializedGrants()) {
        // With a1 granted {refund, view} and a2 granted {refund}, the result is a1 alone.
        if (grant.actions.contains(kViewAction))
            ids.append(grant.accountID);
    }
    return ids;
}

// Compares values instead of remembering edits, so a change that is undone leaves the draft
// unchanged again. False before load() and once an invitation exists. The baseline of an
// invitation is an empty name and email, the employee role, no rights and active. m_recording is
// not compared; it counts through the grants.
bool MemberFormModel::dirty() const
{
    if (!m_loaded || m_invitation)
        return false;
    const MemberGrantMap baseGrants = initialGrants();
    return m_name != (m_member ? m_member->name : QString())
        || m_email != (m_member ? m_member->email : QString())
        || m_role != (m_member ? m_member->role : kEmployeeRole)
        || m_permissions != initialPermissions() || m_grants != baseGrants
        || m_selectedAccounts != QSet<QString>(baseGrants.keyBegin(), baseGrants.keyEnd())
        || m_active != (m_member ? m_member->active : true);
}

bool MemberFormModel::grantsValid() const
{
    for (const AccountGrant &grant : serializedGrants()) {
        const Account *account = snapshotAccount(grant.accountID);
        // An account missing from the snapshot blocks saving while it still has granted actions;
        // removeUnavailable() resolves this.
        if (!account)
            return false;
        for (const QString &action : grant.actions) {
            if (!AccessPermissionTemplate::allowed(action, *account, memberID()))
                return false;
        }
    }
    return true;
}

bool MemberFormModel::valid() const
{
    if (!m_store.canManage())
        return false;
    // Recording is switched on, but no grant amounts to it.
    if (m_recording && !MemberAccessPlan::records(m_grants))
        return false;
    if (m_permissions.contains(kManageCompany) && !m_permissions.contains(kViewCompany))
        return false;
    if (!grantsValid())
        return false;
    // Name and email are checked for invitations; for an existing member the rights above decide.
    if (m_member)
        return true;
    return NameFieldRule::accepts(m_name, ShownName::kPersonName)
        && InvitationEmailRule::accepts(m_email);
}

// Tells why the email is refused, and stays silent for an existing member or beside a finished
// invitation, where the address is no longer being entered.
std::optional<QString> MemberFormModel::emailRefusal() const
{
    if (m_member || m_invitation)
        return std::nullopt;
    return InvitationEmailRule::refusal(m_email, m_store.locale());
}

std::optional<QString> MemberFormModel::nameRefusal() const
{
    if (m_member || m_invitation)
        return std::nullopt;
    return NameFieldRule::refusal(m_name, ShownName::kPersonName, m_store.locale());
}

bool MemberFormModel::busy() const
{
    return m_submitting || m_store.isBusy();
}

// True while the outcome of an invitation or an update is unconfirmed. This stops saving and makes
// hasChanges() false even if the draft differs.
bool MemberFormModel::locked() const
{
    return m_invitationUnconfirmed || m_unconfirmedUpdate.has_value();
}

bool MemberFormModel::canSave() const
{
    // Beside an invitation the save button reads "Done" and has to work whatever the state of the
    // draft.
    return m_invitation.has_value() || (valid() && !locked());
}

bool MemberFormModel::hasChanges() const
{
    return dirty() && !locked();
}

bool MemberFormModel::isSelf() const
{
    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    return m_member && snapshot && m_member->id == snapshot->currentMember.id;
}

QList<QString> MemberFormModel::availableRoles() const
{
    QList<QString> roles = MemberAccessPlan::roles();
    // Owner is offered just for a member who already is one, so it cannot be given to anybody else
    // from this list.
    if (!m_member || m_member->role != kOwnerRole)
        roles.removeAll(kOwnerRole);
    return roles;
}

// Disabled for an owner's own rights whoever is looking, and otherwise unless the current user is
// an owner. A missing snapshot disables it too.
bool MemberFormModel::managementSwitchDisabled() const
{
    if (m_member && m_member->role == kOwnerRole)
        return true;
    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    return !snapshot || snapshot->currentMember.role != kOwnerRole;
}

bool MemberFormModel::scopeDisabled() const
{
    return m_role == kOwnerRole || m_role == QLatin1String("partner")
        || m_permissions.contains(kManageCompany);
}

bool MemberFormModel::recordingDisabled() const
{
    // Applies to inviting an employee; for an existing employee recording can still be switched.
    return m_role == kEmployeeRole && !m_member;
}

QString MemberFormModel::invitationPermissionsLine() const
{
    QStringList texts;
    for (const QString &word : sortedWords(m_permissions))
        texts.append(AccessCopy::text(word, m_store.locale()));
    return texts.join(kSummarySeparator);
}

// One line per account, such as "Cash · " followed by the action texts joined with " / ". Actions
// arrive sorted by their word, not by the translated text, and accounts missing from the snapshot
// are left out because their name is not known.
QList<QString> MemberFormModel::invitationGrantLines() const
{
    QList<QString> lines;
    for (const AccountGrant &grant : serializedGrants()) {
        const Account *account = snapshotAccount(grant.accountID);
        if (!account)
            continue;
        QStringList actions;
        for (const QString &action : grant.actions)
            actions.append(AccessCopy::text(
                action == u"refund" ? QStringLiteral("refundAction") : action, m_store.locale()));
        lines.append(account->name + kSummarySeparator + actions.join(QStringLiteral(" / ")));
    }
    return lines;
}
