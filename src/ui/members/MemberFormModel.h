#pragma once

#include "members/AccountPermissionResponsibility.h"
#include "members/MemberAccessPlan.h"
#include "model/AccountGrant.h"
#include "model/Member.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <QCoroTask>

#include <optional>

class LedgerStore;

// A state of the form that only saving reaches, shown without a service (the screen gallery).
struct MemberFormPreview
{
    std::optional<QString> invitation;
    bool invitationUnconfirmed = false;
    // The draft as the request whose outcome is unknown; only for an edited member.
    bool unconfirmedUpdate = false;
    std::optional<QString> recoveryMessage;
};

// The state and rules of the member form, apart from its widgets: the draft of a member being
// invited (no member) or edited (the member as the snapshot held it when the form opened), the
// values derived from it, the edits the sections make, and saving and checking through the
// store. Every store call passes publishError false: the form shows its own messages.
//
// The draft is loaded once, on the form's first appearance (load()). Whenever an edit changes
// the grants, the bookkeeping switch follows them (it is on while some account carries an
// action other than viewing). The activation code of a successful invitation lives only here,
// in memory, for as long as the form is open.
class MemberFormModel : public QObject
{
    Q_OBJECT

public:
    MemberFormModel(LedgerStore &store, std::optional<Member> member, QObject *parent = nullptr);

    [[nodiscard]] LedgerStore &store() const { return m_store; }
    [[nodiscard]] const std::optional<Member> &member() const { return m_member; }
    [[nodiscard]] std::optional<QString> memberID() const;

    // ---- The draft ---------------------------------------------------------------------------
    [[nodiscard]] const QString &name() const { return m_name; }
    [[nodiscard]] const QString &email() const { return m_email; }
    [[nodiscard]] const QString &role() const { return m_role; }
    [[nodiscard]] bool recording() const { return m_recording; }
    [[nodiscard]] const QSet<QString> &permissions() const { return m_permissions; }
    [[nodiscard]] const MemberGrantMap &grants() const { return m_grants; }
    [[nodiscard]] const QSet<QString> &selectedAccounts() const { return m_selectedAccounts; }
    [[nodiscard]] bool active() const { return m_active; }
    [[nodiscard]] const std::optional<QString> &invitation() const { return m_invitation; }
    [[nodiscard]] bool invitationCopied() const { return m_invitationCopied; }
    [[nodiscard]] bool invitationUnconfirmed() const { return m_invitationUnconfirmed; }
    [[nodiscard]] const std::optional<Member> &unconfirmedUpdate() const
    {
        return m_unconfirmedUpdate;
    }
    [[nodiscard]] const std::optional<QString> &recoveryMessage() const
    {
        return m_recoveryMessage;
    }
    [[nodiscard]] bool submitting() const { return m_submitting; }
    [[nodiscard]] bool loaded() const { return m_loaded; }

    // Fills the draft from the member; later calls do nothing.
    void load();

    // ---- Edits (each notifies `changed`) -------------------------------------------------------
    void setName(const QString &name);
    void setEmail(const QString &email);
    void setActive(bool active);
    // A company permission word on or off; implies no other word.
    [[nodiscard]] bool permission(const QString &word) const
    {
        return m_permissions.contains(word);
    }
    void setPermission(const QString &word, bool on);
    // The bookkeeping switch: daily actions added to (or everything but viewing taken from) the
    // accounts already chosen.
    void switchRecording(bool on);
    // The role preset, applied once the change is confirmed. An owner's record, a code outside
    // the four roles, and a change to employee of a manager (unless an owner makes it) or of the
    // responsible member of a company account are refused; the refusal is the recovery message.
    void applyTemplate(const QString &role);

    // The simple account choice: accounts that can carry the draft role's daily bookkeeping,
    // archived ones only while chosen. Ticking gives the daily actions (or viewing alone when
    // bookkeeping is off), replacing what the account had; unticking drops the account.
    [[nodiscard]] QList<Account> offeredAccounts() const;
    void tickAccount(const QString &accountID, bool on);

    // The per-account grants editor. Choosing an account keeps any entry it has, else gives it
    // viewing; unchoosing drops it. A responsibility is on while it shares an action with the
    // account's grants; switching it on adds only its allowed actions, off removes all of them.
    void chooseAccount(const QString &accountID, bool on);
    [[nodiscard]] bool responsibilityOn(const AccountPermissionResponsibility &responsibility,
                                        const QString &accountID) const;
    // Some but not all of the responsibility's actions are granted.
    [[nodiscard]] bool responsibilityPartly(const AccountPermissionResponsibility &responsibility,
                                            const QString &accountID) const;
    void setResponsibility(const AccountPermissionResponsibility &responsibility,
                           const QString &accountID, bool on);
    // Chosen ids that match no account of the snapshot, in ascending order.
    [[nodiscard]] QList<QString> unavailableAccountIDs() const;
    void removeUnavailable(const QString &accountID);

    // ---- Derived values ----------------------------------------------------------------------
    [[nodiscard]] QSet<QString> initialPermissions() const;
    [[nodiscard]] MemberGrantMap initialGrants() const;
    // Chosen accounts with at least one action, ascending by id, actions ascending.
    [[nodiscard]] QList<AccountGrant> serializedGrants() const;
    // The accounts sent as the member's account list: those of serializedGrants() with "view".
    [[nodiscard]] QList<QString> sentAccountIDs() const;
    [[nodiscard]] bool dirty() const;
    [[nodiscard]] bool grantsValid() const;
    [[nodiscard]] bool valid() const;
    // While a new member is invited: why the typed e-mail keeps the invitation from being sent,
    // in the interface language; none when it may be sent or nothing is typed.
    [[nodiscard]] std::optional<QString> emailRefusal() const;
    // The same for the typed name (NameFieldRule).
    [[nodiscard]] std::optional<QString> nameRefusal() const;

    // What the form's frame and sections read.
    [[nodiscard]] bool busy() const;
    [[nodiscard]] bool locked() const;
    [[nodiscard]] bool canSave() const;
    [[nodiscard]] bool hasChanges() const;
    [[nodiscard]] bool isSelf() const;
    [[nodiscard]] QList<QString> availableRoles() const;
    // Only a signed-in owner grants or withdraws managing, and never on an owner's record.
    [[nodiscard]] bool managementSwitchDisabled() const;
    [[nodiscard]] bool scopeDisabled() const;
    [[nodiscard]] bool recordingDisabled() const;

    // The invitation summary: the permission words in their order, and one line per sent grant
    // on an account of the snapshot.
    [[nodiscard]] QString invitationPermissionsLine() const;
    [[nodiscard]] QList<QString> invitationGrantLines() const;
    void setInvitationCopied(bool copied);

    // ---- Saving --------------------------------------------------------------------------------
    // With a code shown, asks to close. Otherwise invites or updates when the draft is valid and
    // nothing runs or is unconfirmed; never throws. A stale member is refused before anything
    // is sent; a failure that may have reached the service locks the form.
    QCoro::Task<void> save();
    // After an unconfirmed update: refreshes the snapshot and compares the service's record
    // with the request (closes) and with the member as opened (unlocks, "unchanged"); anything
    // else stays locked ("conflict"). Never throws.
    QCoro::Task<void> checkUpdateOutcome();

    // Loads the draft and puts the form in the given state without sending anything.
    void showPreview(const MemberFormPreview &preview);

    // Whether two records agree in everything an update can change: id, role, active, the
    // permissions (the role's fallback when there is no list) as a set, and the grants (viewing
    // of accountIDs when there is no grant list; empty grants dropped) as a map.
    [[nodiscard]] static bool managementMemberStateMatches(const Member &a, const Member &b);
    [[nodiscard]] static QSet<QString> normalizedPermissions(const Member &member);
    [[nodiscard]] static MemberGrantMap normalizedGrants(const Member &member);

signals:
    void changed();
    // The form is done: closed after a saved update, a confirmed check or Done after a code.
    void dismissRequested();

private:
    // Plain character order, the order in which words are sent.
    [[nodiscard]] static QList<QString> sortedWords(const QSet<QString> &words);
    // Every change of the grants goes through here, so the bookkeeping switch follows them.
    void replaceGrants(MemberGrantMap grants);
    [[nodiscard]] const Account *snapshotAccount(const QString &id) const;
    [[nodiscard]] QList<Account> snapshotAccounts() const;
    [[nodiscard]] Member updateRequest() const;
    [[nodiscard]] bool memberIsStale() const;

    LedgerStore &m_store;
    const std::optional<Member> m_member;

    QString m_name;
    QString m_email;
    QString m_role = QStringLiteral("employee");
    bool m_recording = false;
    QSet<QString> m_permissions;
    MemberGrantMap m_grants;
    QSet<QString> m_selectedAccounts;
    bool m_active = true;
    std::optional<QString> m_invitation;
    bool m_invitationCopied = false;
    bool m_invitationUnconfirmed = false;
    std::optional<Member> m_unconfirmedUpdate;
    std::optional<QString> m_recoveryMessage;
    bool m_submitting = false;
    bool m_loaded = false;
};
