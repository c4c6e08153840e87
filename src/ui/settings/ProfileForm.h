#pragma once

#include "settings/ProfileFormState.h"
#include "shared/SettingsEditor.h"

#include <QCoroTask>

class FieldError;
class LedgerFormSection;
class LedgerStore;
class QLabel;
class QLineEdit;
class QPushButton;

// The signed-in member's display name in this company. A save whose answer was lost locks the
// field until a re-read of the company settles it; a name changed elsewhere meanwhile is shown
// beside the draft for the member to choose. The page closes when the company or the member
// changes under it.
class ProfileForm : public SettingsEditor
{
    Q_OBJECT

public:
    ProfileForm(LedgerStore &store, bool embeddedInSettings, QWidget *parent = nullptr);
    ~ProfileForm() override;

    [[nodiscard]] const ProfileFormState &state() const { return m_state; }
    // Shows a state reached elsewhere, for the gallery's previews.
    void showState(const ProfileFormState &state);

    // Sends the trimmed name when saving is possible now.
    QCoro::Task<void> save();
    // Re-reads the company to settle a save whose outcome is unknown.
    QCoro::Task<void> checkResult();

    [[nodiscard]] QLineEdit *nameField() const { return m_name; }
    [[nodiscard]] QLabel *emailLabel() const { return m_email; }
    [[nodiscard]] QPushButton *checkButton() const { return m_check; }
    [[nodiscard]] QPushButton *useCurrentButton() const { return m_useCurrent; }
    [[nodiscard]] QPushButton *keepDraftButton() const { return m_keepDraft; }
    // Every text the page shows now, in order.
    [[nodiscard]] QStringList visibleTexts() const;

private:
    void render();
    void watchIdentity();
    // Shows the outcome of a finished request and closes the page when it asks to.
    void finish(ProfileFormState::Next next);

    LedgerStore &m_store;
    ProfileFormState m_state;
    // company id, member id and active flag as last seen; absent without a snapshot
    std::optional<std::tuple<QString, QString, bool>> m_watched;

    QLabel *m_email;
    QLineEdit *m_name;
    FieldError *m_invalid;
    LedgerFormSection *m_messageSection;
    QLabel *m_message;
    LedgerFormSection *m_unknownSection;
    QPushButton *m_check;
    LedgerFormSection *m_conflictSection;
    QLabel *m_currentName;
    QPushButton *m_useCurrent;
    QPushButton *m_keepDraft;
};
