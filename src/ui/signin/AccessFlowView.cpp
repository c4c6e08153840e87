/*
 * Builds the pages of the access-code flow and runs its requests, with m_state as the single
 * source for what is on screen. Typing and answers change m_state, and render() then redraws
 * visibility, enabled buttons and messages from it; refresh() also renews the texts for the
 * locale. A main button or the resend link goes through press(), which locks the flow and starts
 * the coroutine run(). Its result comes back through finish(), which updates m_state and unlocks
 * the flow. The widgets exist for the whole life of the view and are shown or hidden by step.
 */
#include "signin/AccessFlowView.h"

#include "foundation/EdgeLayouts.h"
#include "foundation/FocusChain.h"
#include "foundation/FormMessage.h"
#include "foundation/L.h"
#include "foundation/LedgerError.h"
#include "foundation/LedgerStyle.h"
#include "shared/SignInLabel.h"
#include "shared/SignInPrimaryButton.h"
#include "signin/AccessFlowCopy.h"
#include "signin/AuthEntryCopy.h"
#include "signin/AuthInputSurface.h"
#include "store/LedgerStore.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Style = LedgerTextSize::TextStyle;

SignInPrimaryButton *mainButton(QWidget *parent)
{
    return new SignInPrimaryButton(parent);
}

// The spacing is the gap between children: the steps use 20, a field block 6, which keeps a label
// close to its input.
QWidget *column(QWidget *parent, int spacing)
{
    auto *widget = new QWidget(parent);
    edgeColumn(widget, spacing);
    return widget;
}

// The cast is unchecked, so `to` must carry a QVBoxLayout, as the widgets from column() do.
// Children are appended, which makes the order of calls the order on screen, top to bottom.
void add(QWidget *to, QWidget *child)
{
    static_cast<QVBoxLayout *>(to->layout())->addWidget(child);
}

// A labelled input: the label over a framed single-line field that has the label as its
// placeholder and accessible name.
QWidget *fieldBlock(QWidget *parent, SignInLabel *&label, AuthInputSurface *&input)
{
    // The label and input are handed back through the reference parameters. The block itself is
    // only parented here; the caller still has to add it to its step's layout.
    QWidget *block = column(parent, 6);
    label = new SignInLabel(Style::subheadline, SignInTone::ink, true, block);
    label->setWeight(QFont::Medium);
    input = new AuthInputSurface(block);
    add(block, label);
    add(block, input);
    return block;
}

// The reason under a field's input that keeps the step from being sent; hidden while there is
// none.
SignInLabel *fieldProblem(QWidget *block)
{
    auto *problem = new SignInLabel(Style::caption, SignInTone::danger, true, block);
    problem->hide();
    add(block, problem);
    return problem;
}

// setText emits textChanged, whose handler stores the text and calls render(), which comes back
// here. The comparison ends that circle: on the second pass the field already equals the state.
void setTyped(AuthInputSurface *input, const QString &text)
{
    // Only a real change is written back, so the cursor stays where the user left it.
    if (input->text() != text)
        input->setText(text);
}

} // namespace

AccessFlowView::AccessFlowView(LedgerStore &store, bool reset, QWidget *parent)
    : QWidget(parent), m_store(store)
{
    // Set before the refresh() at the end, which picks the title, hint and button words by this
    // flag.
    m_state.reset = reset;
    auto *layout = edgeColumn(this, 20);

    m_title = new SignInLabel(Style::title1, SignInTone::ink, true, this);
    m_title->setWeight(QFont::DemiBold);
    layout->addWidget(m_title);
    m_stepCaption = new SignInLabel(Style::caption, SignInTone::muted, true, this);
    m_stepCaption->setWeight(QFont::Medium);
    layout->addWidget(m_stepCaption);

    // Step 1: send a code.
    m_sendStep = column(this, 20);
    m_sendHint = new SignInLabel(Style::subheadline, SignInTone::muted, true, m_sendStep);
    add(m_sendStep, m_sendHint);
    QWidget *emailBlock = fieldBlock(m_sendStep, m_emailLabel, m_email);
    // Appended after the input, so the message appears below it and inside the block's narrower
    // spacing.
    m_emailProblem = fieldProblem(emailBlock);
    add(m_sendStep, emailBlock);
    m_invitationBlock = fieldBlock(m_sendStep, m_invitationLabel, m_invitation);
    add(m_sendStep, m_invitationBlock);
    m_send = mainButton(m_sendStep);
    add(m_sendStep, m_send);
    layout->addWidget(m_sendStep);

    // Step 2: enter the code.
    m_verifyStep = column(this, 20);
    m_sentTo = new SignInLabel(Style::body, SignInTone::muted, true, m_verifyStep);
    m_sent = new SignInLabel(Style::subheadline, SignInTone::ink, true, m_verifyStep);
    add(m_verifyStep, m_sentTo);
    add(m_verifyStep, m_sent);
    m_codeLabel = new SignInLabel(Style::subheadline, SignInTone::ink, true, m_verifyStep);
    m_codeLabel->setWeight(QFont::Medium);
    add(m_verifyStep, m_codeLabel);
    m_code = new AuthInputSurface(m_verifyStep);
    add(m_verifyStep, m_code);
    m_verify = mainButton(m_verifyStep);
    add(m_verifyStep, m_verify);
    auto *codeActions = new QWidget(m_verifyStep);
    auto *codeRow = edgeRow(codeActions, 8);
    m_changeEmail = new SignInLink(Style::subheadline, codeActions);
    m_resend = new SignInLink(Style::subheadline, codeActions);
    codeRow->addWidget(m_changeEmail);
    // The stretch takes the spare width and pushes the two links to opposite ends of the row.
    codeRow->addStretch(1);
    codeRow->addWidget(m_resend);
    add(m_verifyStep, codeActions);
    layout->addWidget(m_verifyStep);

    // Step 3: confirm the account or set the password.
    m_accountStep = column(this, 20);
    m_company = new SignInLabel(Style::headline, SignInTone::ink, true, m_accountStep);
    m_verifiedEmail = new SignInLabel(Style::body, SignInTone::muted, true, m_accountStep);
    m_accountHint = new SignInLabel(Style::subheadline, SignInTone::ink, true, m_accountStep);
    add(m_accountStep, m_company);
    add(m_accountStep, m_verifiedEmail);
    add(m_accountStep, m_accountHint);
    m_nameBlock = fieldBlock(m_accountStep, m_nameLabel, m_name);
    m_nameProblem = fieldProblem(m_nameBlock);
    add(m_accountStep, m_nameBlock);
    m_passwordLabel = new SignInLabel(Style::subheadline, SignInTone::ink, true, m_accountStep);
    m_passwordLabel->setWeight(QFont::Medium);
    add(m_accountStep, m_passwordLabel);
    m_password = new AuthInputSurface(m_accountStep);
    m_password->setEchoMode(QLineEdit::Password);
    add(m_accountStep, m_password);
    m_passwordRule = new SignInLabel(Style::caption, SignInTone::ink, true, m_accountStep);
    add(m_accountStep, m_passwordRule);
    m_complete = mainButton(m_accountStep);
    add(m_accountStep, m_complete);
    layout->addWidget(m_accountStep);

    // The finished reset.
    m_finishedPanel = column(this, 20);
    m_doneText = new SignInLabel(Style::body, SignInTone::ink, true, m_finishedPanel);
    add(m_finishedPanel, m_doneText);
    m_done = new QPushButton(m_finishedPanel);
    // Maximum makes the size hint the upper limit for the width, so the button is not stretched
    // across the column.
    m_done->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    add(m_finishedPanel, m_done);
    layout->addWidget(m_finishedPanel);

    // The error label belongs to the view and not to a step, so one label serves whichever step is
    // showing and setBusy() does not disable it.
    m_error = new SignInLabel(Style::caption, SignInTone::danger, true, this);
    layout->addWidget(m_error);

    // This handler and the four after it store the text first and then render, because the checks
    // read m_state and not the fields. Typing the sixth character of a code, for example, makes
    // canVerify() true and enables the button in the same pass.
    connect(m_email, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_state.email = text;
        render();
    });
    connect(m_invitation, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_state.invitation = text;
        render();
    });
    connect(m_code, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_state.code = text;
        render();
    });
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_state.name = text;
        render();
    });
    connect(m_password, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_state.password = text;
        render();
    });
    connect(m_send, &QPushButton::clicked, this, [this] { press(Action::send); });
    connect(m_verify, &QPushButton::clicked, this, [this] { press(Action::verify); });
    connect(m_complete, &QPushButton::clicked, this, [this] { press(Action::complete); });
    connect(m_resend, &QPushButton::clicked, this, [this] { press(Action::resend); });
    // No request is made here. Dropping the challenge makes step() return sendCode, and the
    // address and invitation are still in their fields.
    connect(m_changeEmail, &QPushButton::clicked, this, [this] {
        m_state.changeEmail();
        render();
    });
    // This connects one signal to another, so a click is passed on as done() and the owner decides
    // where to go.
    connect(m_done, &QPushButton::clicked, this, &AccessFlowView::done);
    connect(&m_store, &LedgerStore::preferredAppLocaleChanged, this, &AccessFlowView::refresh);
    // The chain reads the member pointers, so it can be built only once every control exists.
    chainFocus(focusChain());
    refresh();
}

void AccessFlowView::setState(const AccessFlowState &state)
{
    // The variant was fixed at construction, so the flag is saved across the assignment. Passing a
    // state with reset false to a reset view still leaves a reset view. m_busy is not part of the
    // state and stays as it is.
    const bool reset = m_state.reset;
    m_state = state;
    m_state.reset = reset;
    refresh();
}

QList<QWidget *> AccessFlowView::focusChain() const
{
    // The list covers all steps at once. Qt skips hidden widgets when Tab is pressed, so the chain
    // does not have to be rebuilt as the step changes.
    return { m_email,  m_invitation, m_send,     m_code,     m_verify, m_changeEmail,
             m_resend, m_name,       m_password, m_complete, m_done };
}

// Defined here because the header only forward-declares SignInLink, and converting it to
// QPushButton needs the complete type. The same holds for resendButton().
QPushButton *AccessFlowView::changeEmailButton() const
{
    return m_changeEmail;
}

QPushButton *AccessFlowView::resendButton() const
{
    return m_resend;
}

QString AccessFlowView::errorText() const
{
    return m_state.error.value_or(QString());
}

QString AccessFlowView::stepCaptionText() const
{
    // isHidden() reports only whether the label itself was hidden, so the caption can be read even
    // before the window is shown; isVisible() would be false then.
    return m_stepCaption->isHidden() ? QString() : m_stepCaption->text();
}

// Sets the words that depend on the locale or the variant alone, then leaves the rest to render().
// They come from three sources: the flow's own table, the sign-in entry table and the general
// words in L.
void AccessFlowView::refresh()
{
    const QString locale = m_store.locale();
    const L words{ locale };
    const auto flow = [&](const char *key) {
        return AccessFlowCopy::text(QString::fromLatin1(key), locale);
    };
    const auto entry = [&](const char *key) {
        return AuthEntryCopy::text(QString::fromLatin1(key), locale);
    };
    m_title->setText(flow(m_state.reset ? "forgot" : "join"));
    m_sendHint->setText(flow(m_state.reset ? "resetHint" : "hint"));
    m_emailLabel->setText(words(QStringLiteral("email")));
    m_invitationLabel->setText(words(QStringLiteral("inviteCode")));
    // The loop copies from the labels, so the e-mail and invitation labels must have their new
    // words before it runs.
    for (auto [input, label] :
         { std::pair{ m_email, m_emailLabel }, std::pair{ m_invitation, m_invitationLabel },
           std::pair{ m_name, m_nameLabel } }) {
        input->setPlaceholderText(label->text());
        input->setAccessibleName(label->text());
    }
    m_send->setText(flow("send"));
    m_sent->setText(flow("sent"));
    m_codeLabel->setText(flow("code"));
    m_code->setPlaceholderText(flow("code"));
    m_code->setAccessibleName(flow("code"));
    m_verify->setText(flow("verify"));
    m_changeEmail->setText(flow("changeEmail"));
    m_resend->setText(flow("resend"));
    m_nameLabel->setText(entry("displayName"));
    // The loop above ran before m_nameLabel got its new words, so these two calls give the name
    // field its final text. Without them it would keep the previous locale's words after a
    // language change.
    m_name->setPlaceholderText(entry("displayName"));
    m_name->setAccessibleName(entry("displayName"));
    m_passwordLabel->setText(words(QStringLiteral("password")));
    m_password->setPlaceholderText(words(QStringLiteral("password")));
    m_password->setAccessibleName(words(QStringLiteral("password")));
    m_passwordRule->setText(entry("passwordRule"));
    m_complete->setText(flow(m_state.reset ? "save" : "join"));
    m_doneText->setText(flow("done"));
    m_done->setText(entry("backLogin"));
    render();
}

// Safe to repeat, since it draws from m_state and m_busy and changes neither by itself. It can be
// re-entered through setTyped(), and the inner pass then draws the same state.
void AccessFlowView::render()
{
    const QString locale = m_store.locale();
    const AccessStep step = m_state.step();
    const auto caption = m_state.stepCaption(locale);
    m_stepCaption->setVisible(caption.has_value());
    m_stepCaption->setText(caption.value_or(QString()));

    // step() returns one value, so exactly one of these four is switched on.
    m_sendStep->setVisible(step == AccessStep::sendCode);
    m_verifyStep->setVisible(step == AccessStep::verifyCode);
    m_accountStep->setVisible(step == AccessStep::account);
    m_finishedPanel->setVisible(step == AccessStep::finished);

    // The fields follow the state here, which matters when code changed it. After
    // finishCompletion() clears the password, for instance, this empties the password field too.
    setTyped(m_email, m_state.email);
    setTyped(m_invitation, m_state.invitation);
    setTyped(m_code, m_state.code);
    setTyped(m_name, m_state.name);
    setTyped(m_password, m_state.password);
    // A reset has no invitation: the field is hidden, canSend() does not ask for it and run()
    // sends an empty string.
    m_invitationBlock->setVisible(!m_state.reset);
    showFormMessage(m_emailProblem, m_state.emailRefusal(locale));
    m_send->setEnabled(m_state.canSend() && !m_busy);
    m_sentTo->setText(m_state.email);
    m_verify->setEnabled(m_state.canVerify() && !m_busy);

    // Without a verification the old texts stay in these labels, unseen, because step() does not
    // reach account until verified is set.
    if (m_state.verified) {
        const AccessVerification &v = *m_state.verified;
        m_company->setVisible(!m_state.reset);
        m_company->setText(v.companyName);
        // This is the address the service returned with the verification, while m_sentTo shows the
        // one that was typed.
        m_verifiedEmail->setText(v.email);
        m_accountHint->setText(AccessFlowCopy::text(
            m_state.reset
                ? QStringLiteral("resetHint")
                : (v.existingAccount ? QStringLiteral("existing") : QStringLiteral("new")),
            locale));
    }
    // The name block and the password rule are decided separately. A reset shows only the rule, a
    // join with a new account shows both, and a join with an existing account shows neither.
    m_nameBlock->setVisible(m_state.asksForName());
    showFormMessage(m_nameProblem, m_state.nameRefusal(locale));
    m_passwordRule->setVisible(m_state.setsNewPassword());
    m_complete->setEnabled(m_state.canComplete() && !m_busy);
    // All three buttons get the working look, though at most one of them is on a visible step.
    for (SignInPrimaryButton *button : { m_send, m_verify, m_complete })
        button->setWorking(m_busy);

    m_error->setVisible(m_state.error.has_value());
    m_error->setText(m_state.error.value_or(QString()));
}

void AccessFlowView::setBusy(bool busy)
{
    // Returning early keeps busyChanged to real changes, so a listener sees true and false in
    // turn.
    if (busy == m_busy)
        return;
    // Set before render(), which reads the flag for the buttons; the signal goes out last, when
    // the view already matches it.
    m_busy = busy;
    // The whole flow is locked while a request runs; that is what keeps a second one out.
    for (QWidget *step : { m_sendStep, m_verifyStep, m_accountStep, m_finishedPanel })
        step->setEnabled(!busy);
    render();
    emit busyChanged(busy);
}

void AccessFlowView::press(Action action)
{
    // Locking comes first, since run() starts at once and may even finish before it returns,
    // calling setBusy(false) on the way.
    setBusy(true);
    m_state.error.reset();
    // setBusy() drew the view while the last error was still set, so a second pass is needed to
    // hide it.
    render();
    // The request works on a copy of the state as it was pressed.
    auto task = run(QPointer<AccessFlowView>(this), &m_store, action, m_state);
    // A QCoro task runs on after its Task object is destroyed, so letting it go here does not
    // cancel the request.
    Q_UNUSED(task);
}

// Static, with its parameters held by value in the coroutine frame, because the view may be
// destroyed during an await. After one, the view is reached only through the QPointer. The store
// is a plain pointer and must outlive the request.
QCoro::Task<> AccessFlowView::run(QPointer<AccessFlowView> self, LedgerStore *store, Action action,
                                  AccessFlowState at)
{
    std::exception_ptr failure;
    std::optional<AccessChallenge> challenge;
    std::optional<AccessVerification> verification;
    // Arguments are named before the await: GCC 12 destroys a conditional temporary inside a
    // co_await expression twice.
    const QString invitation = at.reset ? QString() : at.invitation;
    const QString purpose = at.purpose();
    try {
        // Sending and resending make the same request; they differ only in how finish() applies
        // the answer and words a failure.
        if (action == Action::send || action == Action::resend) {
            challenge = co_await store->startAccess(at.email, invitation, purpose);
        } else if (action == Action::verify) {
            // With no challenge there is no request, verification stays empty and finish() leaves
            // the step where it was.
            if (at.challenge)
                verification = co_await store->verifyAccess(at.challenge->challengeID, at.code);
        } else if (at.challenge && at.verified) {
            // Without a challenge there is nothing to complete; that is no failure.
            co_await store->completeAccess(at.challenge->challengeID, at.verified->ticket, at.name,
                                           at.password, at.reset);
        }
    } catch (...) {
        // The exception is stored so that finish() is called in one place, outside the try block;
        // an exception thrown by finish() itself is then not taken for a failed request.
        failure = std::current_exception();
    }
    // The password travels in this frame only as long as the request runs.
    at.password.clear();
    // If the view is gone the result is dropped, as there is no state left to update.
    if (self)
        self->finish(action, failure, challenge, verification);
}

// Applies the outcome to m_state, from which render() works out the next step. A failure touches
// only the error, so the step and the typed values stay and the user can try again.
void AccessFlowView::finish(Action action, const std::exception_ptr &failure,
                            const std::optional<AccessChallenge> &challenge,
                            const std::optional<AccessVerification> &verification)
{
    if (failure) {
        const QString locale = m_store.locale();
        // A resend always gets the general message; the flow's own texts are for the main
        // buttons.
        m_state.error = action == Action::resend
            ? ledgerError(failure, locale)
            : AccessFlowState::mainActionFailure(failure, locale);
    } else {
        switch (action) {
        case Action::send:
            // Storing the challenge is what moves the flow on: step() changes from sendCode to
            // verifyCode.
            m_state.challenge = challenge;
            break;
        case Action::resend:
            // Unlike a first send, this also clears the typed code, as it belonged to the
            // challenge being replaced.
            if (challenge)
                m_state.acceptResentChallenge(*challenge);
            break;
        case Action::verify:
            if (verification)
                m_state.verified = verification;
            break;
        case Action::complete:
            // A reset moves to its finished panel; a join stays on the account step with the
            // password emptied.
            m_state.finishCompletion();
            break;
        }
    }
    setBusy(false);
    // setBusy(false) returns without drawing if the flag was already false; this call draws the
    // new state in that case too.
    render();
}

// findChildren() searches the whole tree, so fields nested in step blocks are covered. The lambdas
// were connected with this view as their context, which makes it their receiver, so the disconnect
// removes them as well.
AccessFlowView::~AccessFlowView()
{
    // Children are destroyed after this object's members; their last signals (focus and text
    // changes as they go) must not reach the half-destroyed page.
    for (QObject *child : findChildren<QObject *>())
        QObject::disconnect(child, nullptr, this, nullptr);
}
