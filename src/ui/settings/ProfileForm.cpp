/*
 * Edits the signed-in member's display name and sends it through the store. ProfileFormState holds
 * the decisions; the form passes typing, clicks and request results to it and then calls render(),
 * which copies the state into the widgets. save() and checkResult() follow one path: a begin call
 * claims the request, the store is awaited, and the result settles the state. Since the page can
 * be destroyed during the await, both test a guarded pointer before touching a member again.
 */
#include "settings/ProfileForm.h"

#include "foundation/FieldError.h"
#include "foundation/LedgerError.h"
#include "foundation/LedgerFormSection.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "shared/CompanyIdentityCopy.h"
#include "shared/ManagementMutation.h"
#include "store/LedgerStore.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <tuple>

namespace {

QLabel *profileNote(LedgerTextSize::TextStyle style = LedgerTextSize::TextStyle::caption)
{
    return ledgerLabel(style, true, true);
}

// Auto-default is off so that Enter in the name field cannot press one of these buttons when the
// form sits in a dialog.
QPushButton *profileButton(const QString &objectName, const QString &text)
{
    auto *button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    return button;
}

// The name and e-mail are left out, so comparing two results ignores a rename. A missing snapshot
// gives nullopt, which differs from any filled tuple.
std::optional<std::tuple<QString, QString, bool>> profileIdentityOf(const LedgerStore &store)
{
    const std::optional<LedgerSnapshot> &snapshot = store.snapshot();
    if (!snapshot)
        return std::nullopt;
    return std::tuple{ snapshot->company.id, snapshot->currentMember.id,
                       snapshot->currentMember.active };
}

// The failure of one request of the page, if any (a task cannot carry an exception_ptr itself).
struct ProfileRequestOutcome
{
    std::exception_ptr failure;
};

// Turns a thrown failure into a value, so the caller can first check that the page still exists
// and only then read the error.
QCoro::Task<ProfileRequestOutcome> profileOutcomeOf(QCoro::Task<void> request)
{
    ProfileRequestOutcome outcome;
    try {
        co_await std::move(request);
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    co_return outcome;
}

SettingsEditor::Fields profileFields(const LedgerStore &store, bool embeddedInSettings)
{
    const QString locale = store.locale();
    return SettingsEditor::Fields::of(locale,
                                      CompanyIdentityCopy::text(QStringLiteral("profile"), locale),
                                      350, embeddedInSettings);
}

} // namespace

ProfileForm::ProfileForm(LedgerStore &store, bool embeddedInSettings, QWidget *parent)
    : SettingsEditor(
        profileFields(store, embeddedInSettings),
        [this] {
            // The task handle can go at once: a QCoro coroutine starts when called and runs on
            // without it. The callback captures this before the form's members exist, so it must
            // not be called during construction.
            auto task = save();
            Q_UNUSED(task);
        },
        parent),
      m_store(store), m_state(store.snapshot()), m_watched(profileIdentityOf(store)),
      m_email(ledgerLabel(LedgerTextSize::TextStyle::body, false, true)), m_name(new QLineEdit),
      m_invalid(new FieldError), m_messageSection(new LedgerFormSection),
      m_message(profileNote(LedgerTextSize::TextStyle::subheadline)),
      m_unknownSection(new LedgerFormSection),
      m_check(profileButton(QStringLiteral("checkProfile"), {})),
      m_conflictSection(new LedgerFormSection),
      m_currentName(ledgerLabel(LedgerTextSize::TextStyle::body, false, true)),
      m_useCurrent(profileButton(QStringLiteral("useCurrentName"), {})),
      m_keepDraft(profileButton(QStringLiteral("keepDraft"), {}))
{
    setObjectName(QStringLiteral("profileForm"));
    const QString locale = store.locale();
    // Captures the local locale by reference, so it must not be stored or used in a connection
    // that outlives the constructor.
    auto words = [&locale](const char *key) {
        return CompanyIdentityCopy::text(QLatin1String(key), locale);
    };

    auto *form = new QWidget;
    form->setBackgroundRole(QPalette::Window);
    form->setAutoFillBackground(true);
    auto *sections = new QVBoxLayout(form);
    sections->setContentsMargins(16, 12, 16, 16);
    sections->setSpacing(14);

    auto *identity = new LedgerFormSection(form);
    auto *fields = new QWidget;
    auto *grid = new QFormLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setRowWrapPolicy(QFormLayout::WrapLongRows);
    m_email->setObjectName(QStringLiteral("profileEmail"));
    m_email->setText(m_state.email());
    m_email->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_name->setObjectName(QStringLiteral("profileName"));
    m_name->setText(m_state.draft().name);
    m_name->setAccessibleName(words("displayName"));
    grid->addRow(words("loginEmail"), m_email);
    grid->addRow(words("displayName"), m_name);
    identity->addRow(fields);
    QLabel *hint = profileNote();
    hint->setText(words("profileHint"));
    identity->addRow(hint);
    m_invalid->setObjectName(QStringLiteral("profileNameInvalid"));
    identity->addRow(m_invalid);
    sections->addWidget(identity);

    m_message->setObjectName(QStringLiteral("profileMessage"));
    m_messageSection->addRow(m_message);
    sections->addWidget(m_messageSection);

    QLabel *unknown = profileNote(LedgerTextSize::TextStyle::subheadline);
    unknown->setText(words("nameUnknown"));
    m_unknownSection->addRow(unknown);
    m_check->setText(words("checkProfile"));
    m_check->setIcon(SymbolIcon::icon(QStringLiteral("arrow.clockwise"),
                                      LedgerTheme::accent(LedgerTheme::scheme(palette()))));
    m_unknownSection->addRow(m_check);
    sections->addWidget(m_unknownSection);

    QLabel *conflict = profileNote(LedgerTextSize::TextStyle::subheadline);
    conflict->setText(words("nameConflict"));
    m_conflictSection->addRow(conflict);
    auto *current = new QWidget;
    auto *currentRow = new QFormLayout(current);
    currentRow->setContentsMargins(0, 0, 0, 0);
    currentRow->setRowWrapPolicy(QFormLayout::WrapLongRows);
    m_currentName->setObjectName(QStringLiteral("profileCurrentName"));
    currentRow->addRow(words("currentName"), m_currentName);
    m_conflictSection->addRow(current);
    m_useCurrent->setText(words("useCurrentName"));
    m_keepDraft->setText(words("keepDraft"));
    m_conflictSection->addRow(m_useCurrent);
    m_conflictSection->addRow(m_keepDraft);
    sections->addWidget(m_conflictSection);
    sections->addStretch(1);

    auto *scroll = verticalScroll(form);
    setContent(scroll);

    // textEdited fires for the user's edits, not for setText(), so the setText() in render() does
    // not come back here.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_state.setName(text);
        render();
    });
    connect(m_check, &QPushButton::clicked, this, [this] {
        auto task = checkResult();
        Q_UNUSED(task);
    });
    connect(m_useCurrent, &QPushButton::clicked, this, [this] {
        m_state.useCurrentName(m_store.snapshot());
        render();
    });
    connect(m_keepDraft, &QPushButton::clicked, this, [this] {
        m_state.keepDraft(m_store.snapshot());
        render();
    });
    connect(&m_store, &LedgerStore::snapshotChanged, this, &ProfileForm::watchIdentity);
    connect(&m_store, &LedgerStore::isBusyChanged, this, &ProfileForm::render);
    // Comes last because render() touches the widgets and sections built above.
    render();
}

ProfileForm::~ProfileForm() = default;

// Compares the watched tuple first, so sameIdentity() is asked only after a change. Example: (c1,
// m1, true) becoming (c1, m1, false) differs, sameIdentity() refuses an inactive member, and the
// page closes. Losing the snapshot closes it too, and so does the first snapshot to reach a page
// opened without one, as that page has no identity to match.
void ProfileForm::watchIdentity()
{
    // Only a change of company, member or the member's active flag can close the page; a new
    // name alone shows as a conflict.
    const auto now = profileIdentityOf(m_store);
    if (now != m_watched) {
        m_watched = now;
        if (!m_state.sameIdentity(m_store.snapshot())) {
            dismiss();
            return;
        }
    }
    render();
}

void ProfileForm::showState(const ProfileFormState &state)
{
    m_state = state;
    render();
}

void ProfileForm::render()
{
    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    const ProfileNameDraft &draft = m_state.draft();
    // setText() moves the cursor to the end and clears the undo history, so it is skipped while
    // the field already shows the draft; otherwise typing in the middle of a name would lose its
    // place.
    if (m_name->text() != draft.name)
        m_name->setText(draft.name);
    m_name->setEnabled(!draft.pendingName);
    m_invalid->setMessage(m_state.nameProblem(m_store.locale()),
                          m_state.nameProblemIsLength() ? FieldError::Tone::note
                                                        : FieldError::Tone::danger);
    m_message->setText(m_state.message().value_or(QString()));
    m_messageSection->setVisible(m_state.message().has_value());
    m_unknownSection->setVisible(m_state.showsUnknownOutcome());
    m_conflictSection->setVisible(m_state.showsConflict(snapshot));
    m_currentName->setText(snapshot ? snapshot->currentMember.name : QString());

    setBusy(m_state.busy(m_store.isBusy()));
    setCanSave(m_state.canSave(snapshot));
    setHasChanges(m_state.hasChanges());
}

// beginSave() both checks and claims the request: a second call before the first ends gets no name
// and returns. The render() before the await shows the page as busy at once.
QCoro::Task<void> ProfileForm::save()
{
    const std::optional<QString> name = m_state.beginSave(m_store.snapshot(), m_store.isBusy());
    if (!name)
        co_return;
    render();
    const QPointer<ProfileForm> self(this);
    // Lives in the coroutine, so nothing after the await needs this until self has been tested.
    // The store itself must outlast the request.
    LedgerStore *store = &m_store;
    const std::exception_ptr failure
        = (co_await profileOutcomeOf(store->updateProfile(*name, false))).failure;
    if (!self)
        co_return;
    if (failure) {
        // The snapshot is read afresh, as it may have been replaced during the await. An uncertain
        // failure locks the name for checkResult() to settle; a definite one leaves it open to
        // edit and send again.
        m_state.saveFailed(store->snapshot(), managementMutationIsUncertain(failure),
                           ledgerError(failure, store->locale()));
        render();
        co_return;
    }
    finish(m_state.saveSucceeded(store->snapshot()));
}

QCoro::Task<void> ProfileForm::checkResult()
{
    if (!m_state.beginCheck(m_store.snapshot(), m_store.isBusy()))
        co_return;
    render();
    const QPointer<ProfileForm> self(this);
    LedgerStore *store = &m_store;
    // A refresh that succeeds only brings the company's present data; checkSucceeded() decides
    // from the name in it whether the lost save took effect.
    const std::exception_ptr failure = (co_await profileOutcomeOf(store->refresh(false))).failure;
    if (!self)
        co_return;
    if (failure) {
        m_state.checkFailed(store->snapshot(), ledgerError(failure, store->locale()));
        render();
        co_return;
    }
    finish(m_state.checkSucceeded(store->snapshot(), store->locale()));
}

void ProfileForm::finish(ProfileFormState::Next next)
{
    render();
    if (next == ProfileFormState::Next::close)
        dismiss();
}

QStringList ProfileForm::visibleTexts() const
{
    QStringList texts;
    // isVisibleTo(this) ignores whether the page itself is on screen, so a form not yet shown
    // still reports its texts. Hidden sections drop out, and so do button captions and the typed
    // name, which are not labels.
    for (const QLabel *label : content()->findChildren<QLabel *>()) {
        if (label->isVisibleTo(this) && !label->text().isEmpty())
            texts.append(label->text());
    }
    return texts;
}
