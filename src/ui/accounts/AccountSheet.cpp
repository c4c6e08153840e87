/*
 * Keeps the shared widgets of an account sheet and its draft in step. User input goes from the
 * fields to the draft's setters, the draft's change signal calls the sheet's render(), and
 * render() writes the draft's values back through the helpers here, so the draft holds the truth
 * and the widgets only mirror it. Leaving runs through cancel(), which may ask first, and ends in
 * finish(). A concrete sheet places the widgets and then calls finishBuilding(); before that
 * neither draft nor store triggers a redraw.
 */
#include "accounts/AccountSheet.h"

#include "accounts/AccountDraftModel.h"
#include "accounts/AccountFormSections.h"
#include "accounts/AccountsCopy.h"
#include "foundation/FieldError.h"
#include "foundation/FormMessage.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTheme.h"
#include "shared/SheetQuestionLook.h"
#include "store/LedgerStore.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

AccountSheet::AccountSheet(LedgerStore &store, AccountDraftModel *draft,
                           std::optional<QString> accountID, QSize size, bool resizesWithContent,
                           QWidget *parent)
    : LedgerSheet(parent, size, resizesWithContent), m_store(store),
      m_title(ledgerLabel(LedgerTextSize::TextStyle::headline, false, true)), m_name(new QLineEdit),
      m_nameProblem(new FieldError), m_search(new QLineEdit),
      m_assignment(new AccountAssignmentFields(store, accountID)),
      m_funding(new AccountFundingFields(store, accountID)), m_cancel(new QPushButton),
      m_draft(*draft)
{
    // The sheet takes ownership, so the draft lives as long as the sheet's reference to it. The
    // pointer was already dereferenced in the initializer list and must not be null.
    draft->setParent(this);
    LedgerFormSurface::apply(this);
    // A title longer than the room between the toolbar's buttons wraps rather than widening the
    // sheet past its size.
    m_title->setAlignment(Qt::AlignCenter);
    m_name->setObjectName(QStringLiteral("accountName"));
    m_name->setMinimumHeight(32);
    m_nameProblem->setObjectName(QStringLiteral("accountNameProblem"));
    m_search->setObjectName(QStringLiteral("currencySearch"));
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumHeight(32);
    // In a dialog, Enter in a text field presses an auto-default button; without this, Enter while
    // typing could cancel the sheet.
    m_cancel->setAutoDefault(false);

    // textEdited fires for user typing but not for setText(), so the write-back in renderDraft()
    // does not loop into the draft.
    connect(m_name, &QLineEdit::textEdited, draft, &AccountDraftModel::setName);
    connect(m_search, &QLineEdit::textEdited, draft, &AccountDraftModel::setCurrencySearch);
    connect(m_assignment, &AccountAssignmentFields::purposeChosen, draft,
            &AccountDraftModel::setPurpose);
    connect(m_assignment, &AccountAssignmentFields::operatorChosen, draft,
            &AccountDraftModel::setOperatorID);
    connect(m_assignment, &AccountAssignmentFields::returnAccountChosen, draft,
            &AccountDraftModel::setReturnAccountID);
    connect(m_funding, &AccountFundingFields::selectionChanged, draft,
            &AccountDraftModel::setFundingMemberIDs);
    connect(m_cancel, &QPushButton::clicked, this, &AccountSheet::cancel);
}

void AccountSheet::finishBuilding()
{
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    connect(shortcut, &QShortcut::activated, this, &AccountSheet::startSave);
    connect(&m_draft, &AccountDraftModel::changed, this, &AccountSheet::render);
    connect(&m_draft, &AccountDraftModel::finished, this, &AccountSheet::finish);
    // Rights, the busy flag and the candidates follow the store while the sheet is open.
    connect(&m_store, &LedgerStore::snapshotChanged, this, &AccountSheet::render);
    connect(&m_store, &LedgerStore::isBusyChanged, this, &AccountSheet::render);
    // Set before the first render() and outside the constructor: render() is pure virtual there,
    // and the widgets it draws are not placed yet.
    m_built = true;
    render();
}

QMessageBox *AccountSheet::discardConfirmation() const
{
    return m_confirmation;
}

bool AccountSheet::holdsUnsavedWork() const
{
    // A held draft does not count, because its request was already sent: a typed but unsent name
    // gives true, the same name with an unconfirmed save gives false.
    return m_draft.submitting() || (m_draft.hasDraft() && !m_draft.held());
}

void AccountSheet::askToClose()
{
    cancel();
}

void AccountSheet::reject()
{
    cancel();
}

void AccountSheet::cancel()
{
    if (m_draft.submitting())
        return;
    if (m_draft.held() || !m_draft.hasDraft()) {
        finish();
        return;
    }
    // The guarded pointer becomes null once the box is destroyed, so a repeated Cancel does not
    // stack a second question, yet a later one can ask again.
    if (m_confirmation)
        return;
    const QString locale = m_store.locale();
    const SheetQuestionTexts texts{ .title
                                    = AccountsCopy::text(QStringLiteral("discardTitle"), locale),
                                    .informative = QString(),
                                    .confirm
                                    = AccountsCopy::text(QStringLiteral("discard"), locale),
                                    .keep = keepDraftTitle(),
                                    .icon = QMessageBox::NoIcon };
    // This question has always had no window title of its own.
    const SheetQuestionLook look{ .boxName = QStringLiteral("discardConfirmation"),
                                  .confirmName = QString(),
                                  .keepName = QString(),
                                  .windowTitled = false };
    m_confirmation = askSheetQuestion(this, texts, look, [this] { finish(); });
}

void AccountSheet::finish()
{
    // Must come before dismiss(): the draft may still differ from the stored account, and
    // closeEvent() would then refuse the close.
    m_done = true;
    if (m_confirmation)
        m_confirmation->close();
    dismiss();
}

void AccountSheet::startSave()
{
    // The shortcut is connected straight to this method, so the check cannot be left to a button's
    // enabled state.
    if (!m_draft.canSave())
        return;
    // The draft runs the request to its end; its outcome comes back through its signals.
    auto task = m_draft.save();
    // Dropping a QCoro task does not cancel its coroutine, which carries on after this method
    // returns.
    Q_UNUSED(task);
}

void AccountSheet::closeEvent(QCloseEvent *event)
{
    // The window's own close is Cancel (LedgerSheet); a close by code leaves no draft behind.
    if (!event->spontaneous() && !m_done && holdsUnsavedWork()) {
        event->ignore();
        return;
    }
    LedgerSheet::closeEvent(event);
}

void AccountSheet::changeEvent(QEvent *event)
{
    LedgerSheet::changeEvent(event);
    // The message colour is computed from the palette, so a theme change needs a redraw. Palette
    // events can also arrive during construction, before render() may run.
    if (event->type() == QEvent::PaletteChange && m_built)
        render();
}

void AccountSheet::renderDraft()
{
    // setText() moves the cursor to the end, so writing an equal text back would disturb someone
    // typing in the middle of the name.
    if (m_name->text() != m_draft.name())
        m_name->setText(m_draft.name());
    m_nameProblem->setMessage(m_draft.nameRefusal());
    m_search->setPlaceholderText(
        AccountsCopy::text(QStringLiteral("currencySearch"), m_store.locale()));
    m_assignment->setValues(m_draft.currencySet(), m_draft.purpose(), m_draft.operatorID(),
                            m_draft.returnAccountID());
    m_funding->setValues(m_draft.currencySet(), m_draft.fundingMemberIDs());
}

void AccountSheet::renderMessage(QLabel *label) const
{
    QPalette red = label->palette();
    red.setColor(QPalette::WindowText, LedgerTheme::danger(LedgerTheme::scheme(palette())));
    label->setPalette(red);
    showFormMessage(label, m_draft.message());
}

bool AccountSheet::draftEditable() const
{
    // While any operation of the store runs the draft takes no input, as during the sheet's own
    // requests: the snapshot its choices are checked against may be replaced.
    return !m_draft.submitting() && !m_draft.held() && !m_store.isBusy();
}

void AccountSheet::publishDraftState()
{
    setBusy(m_draft.submitting());
    // An edited, unsent draft blocks dismissal altogether; an untouched or held one blocks it only
    // while a request runs. render() has to call this after each change, or the sheet keeps an
    // outdated rule.
    setDismissal(m_draft.hasDraft() && !m_draft.held() ? Dismissal::never : Dismissal::unlessBusy);
}
