/*
 * Keeps the draft of one dividend command, decides what may be edited or sent, and turns the draft
 * into a DividendCommand. initialize fills the draft from the route and the store's snapshot, and
 * the setters call reconcileSelections so that picks still fit the chosen currency and
 * participant. On submit, prepareSubmission either builds and checks a new command or takes the
 * held one unchanged, and finishSubmission settles the outcome. While a command is held the draft
 * is locked. A reload takes over the book's new revision, which the next new command then names.
 */
#include "dividends/DividendActionFormModel.h"

#include "books/DividendAccounting.h"
#include "books/DividendAllocationCalculator.h"
#include "books/DividendError.h"
#include "foundation/LedgerError.h"
#include "language/AppLanguage.h"
#include "money/Money.h"
#include "money/MoneyError.h"
#include "rules/DividendAccess.h"
#include "service/APIError.h"
#include "shared/CommandTextLimit.h"
#include "shared/DividendsCopy.h"
#include "store/LedgerStore.h"

#include <algorithm>

namespace {

// The highest amount readAmount accepts, in minor units and inclusive. With two decimals that is
// 90,000,000,000.00.
constexpr qint64 kDividendAmountCeiling = 9'000'000'000'000;

// An empty list holds nothing, so a pick is refused when there are no candidates.
template <class T> bool dividendListHolds(const QList<T> &list, const QString &id)
{
    return std::any_of(list.cbegin(), list.cend(), [&](const T &item) { return item.id == id; });
}

} // namespace

namespace DividendAction {
bool movesMoney(const QString &action)
{
    // Offsets and corrections are left out: the sheet picks no account for them, and makeCommand
    // gives them no account or receipts.
    return action == kAdvance || action == kPay || action == kReturn;
}
} // namespace DividendAction

const char *DividendFormError::what() const noexcept
{
    return m_case == Case::invalidRatios ? "invalidRatios" : "selection";
}

DividendActionFormModel::DividendActionFormModel(LedgerStore &store, DividendActionRoute route,
                                                 bool historyMode, bool creationMode,
                                                 QObject *parent)
    : CommandSheetModel(store,
                        { [](const LedgerStore &s) { return s.canViewDividends(); },
                          QStringLiteral("dividend_revision_conflict"),
                          [this](const APIError &error) -> std::optional<QString> {
                              // Only this code gets dividend wording; nullopt leaves every other
                              // error to the base class. The lambda captures this during
                              // construction and calls locale(), so it must not run until the
                              // model is built.
                              if (error.code() != QLatin1String("insufficient_funds"))
                                  return std::nullopt;
                              return DividendsCopy::text(QStringLiteral("fundsInsufficient"),
                                                         locale());
                          } },
                        parent),
      m_route(std::move(route)), m_historyMode(historyMode), m_creationMode(creationMode)
{
    // Ratios are written, and ratios and amounts parsed, with this one format rather than with
    // locale(), so a draft is read back by the same number rules it was written in.
    m_state.numericFormat = { AppLanguage::resolve({ store.locale() }) };
    m_state.creationAction = m_route.action;
}

QString DividendActionFormModel::action() const
{
    // In creation mode the route's action is only the starting tab; switchCreation changes the
    // current one.
    return m_creationMode ? m_state.creationAction : m_route.action;
}

QString DividendActionFormModel::title() const
{
    if (m_creationMode)
        return DividendCreationCopy::text(QStringLiteral("title"), locale());
    return DividendsCopy::text(m_route.action, locale());
}

QSize DividendActionFormModel::sheetSize() const
{
    // One size serves both creation tabs, so switching between them does not call for another
    // size.
    if (m_creationMode)
        return { 560, 560 };
    if (m_route.action == DividendAction::kAllocate)
        return { 600, 580 };
    if (m_route.action == DividendAction::kReverse
        || m_route.action == DividendAction::kCancelBatch)
        return { 520, 340 };
    return { 520, 520 };
}

// Returns null without the view right, even if the snapshot contains dividends. The pointer leads
// into the store's snapshot, so callers ask for it anew each time and must not keep it past a
// snapshot change.
const DividendState *DividendActionFormModel::book() const
{
    const auto &snapshot = store().snapshot();
    if (!store().canViewDividends() || !snapshot || !snapshot->dividends)
        return nullptr;
    return &*snapshot->dividends;
}

// Checks only the user's right for the current action; the feature switch, the account and a
// needed reload are tested in allowed(). An unknown action gives false and so can't be sent.
bool DividendActionFormModel::capability() const
{
    if (!store().canViewDividends())
        return false;
    const QString current = action();
    if (current == DividendAction::kAllocate || current == DividendAction::kApply
        || current == DividendAction::kCancelBatch)
        return store().canSettleDividends();
    if (DividendAction::movesMoney(current))
        return store().canPostDividends();
    if (current == DividendAction::kReverse)
        return store().canCorrectDividends();
    return false;
}

// The feature switch and history mode stop only new allocations and advances. Payments, offsets,
// returns and corrections still pass, and so does any held command, so work already begun can be
// finished.
bool DividendActionFormModel::featureAllowsSubmission() const
{
    if (m_state.pending)
        return true;
    const QString current = action();
    if (current == DividendAction::kAllocate || current == DividendAction::kAdvance)
        return store().dividendsEnabled() && !m_historyMode;
    return true;
}

bool DividendActionFormModel::allowed() const
{
    if (!capability() || !featureAllowsSubmission())
        return false;
    // A stale form must be reloaded before it builds a new command. A held command is exempt
    // because it already carries its own revision.
    if (m_state.needsReload && !m_state.pending)
        return false;
    const QString current = action();
    const auto &snapshot = store().snapshot();
    // A held money movement is judged by the account and currency inside the command, not by the
    // draft's pick, which may differ by now.
    if (m_state.pending && DividendAction::movesMoney(current)) {
        if (!snapshot)
            return false;
        const std::optional<Account> account
            = DividendDisplay::pendingAccount(*m_state.pending, *snapshot);
        // The account must still exist, not be an employee's, have no purpose or the operating
        // one, and list the command's currency. The distribution right on that very account is
        // checked last.
        if (!account || account->isEmployeeAccount()
            || (account->purpose && *account->purpose != QLatin1String("operating"))
            || !m_state.pending->currency
            || !account->currencies.contains(*m_state.pending->currency))
            return false;
        return store().can(QStringLiteral("distribution"), account->id);
    }
    if (!DividendAction::movesMoney(current))
        return true;
    // An empty pick is not in the list, so the save button stays off until an account is chosen.
    return dividendListHolds(usableAccounts(), m_state.accountID);
}

bool DividendActionFormModel::busy() const
{
    return m_state.submitting || m_state.receiptBusy || store().isBusy();
}

bool DividendActionFormModel::locked() const
{
    // Wider than busy: a held command keeps the fields locked even when nothing is running.
    return busy() || m_state.pending.has_value();
}

bool DividendActionFormModel::dirty() const
{
    // Creation mode and allocations are dirty at once. For other actions only an amount, a note,
    // receipts or a held command count; choosing another account or batch alone does not.
    return !m_state.amount.isEmpty() || !m_state.note.isEmpty() || !m_state.attachmentIDs.isEmpty()
        || m_state.pending.has_value() || m_creationMode || action() == DividendAction::kAllocate;
}

QList<DividendParticipant> DividendActionFormModel::people() const
{
    QList<DividendParticipant> listed;
    if (const DividendState *dividends = book()) {
        for (const DividendParticipant &p : dividends->participants) {
            // An archived participant is listed only while selected, so a sheet opened for that
            // person still shows them and makeCommand still accepts them.
            if (!p.archived || p.id == m_state.participantID)
                listed.append(p);
        }
    }
    return listed;
}

// Lists batches in the draft's currency that are not cancelled, have a line for the participant
// and still owe them something. A batch paid in full drops out, since its unpaid amount is 0.
QList<DividendBatch> DividendActionFormModel::eligibleBatches() const
{
    QList<DividendBatch> eligible;
    const DividendState *dividends = book();
    if (!dividends)
        return eligible;
    for (const DividendBatch &batch : dividends->batches) {
        if (batch.cancelled || batch.currency != m_state.currency)
            continue;
        const bool hasLine
            = std::any_of(batch.lines.cbegin(), batch.lines.cend(), [&](const DividendLine &l) {
                  return l.participantID == m_state.participantID;
              });
        if (!hasLine)
            continue;
        // A batch whose balance can't be worked out is left out, and the rest of the list still
        // appears.
        try {
            if (DividendAccounting::unpaid(batch.id, m_state.participantID, *dividends,
                                           std::nullopt)
                > 0)
                eligible.append(batch);
        } catch (const DividendError &) {
        }
    }
    return eligible;
}

QList<DividendMovement> DividendActionFormModel::eligibleAdvances() const
{
    QList<DividendMovement> eligible;
    const DividendState *dividends = book();
    if (!dividends)
        return eligible;
    for (const DividendMovement &movement : dividends->movements) {
        // Only advances that were not reversed count, and they must match both participant and
        // currency. The test below also drops those already used up.
        if (movement.kind != QLatin1String("advance") || movement.reversedBy
            || movement.participantID != m_state.participantID
            || movement.currency != m_state.currency)
            continue;
        try {
            if (DividendAccounting::advanceRemaining(movement.id, *dividends, std::nullopt) > 0)
                eligible.append(movement);
        } catch (const DividendError &) {
        }
    }
    return eligible;
}

// The most that can be paid, returned or offset, in minor units. Nullopt means that no limit
// applies, as for advances and allocations, or that it could not be worked out; makeCommand
// refuses the second case.
std::optional<qint64> DividendActionFormModel::limit() const
{
    const DividendState *dividends = book();
    if (!dividends)
        return std::nullopt;
    const QString current = action();
    const auto unpaid = [&]() -> std::optional<qint64> {
        try {
            return DividendAccounting::unpaid(m_state.batchID, m_state.participantID, *dividends,
                                              std::nullopt);
        } catch (const DividendError &) {
            return std::nullopt;
        }
    };
    const auto remaining = [&]() -> std::optional<qint64> {
        try {
            return DividendAccounting::advanceRemaining(m_state.advanceID, *dividends,
                                                        std::nullopt);
        } catch (const DividendError &) {
            return std::nullopt;
        }
    };
    if (current == DividendAction::kPay)
        return unpaid();
    if (current == DividendAction::kReturn)
        return remaining();
    if (current == DividendAction::kApply) {
        const auto a = unpaid();
        const auto b = remaining();
        if (!a || !b)
            return std::nullopt;
        // An offset can exceed neither side: with 5000 unpaid in the batch and 3000 left of the
        // advance, the limit is 3000.
        return std::min(*a, *b);
    }
    return std::nullopt;
}

// Reads the ratio of each selected person, in the order of people(). One unreadable or
// out-of-range ratio voids the whole split. The sum is not checked here, and with nobody selected
// the result is an empty list, not nullopt.
std::optional<QList<DividendShare>> DividendActionFormModel::shares() const
{
    QList<DividendShare> result;
    for (const DividendParticipant &p : people()) {
        if (!m_state.selectedPeople.contains(p.id))
            continue;
        qint64 bps = 0;
        try {
            bps = parsePercent(m_state.ratios.value(p.id), m_state.numericFormat.locale);
        } catch (const MoneyError &) {
            return std::nullopt;
        }
        // Basis points: 10000 is 100 percent, so 25 percent is 2500. Both ends, 0 and 10000, are
        // accepted.
        if (bps < 0 || bps > 10000)
            return std::nullopt;
        result.append({ p.id, bps });
    }
    return result;
}

// Runs the draft through the allocation calculator. An unreadable amount, a bad ratio or a split
// the calculator rejects all give nullopt, so half-typed input raises no error.
std::optional<QList<DividendLine>> DividendActionFormModel::preview() const
{
    const auto split = shares();
    if (!split)
        return std::nullopt;
    try {
        const qint64 total
            = Money::parse(m_state.amount, m_state.currency, m_state.numericFormat.locale);
        return DividendAllocationCalculator::allocate(total, *split, people());
    } catch (const MoneyError &) {
        return std::nullopt;
    } catch (const DividendError &) {
        return std::nullopt;
    }
}

QList<Account> DividendActionFormModel::usableAccounts() const
{
    const auto &snapshot = store().snapshot();
    if (!snapshot)
        return {};
    // The list depends on the draft's currency, so a currency change has to be followed by
    // reconcileSelections.
    return DividendAccess::accounts(*snapshot, m_state.currency);
}

// Returns a copy key, or an empty string when there is nothing to say. A missing account is named
// ahead of a missing right when both hold.
QString DividendActionFormModel::rightsNotice() const
{
    const bool accountAction = DividendAction::movesMoney(action());
    const bool noAccounts = accountAction && usableAccounts().isEmpty();
    if (!capability())
        return noAccounts ? QStringLiteral("noAccount") : QStringLiteral("writeRestricted");
    // A held command names its own account, so an empty list for the draft does not matter to it.
    if (!m_state.pending && noAccounts)
        return QStringLiteral("noAccount");
    return {};
}

bool DividendActionFormModel::canSwitchCreation(const QString &tab) const
{
    if (locked() || !store().canViewDividends() || !store().dividendsEnabled() || m_historyMode)
        return false;
    if (tab == DividendAction::kAllocate)
        return store().canSettleDividends();
    if (tab == DividendAction::kAdvance)
        return store().canPostDividends();
    return false;
}

// The amount, the note and the picks stay as they are and carry over to the other tab; only the
// error is cleared. The changed signal lets the sheet see the new action and rebuild its fields.
bool DividendActionFormModel::switchCreation(const QString &tab)
{
    if (!canSwitchCreation(tab))
        return false;
    m_state.creationAction = tab;
    m_state.errorMessage.reset();
    emit changed();
    return true;
}

std::optional<DividendMovement> DividendActionFormModel::correctedMovement() const
{
    const DividendState *dividends = book();
    // Answers only for a reversal, so correctionCurrency falls through to the batch when a batch
    // is being cancelled.
    if (!dividends || action() != DividendAction::kReverse)
        return std::nullopt;
    for (const DividendMovement &movement : dividends->movements) {
        if (movement.id == m_route.movementID)
            return movement;
    }
    return std::nullopt;
}

std::optional<DividendBatch> DividendActionFormModel::correctedBatch() const
{
    const DividendState *dividends = book();
    if (!dividends)
        return std::nullopt;
    for (const DividendBatch &batch : dividends->batches) {
        if (batch.id == m_state.batchID)
            return batch;
    }
    return std::nullopt;
}

QString DividendActionFormModel::correctionCurrency() const
{
    // The service finds the corrected record by id within its currency, so the sheet's own
    // currency (another tab's, the first one offered) would make the command miss it.
    if (const auto movement = correctedMovement())
        return movement->currency;
    if (const auto batch = correctedBatch())
        return batch->currency;
    // Reached when neither record is in the book; the draft's currency is then the only one left
    // to send.
    return m_state.currency;
}

QString DividendActionFormModel::ratioText(qint64 basisPoints) const
{
    return editablePercent(basisPoints, m_state.numericFormat.locale);
}

void DividendActionFormModel::resetRatios(bool forceSingle)
{
    const QList<DividendParticipant> listed = people();
    m_state.selectedPeople.clear();
    m_state.ratios.clear();
    for (const DividendParticipant &p : listed) {
        // people() may include an archived participant who is selected, but a new split never
        // starts with one.
        if (p.archived)
            continue;
        m_state.selectedPeople.insert(p.id);
        m_state.ratios.insert(p.id, ratioText(p.ratioBps));
    }
    // On opening, a sole participant gets the full share whatever ratio is stored: a stored 4000
    // is replaced by 10000. A reload passes false and keeps the stored ratio.
    if (forceSingle && listed.size() == 1)
        m_state.ratios.insert(listed.first().id, ratioText(10000));
}

void DividendActionFormModel::initialize()
{
    // Runs once, so a second call can't overwrite what the user has typed.
    if (m_state.initialized)
        return;
    const DividendState *dividends = book();
    // The revision is taken at opening and not at sending, so the command names the book the user
    // was looking at. Without a book it stays empty, and makeCommand falls back to the current
    // one.
    m_state.formRevision
        = dividends ? std::optional<qint64>(dividends->revision) : std::optional<qint64>();
    // Set before people() is first called, because an archived participant from the route is
    // listed only once selected.
    m_state.participantID = m_route.participantID;
    const auto &snapshot = store().snapshot();
    const QList<QString> offered
        = snapshot ? DividendDisplay::currencies(*snapshot) : QList<QString>{};
    // The route's currency counts only if the snapshot offers it; otherwise the first one offered
    // is used, or none if the list is empty.
    if (offered.contains(m_route.currency))
        m_state.currency = m_route.currency;
    else
        m_state.currency = offered.isEmpty() ? QString() : offered.first();
    m_state.batchID = m_route.batchID;
    m_state.advanceID = m_route.advanceID;
    // The first seven characters of an ISO date are its year and month.
    m_state.period = today().left(7);
    resetRatios(true);
    const QList<DividendParticipant> listed = people();
    if (m_state.participantID.isEmpty() && listed.size() == 1)
        m_state.participantID = listed.first().id;
    // Comes after the currency and the participant are settled, since the lists of accounts,
    // batches and advances are filtered by them.
    reconcileSelections();
    m_state.initialized = true;
    emit changed();
}

void DividendActionFormModel::reconcileSelections()
{
    const QList<Account> accounts = usableAccounts();
    // A pick that is still valid is kept. Otherwise a single candidate is chosen automatically,
    // while none or several leave the pick empty, so the user has to decide.
    if (!dividendListHolds(accounts, m_state.accountID))
        m_state.accountID = accounts.size() == 1 ? accounts.first().id : QString();
    // A batch given by the route is never swapped for another, even when it is no longer eligible;
    // makeCommand then refuses it. The advance below follows the same rule.
    if (m_route.batchID.isEmpty()) {
        const QList<DividendBatch> batches = eligibleBatches();
        if (!dividendListHolds(batches, m_state.batchID))
            m_state.batchID = batches.size() == 1 ? batches.first().id : QString();
    }
    if (m_route.advanceID.isEmpty()) {
        const QList<DividendMovement> advances = eligibleAdvances();
        if (!dividendListHolds(advances, m_state.advanceID))
            m_state.advanceID = advances.size() == 1 ? advances.first().id : QString();
    }
}

void DividendActionFormModel::setCurrency(const QString &currency)
{
    if (currency == m_state.currency)
        return;
    m_state.currency = currency;
    // The amount was typed for the old currency, so it is cleared and the picks are checked again.
    // Before initialize there is nothing to reconcile, and a held command must not be disturbed.
    if (m_state.initialized && !m_state.pending) {
        m_state.amount.clear();
        reconcileSelections();
    }
    emit changed();
}

void DividendActionFormModel::setParticipant(const QString &participantID)
{
    if (participantID == m_state.participantID)
        return;
    m_state.participantID = participantID;
    // The limit and the eligible records belong to one participant, so the old amount and picks
    // can't simply carry over.
    if (m_state.initialized && !m_state.pending) {
        m_state.amount.clear();
        reconcileSelections();
    }
    emit changed();
}

// The held command and its allocation go together. Currency, participant, account, period and
// ratios are kept.
void DividendActionFormModel::clearDrafts()
{
    m_state.pending.reset();
    m_state.pendingAllocation.reset();
    m_state.note.clear();
    m_state.amount.clear();
    m_state.attachmentIDs.clear();
    emit changed();
}

// Builds a command from the draft or throws; it never returns a partly filled one. Errors of
// selection, ratio, amount and right are turned into messages by prepareSubmission.
DividendCommand DividendActionFormModel::makeCommand()
{
    const DividendState *dividends = book();
    if (!allowed() || !dividends)
        throw APIError(403, QStringLiteral("forbidden"), QString());
    const QString current = action();
    DividendCommand command;
    command.action = current;
    // A form opened before the book arrived has captured no revision; it shows the book as it
    // stands now, so that is the one its command names.
    command.expectedRevision = m_state.formRevision.value_or(dividends->revision);
    command.date = today();
    command.idempotencyKey = idempotencyKey();
    command.currency = m_state.currency;

    // Parses the amount and checks its range. The ceiling is inclusive: with a limit of 3000, 3000
    // passes, while 3001 and 0 are refused.
    const auto readAmount = [&](std::optional<qint64> ceiling) {
        const qint64 minor
            = Money::parse(m_state.amount, m_state.currency, m_state.numericFormat.locale);
        // Nothing has changed in the book when the amount passes the limit the fields show, so
        // the amount itself is refused, not the book's state.
        if (minor < 1 || minor > kDividendAmountCeiling || (ceiling && minor > *ceiling))
            throw MoneyError(MoneyError::Case::outOfRange);
        return minor;
    };

    if (current == DividendAction::kAllocate) {
        const QString period = m_state.period.trimmed();
        const auto split = shares();
        // preview() must succeed as well, which puts the split through the calculator before
        // anything is sent.
        if (period.isEmpty() || !split || !preview())
            throw DividendFormError(DividendFormError::Case::invalidRatios);
        command.period = period;
        command.shares = *split;
        command.amountMinor = readAmount(std::nullopt);
        return command;
    }
    // Both corrections return before the participant and amount checks, because they name an
    // existing record and carry neither.
    if (current == DividendAction::kCancelBatch) {
        command.currency = correctionCurrency();
        command.batchID = m_state.batchID;
        return command;
    }
    if (current == DividendAction::kReverse) {
        // A reversal needs a reason, and spaces alone don't count. The note is sent as typed, not
        // trimmed.
        if (m_state.note.trimmed().isEmpty())
            throw DividendFormError(DividendFormError::Case::selection);
        command.currency = correctionCurrency();
        command.movementID = m_route.movementID;
        command.note = m_state.note;
        return command;
    }
    if (!dividendListHolds(people(), m_state.participantID))
        throw DividendFormError(DividendFormError::Case::selection);
    command.participantID = m_state.participantID;
    if (current == DividendAction::kPay || current == DividendAction::kApply) {
        // The pick is tested against a fresh list, since the batch may have been paid or cancelled
        // after it was chosen.
        if (!dividendListHolds(eligibleBatches(), m_state.batchID))
            throw DividendFormError(DividendFormError::Case::selection);
        command.batchID = m_state.batchID;
    }
    if (current == DividendAction::kReturn || current == DividendAction::kApply) {
        if (!dividendListHolds(eligibleAdvances(), m_state.advanceID))
            throw DividendFormError(DividendFormError::Case::selection);
        command.advanceID = m_state.advanceID;
    }
    // An offset carries none of these, so a note left in the draft is not sent with it.
    if (DividendAction::movesMoney(current)) {
        command.accountID = m_state.accountID;
        command.attachmentIDs = m_state.attachmentIDs;
        command.note = m_state.note;
    }
    if (current == DividendAction::kAdvance) {
        command.amountMinor = readAmount(std::nullopt);
    } else {
        // A payment, return or offset without a known limit is refused rather than sent unbounded.
        const std::optional<qint64> most = limit();
        if (!most)
            throw MoneyError(MoneyError::Case::outOfRange);
        command.amountMinor = readAmount(most);
    }
    return command;
}

std::optional<DividendActionFormModel::Submission> DividendActionFormModel::prepareSubmission()
{
    // Returns quietly, with no message, when the sheet is busy or sending is not allowed.
    if (m_state.submitting || m_state.receiptBusy || store().isBusy() || !allowed())
        return std::nullopt;
    Submission submission;
    try {
        // A held command goes out again exactly as stored, with its idempotency key, date and
        // revision, and the allocation kept beside it. Building a new one would give the service a
        // different command.
        if (m_state.pending) {
            submission.command = *m_state.pending;
            submission.allocation = m_state.pendingAllocation;
        } else {
            submission.command = makeCommand();
            const DividendCommand &command = submission.command;
            const CommandTexts texts{ command.note,
                                      command.action == DividendAction::kReverse
                                          ? command.note
                                          : std::optional<QString>(),
                                      command.name, command.period };
            // Refused before the operation starts, so there is no submitting state to undo.
            if (const auto tooLong = CommandTextLimit::refusal(texts, locale())) {
                m_state.errorMessage = *tooLong;
                emit changed();
                return std::nullopt;
            }
            // The allocation is worked out from the participants as they are now and travels with
            // the command, so a held one can still be shown after the book has changed.
            if (submission.command.action == DividendAction::kAllocate) {
                const DividendState *dividends = book();
                if (!dividends)
                    throw DividendError(DividendError::Code::invalidState);
                submission.allocation.emplace(submission.command, dividends->participants);
            }
        }
    } catch (const DividendFormError &error) {
        m_state.errorMessage
            = DividendsCopy::text(error.errorCase() == DividendFormError::Case::invalidRatios
                                      ? QStringLiteral("ratioInvalid")
                                      : QStringLiteral("selectRequired"),
                                  locale());
        emit changed();
        return std::nullopt;
    } catch (...) {
        // current_exception is valid only inside the handler, so the message is made here.
        m_state.errorMessage = ledgerError(std::current_exception(), locale());
        emit changed();
        return std::nullopt;
    }
    // Comes after every check that can refuse, so a refusal leaves the form editable.
    startOperation(m_state.submitting);
    m_state.errorMessage.reset();
    emit changed();
    return submission;
}

bool DividendActionFormModel::finishSubmission(const Submission &sent,
                                               const std::exception_ptr &failure)
{
    // The allocation shown for a held command goes and comes with it.
    return endSend(m_state, m_state.submitting, sent.command, failure,
                   [this, &sent](Answer answer) {
                       // Held keeps the allocation for display; saved and released drop it. Any
                       // other answer leaves it as it was.
                       if (answer == Answer::held)
                           m_state.pendingAllocation = sent.allocation;
                       else if (answer == Answer::saved || answer == Answer::released)
                           m_state.pendingAllocation.reset();
                   })
        == Answer::saved;
}

QCoro::Task<bool> DividendActionFormModel::submit()
{
    // The command is prepared while the arguments are evaluated, so its checks are done before the
    // store is called.
    return send(
        prepareSubmission(),
        [](LedgerStore &store, const Submission &sent) {
            return store.submitDividend(sent.command, false);
        },
        [this](const Submission &sent, const std::exception_ptr &failure) {
            return finishSubmission(sent, failure);
        });
}

bool DividendActionFormModel::beginReload()
{
    // Not possible during a submission or while the store is busy, since either could be changing
    // the state the reload replaces.
    return startReload(m_state, m_state.submitting, !m_state.submitting && !store().isBusy());
}

void DividendActionFormModel::finishReload(const std::exception_ptr &failure)
{
    // Without a book the callback returns false and leaves the revision, ratios and picks
    // untouched.
    endReload(m_state, m_state.submitting, failure, [this] {
        const DividendState *dividends = book();
        if (!dividends)
            return false;
        m_state.formRevision = dividends->revision;
        // An allocation goes back to the ratios in the reloaded book, so typed ratios are lost
        // here, while the amount is not touched.
        if (action() == DividendAction::kAllocate)
            resetRatios(false);
        reconcileSelections();
        // The count is part of the sheet's shownShape, so raising it makes the next refresh
        // rebuild the fields with the new choices.
        ++m_reloadCount;
        return true;
    });
}
