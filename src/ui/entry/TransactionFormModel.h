#pragma once

#include "entry/EntryPreferences.h"
#include "model/Account.h"
#include "model/Category.h"
#include "model/LedgerSnapshot.h"
#include "model/LedgerTransaction.h"
#include "model/TransactionInput.h"
#include "shared/CategoryCreationRoute.h"
#include "shared/NumericDraftFormat.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <exception>
#include <optional>

class LedgerStore;
class QSettings;

// The undrawn half of the entry form: everything the sheet shows and does, without a widget. It
// holds the form's state, derives accounts, destinations, categories and texts from the store on
// every read, keeps the state consistent when the member or the store changes something, builds
// the command and sends it.
//
// Every setter runs the observer of its value right after a real change, and a value an observer
// changes runs its own observer next; the store's snapshot is observed the same way. While a
// command whose outcome is unknown is held (`uncertainInput`), the form is locked, reconciliations
// change nothing and only that very command can be sent again, until it succeeds.
//
// The implementation is split by topic: TransactionFormModel.cpp (state, set-up, observers and
// the account, refund and category reconciliation), TransactionFormCategories.cpp (category
// choice, search and pins) and TransactionFormSubmission.cpp (the command, its sending and the
// money previews).
class TransactionFormModel : public QObject
{
    Q_OBJECT

public:
    enum class AmountFocus { source, target };
    enum class Accessory { note, receipts };

    // The four kinds the form offers itself; "refund" and "opening" come only from callers.
    static const QStringList &pickerKinds();

    // `defaults` hold the member's entry preferences; both must outlive the form.
    TransactionFormModel(LedgerStore &store, QSettings &defaults, QString initialKind,
                         std::optional<QString> initialAccountID = std::nullopt,
                         std::optional<QString> initialCurrency = std::nullopt,
                         QObject *parent = nullptr);
    ~TransactionFormModel() override;

    [[nodiscard]] LedgerStore &store() const { return m_store; }
    [[nodiscard]] const QString &initialKind() const { return m_initialKind; }
    [[nodiscard]] const std::optional<QString> &initialAccountID() const
    {
        return m_initialAccountID;
    }
    [[nodiscard]] const NumericDraftFormat &numericFormat() const { return m_numericFormat; }
    // The store's interface locale: every text of the form is made for it.
    [[nodiscard]] QString locale() const;

    // ---- State ---------------------------------------------------------------------------
    [[nodiscard]] const QString &kind() const { return m_kind; }
    [[nodiscard]] const QString &note() const { return m_note; }
    [[nodiscard]] const QString &originalIncomeID() const { return m_originalIncomeID; }
    [[nodiscard]] const QString &refundReference() const { return m_refundReference; }
    [[nodiscard]] const QString &categoryID() const { return m_categoryID; }
    [[nodiscard]] const QString &source() const { return m_source; }
    [[nodiscard]] const QString &target() const { return m_target; }
    [[nodiscard]] const QString &currency() const { return m_currency; }
    [[nodiscard]] const QString &targetCurrency() const { return m_targetCurrency; }
    [[nodiscard]] const QString &amount() const { return m_amount; }
    [[nodiscard]] const QString &targetAmount() const { return m_targetAmount; }
    [[nodiscard]] bool sourceCurrencyReset() const { return m_sourceCurrencyReset; }
    [[nodiscard]] bool targetCurrencyReset() const { return m_targetCurrencyReset; }
    [[nodiscard]] bool targetNeedsSelection() const { return m_targetNeedsSelection; }
    [[nodiscard]] const QList<QString> &attachments() const { return m_attachments; }
    [[nodiscard]] bool submitting() const { return m_submitting; }
    [[nodiscard]] bool receiptBusy() const { return m_receiptBusy; }
    [[nodiscard]] bool confirmDiscard() const { return m_confirmDiscard; }
    [[nodiscard]] bool initialized() const { return m_initialized; }
    [[nodiscard]] bool choosingCategory() const { return m_choosingCategory; }
    [[nodiscard]] const std::optional<CategoryCreationRoute> &categoryCreation() const
    {
        return m_categoryCreation;
    }
    [[nodiscard]] bool managingCategories() const { return m_managingCategories; }
    [[nodiscard]] bool showingPinnedCategories() const { return m_showingPinnedCategories; }
    [[nodiscard]] const QString &categorySearch() const { return m_categorySearch; }
    [[nodiscard]] const std::optional<QString> &pinMessage() const { return m_pinMessage; }
    [[nodiscard]] bool incomeHelp() const { return m_incomeHelp; }
    [[nodiscard]] const std::optional<QString> &formError() const { return m_formError; }
    [[nodiscard]] const std::optional<TransactionInput> &uncertainInput() const
    {
        return m_uncertainInput;
    }
    [[nodiscard]] const std::optional<Accessory> &accessory() const { return m_accessory; }
    [[nodiscard]] const EntryPreferences &preferences() const { return m_preferences; }
    [[nodiscard]] const std::optional<QStringList> &originalScope() const
    {
        return m_originalScope;
    }
    [[nodiscard]] const std::optional<AmountFocus> &focusedAmount() const
    {
        return m_focusedAmount;
    }
    [[nodiscard]] bool noteFocused() const { return m_noteFocused; }
    [[nodiscard]] bool refundReferenceFocused() const { return m_refundReferenceFocused; }
    // Kept as state for a compact layout with a number pad, which this desktop sheet does not draw.
    [[nodiscard]] bool amountStage() const { return m_amountStage; }
    [[nodiscard]] bool numberPadVisible() const { return m_numberPadVisible; }

    // Setters. Each runs the observer of its value after a real change. The typed texts (amounts,
    // note, refund reference) stay as they are while the form is locked: what a save or a held
    // command sends is what the form showed when it locked.
    void setKind(const QString &kind);
    void setNote(const QString &note);
    void setOriginalIncomeID(const QString &id);
    void setRefundReference(const QString &reference);
    void setSource(const QString &id);
    void setTarget(const QString &id);
    void setCurrency(const QString &code);
    void setTargetCurrency(const QString &code);
    void setAmount(const QString &text);
    void setTargetAmount(const QString &text);
    void setAttachments(const QList<QString> &ids);
    void setReceiptBusy(bool busy);
    void setConfirmDiscard(bool shown);
    void setChoosingCategory(bool choosing);
    void setCategoryCreation(const std::optional<CategoryCreationRoute> &route);
    void setManagingCategories(bool managing);
    void setShowingPinnedCategories(bool pinnedOnly);
    void setCategorySearch(const QString &text);
    void setIncomeHelp(bool expanded);
    void setFocusedAmount(const std::optional<AmountFocus> &focus);
    void setNoteFocused(bool focused);
    void setRefundReferenceFocused(bool focused);

    // ---- Derived values (read afresh from the store each time) ------------------------------
    // The accounts the member may use as the entry's own account for the kind.
    [[nodiscard]] QList<Account> accounts() const;
    // The picker kinds with at least one usable account, in picker order.
    [[nodiscard]] QStringList availableKinds() const;
    [[nodiscard]] bool locked() const;
    // Own account, currency, destination, target currency.
    [[nodiscard]] QStringList draftScope() const;
    [[nodiscard]] bool hasDraft() const;
    [[nodiscard]] std::optional<Account> primaryAccount() const;
    [[nodiscard]] QList<Account> targetOptions() const;
    [[nodiscard]] std::optional<Account> destination() const;
    [[nodiscard]] QStringList destinationCurrencies() const;
    // The incomes a refund in `currency` may point back to, and their ids.
    [[nodiscard]] const QList<LedgerTransaction> &refundableIncomes() const;
    [[nodiscard]] QStringList refundableIncomeIDs() const;
    [[nodiscard]] std::optional<Category> selectedCategory() const;
    // The member's entry categories of the kind.
    [[nodiscard]] QList<Category> entryCategories() const;
    [[nodiscard]] QList<Category> matchingCategories() const;
    [[nodiscard]] int activePinCount() const;
    [[nodiscard]] bool canAddCategory() const;

    // ---- Operations ------------------------------------------------------------------------
    // The one-time set-up when the form is first shown; later calls do nothing.
    void initialize();
    void reconcileAccounts();
    void reconcileRefund();
    void reconcileRefundFocus();
    void reconcileCategories();
    void selectCategory(const QString &id);
    // A category the library added: chosen when it is an active category of the current kind.
    void categoryAdded(const QString &id);
    void pinCategory(const QString &id);
    void beginCategoryCreation(const QString &name);
    // The directory's search action: the browser replaces the editor, focus leaves the fields.
    void openCategoryBrowser();
    // An account or currency chooser of one side; clears the form error.
    void chooseAccount(bool receiving, const QString &id);
    void chooseCurrency(bool receiving, const QString &code);
    void toggleAccessory(Accessory accessory);
    void closeAccessory();

    // The footer's cancel: nothing while a send, an upload or the store runs; otherwise asks to
    // discard when there is a draft and closes at once when there is none.
    void cancel();
    // The destructive button of the discard confirmation.
    void discard();
    // Whether the sheet may be closed by the platform's own ways (Escape, the window's close).
    [[nodiscard]] bool mayDismissDirectly() const;

    // The command of the draft, checked in a fixed order; throws EntryValidationError, MoneyError
    // or APIError. Every call makes a new idempotency key.
    [[nodiscard]] TransactionInput makeInput() const;
    // Sends the held command unchanged, or a new one; does nothing while a send, an upload or the
    // store runs. Success saves the preferences and asks the sheet to close.
    void submit();
    // The entry was recorded (the sheet is closing for that reason).
    [[nodiscard]] bool wasSaved() const { return m_saved; }
    // For the screen gallery, whose store reaches no service: the form as after an uncertain
    // answer to its draft. Nothing is sent.
    void showUncertainPreview();

    // ---- Texts -----------------------------------------------------------------------------
    [[nodiscard]] QString saveTitle() const;
    // "returnFunds" for a transfer out of an employee account; the kind's word otherwise.
    [[nodiscard]] QString kindTitle(const QString &kind) const;
    // The line that names the available kinds (or none), shown with fewer than four.
    [[nodiscard]] QString availabilityLine() const;
    [[nodiscard]] QString discardMessage() const;
    // The sheet's title: "allCategories" while browsing, "opening" or "newEntry" otherwise.
    [[nodiscard]] QString sheetTitle() const;
    [[nodiscard]] bool saveEnabled() const;
    [[nodiscard]] bool cancelEnabled() const;

    // The money previews of the panels; see EntryMoneyPreview.
    [[nodiscard]] std::optional<QString> availableBalance() const;
    [[nodiscard]] bool reservePreviewUnavailable() const;
    [[nodiscard]] std::optional<QString> projectedSummary() const;
    [[nodiscard]] std::optional<QString> pairedPreview(bool receiving) const;
    [[nodiscard]] std::optional<QString> enteredExchangeRate() const;
    [[nodiscard]] QStringList currencyWarnings() const;

signals:
    // Any state or derived value may have changed; emitted once per outer operation.
    void changed();
    // The form error became present (the sheet brings it into view).
    void formErrorRaised();
    // An accessory editor was opened (the sheet brings it into view once laid out).
    void accessoryOpened();
    // The form is done: saved, discarded, or cancelled without a draft.
    void dismissRequested();

private:
    // Collects changes of one outer operation into one `changed` signal.
    class Batch;
    friend class Batch;

    void markChanged();
    void setFormError(const std::optional<QString> &error);
    void setTargetNeedsSelection(bool value);
    void setAccessory(const std::optional<Accessory> &accessory);
    void setPinMessage(const std::optional<QString> &message);
    void setSubmitting(bool value);
    void setUncertainInput(const std::optional<TransactionInput> &input);

    // Observers.
    void sourceChanged();
    void targetChanged();
    void currencyChanged();
    void targetCurrencyChanged();
    void amountChanged();
    void targetAmountChanged();
    void kindChanged();
    void snapshotChanged();

    [[nodiscard]] const LedgerSnapshot *snapshot() const;
    [[nodiscard]] bool busy() const;
    static QCoro::Task<void> send(QPointer<TransactionFormModel> self, LedgerStore *store,
                                  TransactionInput input);
    void sendFinished(const TransactionInput &input, const std::exception_ptr &failure);
    // What the sheet says about a failed send of `input`.
    [[nodiscard]] QString sendFailure(const TransactionInput &input,
                                      const std::exception_ptr &failure) const;

    LedgerStore &m_store;
    QSettings &m_defaults;
    QString m_initialKind;
    std::optional<QString> m_initialAccountID;
    std::optional<QString> m_initialCurrency;
    NumericDraftFormat m_numericFormat;

    QString m_kind = QStringLiteral("expense");
    QString m_note;
    QString m_originalIncomeID;
    QString m_refundReference;
    QString m_categoryID;
    QString m_source;
    QString m_target;
    QString m_currency;
    QString m_targetCurrency;
    QString m_amount;
    QString m_targetAmount;
    bool m_sourceCurrencyReset = false;
    bool m_targetCurrencyReset = false;
    bool m_targetNeedsSelection = false;
    QList<QString> m_attachments;
    bool m_submitting = false;
    bool m_receiptBusy = false;
    bool m_confirmDiscard = false;
    bool m_initialized = false;
    bool m_choosingCategory = false;
    std::optional<CategoryCreationRoute> m_categoryCreation;
    bool m_managingCategories = false;
    bool m_showingPinnedCategories = false;
    QString m_categorySearch;
    std::optional<QString> m_pinMessage;
    bool m_incomeHelp = false;
    std::optional<QString> m_formError;
    std::optional<TransactionInput> m_uncertainInput;
    std::optional<Accessory> m_accessory;
    EntryPreferences m_preferences;
    std::optional<QStringList> m_originalScope;
    std::optional<AmountFocus> m_focusedAmount;
    bool m_noteFocused = false;
    bool m_refundReferenceFocused = false;
    bool m_amountStage = false;
    bool m_numberPadVisible = true;

    // What the snapshot observer compares against.
    std::optional<QList<Account>> m_seenAccounts;
    std::optional<Member> m_seenMember;
    std::optional<QList<Category>> m_seenCategories;
    // The refundable incomes of one currency and snapshot, computed on first use.
    mutable std::optional<QList<LedgerTransaction>> m_refundable;
    mutable QString m_refundableCurrency;

    int m_batchDepth = 0;
    bool m_dirty = false;
    bool m_errorRaised = false;
    bool m_accessoryOpened = false;
    bool m_dismiss = false;
    bool m_saved = false;
};
