#pragma once

#include "model/Member.h"
#include "model/PendingInvitation.h"

#include <QWidget>

class QLabel;
class QPushButton;

// One member in the members page: symbol, name, role (and "Inactive"), e-mail (or "Trial
// account" in the sample company), the access summary, and, for a manager, the permissions
// button that opens the member form.
class MemberRow : public QWidget
{
    Q_OBJECT

public:
    explicit MemberRow(QWidget *parent = nullptr);

    struct Content
    {
        QString name;
        QString role;
        std::optional<QString> inactive;
        QString identity; // e-mail or the sample company's placeholder
        QString scope;
        bool offersPermissions = false;
        QString permissionsLabel;
    };
    void setContent(const Content &content);
    // Disabled while the page loads or revokes, or the store is busy.
    void setActionsEnabled(bool enabled);
    [[nodiscard]] QPushButton *permissionsButton() const { return m_permissions; }
    [[nodiscard]] QStringList texts() const;

signals:
    void permissionsRequested();

private:
    QLabel *m_icon;
    QLabel *m_name;
    QLabel *m_role;
    QLabel *m_inactive;
    QLabel *m_identity;
    QLabel *m_scope;
    QPushButton *m_permissions;
};

// One pending invitation: symbol, name, e-mail, role and state, validity, and the revoke button.
class InvitationRow : public QWidget
{
    Q_OBJECT

public:
    explicit InvitationRow(QWidget *parent = nullptr);

    struct Content
    {
        QString name;
        QString email;
        QString status;
        QString validity;
        QString revokeTitle;
    };
    void setContent(const Content &content);
    void setActionsEnabled(bool enabled);
    [[nodiscard]] QPushButton *revokeButton() const { return m_revoke; }
    [[nodiscard]] QStringList texts() const;

signals:
    void revokeRequested();

private:
    QLabel *m_icon;
    QLabel *m_name;
    QLabel *m_email;
    QLabel *m_status;
    QLabel *m_validity;
    QPushButton *m_revoke;
};
