/*
 * Holds the draft of one opening balance, decides when it may be sent and follows the request to
 * its end. appear() takes the recording date, without which a new draft cannot be saved. save()
 * stores the request in m_pending and starts send(), and finished() then clears it or keeps it for
 * a retry. Changes of the store's snapshot either refresh the view or, when the company or member
 * is no longer the same, end the form. m_left marks an ending the model has dealt with, so that
 * the destructor gives no warning about it.
 */
#include "entry/OpeningBalanceModel.h"

#include "entry/EntryValidationError.h"
#include "foundation/LedgerError.h"
#include "language/AppLanguage.h"
#include "model/LedgerDay.h"
#include "model/RecordLookup.h"
#include "money/Money.h"
#include "money/MoneyError.h"
#include "period/LedgerClock.h"
#include "rules/OpeningBalancePolicy.h"
#include "service/APIError.h"
#include "shared/BookkeepingDate.h"
#include "shared/CommandTextLimit.h"
#include "shared/EntryWords.h"
#include "shared/FinancialRequestRecovery.h"
#include "shared/FinancialSettingsCopy.h"
#include "store/LedgerStore.h"

#include <QUuid>

namespace {

const QString kOpeningViewAction = QStringLiteral("view");

// A refusal made before anything was sent ("BUSY") says nothing about an earlier attempt.
bool refusedBeforeSending(const std::exception_ptr &failure)
{
    const std::optional<APIError> error = APIError::from(failure);
    return error && error->status() == 0 && error->code() == APIErrorCode::kBusy;
}

} // namespace

// The number format is fixed from the store's locale now, while locale() is read afresh each time.
// After a change of language the messages follow it, but the amount already typed is still read by
// the same rules.
OpeningBalanceModel::OpeningBalanceModel(LedgerStore &store, QString accountID, QString currency,
                                         QObject *parent)
    : QObject(parent), m_store(store), m_accountID(std::move(accountID)),
      m_currency(std::move(currency)), m_numericFormat{ AppLanguage::resolve({ store.locale() }) }
{
    // Records who the form was opened for, so that the first snapshotChanged() has something to
    // compare with.
    if (const auto &snapshot = m_store.snapshot()) {
        m_seenCompany = snapshot->company.id;
        m_seenMemberID = snapshot->currentMember.id;
        m_seenMember = snapshot->currentMember;
    }
    connect(&m_store, &LedgerStore::snapshotChanged, this, &OpeningBalanceModel::snapshotChanged);
    // canSave() and locked() depend on the store being busy, so the view must redraw when that
    // changes.
    connect(&m_store, &LedgerStore::isBusyChanged, this, &OpeningBalanceModel::changed);
}

OpeningBalanceModel::~OpeningBalanceModel()
{
    // Gone with the workspace while a command's outcome was unknown.
    if (!m_left && m_pending)
        m_store.setNoticeMessage(EntryWords::text(QStringLiteral("uncertainDiscard"), locale()));
}

QString OpeningBalanceModel::locale() const
{
    return m_store.locale();
}

void OpeningBalanceModel::setAmount(const QString &text)
{
    if (m_amount == text)
        return;
    m_amount = text;
    emit changed();
}

void OpeningBalanceModel::setNote(const QString &text)
{
    if (m_note == text)
        return;
    m_note = text;
    emit changed();
}

void OpeningBalanceModel::setConfirmClose(bool shown)
{
    if (m_confirmClose == shown)
        return;
    m_confirmClose = shown;
    emit changed();
}

std::optional<Account> OpeningBalanceModel::account() const
{
    const auto &snapshot = m_store.snapshot();
    return snapshot ? RecordLookup::first(snapshot->accounts, m_accountID) : std::nullopt;
}

// Empty means the text cannot be read. A zero that parses is returned as it is, so callers test
// the sign themselves.
std::optional<qint64> OpeningBalanceModel::parsedAmount() const
{
    try {
        return Money::parse(m_amount, m_currency, m_numericFormat.locale);
    } catch (const MoneyError &) {
        return std::nullopt;
    }
}

std::optional<QString> OpeningBalanceModel::amountRefusal() const
{
    // An empty field shows no complaint, although canSave() refuses it. With a pending request the
    // field no longer matters, because the retry sends the stored amount.
    if (m_pending || m_amount.trimmed().isEmpty())
        return std::nullopt;
    try {
        if (Money::parse(m_amount, m_currency, m_numericFormat.locale) > 0)
            return std::nullopt;
    } catch (const MoneyError &error) {
        return error.friendlyMessage(locale());
    }
    // Reached when the text was read but is not above zero: "0" ends here, while unreadable text
    // has returned the parser's own message.
    return EntryValidationError(EntryValidationError::Case::positiveAmount).message(locale());
}

std::optional<QString> OpeningBalanceModel::startDate() const
{
    const auto &snapshot = m_store.snapshot();
    if (!snapshot || !snapshot->financialSettings)
        return std::nullopt;
    return snapshot->financialSettings->bookkeepingStartDate;
}

// Without a start date nothing counts as changed. If the form took 2024-01-01 and the start date
// then moves to 2024-02-01, this stays true until loadLatestDate() adopts the new day or the start
// date moves back.
bool OpeningBalanceModel::dateChanged() const
{
    const std::optional<QString> start = startDate();
    return start && *start != m_recordingDate;
}

bool OpeningBalanceModel::canSave() const
{
    if (m_saving || m_store.isBusy())
        return false;
    // A retry needs only the two permissions. The policy, date and amount checks below judge a new
    // draft, whereas the stored request goes out unchanged and may already have been recorded by
    // the first attempt.
    if (m_pending)
        return m_store.can(kOpeningViewAction, m_accountID)
            && m_store.can(QStringLiteral("opening"), m_accountID);
    const auto &snapshot = m_store.snapshot();
    if (!snapshot
        || !OpeningBalancePolicy::evaluate(*snapshot, m_accountID, m_currency).canRecord())
        return false;
    // The date is empty before appear() and when the policy gave none.
    if (m_recordingDate.isEmpty() || dateChanged())
        return false;
    const std::optional<qint64> amount = parsedAmount();
    return amount && *amount > 0;
}

OpeningBalanceModel::Notice OpeningBalanceModel::notice() const
{
    // A start date that is no real day differs from the empty date taken: the member is offered
    // the load, which adopts nothing until the date is corrected, and saving stays refused.
    if (dateChanged())
        return Notice::dateChanged;
    const auto &snapshot = m_store.snapshot();
    if (!snapshot
        || !OpeningBalancePolicy::evaluate(*snapshot, m_accountID, m_currency).canRecord())
        return Notice::unavailable;
    return Notice::none;
}

// Wider than saving: a pending request or other work in the store locks the fields too.
bool OpeningBalanceModel::locked() const
{
    return m_saving || m_pending.has_value() || m_store.isBusy();
}

// The texts are tested untrimmed, so a few spaces in either field already count as something to
// lose.
bool OpeningBalanceModel::mayDismissDirectly() const
{
    return !m_saving && !m_pending && m_amount.isEmpty() && m_note.isEmpty();
}

void OpeningBalanceModel::appear()
{
    if (m_loaded)
        return;
    // Set before the date is taken, so showing the sheet again does not replace a date the member
    // has seen or loaded.
    m_loaded = true;
    if (const auto &snapshot = m_store.snapshot()) {
        const QString today
            = LedgerDay::localGregorian(LedgerClock::now(), LedgerClock::timeZone());
        m_recordingDate = OpeningBalancePolicy::recordingDate(*snapshot, today).value_or(QString());
    }
    emit changed();
}

void OpeningBalanceModel::save()
{
    if (!canSave())
        return;
    // Must be read before m_pending is assigned below, or each first attempt would be judged as a
    // retry in finished().
    const bool hadPending = m_pending.has_value();
    TransactionInput input;
    if (m_pending) {
        // The retry reuses the whole stored input with its idempotency key, which marks it as the
        // same request. A new key would make it look like a separate one.
        input = *m_pending;
    } else {
        const std::optional<qint64> amount = parsedAmount();
        if (!amount || *amount < 1)
            return;
        // Checked before m_pending is set, so a note that is too long leaves the draft editable
        // and nothing is sent.
        if (const auto tooLong = CommandTextLimit::refusal({ .note = m_note }, locale())) {
            m_message = *tooLong;
            emit changed();
            return;
        }
        input.kind = QStringLiteral("opening");
        input.date = m_recordingDate;
        input.note = m_note;
        input.targetAccountID = m_accountID;
        input.currency = m_currency;
        input.amountMinor = *amount;
        input.idempotencyKey = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    }
    // Remembers whose request this is; finished() compares it with the company and member present
    // when the answer arrives.
    const auto &snapshot = m_store.snapshot();
    const QString companyID = snapshot ? snapshot->company.id : QString();
    const QString memberID = snapshot ? snapshot->currentMember.id : QString();
    // A QCoro task starts running at the call, so the pending request and the saving flag must be
    // in place before send(), which could even finish within it.
    m_pending = input;
    m_saving = true;
    m_message.reset();
    emit changed();
    auto task = send(QPointer<OpeningBalanceModel>(this), &m_store, input, hadPending, companyID,
                     memberID);
    // Dropping the task does not cancel the coroutine, which goes on to call finished().
    Q_UNUSED(task);
}

// The arguments are taken by value, so they live in the coroutine for the length of the wait. The
// QPointer turns null if the model is destroyed meanwhile, and the outcome is then not reported to
// it.
QCoro::Task<void> OpeningBalanceModel::send(QPointer<OpeningBalanceModel> self, LedgerStore *store,
                                            TransactionInput input, bool hadPending,
                                            QString companyID, QString memberID)
{
    std::exception_ptr failure;
    try {
        co_await store->postTransaction(input, false);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self)
        self->finished(failure, hadPending, companyID, memberID);
}

void OpeningBalanceModel::finished(const std::exception_ptr &failure, bool hadPending,
                                   const QString &companyID, const QString &memberID)
{
    const auto &snapshot = m_store.snapshot();
    const QString companyNow = snapshot ? snapshot->company.id : QString();
    const QString memberNow = snapshot ? snapshot->currentMember.id : QString();
    // The answer belongs to another company or member, or the snapshot is gone. Its outcome is not
    // shown; only the saving state ends.
    if (companyNow != companyID || memberNow != memberID) {
        m_saving = false;
        emit changed();
        return;
    }
    if (!failure) {
        // The state is settled before the signals go out, because a slot of dismissRequested may
        // close the form.
        m_pending.reset();
        m_saving = false;
        m_left = true;
        emit changed();
        emit dismissRequested();
        return;
    }
    // The request is kept when its outcome is still open. A busy refusal on a retry keeps it too,
    // since the earlier attempt remains undecided.
    if (FinancialRequestRecovery::shouldRetain(failure, hadPending)
        || (hadPending && refusedBeforeSending(failure))) {
        m_message = FinancialSettingsCopy::text(QStringLiteral("unknown"), locale());
    } else {
        // The failure is final, so the request is dropped. The fields open again, and the next
        // save builds a new request with a new key.
        m_pending.reset();
        m_message = ledgerError(failure, locale());
    }
    m_saving = false;
    emit changed();
}

// Puts the model into the state of an unconfirmed save without sending anything; an amount that
// cannot be read counts as 0.
void OpeningBalanceModel::showUnconfirmedPreview()
{
    TransactionInput input;
    input.kind = QStringLiteral("opening");
    input.date = m_recordingDate;
    input.targetAccountID = m_accountID;
    input.currency = m_currency;
    input.amountMinor = parsedAmount().value_or(0);
    m_pending = input;
    m_message = FinancialSettingsCopy::text(QStringLiteral("unknown"), locale());
    emit changed();
}

void OpeningBalanceModel::loadLatestDate()
{
    const std::optional<QString> start = startDate();
    // A start date that is no real day is not adopted, so the notice of the changed date stays and
    // saving remains refused.
    if (!start || !BookkeepingDate::date(*start))
        return;
    m_recordingDate = *start;
    m_message.reset();
    emit changed();
}

void OpeningBalanceModel::close()
{
    if (m_saving)
        return;
    // With no save running this is the same test as mayDismissDirectly(). An unconfirmed request
    // leads to the question as much as typed text does.
    if (!m_pending && m_amount.isEmpty() && m_note.isEmpty()) {
        m_left = true;
        emit dismissRequested();
        return;
    }
    setConfirmClose(true);
}

void OpeningBalanceModel::closeConfirmed()
{
    // The member was told that an unconfirmed request may already have succeeded.
    m_left = true;
    m_pending.reset();
    // Set directly and not through setConfirmClose(), so no redraw comes between the answer and
    // the dismissal.
    m_confirmClose = false;
    emit dismissRequested();
}

void OpeningBalanceModel::snapshotChanged()
{
    const auto &snapshot = m_store.snapshot();
    const QString company = snapshot ? snapshot->company.id : QString();
    const QString memberID = snapshot ? snapshot->currentMember.id : QString();
    const std::optional<Member> member
        = snapshot ? std::optional(snapshot->currentMember) : std::nullopt;
    // Comparing presence as well as the two ids tells a missing snapshot from one whose ids are
    // empty.
    const bool identityChanged = company != m_seenCompany || memberID != m_seenMemberID
        || snapshot.has_value() != m_seenMember.has_value();
    const bool memberChanged = member != m_seenMember;
    m_seenCompany = company;
    m_seenMemberID = memberID;
    m_seenMember = member;
    // A change to the same member's record, such as a new name, only redraws as long as the
    // account may still be viewed. Another company or member ends the form at once.
    if (identityChanged || (memberChanged && !m_store.can(kOpeningViewAction, m_accountID))) {
        leave();
        return;
    }
    emit changed();
}

// The warning goes to the store because the form is about to vanish. Clearing m_pending and
// setting m_left keep the destructor from giving it a second time.
void OpeningBalanceModel::leave()
{
    if (m_pending)
        m_store.setNoticeMessage(EntryWords::text(QStringLiteral("uncertainDiscard"), locale()));
    m_pending.reset();
    m_left = true;
    emit dismissRequested();
}

// m_pending is set as soon as a save starts, so the retry title already shows during the first
// attempt.
QString OpeningBalanceModel::primaryTitle() const
{
    return FinancialSettingsCopy::text(
        m_pending ? QStringLiteral("retry") : QStringLiteral("enterOpening"), locale());
}

QString OpeningBalanceModel::noticeText() const
{
    switch (notice()) {
    case Notice::dateChanged:
        return FinancialSettingsCopy::text(QStringLiteral("openingDateChanged"), locale());
    case Notice::unavailable:
        return FinancialSettingsCopy::text(QStringLiteral("openingUnavailable"), locale());
    case Notice::none:
        break;
    }
    return {};
}
