#pragma once

#include <QWidget>

class MemberFormModel;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The one-time display of a new member's activation code: who was invited, with which rights
// and accounts, the code itself with a copy button, and what to do with it. The code is shown
// from the form's memory only; copying marks it as a secret for clipboard managers, and the
// button reports "Copied" only when the clipboard reads back the code.
class MemberInvitationSection : public QWidget
{
    Q_OBJECT

public:
    explicit MemberInvitationSection(MemberFormModel &model, QWidget *parent = nullptr);

    // Fills the section from the form's draft and code.
    void render();
    void copyCode();

    [[nodiscard]] QPushButton *copyButton() const { return m_copy; }
    // The line of company-wide permissions, shown empty when there are none.
    [[nodiscard]] QLabel *permissionsLine() const { return m_permissions; }
    [[nodiscard]] QString codeText() const;
    [[nodiscard]] QStringList texts() const;

private:
    MemberFormModel &m_model;
    QLabel *m_created;
    QLabel *m_email;
    QLabel *m_permissions;
    QWidget *m_grantLines;
    QVBoxLayout *m_grantLayout;
    QLabel *m_validity;
    QLabel *m_code;
    QPushButton *m_copy;
    QLabel *m_hint;
};
