#pragma once

#include "model/PendingInvitation.h"

#include <QList>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <optional>

class LedgerStore;

// The state of the members page apart from its widgets: the pending invitations it loads for
// itself, its running flags and its own failure text. Members come from the store's snapshot.
//
// Everything the page loads belongs to one identity (company, signed-in member, and whether
// that member manages). An answer that arrives after the identity changed is dropped; when the
// identity changes the page resets and loads again for the new one.
class CompanyMembersModel : public QObject
{
    Q_OBJECT

public:
    explicit CompanyMembersModel(LedgerStore &store, QObject *parent = nullptr);

    [[nodiscard]] LedgerStore &store() const { return m_store; }
    // "company id/member id/manage" or ".../read"; "//read" without a snapshot.
    [[nodiscard]] QString identity() const;

    [[nodiscard]] const QList<PendingInvitation> &invitations() const { return m_invitations; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool revoking() const { return m_revoking; }
    [[nodiscard]] const std::optional<QString> &message() const { return m_message; }
    [[nodiscard]] const std::optional<PendingInvitation> &revokeTarget() const
    {
        return m_revokeTarget;
    }
    // Whether the page's buttons that start work may be pressed.
    [[nodiscard]] bool idle() const;

    // The page is shown: load for the current identity. From now on a change of identity
    // resets the page and loads again.
    void appear();
    // The page is hidden: forget the list and the revocation target.
    void disappear();

    // Reloads the pending list, after refreshing the snapshot when asked. Does nothing but
    // empty the list while the page or the store is busy. Never throws; failures become the
    // page's message.
    QCoro::Task<void> reload(bool refreshSnapshot);
    // The revocation waiting for confirmation; clearing it answers the question with no.
    void setRevokeTarget(const std::optional<PendingInvitation> &invitation);
    // Revokes the code of one invitation; the list becomes the service's remaining list. A
    // failure that may have been applied says so. Never throws.
    QCoro::Task<void> revoke(PendingInvitation invitation);

    // Shows the given pending list as loaded without asking the service, and takes the page as
    // shown for the current identity (the screen gallery).
    void showPreview(const QList<PendingInvitation> &invitations);

signals:
    void changed();
    // The identity changed while the page was shown: any open sheet or question closes.
    void identityReset();

private:
    void watchIdentity();
    // Keeps a list the service answered only while the page still shows the company and member
    // it was asked for, and the member may still manage.
    void takeInvitations(QList<PendingInvitation> answer, const QString &expected);

    LedgerStore &m_store;
    QList<PendingInvitation> m_invitations;
    bool m_loaded = false;
    bool m_loading = false;
    bool m_revoking = false;
    std::optional<QString> m_message;
    std::optional<PendingInvitation> m_revokeTarget;
    bool m_shown = false;
    QString m_shownIdentity;
};
