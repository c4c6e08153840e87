#pragma once

#include "capital/CapitalFormPreview.h"
#include "capital/CapitalFormRoute.h"
#include "model/Account.h"
#include "model/CapitalCommand.h"
#include "model/CapitalState.h"
#include "model/Member.h"
#include "shared/CommandSheetModel.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

#include <QCoroTask>

#include <exception>
#include <optional>

class LedgerStore;

// The drafts and flags of one opening of the capital action form. Field groups write the drafts
// directly; nothing here is validated until a command is built.
struct CapitalFormState
{
    QString numericLocale{}; // how amount and percentage texts are read and written
    QString participantID{};
    QString accountID{};
    QString currency{};
    QString amount{};
    QString note{}; // a contribution's note, a reversal's reason
    QString name{};
    QString memberID{};
    bool archived = false;
    QDate historicalDate{}; // as-of day of a baseline
    QMap<QString, QString> amounts{}; // baseline amount text per participant id
    QMap<QString, QString> ratios{}; // ownership percentage text per participant id
    QList<CapitalParticipant> capturedPeople{};
    std::optional<QString> baselineID{};
    std::optional<qint64> revision{};
    // The held command: its result is unconfirmed, so only this very command may be sent again.
    std::optional<CapitalCommand> pending{};
    std::optional<CapitalCorrectionPreview> correctionPreview{};
    std::optional<CapitalOwnershipVersion> ownershipPreview{};
    QList<QString> receiptIDs{};
    bool receiptsVisible = false;
    bool receiptBusy = false;
    bool saving = false;
    bool initialized = false;
    bool needsReload = false;
    bool zeroConfirmed = false;
    std::optional<QString> errorMessage{};
    bool discard = false;
};

// One labelled value of the held command's summary.
struct CapitalSummaryRow
{
    QString label;
    QString value;

    friend bool operator==(const CapitalSummaryRow &, const CapitalSummaryRow &) = default;
};

// The capital action form without its widgets: state, gates, command building, submission and
// reload. It reads the store on every question, so its answers follow the current snapshot.
class CapitalActionFormModel : public CommandSheetModel
{
    Q_OBJECT

public:
    CapitalActionFormModel(LedgerStore &store, CapitalFormRoute route, bool historyMode,
                           QObject *parent = nullptr);

    [[nodiscard]] CapitalFormState &state() { return m_state; }
    [[nodiscard]] const CapitalFormState &state() const { return m_state; }
    [[nodiscard]] const CapitalFormRoute &route() const { return m_route; }
    [[nodiscard]] bool historyMode() const { return m_historyMode; }

    [[nodiscard]] QString title() const;
    [[nodiscard]] bool capability() const;
    [[nodiscard]] bool featureAllowsSubmission() const;
    [[nodiscard]] bool locked() const;
    [[nodiscard]] bool allowed() const;
    [[nodiscard]] bool busy() const;
    [[nodiscard]] QList<Account> accounts() const;
    [[nodiscard]] std::optional<CapitalParticipant> existing() const;
    [[nodiscard]] std::optional<CapitalContribution> original() const;
    [[nodiscard]] std::optional<Account> replayAccount(const CapitalCommand &command) const;
    [[nodiscard]] bool correctionAllowed() const;
    // The book's currencies when the member may view capital; else none.
    [[nodiscard]] QList<QString> currencyChoices() const;
    // Active members no other participant links; a linked participant keeps only its own.
    [[nodiscard]] QList<Member> linkableMembers() const;
    // Basis points of the entered percentages of the active captured participants; an unreadable
    // or out-of-range text counts 0.
    [[nodiscard]] qint64 ratioTotal() const;
    // The participant name field's error: why the typed name cannot be sent (NameFieldRule),
    // which keeps the form from sending; none for a blank name, which the command asks for as for
    // any missing input.
    [[nodiscard]] std::optional<QString> nameRefusal() const;

    void initialize(bool preserveDraft);
    void loadBaseline();
    // Counts the times the drafts were seeded from the book (an initialization, a reload, a
    // baseline loaded for another currency): the sheet shows its fields anew when it moves.
    [[nodiscard]] quint64 seedCount() const { return m_seedCount; }
    [[nodiscard]] bool holdsCommand() const override { return m_state.pending.has_value(); }
    // Drops the held command, the previews and the drafts that describe book records; the sheet
    // closes itself afterwards.
    void clearDrafts() override;
    // After a currency change: keep a still-offered account, else take the first; refill a
    // baseline.
    void currencyChanged();

    // Throws CapitalError, CapitalPreviewError (setting needsReload) or MoneyError.
    [[nodiscard]] CapitalCommand makeCommand();

    // Submission in two halves around the store call. `prepareSubmission` gives the command to
    // send (the held one on a retry) and marks the form saving, or none with the message set.
    [[nodiscard]] std::optional<CapitalCommand> prepareSubmission();
    // Applies the outcome of sending `command` (`failure` empty on success); true when the sheet
    // should close.
    bool finishSubmission(const CapitalCommand &command, const std::exception_ptr &failure);
    // Both halves with the store call between; true when the sheet should close.
    QCoro::Task<bool> submit();

    [[nodiscard]] bool beginReload() override;
    void finishReload(const std::exception_ptr &failure) override;

    // The rows describing a held command, from the command itself.
    [[nodiscard]] QList<CapitalSummaryRow> heldSummary(const CapitalCommand &command) const;

    // A decimal text of minor units in the separator of the numeric locale.
    [[nodiscard]] QString decimalText(qint64 minor, const QString &currency) const;

private:
    [[nodiscard]] const CapitalState *book() const;

    CapitalFormRoute m_route;
    bool m_historyMode;
    CapitalFormState m_state;
    quint64 m_seedCount = 0;
};
