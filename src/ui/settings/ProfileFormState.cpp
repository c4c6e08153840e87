/*
 * Decides what the profile page may do, from the identity it opened with, the draft and the
 * snapshot passed in. A request runs as a pair: beginSave() or beginCheck() sets m_submitting, and
 * the matching succeeded or failed call clears it. An uncertain save failure leaves a pending
 * name, which locks typing until a check or a conflict answer clears it.
 */
#include "settings/ProfileFormState.h"

#include "rules/DisplayName.h"
#include "shared/CompanyIdentityCopy.h"
#include "shared/NameFieldRule.h"

ProfileFormState::ProfileFormState(const Snapshot &opened)
{
    // Without a snapshot the ids stay empty, so sameIdentity() is false for good and neither a
    // save nor a check can begin.
    if (!opened)
        return;
    m_companyID = opened->company.id;
    m_memberID = opened->currentMember.id;
    m_email = opened->currentMember.email;
    m_draft.originalName = opened->currentMember.name;
    m_draft.name = opened->currentMember.name;
}

void ProfileFormState::setName(const QString &name)
{
    if (m_draft.pendingName)
        return;
    m_draft.name = name;
}

bool ProfileFormState::sameIdentity(const Snapshot &snapshot) const
{
    return m_companyID && m_memberID && snapshot && snapshot->company.id == *m_companyID
        && snapshot->currentMember.id == *m_memberID && snapshot->currentMember.active;
}

bool ProfileFormState::changedElsewhere(const Snapshot &snapshot) const
{
    return sameIdentity(snapshot) && snapshot->currentMember.name != m_draft.originalName;
}

QString ProfileFormState::trimmedName() const
{
    return DisplayName::trimmed(m_draft.name);
}

bool ProfileFormState::nameValid() const
{
    return NameFieldRule::accepts(m_draft.name, ShownName::kDisplayName);
}

std::optional<QString> ProfileFormState::nameProblem(const QString &locale) const
{
    // The same test as in nameProblemIsLength(), and it comes first, so the text shown and its
    // tone agree.
    if (!DisplayName::isValid(m_draft.name))
        return CompanyIdentityCopy::text(QStringLiteral("nameInvalid"), locale);
    return NameFieldRule::refusal(m_draft.name, ShownName::kDisplayName, locale);
}

bool ProfileFormState::nameProblemIsLength() const
{
    return !DisplayName::isValid(m_draft.name);
}

bool ProfileFormState::canSave(const Snapshot &snapshot) const
{
    // A conflict blocks saving, so a name seen to have changed elsewhere is not overwritten before
    // the member has chosen.
    return sameIdentity(snapshot) && nameValid() && trimmedName() != m_draft.originalName
        && !m_draft.pendingName && !changedElsewhere(snapshot);
}

bool ProfileFormState::hasChanges() const
{
    return trimmedName() != m_draft.originalName || m_draft.pendingName.has_value();
}

bool ProfileFormState::showsConflict(const Snapshot &snapshot) const
{
    return changedElsewhere(snapshot) && (!m_draft.pendingName || m_comparedName);
}

std::optional<QString> ProfileFormState::beginSave(const Snapshot &snapshot, bool storeBusy)
{
    if (!canSave(snapshot) || m_submitting || storeBusy)
        return std::nullopt;
    m_submitting = true;
    m_message.reset();
    m_comparedName.reset();
    // Kept apart from pendingName, which saveFailed() fills from here only when the outcome is
    // uncertain.
    m_sending = trimmedName();
    return m_sending;
}

ProfileFormState::Next ProfileFormState::saveSucceeded(const Snapshot &snapshot)
{
    m_submitting = false;
    return sameIdentity(snapshot) ? Next::close : Next::stay;
}

void ProfileFormState::saveFailed(const Snapshot &snapshot, bool uncertain, const QString &message)
{
    m_submitting = false;
    if (!sameIdentity(snapshot))
        return;
    if (uncertain)
        m_draft.pendingName = m_sending;
    m_message = message;
}

bool ProfileFormState::beginCheck(const Snapshot &snapshot, bool storeBusy)
{
    if (!sameIdentity(snapshot) || !m_draft.pendingName || m_submitting || storeBusy)
        return false;
    m_submitting = true;
    m_message.reset();
    return true;
}

ProfileFormState::Next ProfileFormState::checkSucceeded(const Snapshot &snapshot,
                                                        const QString &locale)
{
    m_submitting = false;
    if (!sameIdentity(snapshot))
        return Next::stay;
    const QString current = snapshot->currentMember.name;
    // Example with original Ann and sent Anna: reading Anna closes the page, reading Ann unlocks
    // the field with a message, and reading Anne sets m_comparedName, which makes showsConflict()
    // true while the name stays pending.
    if (m_draft.pendingName && current == *m_draft.pendingName) {
        m_draft = { current, current, std::nullopt };
        return Next::close;
    }
    if (current == m_draft.originalName) {
        m_draft.pendingName.reset();
        m_message = CompanyIdentityCopy::text(QStringLiteral("nameUnchanged"), locale);
        return Next::stay;
    }
    m_comparedName = current;
    return Next::stay;
}

void ProfileFormState::checkFailed(const Snapshot &snapshot, const QString &message)
{
    m_submitting = false;
    if (sameIdentity(snapshot))
        m_message = message;
}

void ProfileFormState::useCurrentName(const Snapshot &snapshot)
{
    if (!snapshot)
        return;
    const QString current = snapshot->currentMember.name;
    m_draft = { current, current, std::nullopt };
    m_comparedName.reset();
    m_message.reset();
}

void ProfileFormState::keepDraft(const Snapshot &snapshot)
{
    if (!snapshot)
        return;
    // The right side is built before the assignment, so m_draft.name is still the typed text. With
    // original Ann, draft Anna and current Anne, the draft becomes Anna measured against Anne: the
    // conflict is gone and Anna can be saved.
    m_draft = { snapshot->currentMember.name, m_draft.name, std::nullopt };
    m_comparedName.reset();
    m_message.reset();
}
