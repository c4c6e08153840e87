#pragma once

#include <QMap>
#include <QPair>
#include <QWidget>

class MemberFormModel;
class PermissionToggleRow;
class QCheckBox;
class QVBoxLayout;

// The per-account part of the advanced permissions: one switch per account of the snapshot to
// choose it for the member, and under each chosen account one switch per responsibility that
// can be (or still is) granted there. Chosen accounts that left the snapshot are listed for
// removal. It owns no data: every switch edits the member form's draft.
class MemberAccountGrants : public QWidget
{
    Q_OBJECT

public:
    explicit MemberAccountGrants(MemberFormModel &model, QWidget *parent = nullptr);

    // The switch that chooses an account, and the row of one responsibility on it.
    [[nodiscard]] QCheckBox *accountSwitch(const QString &accountID) const;
    [[nodiscard]] PermissionToggleRow *responsibilityRow(const QString &accountID,
                                                         const QString &responsibilityID) const;

private:
    struct Shape
    {
        QString locale;
        bool noAccounts = false;
        QList<QString> accounts; // id and label, chosen flag and offered responsibilities
        QList<QString> unavailable;
        bool inviting = false;
        friend bool operator==(const Shape &, const Shape &) = default;
    };
    [[nodiscard]] Shape shape() const;
    void refresh();
    void rebuild();
    void updateStates();

    MemberFormModel &m_model;
    QVBoxLayout *m_layout;
    Shape m_shape;
    bool m_built = false;
    QMap<QString, QCheckBox *> m_accountSwitches;
    QMap<QPair<QString, QString>, PermissionToggleRow *> m_rows;
};
