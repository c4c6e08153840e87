#pragma once

#include "foundation/LedgerSheet.h"

#include <QMap>

class MemberAccountGrants;
class MemberFormModel;
class PermissionToggleRow;
class QLabel;
class QPushButton;

// The advanced permissions of the member form, a sheet over it: the company capabilities,
// the per-account grants, and the dividend and capital permissions. It has no cancel: every
// switch edits the form's draft at once, and Done only closes the sheet. It cannot be closed
// by the window's own means while the form or the store is busy.
class MemberAdvancedSheet : public LedgerSheet
{
    Q_OBJECT

public:
    MemberAdvancedSheet(MemberFormModel &model, QWidget *parent);

    [[nodiscard]] PermissionToggleRow *permissionRow(const QString &word) const;
    [[nodiscard]] MemberAccountGrants *accountGrants() const { return m_grants; }
    [[nodiscard]] QPushButton *doneButton() const { return m_done; }
    [[nodiscard]] bool showsManagementNeedsView() const;

private:
    void render();

    MemberFormModel &m_model;
    QMap<QString, PermissionToggleRow *> m_rows;
    MemberAccountGrants *m_grants;
    QLabel *m_needsView;
    QPushButton *m_done;
};
