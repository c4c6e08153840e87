// From the draft to the service: the command, its checks, the sending with its one retry rule,
// the save button's title and the money previews of the panels.
#include "entry/EntryKind.h"
#include "entry/TransactionFormBatch.h"
#include "entry/TransactionFormModel.h"

#include "entry/EntryMoneyPreview.h"
#include "entry/EntryRules.h"
#include "entry/EntryValidationError.h"
#include "foundation/LedgerError.h"
#include "model/LedgerDay.h"
#include "model/RecordLookup.h"
#include "money/ExactRatio.h"
#include "money/Money.h"
#include "period/LedgerClock.h"
#include "rules/CategoryDirectory.h"
#include "rules/LedgerEntryAccess.h"
#include "rules/OpeningBalancePolicy.h"
#include "service/APIError.h"
#include "service/ShortBalance.h"
#include "shared/CommandTextLimit.h"
#include "shared/EntryCopy.h"
#include "shared/EntryWords.h"
#include "shared/InsufficientFunds.h"
#include "shared/ResultUncertainty.h"
#include "store/LedgerStore.h"

#include <QUuid>

namespace {

bool offers(const QList<Account> &options, const QString &id)
{
    return RecordLookup::contains(options, id);
}

// Marked noreturn so a guard that calls it ends the path: the code after `if (!own ...)
// refuse(...)` may dereference `own`.
[[noreturn]] void refuse(EntryValidationError::Case errorCase)
{
    throw EntryValidationError(errorCase);
}

// Status 0 is no HTTP status; the checks made here use it for refusals that no reply from the
// service produced.
[[noreturn]] void invalidInput()
{
    throw APIError(0, APIErrorCode::kInvalidInput);
}

std::optional<QString> unlessEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

} // namespace

// Checks the draft and builds the command without changing the form. The first check that fails
// throws, so their order decides which message the member sees when several things are wrong.
// Choices the form asks for throw EntryValidationError, the rest mostly APIError, and submit()
// handles the two differently. Amounts are whole minor units throughout.
TransactionInput TransactionFormModel::makeInput() const
{
    const LedgerSnapshot *current = snapshot();
    // Without a snapshot the list is empty, so the category is then validated against no
    // categories at all.
    const QList<Category> categories = current
        ? CategoryDirectory(current->categories).ordered(m_kind, false)
        : QList<Category>();
    EntryRules::validateCategory(m_kind, m_categoryID, categories);

    // Having an account is not enough: it must also hold the chosen currency, or the member is
    // asked for an account again.
    const std::optional<Account> own = primaryAccount();
    if (!own || !own->currencies.contains(m_currency))
        refuse(EntryValidationError::Case::accountRequired);

    // The text is read in the number format's locale, which is kept apart from the language of the
    // messages. Zero is refused along with negative amounts.
    const qint64 amountMinor = Money::parse(m_amount, m_currency, m_numericFormat.locale);
    if (amountMinor <= 0)
        refuse(EntryValidationError::Case::positiveAmount);

    // The right is asked for the action belonging to this kind and on the member's own side only.
    // The other side of a transfer or exchange is limited by targetOptions() below.
    if (!m_store.can(LedgerEntryAccess::action(m_kind), own->id))
        throw APIError(403, QStringLiteral("forbidden"));

    // A refund needs an original income or an outside reference, and a reference of blanks counts
    // as none. A chosen original must still be refundable even when a reference was typed too.
    if (m_kind == EntryKind::refund) {
        if (m_originalIncomeID.isEmpty() && m_refundReference.trimmed().isEmpty())
            throw APIError(0, QStringLiteral("refund_reference_required"));
        if (!m_originalIncomeID.isEmpty() && !refundableIncomeIDs().contains(m_originalIncomeID))
            throw APIError(0, QStringLiteral("refund_original_unavailable"));
    }

    // Refunds count as outgoing, as do expenses, transfers and exchanges.
    const bool outgoing = m_kind != EntryKind::income && m_kind != EntryKind::opening;
    // An employee account may not go below zero. With a balance of 50000, an amount of 50000
    // passes and 50001 is refused. An unknown balance is refused as well, since the amount cannot
    // be compared with it.
    if (own->isEmployeeAccount() && outgoing) {
        const std::optional<qint64> balance = EntryMoneyPreview::balanceOf(*own, m_currency);
        if (!balance)
            throw EntryValidationError::reserveUnknown(m_currency);
        if (*balance < amountMinor)
            throw EntryValidationError::reserveInsufficient(*balance, m_currency);
    }

    const bool paired = m_kind == EntryKind::transfer || m_kind == EntryKind::exchange;
    const QList<Account> options = paired ? targetOptions() : QList<Account>();
    if (paired && !offers(options, m_target))
        refuse(EntryValidationError::Case::destinationRequired);

    // Stays empty for every kind but exchange; the later dereference is reached only behind the
    // same kind test.
    std::optional<qint64> targetAmountMinor;
    if (m_kind == EntryKind::exchange)
        targetAmountMinor = Money::parse(m_targetAmount, m_targetCurrency, m_numericFormat.locale);

    // Past this block `receiving` holds a value for both paired kinds, which the checks below and
    // the transfer purpose rely on. The looked-up account's own id is tested against the options,
    // because its fields are what gets read from here on.
    std::optional<Account> receiving;
    if (paired) {
        receiving = destination();
        if (!receiving || !offers(options, receiving->id))
            refuse(EntryValidationError::Case::destinationRequired);
    }
    // A transfer keeps one currency, so the destination must hold it, and it must be another
    // account.
    if (m_kind == EntryKind::transfer
        && (receiving->id == own->id || !receiving->currencies.contains(m_currency)))
        invalidInput();
    // An exchange is not required to change accounts here, only currencies: the received side must
    // be at least one minor unit, in a different currency that the destination holds.
    if (m_kind == EntryKind::exchange
        && (*targetAmountMinor < 1 || m_targetCurrency == m_currency
            || !receiving->currencies.contains(m_targetCurrency)))
        invalidInput();

    // Today's date comes from the ledger's clock and time zone. It stays the date of every kind
    // except an opening balance.
    QString day = LedgerDay::localGregorian(LedgerClock::now(), LedgerClock::timeZone());
    if (m_kind == EntryKind::opening) {
        // An opening balance belongs on the bookkeeping start date and only where the opening
        // rules allow one; dated today it would land inside the books.
        if (!current)
            refuse(EntryValidationError::Case::openingUnavailable);
        const std::optional<QString> recordingDay
            = OpeningBalancePolicy::recordingDate(*current, day);
        // Both must hold: a recording date exists, and the policy allows an opening for this very
        // account and currency.
        if (!recordingDay
            || !OpeningBalancePolicy::evaluate(*current, own->id, m_currency).canRecord())
            refuse(EntryValidationError::Case::openingUnavailable);
        day = *recordingDay;
    }

    TransactionInput input;
    input.kind = m_kind;
    input.date = day;
    input.note = m_note;
    input.categoryID = unlessEmpty(m_categoryID);
    // Income and openings fill only the target, expenses and refunds only the source, and
    // transfers and exchanges both. The same split is used again in sendFinished() to find the
    // member's own account.
    const bool ownIsTarget = m_kind == EntryKind::income || m_kind == EntryKind::opening;
    if (!ownIsTarget)
        input.sourceAccountID = m_source;
    if (ownIsTarget || paired)
        input.targetAccountID = m_target;
    input.currency = m_currency;
    if (m_kind == EntryKind::exchange) {
        input.targetCurrency = m_targetCurrency;
        input.targetAmountMinor = targetAmountMinor;
    }
    input.amountMinor = amountMinor;
    input.attachmentIDs = m_attachments;
    // Each build makes a new key. A command kept after an uncertain result is sent again with the
    // key it already has, so building it afresh for a retry would lose the link between the two
    // attempts.
    input.idempotencyKey = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    if (m_kind == EntryKind::refund) {
        input.originalTransactionID = unlessEmpty(m_originalIncomeID);
        // The typed reference is sent only when no original income is chosen; with both present
        // the original wins.
        if (m_originalIncomeID.isEmpty())
            input.externalReference = m_refundReference.trimmed();
    }
    if (m_kind == EntryKind::transfer)
        input.transferPurpose = LedgerEntryAccess::transferPurpose(*own, *receiving);
    return input;
}

// Sends either the kept command or one freshly built from the draft. A draft that fails a check
// shows its message and returns before the form is marked as submitting, so nothing is sent.
void TransactionFormModel::submit()
{
    if (busy())
        return;
    // Lives until the function returns, so the early returns below are covered by it too.
    Batch batch(*this);
    TransactionInput input;
    if (m_uncertainInput) {
        // Until one attempt succeeds, the kept command is the only thing that may be sent.
        input = *m_uncertainInput;
    } else {
        try {
            input = makeInput();
        } catch (const EntryValidationError &error) {
            setFormError(error.message(locale()));
            // A missing category also leaves the amount stage. A missing destination takes the
            // focus off the amounts, while the other refusals put it on the source amount.
            if (error.errorCase() == EntryValidationError::Case::categoryRequired)
                m_amountStage = false;
            setFocusedAmount(error.errorCase() == EntryValidationError::Case::destinationRequired
                                 ? std::nullopt
                                 : std::optional(AmountFocus::source));
            return;
        } catch (...) {
            // APIErrors from the checks and whatever else building throws are turned into text
            // here, so no exception leaves submit().
            setFormError(ledgerError(std::current_exception(), locale()));
            setFocusedAmount(AmountFocus::source);
            return;
        }
        // The books keep notes up to a length; a longer one would only come back refused.
        if (const auto tooLong = CommandTextLimit::refusal({ .note = input.note }, locale())) {
            setFormError(*tooLong);
            return;
        }
    }
    // Must come before send(): a QCoro task starts running at once, and if the store finished
    // without suspending, sendFinished() would already have cleared the flag by the time send()
    // returned.
    setSubmitting(true);
    setFocusedAmount(std::nullopt);
    // Dropping the task does not cancel the coroutine; it runs on and reports through
    // sendFinished().
    auto task = send(QPointer<TransactionFormModel>(this), &m_store, input);
    Q_UNUSED(task);
}

// Puts the form in the state of an uncertain result without sending anything. A draft that fails
// the checks leaves the form as it was.
void TransactionFormModel::showUncertainPreview()
{
    Batch batch(*this);
    try {
        setUncertainInput(makeInput());
    } catch (...) {
    }
}

// The command is taken by value because the coroutine outlives the call to submit(), whose local
// it was. The form may be destroyed during the wait, so it is reached only through the QPointer;
// the store is a plain pointer and must outlive the wait.
QCoro::Task<void> TransactionFormModel::send(QPointer<TransactionFormModel> self,
                                             LedgerStore *store, TransactionInput input)
{
    std::exception_ptr failure;
    try {
        // The store publishes a failure too, so the window still tells one that ended the
        // session and closed the sheet with the workspace.
        co_await store->postTransaction(input, true);
    } catch (...) {
        failure = std::current_exception();
    }
    // With the form gone the result is dropped here.
    if (self)
        self->sendFinished(input, failure);
}

// A null `failure` means the entry was booked. Otherwise the failure decides whether the command
// is kept for an identical retry or the draft is opened for correction.
void TransactionFormModel::sendFinished(const TransactionInput &input,
                                        const std::exception_ptr &failure)
{
    Batch batch(*this);
    if (!failure) {
        // The account and currency come from the command that was sent, not from the draft's
        // fields. They are remembered as the next default, stored per company and member; without
        // a snapshot they stay in memory only.
        m_preferences.accountID
            = (m_kind == EntryKind::income || m_kind == EntryKind::opening ? input.targetAccountID
                                                                           : input.sourceAccountID)
                  .value_or(QString());
        m_preferences.currency = input.currency;
        if (const LedgerSnapshot *current = snapshot())
            m_preferences.save(m_defaults, current->company.id, current->currentMember.id);
        setUncertainInput(std::nullopt);
        m_saved = true;
        m_dismiss = true;
        setSubmitting(false);
        return;
    }
    // A definite failure leaves a kept command kept: the first attempt may still have booked.
    if (resultIsUncertain(failure)) {
        // The whole command is kept, key included, so the next submit() repeats it and skips
        // makeInput().
        setUncertainInput(input);
    } else if (!m_uncertainInput) {
        // Sending locked the editor and took the keyboard from it; it goes back to the amount,
        // as after a refusal before sending, so the member corrects the entry from the keys as
        // soon as the failure's message closes. A kept command stays locked and keeps none.
        setFocusedAmount(AmountFocus::source);
    }
    setFormError(sendFailure(input, failure));
    setSubmitting(false);
}

// The account named in a message about missing funds is looked up from the sent command; without a
// snapshot there is none to name.
QString TransactionFormModel::sendFailure(const TransactionInput &input,
                                          const std::exception_ptr &failure) const
{
    const LedgerSnapshot *current = snapshot();
    return InsufficientFunds::message(
        failure, current ? ShortBalance::drawnAccount(input, *current) : nullptr, locale());
}

QString TransactionFormModel::saveTitle() const
{
    const QString language = locale();
    // Tested before the kinds, since pressing the button then resends the kept command whatever
    // the draft says.
    if (m_uncertainInput)
        return EntryWords::text(QStringLiteral("retryOriginal"), language);
    if (m_kind == EntryKind::refund)
        return RefundEntryCopy::text(QStringLiteral("save"), language);
    if (m_kind == EntryKind::exchange)
        return EntryWords::text(QStringLiteral("confirmExchange"), language);
    if (m_kind == EntryKind::transfer) {
        // The member's own side is tested first, so a transfer between two employee accounts is
        // titled as a return, not as funding.
        const std::optional<Account> own = primaryAccount();
        if (own && own->isEmployeeAccount())
            return EntryWords::text(QStringLiteral("confirmReturn"), language);
        const std::optional<Account> receiving = destination();
        if (receiving && receiving->isEmployeeAccount())
            return EntryWords::text(QStringLiteral("confirmFunding"), language);
        return EntryWords::text(QStringLiteral("confirmTransfer"), language);
    }
    if (m_kind == EntryKind::income)
        return EntryWords::text(QStringLiteral("saveIncome"), language);
    if (m_kind == EntryKind::opening)
        return EntryWords::text(QStringLiteral("saveOpening"), language);
    return EntryWords::text(QStringLiteral("saveExpense"), language);
}

// ---- Money previews ---------------------------------------------------------------------------

std::optional<QString> TransactionFormModel::availableBalance() const
{
    const std::optional<Account> own = primaryAccount();
    if (!own)
        return std::nullopt;
    const std::optional<qint64> balance = EntryMoneyPreview::balanceOf(*own, m_currency);
    if (!balance)
        return std::nullopt;
    return EntryCopy::text(QStringLiteral("available"), locale()) + QLatin1Char(' ')
        + Money::format(*balance, m_currency, locale());
}

bool TransactionFormModel::reservePreviewUnavailable() const
{
    return EntryMoneyPreview::reserveUnavailable(primaryAccount(), m_kind, m_amount, m_currency,
                                                 m_numericFormat.locale);
}

// An empty amount hides the line. An amount that cannot be read or is not positive, or an unknown
// balance, keeps the label with a dash instead.
std::optional<QString> TransactionFormModel::projectedSummary() const
{
    const std::optional<Account> own = primaryAccount();
    if (!own || m_amount.isEmpty() || reservePreviewUnavailable())
        return std::nullopt;
    const QString label = EntryWords::text(QStringLiteral("afterSavingShort"), locale());
    const std::optional<qint64> amount
        = EntryMoneyPreview::positiveAmount(m_amount, m_currency, m_numericFormat.locale);
    const std::optional<qint64> balance = EntryMoneyPreview::balanceOf(*own, m_currency);
    if (!amount || !balance)
        return label + QStringLiteral(" \u2014");
    // Matches `outgoing` in makeInput(): a refund lowers the balance.
    const bool adds = m_kind == EntryKind::income || m_kind == EntryKind::opening;
    return label + QLatin1Char(' ')
        + EntryMoneyPreview::balanceAfter(balance, *amount, adds, m_currency, locale());
}

// Shows one side of a transfer or exchange after saving: the destination when `receiving`,
// otherwise the member's own account.
std::optional<QString> TransactionFormModel::pairedPreview(bool receiving) const
{
    if (reservePreviewUnavailable())
        return std::nullopt;
    const std::optional<Account> account = receiving ? destination() : primaryAccount();
    if (!account)
        return std::nullopt;
    // Only the receiving side of an exchange reads the second amount. For 100 USD into IDR the
    // source side uses 100 and USD, the receiving side the IDR amount; a transfer uses `m_amount`
    // on both sides.
    const bool exchangeReceived = receiving && m_kind == EntryKind::exchange;
    const QString &currency = exchangeReceived ? m_targetCurrency : m_currency;
    const QString &text = exchangeReceived ? m_targetAmount : m_amount;
    const std::optional<qint64> amount
        = EntryMoneyPreview::positiveAmount(text, currency, m_numericFormat.locale);
    // A destination can be on offer without the right to view it, so its balance is shown only
    // with that right.
    if (!amount || !m_store.can(QStringLiteral("view"), account->id))
        return std::nullopt;
    return EntryCopy::text(QStringLiteral("afterBalance"), locale()) + QLatin1Char(' ')
        + EntryMoneyPreview::balanceAfter(EntryMoneyPreview::balanceOf(*account, currency), *amount,
                                          receiving, currency, locale());
}

// There is no rate until both amounts are positive and the currencies differ.
std::optional<QString> TransactionFormModel::enteredExchangeRate() const
{
    if (m_currency == m_targetCurrency)
        return std::nullopt;
    const std::optional<qint64> sent
        = EntryMoneyPreview::positiveAmount(m_amount, m_currency, m_numericFormat.locale);
    const std::optional<qint64> received = EntryMoneyPreview::positiveAmount(
        m_targetAmount, m_targetCurrency, m_numericFormat.locale);
    if (!sent || !received)
        return std::nullopt;
    return ExchangeRate::line(*sent, m_currency, *received, m_targetCurrency, locale());
}
