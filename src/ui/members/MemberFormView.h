#pragma once

#include "foundation/FieldError.h"
#include "members/MemberAdvancedSheet.h"

#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <optional>

class LedgerFormSection;
class ManagementRecoveryPanel;
class MemberFormModel;
class MemberInvitationSection;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The content of the member form: identity, role, viewing scope, bookkeeping and assigned
// accounts, the way to the advanced permissions, and the notes of the draft; after a successful
// invitation only the activation code. While the outcome of an update is unconfirmed the
// recovery panel is pinned below the scrolling form. The draft is loaded on first appearance.
//
// Choosing a role in the picker changes nothing until the confirmation is answered: the picker
// snaps back to the draft's role and asks, and only Save applies the role's preset.
class MemberFormView : public QWidget
{
    Q_OBJECT

public:
    explicit MemberFormView(MemberFormModel &model, QWidget *parent = nullptr);
    ~MemberFormView() override;

    [[nodiscard]] MemberFormModel &model() const { return m_model; }

    // The role waiting for confirmation, and the confirmation itself while it is shown.
    [[nodiscard]] const std::optional<QString> &pendingTemplate() const
    {
        return m_pendingTemplate;
    }
    [[nodiscard]] QMessageBox *roleConfirmation() const { return m_confirmation; }
    // Opens the advanced permissions over the form; the sheet while it is shown.
    void openAdvanced();
    [[nodiscard]] MemberAdvancedSheet *advancedSheet() const { return m_advanced; }

    // The controls, for the frame's focus and for tests.
    [[nodiscard]] QLineEdit *nameField() const { return m_nameField; }
    [[nodiscard]] QLineEdit *emailField() const { return m_emailField; }
    [[nodiscard]] FieldError *emailProblem() const { return m_emailProblem; }
    [[nodiscard]] FieldError *nameProblem() const { return m_nameProblem; }
    [[nodiscard]] QCheckBox *activeToggle() const { return m_active; }
    [[nodiscard]] QComboBox *rolePicker() const { return m_rolePicker; }
    [[nodiscard]] QComboBox *scopePicker() const { return m_scopePicker; }
    [[nodiscard]] QCheckBox *recordingToggle() const { return m_recording; }
    [[nodiscard]] QCheckBox *accountToggle(const QString &accountID) const;
    [[nodiscard]] QAbstractButton *advancedButton() const { return m_advancedButton; }
    [[nodiscard]] ManagementRecoveryPanel *recoveryPanel() const { return m_recoveryPanel; }
    [[nodiscard]] MemberInvitationSection *invitationSection() const { return m_invitation; }
    // Every text the form shows now, in order; what tests and the gallery read.
    [[nodiscard]] QStringList visibleTexts() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildIdentity();
    void buildRole();
    void buildScopeAndBookkeeping();
    void buildMore();
    void render();
    void renderAccounts();
    void refreshWrappedHeights();
    void chooseRole(int index);
    void answerRoleChange(bool apply);

    MemberFormModel &m_model;
    std::optional<QString> m_pendingTemplate;
    QPointer<QMessageBox> m_confirmation;
    QPointer<MemberAdvancedSheet> m_advanced;

    QScrollArea *m_scroll;
    QWidget *m_form;
    QVBoxLayout *m_sections;
    QLabel *m_unconfirmedNotice;
    QLabel *m_recoveryMessage;
    LedgerFormSection *m_identity;
    QLineEdit *m_nameField = nullptr;
    QLineEdit *m_emailField = nullptr;
    FieldError *m_emailProblem = nullptr;
    FieldError *m_nameProblem = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_emailLabel = nullptr;
    QCheckBox *m_active = nullptr;
    QLabel *m_inactiveEffect = nullptr;
    LedgerFormSection *m_roleSection;
    QComboBox *m_rolePicker;
    QLabel *m_existingHint;
    LedgerFormSection *m_scopeSection;
    QLabel *m_ownOnly;
    QComboBox *m_scopePicker;
    LedgerFormSection *m_bookkeeping;
    QCheckBox *m_recording;
    QLabel *m_recordingHint;
    QLabel *m_chooseNote;
    LedgerFormSection *m_accounts;
    QList<QString> m_accountShape;
    QMap<QString, QCheckBox *> m_accountToggles;
    LedgerFormSection *m_more;
    QAbstractButton *m_advancedButton;
    QLabel *m_invalidGrants;
    QLabel *m_activationHint;
    MemberInvitationSection *m_invitation;
    ManagementRecoveryPanel *m_recoveryPanel;
};
