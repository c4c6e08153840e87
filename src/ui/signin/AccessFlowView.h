#pragma once

#include "shared/SignInPrimaryButton.h"
#include "signin/AccessFlowState.h"

#include <QPointer>
#include <QWidget>

#include <QCoroTask>

class AuthInputSurface;
class LedgerStore;
class QPushButton;
class SignInLabel;
class SignInLink;

// The three-step e-mail access-code flow of the signed-out window: send a code, enter it, then
// join the company (with an existing or a new account) or set a new password. Every request
// goes through the store; a completed join signs the user in, which takes the window to the
// workspace, and a completed reset shows a confirmation with the way back to log in.
class AccessFlowView : public QWidget
{
    Q_OBJECT

public:
    AccessFlowView(LedgerStore &store, bool reset, QWidget *parent = nullptr);
    ~AccessFlowView() override;

    [[nodiscard]] const AccessFlowState &state() const { return m_state; }
    // Puts the flow at a given point, as a restored or previewed flow; the variant stays.
    void setState(const AccessFlowState &state);
    [[nodiscard]] bool isBusy() const { return m_busy; }
    // Texts follow the store's locale.
    void refresh();
    // The flow's controls in Tab order: each step's fields, its main button, then its links.
    [[nodiscard]] QList<QWidget *> focusChain() const;

    // The controls, for the sign-in page's tests.
    [[nodiscard]] AuthInputSurface *emailField() const { return m_email; }
    [[nodiscard]] AuthInputSurface *invitationField() const { return m_invitation; }
    [[nodiscard]] AuthInputSurface *codeField() const { return m_code; }
    [[nodiscard]] AuthInputSurface *nameField() const { return m_name; }
    [[nodiscard]] SignInLabel *emailProblem() const { return m_emailProblem; }
    [[nodiscard]] SignInLabel *nameProblem() const { return m_nameProblem; }
    [[nodiscard]] AuthInputSurface *passwordField() const { return m_password; }
    [[nodiscard]] QPushButton *sendButton() const { return m_send; }
    [[nodiscard]] QPushButton *verifyButton() const { return m_verify; }
    [[nodiscard]] QPushButton *completeButton() const { return m_complete; }
    [[nodiscard]] QPushButton *changeEmailButton() const;
    [[nodiscard]] QPushButton *resendButton() const;
    [[nodiscard]] QPushButton *doneButton() const { return m_done; }
    [[nodiscard]] QString errorText() const;
    [[nodiscard]] QString stepCaptionText() const;

signals:
    // True while one of the flow's requests runs; the sign-in page shares the state.
    void busyChanged(bool busy);
    // The finished reset's way back to the log-in form.
    void done();

private:
    enum class Action { send, resend, verify, complete };

    void press(Action action);
    void finish(Action action, const std::exception_ptr &failure,
                const std::optional<AccessChallenge> &challenge,
                const std::optional<AccessVerification> &verification);
    void setBusy(bool busy);
    void render();

    static QCoro::Task<> run(QPointer<AccessFlowView> self, LedgerStore *store, Action action,
                             AccessFlowState at);

    LedgerStore &m_store;
    AccessFlowState m_state;
    bool m_busy = false;

    SignInLabel *m_title;
    SignInLabel *m_stepCaption;
    QWidget *m_sendStep;
    SignInLabel *m_sendHint;
    SignInLabel *m_emailLabel;
    AuthInputSurface *m_email;
    SignInLabel *m_emailProblem;
    QWidget *m_invitationBlock;
    SignInLabel *m_invitationLabel;
    AuthInputSurface *m_invitation;
    SignInPrimaryButton *m_send;
    QWidget *m_verifyStep;
    SignInLabel *m_sentTo;
    SignInLabel *m_sent;
    SignInLabel *m_codeLabel;
    AuthInputSurface *m_code;
    SignInPrimaryButton *m_verify;
    SignInLink *m_changeEmail;
    SignInLink *m_resend;
    QWidget *m_accountStep;
    SignInLabel *m_company;
    SignInLabel *m_verifiedEmail;
    SignInLabel *m_accountHint;
    QWidget *m_nameBlock;
    SignInLabel *m_nameLabel;
    AuthInputSurface *m_name;
    SignInLabel *m_nameProblem;
    SignInLabel *m_passwordLabel;
    AuthInputSurface *m_password;
    SignInLabel *m_passwordRule;
    SignInPrimaryButton *m_complete;
    QWidget *m_finishedPanel;
    SignInLabel *m_doneText;
    QPushButton *m_done;
    SignInLabel *m_error;
};
