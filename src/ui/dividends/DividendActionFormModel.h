#pragma once

#include "dividends/DividendDisplay.h"
#include "model/Account.h"
#include "model/DividendCommand.h"
#include "model/DividendState.h"
#include "shared/CommandSheetModel.h"
#include "shared/NumericDraftFormat.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QSize>
#include <QString>

#include <QCoroTask>

#include <exception>
#include <optional>

class LedgerStore;

namespace DividendAction {
inline const QString kAllocate = QStringLiteral("allocate");
inline const QString kAdvance = QStringLiteral("advance");
inline const QString kPay = QStringLiteral("pay");
inline const QString kApply = QStringLiteral("apply");
inline const QString kReturn = QStringLiteral("return");
inline const QString kCancelBatch = QStringLiteral("cancelBatch");
inline const QString kReverse = QStringLiteral("reverse");

// Advances, payments and returns move money through a fund account.
[[nodiscard]] bool movesMoney(const QString &action);
} // namespace DividendAction

// A refusal of the dividend form's own command writer, before anything is sent.
class DividendFormError : public std::exception
{
public:
    enum class Case { invalidRatios, selection };
    explicit DividendFormError(Case c) noexcept : m_case(c) { }
    [[nodiscard]] Case errorCase() const noexcept { return m_case; }
    [[nodiscard]] const char *what() const noexcept override;
    friend bool operator==(const DividendFormError &a, const DividendFormError &b) noexcept
    {
        return a.m_case == b.m_case;
    }

private:
    Case m_case;
};

// Everything one opening of the dividend action form holds. Field groups write the drafts
// directly; nothing is validated until a command is written.
struct DividendFormState
{
    NumericDraftFormat numericFormat{};
    QString creationAction{};
    QString participantID{};
    QString currency{};
    QString accountID{};
    QString batchID{};
    QString advanceID{};
    QString period{};
    QString amount{}; // as typed
    QString note{}; // an account action's note, a reversal's reason
    QMap<QString, QString> ratios{}; // percentage text per participant id
    QSet<QString> selectedPeople{};
    QList<QString> attachmentIDs{};
    bool receiptsVisible = false;
    bool receiptBusy = false;
    bool submitting = false;
    // The command whose result is unconfirmed: the only one the form may still send.
    std::optional<DividendCommand> pending{};
    std::optional<DividendAllocationPreview> pendingAllocation{};
    std::optional<QString> errorMessage{};
    bool discard = false;
    bool initialized = false;
    std::optional<qint64> formRevision{};
    bool needsReload = false;
};

// The dividend action form without its widgets: gates, option lists, defaults, the command
// writer, submission and reload. Every answer reads the store afresh.
class DividendActionFormModel : public CommandSheetModel
{
    Q_OBJECT

public:
    DividendActionFormModel(LedgerStore &store, DividendActionRoute route, bool historyMode,
                            bool creationMode, QObject *parent = nullptr);

    [[nodiscard]] DividendFormState &state() { return m_state; }
    [[nodiscard]] const DividendFormState &state() const { return m_state; }
    [[nodiscard]] const DividendActionRoute &route() const { return m_route; }
    [[nodiscard]] bool historyMode() const { return m_historyMode; }
    [[nodiscard]] bool creationMode() const { return m_creationMode; }

    // The creation tab while creating, else the route's action.
    [[nodiscard]] QString action() const;
    // The sheet's title and size follow how it was opened, not the creation tab.
    [[nodiscard]] QString title() const;
    [[nodiscard]] QSize sheetSize() const;

    [[nodiscard]] bool capability() const;
    [[nodiscard]] bool featureAllowsSubmission() const;
    [[nodiscard]] bool allowed() const;
    [[nodiscard]] bool locked() const;
    [[nodiscard]] bool busy() const;
    [[nodiscard]] bool dirty() const;
    [[nodiscard]] QList<DividendParticipant> people() const;
    [[nodiscard]] QList<DividendBatch> eligibleBatches() const;
    [[nodiscard]] QList<DividendMovement> eligibleAdvances() const;
    [[nodiscard]] std::optional<qint64> limit() const;
    [[nodiscard]] std::optional<QList<DividendShare>> shares() const;
    [[nodiscard]] std::optional<QList<DividendLine>> preview() const;
    // The dividend book while the member may view it.
    [[nodiscard]] const DividendState *book() const;
    // Fund accounts the member may pay from or into in the chosen currency.
    [[nodiscard]] QList<Account> usableAccounts() const;
    // The notice under the banner: "noAccount", "writeRestricted" or empty.
    [[nodiscard]] QString rightsNotice() const;

    [[nodiscard]] bool canSwitchCreation(const QString &tab) const;
    // Changes only the tab and clears the error line; false when the switch is not allowed.
    bool switchCreation(const QString &tab);

    // The records a correction names: the movement of a reversal, else the allocation.
    [[nodiscard]] std::optional<DividendMovement> correctedMovement() const;
    [[nodiscard]] std::optional<DividendBatch> correctedBatch() const;
    // The currency a correction is written and shown in: the corrected record's own.
    [[nodiscard]] QString correctionCurrency() const;

    void initialize();
    void reconcileSelections();
    // Reactions to a chosen currency or recipient: the amount and dependent choices reset.
    void setCurrency(const QString &currency);
    void setParticipant(const QString &participantID);
    [[nodiscard]] bool holdsCommand() const override { return m_state.pending.has_value(); }
    // Drops the held command and the typed amount, note and receipts before the sheet closes.
    void clearDrafts() override;

    // Throws APIError (403 "forbidden"), DividendFormError or MoneyError.
    [[nodiscard]] DividendCommand makeCommand();

    struct Submission
    {
        DividendCommand command;
        std::optional<DividendAllocationPreview> allocation;
    };
    // The command to send (the held one on a retry) with its allocation, the form marked as
    // submitting; or none, with the reason in errorMessage when there is one to show.
    [[nodiscard]] std::optional<Submission> prepareSubmission();
    // Applies the outcome of sending (`failure` empty on success); true when the sheet closes.
    bool finishSubmission(const Submission &sent, const std::exception_ptr &failure);
    QCoro::Task<bool> submit();

    [[nodiscard]] bool beginReload() override;
    void finishReload(const std::exception_ptr &failure) override;
    // How many reloads succeeded: each may change the choices and the selections.
    [[nodiscard]] quint64 reloadCount() const { return m_reloadCount; }

    // Basis points as an editable percentage in the form's decimal mark ("25.00" / "25,00").
    [[nodiscard]] QString ratioText(qint64 basisPoints) const;

private:
    void resetRatios(bool forceSingle);

    DividendActionRoute m_route;
    bool m_historyMode;
    bool m_creationMode;
    DividendFormState m_state;
    quint64 m_reloadCount = 0;
};
