/*
 * Keeps the fields of an entry form consistent with one another and with the store's current
 * snapshot. Setters store a value and, for some fields, run an observer after a real change;
 * observers call the reconcile methods, which may call setters again, and the chain ends once a
 * value stays the same. New snapshots enter through snapshotChanged and use the same reconcile
 * methods. initialize picks the starting kind, account and currency, then records the scope that
 * hasDraft later compares against. A held uncertain input stops the reconciliations, while busy
 * and locked decide which operations are refused.
 */
#include "entry/TransactionFormModel.h"
#include "entry/EntryKind.h"
#include "entry/TransactionFormBatch.h"

#include "entry/EntryRules.h"
#include "foundation/L.h"
#include "language/AppLanguage.h"
#include "model/RecordLookup.h"
#include "rules/LedgerEntryAccess.h"
#include "shared/EntryCopy.h"
#include "shared/EntryWords.h"
#include "store/LedgerStore.h"

#include <utility>

namespace {

// Income and opening book onto their own account, which the form keeps in `target`.
bool ownAccountIsTarget(const QString &kind)
{
    return kind == EntryKind::income || kind == EntryKind::opening;
}

// For these kinds `source` is the own account and `target` a second account, so the target is
// checked against targetOptions instead of accounts.
bool paired(const QString &kind)
{
    return kind == EntryKind::transfer || kind == EntryKind::exchange;
}

// Returns true only when the value really changed. The setters depend on this to end their
// recursion: an observer that sets a field to the value it already has starts no further observer.
template <class T> bool assign(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

bool hasAccount(const QList<Account> &accounts, const QString &id)
{
    return RecordLookup::contains(accounts, id);
}

std::optional<Account> findAccount(const QList<Account> &accounts, const QString &id)
{
    return RecordLookup::first(accounts, id);
}

} // namespace

// The order matters: availableKinds walks this list, and initialize falls back to the first kind
// it finds there.
const QStringList &TransactionFormModel::pickerKinds()
{
    static const QStringList kinds{ EntryKind::expense, EntryKind::income, EntryKind::transfer,
                                    EntryKind::exchange };
    return kinds;
}

TransactionFormModel::TransactionFormModel(LedgerStore &store, QSettings &defaults,
                                           QString initialKind,
                                           std::optional<QString> initialAccountID,
                                           std::optional<QString> initialCurrency, QObject *parent)
    : QObject(parent), m_store(store), m_defaults(defaults), m_initialKind(std::move(initialKind)),
      m_initialAccountID(std::move(initialAccountID)),
      m_initialCurrency(std::move(initialCurrency)), m_numericFormat{ AppLanguage::resolve(
                                                         { store.locale() }) }
{
    // Remembers the state the form starts from, so the first snapshotChanged reconciles only for
    // real differences. Without a snapshot these stay empty, and the first one to arrive counts as
    // a change.
    if (const LedgerSnapshot *current = snapshot()) {
        m_seenAccounts = current->accounts;
        m_seenMember = current->currentMember;
        m_seenCategories = current->categories;
    }
    connect(&m_store, &LedgerStore::snapshotChanged, this, &TransactionFormModel::snapshotChanged);
    // The lock and every text follow the store's busy flag and language.
    connect(&m_store, &LedgerStore::isBusyChanged, this, [this] {
        Batch batch(*this);
        markChanged();
    });
    connect(&m_store, &LedgerStore::preferredAppLocaleChanged, this, [this] {
        Batch batch(*this);
        markChanged();
    });
}

TransactionFormModel::~TransactionFormModel() = default;

QString TransactionFormModel::locale() const
{
    return m_store.locale();
}

// The pointer leads into the store's own optional, so the methods here fetch it anew on each call
// and do not keep it. Null means that no snapshot is loaded, which callers have to handle.
const LedgerSnapshot *TransactionFormModel::snapshot() const
{
    const std::optional<LedgerSnapshot> &current = m_store.snapshot();
    return current ? &*current : nullptr;
}

// Narrower than locked(): a held uncertain input does not make the form busy, so it can still be
// closed or sent again.
bool TransactionFormModel::busy() const
{
    return m_submitting || m_receiptBusy || m_store.isBusy();
}

// Only sets a flag and emits nothing itself. The private setters below open no Batch of their own,
// so they count on a caller that has one open.
void TransactionFormModel::markChanged()
{
    m_dirty = true;
}

// ---- Setters ----------------------------------------------------------------------------------

void TransactionFormModel::setKind(const QString &kind)
{
    // The Batch has to be opened before the first change, because the observer may change many
    // more fields and all of them belong to the same outer operation.
    Batch batch(*this);
    if (assign(m_kind, kind)) {
        markChanged();
        kindChanged();
    }
}

void TransactionFormModel::setNote(const QString &note)
{
    Batch batch(*this);
    if (locked())
        return;
    if (assign(m_note, note))
        markChanged();
}

void TransactionFormModel::setOriginalIncomeID(const QString &id)
{
    Batch batch(*this);
    if (assign(m_originalIncomeID, id))
        markChanged();
}

void TransactionFormModel::setRefundReference(const QString &reference)
{
    Batch batch(*this);
    if (locked())
        return;
    if (assign(m_refundReference, reference))
        markChanged();
}

void TransactionFormModel::setSource(const QString &id)
{
    Batch batch(*this);
    // The new id is already stored when the observer runs, so reconcileAccounts judges the new
    // source and may clear it again before this setter returns.
    if (assign(m_source, id)) {
        markChanged();
        sourceChanged();
    }
}

void TransactionFormModel::setTarget(const QString &id)
{
    Batch batch(*this);
    if (assign(m_target, id)) {
        markChanged();
        targetChanged();
    }
}

void TransactionFormModel::setCurrency(const QString &code)
{
    Batch batch(*this);
    if (assign(m_currency, code)) {
        markChanged();
        currencyChanged();
    }
}

void TransactionFormModel::setTargetCurrency(const QString &code)
{
    Batch batch(*this);
    if (assign(m_targetCurrency, code)) {
        markChanged();
        targetCurrencyChanged();
    }
}

void TransactionFormModel::setAmount(const QString &text)
{
    Batch batch(*this);
    if (locked())
        return;
    if (assign(m_amount, text)) {
        markChanged();
        amountChanged();
    }
}

void TransactionFormModel::setTargetAmount(const QString &text)
{
    Batch batch(*this);
    if (locked())
        return;
    if (assign(m_targetAmount, text)) {
        markChanged();
        targetAmountChanged();
    }
}

void TransactionFormModel::setAttachments(const QList<QString> &ids)
{
    Batch batch(*this);
    if (assign(m_attachments, ids))
        markChanged();
}

void TransactionFormModel::setReceiptBusy(bool busy)
{
    Batch batch(*this);
    // This flag is part of busy(), so setting it also locks the typed texts and the account and
    // currency choosers until it is cleared.
    if (assign(m_receiptBusy, busy))
        markChanged();
}

void TransactionFormModel::setConfirmDiscard(bool shown)
{
    Batch batch(*this);
    if (assign(m_confirmDiscard, shown))
        markChanged();
}

void TransactionFormModel::setChoosingCategory(bool choosing)
{
    Batch batch(*this);
    if (assign(m_choosingCategory, choosing))
        markChanged();
}

void TransactionFormModel::setCategoryCreation(const std::optional<CategoryCreationRoute> &route)
{
    Batch batch(*this);
    if (assign(m_categoryCreation, route))
        markChanged();
}

void TransactionFormModel::setManagingCategories(bool managing)
{
    Batch batch(*this);
    if (assign(m_managingCategories, managing))
        markChanged();
}

void TransactionFormModel::setShowingPinnedCategories(bool pinnedOnly)
{
    Batch batch(*this);
    if (assign(m_showingPinnedCategories, pinnedOnly))
        markChanged();
}

void TransactionFormModel::setCategorySearch(const QString &text)
{
    Batch batch(*this);
    if (assign(m_categorySearch, text))
        markChanged();
}

void TransactionFormModel::setIncomeHelp(bool expanded)
{
    Batch batch(*this);
    if (assign(m_incomeHelp, expanded))
        markChanged();
}

void TransactionFormModel::setFocusedAmount(const std::optional<AmountFocus> &focus)
{
    Batch batch(*this);
    if (assign(m_focusedAmount, focus))
        markChanged();
}

void TransactionFormModel::setNoteFocused(bool focused)
{
    Batch batch(*this);
    if (assign(m_noteFocused, focused))
        markChanged();
}

void TransactionFormModel::setRefundReferenceFocused(bool focused)
{
    Batch batch(*this);
    if (assign(m_refundReferenceFocused, focused)) {
        markChanged();
        reconcileRefundFocus();
    }
}

// Only a new, present error sets m_errorRaised. Clearing the error, or setting the same text while
// it is still shown, does not count as raising it.
void TransactionFormModel::setFormError(const std::optional<QString> &error)
{
    if (!assign(m_formError, error))
        return;
    markChanged();
    if (error)
        m_errorRaised = true;
}

void TransactionFormModel::setTargetNeedsSelection(bool value)
{
    if (assign(m_targetNeedsSelection, value))
        markChanged();
}

void TransactionFormModel::setAccessory(const std::optional<Accessory> &accessory)
{
    if (!assign(m_accessory, accessory))
        return;
    markChanged();
    if (accessory)
        m_accessoryOpened = true;
}

void TransactionFormModel::setPinMessage(const std::optional<QString> &message)
{
    if (assign(m_pinMessage, message))
        markChanged();
}

void TransactionFormModel::setSubmitting(bool value)
{
    if (assign(m_submitting, value))
        markChanged();
}

// Storing an input locks the form and freezes the reconciliations; storing nullopt lifts both, as
// far as busy() allows.
void TransactionFormModel::setUncertainInput(const std::optional<TransactionInput> &input)
{
    if (assign(m_uncertainInput, input))
        markChanged();
}

// ---- Observers --------------------------------------------------------------------------------

void TransactionFormModel::sourceChanged()
{
    reconcileAccounts();
}

void TransactionFormModel::targetChanged()
{
    reconcileAccounts();
}

void TransactionFormModel::currencyChanged()
{
    // An amount typed for one currency must not be read as another. With "12.50" entered in EUR, a
    // switch to USD empties the amount and sets the flag, and currencyWarnings then returns a line
    // ending in USD. A held input keeps its amount.
    if (m_initialized && !m_amount.isEmpty() && !m_uncertainInput) {
        // The amount is dropped without its own observer: that one clears the form error, and
        // the message of a reconciliation that moved the currency must stay readable.
        assign(m_amount, QString());
        m_sourceCurrencyReset = true;
    }
    // Destinations depend on the currency, and an exchange may not receive the currency it pays
    // out, so both have to be checked again.
    reconcileAccounts();
    // The incomes a refund may point to are those of the currency.
    if (!m_originalIncomeID.isEmpty())
        reconcileRefund();
}

void TransactionFormModel::targetCurrencyChanged()
{
    if (m_initialized && !m_targetAmount.isEmpty() && !m_uncertainInput) {
        // Assigned directly for the same reason as the source amount: setTargetAmount would run
        // targetAmountChanged and wipe a form error that was just set.
        assign(m_targetAmount, QString());
        m_targetCurrencyReset = true;
    }
}

void TransactionFormModel::amountChanged()
{
    // Only newly typed text ends the currency warning; emptying the field leaves it standing.
    if (!m_amount.isEmpty())
        m_sourceCurrencyReset = false;
    setFormError(std::nullopt);
}

void TransactionFormModel::targetAmountChanged()
{
    if (!m_targetAmount.isEmpty())
        m_targetCurrencyReset = false;
    setFormError(std::nullopt);
}

// Drops what belonged to the old kind: category, refund link and reference, messages and open
// editors. Amounts, note and attachments stay, though an amount is still lost if the
// reconciliation moves its currency.
void TransactionFormModel::kindChanged()
{
    assign(m_categoryID, QString());
    // Cleared before reconcileAccounts runs, so that an "accountUnavailable" error raised by that
    // call survives the change of kind.
    setFormError(std::nullopt);
    setPinMessage(std::nullopt);
    assign(m_incomeHelp, false);
    assign(m_originalIncomeID, QString());
    assign(m_refundReference, QString());
    assign(m_choosingCategory, false);
    setAccessory(std::nullopt);
    reconcileAccounts();
    // Has to come last: reconcileAccounts may have just asked for a new destination, and a change
    // of kind should not show that request.
    setTargetNeedsSelection(false);
}

void TransactionFormModel::snapshotChanged()
{
    Batch batch(*this);
    markChanged();
    // The cached incomes belong to the previous snapshot. They are dropped before any
    // reconciliation so that the next read rebuilds them.
    m_refundable.reset();
    const LedgerSnapshot *current = snapshot();
    const std::optional<QList<Account>> accountsNow
        = current ? std::optional(current->accounts) : std::nullopt;
    const std::optional<Member> memberNow
        = current ? std::optional(current->currentMember) : std::nullopt;
    const std::optional<QList<Category>> categoriesNow
        = current ? std::optional(current->categories) : std::nullopt;
    // Losing the snapshot also counts as a change: accounts() is then empty, so a chosen source is
    // cleared and the currency with it. This runs before the refund check because it can move the
    // currency on which that check depends.
    if (assign(m_seenAccounts, accountsNow))
        reconcileAccounts();
    // The member is compared separately because the accounts usable for a kind can change with the
    // member while the account list stays equal.
    if (assign(m_seenMember, memberNow))
        reconcileAccounts();
    // Checking the link is the whole reaction to a changed list of refundable incomes.
    if (!m_originalIncomeID.isEmpty())
        reconcileRefund();
    if (assign(m_seenCategories, categoriesNow))
        reconcileCategories();
}

// ---- Derived values ---------------------------------------------------------------------------

QList<Account> TransactionFormModel::accounts() const
{
    const LedgerSnapshot *current = snapshot();
    return current ? LedgerEntryAccess::accounts(*current, m_kind) : QList<Account>();
}

QStringList TransactionFormModel::availableKinds() const
{
    const LedgerSnapshot *current = snapshot();
    QStringList kinds;
    if (!current)
        return kinds;
    // Each kind is tested by itself, so an empty result means either that there is no snapshot or
    // that no picker kind has a usable account.
    for (const QString &kind : pickerKinds()) {
        if (!LedgerEntryAccess::accounts(*current, kind).isEmpty())
            kinds.append(kind);
    }
    return kinds;
}

bool TransactionFormModel::locked() const
{
    return busy() || m_uncertainInput.has_value();
}

// The list has four fixed places, and those the kind does not use stay empty, so a leftover target
// does not look like a draft. An expense from A in EUR gives A, EUR, "", ""; an exchange to B in
// USD gives A, EUR, B, USD.
QStringList TransactionFormModel::draftScope() const
{
    return { ownAccountIsTarget(m_kind) ? m_target : m_source, m_currency,
             paired(m_kind) ? m_target : QString(),
             m_kind == EntryKind::exchange ? m_targetCurrency : QString() };
}

bool TransactionFormModel::hasDraft() const
{
    if (!m_amount.isEmpty() || !m_targetAmount.isEmpty() || !m_note.isEmpty()
        || !m_refundReference.isEmpty() || !m_originalIncomeID.isEmpty() || !m_categoryID.isEmpty())
        return true;
    if (!m_attachments.isEmpty() || m_uncertainInput || m_kind != m_initialKind)
        return true;
    // Before initialize has finished there is no original scope, and accounts or currencies alone
    // do not make a draft.
    return m_originalScope && *m_originalScope != draftScope();
}

std::optional<Account> TransactionFormModel::primaryAccount() const
{
    const QString &id = ownAccountIsTarget(m_kind) ? m_target : m_source;
    // A held command is shown as a retry sends it, also once its account has left the member's
    // choice (archived, or no longer granted) since it was made.
    if (m_uncertainInput) {
        const LedgerSnapshot *current = snapshot();
        return current ? findAccount(current->accounts, id) : std::nullopt;
    }
    return findAccount(accounts(), id);
}

QList<Account> TransactionFormModel::targetOptions() const
{
    // For unpaired kinds the target can only be the own account. For paired kinds the options
    // depend on source and currency, so a change of either can make the chosen target invalid.
    if (!paired(m_kind))
        return accounts();
    const LedgerSnapshot *current = snapshot();
    return current ? LedgerEntryAccess::destinations(*current, m_kind, m_source, m_currency)
                   : QList<Account>();
}

std::optional<Account> TransactionFormModel::destination() const
{
    // As for the own account: a held command's destination stays on screen.
    if (m_uncertainInput) {
        const LedgerSnapshot *current = snapshot();
        return current ? findAccount(current->accounts, m_target) : std::nullopt;
    }
    return findAccount(targetOptions(), m_target);
}

// Leaves out the currency being paid: a destination holding EUR, USD and GBP offers USD and GBP
// while `currency` is EUR. Without a destination the list is empty.
QStringList TransactionFormModel::destinationCurrencies() const
{
    QStringList codes;
    if (const std::optional<Account> account = destination()) {
        for (const QString &code : account->currencies) {
            if (code != m_currency)
                codes.append(code);
        }
    }
    return codes;
}

// The returned reference points into the cache. It holds only until a new snapshot resets the
// cache or a call after a currency change refills it.
const QList<LedgerTransaction> &TransactionFormModel::refundableIncomes() const
{
    // The list is the only derived value that walks every transaction; it is kept for one
    // snapshot and currency.
    if (!m_refundable || m_refundableCurrency != m_currency) {
        const LedgerSnapshot *current = snapshot();
        m_refundable = current ? LedgerEntryAccess::refundableIncomes(*current, m_currency)
                               : QList<LedgerTransaction>();
        m_refundableCurrency = m_currency;
    }
    return *m_refundable;
}

QStringList TransactionFormModel::refundableIncomeIDs() const
{
    QStringList ids;
    for (const LedgerTransaction &income : refundableIncomes())
        ids.append(income.id);
    return ids;
}

bool TransactionFormModel::canAddCategory() const
{
    return m_store.canAddCategory(m_kind);
}

// ---- Set-up and reconciliation ----------------------------------------------------------------

void TransactionFormModel::initialize()
{
    Batch batch(*this);
    if (m_initialized)
        return;
    m_initialized = true;
    markChanged();
    // Preferences are stored per company and member, so without a snapshot they keep their default
    // values.
    if (const LedgerSnapshot *current = snapshot())
        m_preferences
            = EntryPreferences::load(m_defaults, current->company.id, current->currentMember.id);

    const QStringList available = availableKinds();
    QString chosen = m_initialKind;
    // Opening and refund are not picker kinds, so availableKinds never lists them, and without
    // this exception they would be replaced. Any other unavailable kind gives way: "transfer" with
    // only expense and income available becomes expense.
    if (m_initialKind != EntryKind::opening && m_initialKind != EntryKind::refund
        && !available.contains(m_initialKind) && !available.isEmpty())
        chosen = available.first();
    setKind(chosen);

    // The kind has to be set before this, because accounts() lists the accounts usable for the
    // current kind.
    setSource(EntryRules::initialAccountID(m_initialAccountID, m_preferences.accountID,
                                           m_preferences.currency, accounts()));
    // A sole usable account is chosen only if the caller named none. When a requested account
    // cannot be used, the source stays empty instead of silently becoming another account.
    if (m_source.isEmpty() && !m_initialAccountID) {
        const QList<Account> usable = accounts();
        if (usable.size() == 1)
            setSource(usable.first().id);
    }
    // Income and opening read their own account from `target`, so it starts equal to the source.
    // For paired kinds the reconciliation decides whether it may stay.
    setTarget(m_source);
    // A currency the own account lacks does not last: with GBP requested and an account holding
    // EUR and USD, the nested reconcileAccounts moves it to EUR. The remembered currency is used
    // only together with its remembered account.
    if (m_initialCurrency)
        setCurrency(*m_initialCurrency);
    else
        setCurrency(m_source == m_preferences.accountID ? m_preferences.currency : QString());
    // A setter that changed nothing ran no observer, so one pass is made here in any case.
    reconcileAccounts();
    // A destination cleared while setting up was never the member's choice.
    setTargetNeedsSelection(false);

    // A transfer out of an employee account with a single possible destination leaves nothing to
    // choose, so that destination is filled in.
    if (m_kind == EntryKind::transfer) {
        const std::optional<Account> own = primaryAccount();
        const QList<Account> options = targetOptions();
        if (own && own->isEmployeeAccount() && options.size() == 1) {
            setTarget(options.first().id);
            setTargetNeedsSelection(false);
        }
    }
    // Taken last, so that the values chosen during set-up do not count as a draft.
    m_originalScope = draftScope();
}

// Settles the own account first, then its currency, the destination and the received currency,
// because each limits the next. The setters used here call back into this method; nested passes
// work on values already stored, and the outer pass reads the fields afresh when it goes on.
void TransactionFormModel::reconcileAccounts()
{
    Batch batch(*this);
    if (m_uncertainInput)
        return;
    const QString unavailable = EntryWords::text(QStringLiteral("accountUnavailable"), locale());
    if (!m_source.isEmpty() && !hasAccount(accounts(), m_source)) {
        setFormError(unavailable);
        setSource(QString());
    }
    if (ownAccountIsTarget(m_kind) && !m_target.isEmpty() && !hasAccount(accounts(), m_target)) {
        setFormError(unavailable);
        setTarget(QString());
    }

    // Read after the checks above, which may have cleared the account. Without an own account the
    // currency becomes empty too.
    const std::optional<Account> own = primaryAccount();
    const QList<QString> ownCurrencies = own ? own->currencies : QList<QString>();
    if (!ownCurrencies.contains(m_currency))
        setCurrency(ownCurrencies.isEmpty() ? QString() : ownCurrencies.first());

    if (paired(m_kind)) {
        const QString retained = EntryRules::retainedTarget(m_target, targetOptions());
        // The flag is set after setTarget because the nested pass may clear it. If the target is
        // empty and stays empty, neither branch runs, so the request for a selection remains until
        // a destination is chosen.
        if (retained != m_target) {
            setTarget(retained);
            setTargetNeedsSelection(true);
        } else if (!m_target.isEmpty()) {
            setTargetNeedsSelection(false);
        }
    }

    // The received currency must be held by the destination and differ from the paid one. If the
    // destination holds EUR and USD and the paid currency moves from EUR to USD, a received USD
    // becomes EUR, and any target amount typed is dropped.
    if (m_kind == EntryKind::exchange) {
        const QStringList received = destinationCurrencies();
        if (!received.contains(m_targetCurrency))
            setTargetCurrency(received.isEmpty() ? QString() : received.first());
    }
}

void TransactionFormModel::reconcileRefund()
{
    Batch batch(*this);
    if (m_uncertainInput || m_originalIncomeID.isEmpty())
        return;
    // Asked of the one income, so a new snapshot does not rebuild the whole list for it.
    const LedgerSnapshot *current = snapshot();
    if (current && LedgerEntryAccess::isRefundableIncome(*current, m_currency, m_originalIncomeID))
        return;
    // The refund falls back to an outside reference; nothing to tell.
    setOriginalIncomeID(QString());
}

// Acts only when the refund reference gains focus, taking it from the amounts and closing an open
// accessory. Losing focus changes nothing.
void TransactionFormModel::reconcileRefundFocus()
{
    Batch batch(*this);
    if (!m_refundReferenceFocused)
        return;
    setFocusedAmount(std::nullopt);
    setAccessory(std::nullopt);
}

void TransactionFormModel::reconcileCategories()
{
    Batch batch(*this);
    if (m_uncertainInput || m_categoryID.isEmpty())
        return;
    if (selectedCategory())
        return;
    // The category has no setter or observer here, so the change is marked by hand.
    assign(m_categoryID, QString());
    markChanged();
    setFormError(EntryCopy::text(QStringLiteral("categoryUnavailable"), locale()));
}

// ---- Accounts, accessories and closing ---------------------------------------------------------

void TransactionFormModel::chooseAccount(bool receiving, const QString &id)
{
    Batch batch(*this);
    if (locked())
        return;
    // The old error goes first, so that one raised by the reconciliation after this choice stays
    // visible.
    setFormError(std::nullopt);
    // Income and opening keep their own account in `target`, so even the non-receiving chooser has
    // to write there.
    if (receiving || ownAccountIsTarget(m_kind))
        setTarget(id);
    else
        setSource(id);
}

void TransactionFormModel::chooseCurrency(bool receiving, const QString &code)
{
    Batch batch(*this);
    if (locked())
        return;
    setFormError(std::nullopt);
    if (receiving)
        setTargetCurrency(code);
    else
        setCurrency(code);
}

void TransactionFormModel::toggleAccessory(Accessory accessory)
{
    Batch batch(*this);
    if (locked())
        return;
    if (m_accessory == accessory) {
        closeAccessory();
        return;
    }
    setAccessory(accessory);
    m_numberPadVisible = false;
    setFocusedAmount(std::nullopt);
    // Opening the receipts also takes the focus away from the note.
    setNoteFocused(accessory == Accessory::note);
}

void TransactionFormModel::closeAccessory()
{
    Batch batch(*this);
    // Tests busy() rather than locked(), so an open editor can still be closed while an uncertain
    // input is held.
    if (busy())
        return;
    setNoteFocused(false);
    setAccessory(std::nullopt);
    m_numberPadVisible = true;
}

void TransactionFormModel::cancel()
{
    Batch batch(*this);
    if (busy())
        return;
    // A held uncertain input counts as a draft, so cancelling then always asks first.
    if (hasDraft()) {
        setConfirmDiscard(true);
        return;
    }
    m_dismiss = true;
}

void TransactionFormModel::discard()
{
    Batch batch(*this);
    setConfirmDiscard(false);
    m_dismiss = true;
}

// Uses the same two conditions as cancel but changes nothing, so it can be asked before closing.
bool TransactionFormModel::mayDismissDirectly() const
{
    return !busy() && !hasDraft();
}

// ---- Texts ------------------------------------------------------------------------------------

QString TransactionFormModel::kindTitle(const QString &kind) const
{
    const L text{ locale() };
    if (kind == EntryKind::transfer) {
        // This is the own account of the form's current kind, whichever kind the title is for, so
        // the transfer title can change with the chosen account.
        const std::optional<Account> own = primaryAccount();
        if (own && own->isEmployeeAccount())
            return text(QStringLiteral("returnFunds"));
        return EntryCopy::text(QStringLiteral("entryTransferTitle"), locale());
    }
    // The kind string itself serves as the text key.
    return text(kind);
}

QString TransactionFormModel::availabilityLine() const
{
    const QStringList available = availableKinds();
    if (available.isEmpty())
        return EntryCopy::text(QStringLiteral("entryNoAvailableTypes"), locale());
    QStringList titles;
    for (const QString &kind : available)
        titles.append(kindTitle(kind));
    return EntryCopy::text(QStringLiteral("entryAvailableTypes"), locale()) + QLatin1Char(' ')
        + titles.join(QStringLiteral(" / "));
}

QString TransactionFormModel::discardMessage() const
{
    return EntryWords::text(m_uncertainInput ? QStringLiteral("uncertainDiscard")
                                             : QStringLiteral("discardMessage"),
                            locale());
}

QString TransactionFormModel::sheetTitle() const
{
    if (m_choosingCategory)
        return EntryWords::text(QStringLiteral("allCategories"), locale());
    return L{ locale() }(m_kind == EntryKind::opening ? QStringLiteral("opening")
                                                      : QStringLiteral("newEntry"));
}

bool TransactionFormModel::saveEnabled() const
{
    // An uncertain input does not disable saving, since it has to remain possible to send it
    // again.
    return !busy() && !accounts().isEmpty();
}

bool TransactionFormModel::cancelEnabled() const
{
    return !busy();
}

// Each flag adds its own line with the currency now in force, so an exchange whose two amounts
// were both dropped gives two lines, source first.
QStringList TransactionFormModel::currencyWarnings() const
{
    QStringList lines;
    const QString changedText = EntryWords::text(QStringLiteral("currencyChanged"), locale());
    if (m_sourceCurrencyReset)
        lines.append(changedText + QLatin1Char(' ') + m_currency);
    if (m_targetCurrencyReset)
        lines.append(changedText + QLatin1Char(' ') + m_targetCurrency);
    return lines;
}
