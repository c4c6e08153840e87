#pragma once

#include "members/CompanyMembersModel.h"
#include "model/Member.h"
#include "shared/SettingsNavigation.h"

#include <QList>
#include <QMessageBox>
#include <QPointer>

class InvitationRow;
class LedgerFormSection;
class MemberForm;
class MemberRow;
class QLabel;
class QPushButton;
class QVBoxLayout;
class SettingsPageSheet;

// The members page: every member of the company and, for a manager, the accounts still waiting
// for activation. Creating and editing happen in the member form, opened as a sheet over the
// page; revoking a code asks first. The page publishes the navigation lock while it loads,
// revokes or has a member form open.
class CompanyMembersView : public SettingsNavigationContainer
{
    Q_OBJECT

public:
    CompanyMembersView(LedgerStore &store, bool embeddedInSettings, QWidget *parent = nullptr);
    ~CompanyMembersView() override;

    [[nodiscard]] CompanyMembersModel &model() { return m_model; }

    // The page's buttons; Create is absent for a member who may not manage.
    [[nodiscard]] QPushButton *doneButton() const { return m_done; }
    [[nodiscard]] QPushButton *refreshButton() const { return m_refresh; }
    [[nodiscard]] QPushButton *createButton() const;
    [[nodiscard]] const QList<MemberRow *> &memberRows() const { return m_memberRows; }
    [[nodiscard]] const QList<InvitationRow *> &invitationRows() const { return m_invitationRows; }
    [[nodiscard]] LedgerFormSection *pendingSection() const { return m_pending; }
    [[nodiscard]] QWidget *loadingRow() const { return m_loading; }
    // The member form while it is open, and the revocation question while it is asked.
    [[nodiscard]] MemberForm *memberForm() const;
    [[nodiscard]] QMessageBox *revokeConfirmation() const { return m_confirmation; }
    // Every text the page shows now, in order.
    [[nodiscard]] QStringList visibleTexts() const;

    // Opens the member form: to invite without a member, else to edit that member.
    void openForm(const std::optional<Member> &member);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void render();
    void renderMembers();
    void renderPending();
    void askToRevoke(const PendingInvitation &invitation);
    void closeSheets();
    void formClosed();

    LedgerStore &m_store;
    CompanyMembersModel m_model;
    QPushButton *m_done;
    QPushButton *m_refresh;
    QPointer<QPushButton> m_create;
    LedgerFormSection *m_members;
    LedgerFormSection *m_pending;
    // The loading row: a small spinner beside its text.
    QWidget *m_loading;
    QLabel *m_loadingRow;
    QLabel *m_noneRow;
    QLabel *m_pendingMessage;
    LedgerFormSection *m_messageSection;
    QLabel *m_readOnlyMessage;
    QList<MemberRow *> m_memberRows;
    QList<InvitationRow *> m_invitationRows;
    QPointer<SettingsPageSheet> m_sheet;
    QPointer<QMessageBox> m_confirmation;
    bool m_formOpen = false;
};
