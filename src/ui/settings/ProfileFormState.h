#pragma once

#include "model/LedgerSnapshot.h"

#include <QString>

#include <optional>

// The profile page's one field: the name it is measured against, the text as typed, and the
// name of a save whose outcome is unknown.
struct ProfileNameDraft
{
    // The member's name when the page opened, when a conflict was last resolved, or when a
    // check confirmed a save.
    QString originalName;
    QString name;
    // Trimmed, as sent.
    std::optional<QString> pendingName;

    friend bool operator==(const ProfileNameDraft &, const ProfileNameDraft &) = default;
};

// Everything the profile page knows and decides, apart from its widgets. The identity (company,
// member, e-mail) is taken once from the snapshot the page opened with; every answer about the
// snapshot takes the store's snapshot as it is now, because a refresh may have replaced it
// while a request ran.
class ProfileFormState
{
public:
    using Snapshot = std::optional<LedgerSnapshot>;

    explicit ProfileFormState(const Snapshot &opened);

    [[nodiscard]] const std::optional<QString> &companyID() const { return m_companyID; }
    [[nodiscard]] const std::optional<QString> &memberID() const { return m_memberID; }
    [[nodiscard]] const QString &email() const { return m_email; }
    [[nodiscard]] const ProfileNameDraft &draft() const { return m_draft; }
    [[nodiscard]] bool submitting() const { return m_submitting; }
    [[nodiscard]] const std::optional<QString> &message() const { return m_message; }
    // The name a check found that was neither the sent one nor the original.
    [[nodiscard]] const std::optional<QString> &comparedName() const { return m_comparedName; }

    // Typing; the field is locked while an outcome is unknown.
    void setName(const QString &name);

    // The snapshot still shows the same company and member, and the member is active.
    [[nodiscard]] bool sameIdentity(const Snapshot &snapshot) const;
    // The member's name in the snapshot is no longer the one the draft is measured against.
    [[nodiscard]] bool changedElsewhere(const Snapshot &snapshot) const;
    [[nodiscard]] QString trimmedName() const;
    // DisplayName's rule, and no control character in the name (NameFieldRule).
    [[nodiscard]] bool nameValid() const;
    // Why the name cannot be saved, in `locale`; none while it can.
    [[nodiscard]] std::optional<QString> nameProblem(const QString &locale) const;
    // The problem is only the name's length (empty or past 120 characters), which the page says
    // as a quiet reminder; a refused character is an error.
    [[nodiscard]] bool nameProblemIsLength() const;
    [[nodiscard]] bool canSave(const Snapshot &snapshot) const;
    [[nodiscard]] bool hasChanges() const;
    [[nodiscard]] bool busy(bool storeBusy) const { return m_submitting || storeBusy; }
    // While a sent name may be this page's own doing, a different name is not a conflict until
    // a check has found a third one.
    [[nodiscard]] bool showsConflict(const Snapshot &snapshot) const;
    [[nodiscard]] bool showsUnknownOutcome() const { return m_draft.pendingName.has_value(); }

    // What a finished request asks of the page.
    enum class Next { stay, close };

    // Starts a save when it is possible now; returns the trimmed name to send.
    [[nodiscard]] std::optional<QString> beginSave(const Snapshot &snapshot, bool storeBusy);
    [[nodiscard]] Next saveSucceeded(const Snapshot &snapshot);
    // `message` is the failure's text; an uncertain failure keeps the sent name pending. A
    // failure after the identity changed is dropped without a message.
    void saveFailed(const Snapshot &snapshot, bool uncertain, const QString &message);

    // Starts a check of an unknown outcome when it is possible now.
    [[nodiscard]] bool beginCheck(const Snapshot &snapshot, bool storeBusy);
    // Settles the outcome by the re-read snapshot's name; texts in `locale`.
    [[nodiscard]] Next checkSucceeded(const Snapshot &snapshot, const QString &locale);
    void checkFailed(const Snapshot &snapshot, const QString &message);

    // The two answers to a conflict; nothing without a snapshot.
    void useCurrentName(const Snapshot &snapshot);
    void keepDraft(const Snapshot &snapshot);

private:
    std::optional<QString> m_companyID;
    std::optional<QString> m_memberID;
    QString m_email;
    ProfileNameDraft m_draft;
    bool m_submitting = false;
    std::optional<QString> m_message;
    std::optional<QString> m_comparedName;
    QString m_sending;
};
