#pragma once

#include "model/FinancialSettings.h"
#include "model/FinancialSettingsCommand.h"
#include "shared/FinancialRequestRecovery.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <exception>
#include <optional>

class LedgerStore;

// The undrawn half of the financial features page: the two switches as edited, the settings
// they were taken from, and the one "configure" command whose outcome may still be unknown. A
// command is sent with the revision it started from, so another member's change in between is
// reviewed rather than overwritten; a command kept after an uncertain answer is only ever sent
// again unchanged.
class FinancialSettingsModel : public QObject
{
    Q_OBJECT

public:
    explicit FinancialSettingsModel(LedgerStore &store, QObject *parent = nullptr);

    [[nodiscard]] LedgerStore &store() const { return m_store; }
    [[nodiscard]] QString locale() const;

    [[nodiscard]] bool contributions() const { return m_contributions; }
    [[nodiscard]] bool dividends() const { return m_dividends; }
    [[nodiscard]] qint64 revision() const { return m_revision; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] const std::optional<FinancialSettingsCommand> &pending() const
    {
        return m_pending;
    }
    [[nodiscard]] const std::optional<QString> &message() const { return m_message; }
    [[nodiscard]] bool saved() const { return m_saved; }
    [[nodiscard]] bool needsReview() const { return m_needsReview; }
    [[nodiscard]] bool history() const { return m_history; }
    [[nodiscard]] bool confirmClose() const { return m_confirmClose; }

    void setContributions(bool on);
    void setDividends(bool on);
    void setHistory(bool shown);
    void setConfirmClose(bool shown);

    // Derived state.
    [[nodiscard]] bool dirty() const;
    // Whether save() would send anything now.
    [[nodiscard]] bool canSave() const;
    // The switches take no input.
    [[nodiscard]] bool switchesLocked() const;
    // Leaving now would lose edits or a command of unknown outcome.
    [[nodiscard]] bool holdsWork() const { return m_saving || dirty() || m_pending.has_value(); }
    // The review box shows: a conflict was answered and nothing is held.
    [[nodiscard]] bool showsReview() const { return m_needsReview && !m_pending; }
    // Settings that were never configured keep the old navigation until the first save.
    [[nodiscard]] bool showsLegacyHint() const;

    // Texts.
    [[nodiscard]] QString navigationKey() const;
    [[nodiscard]] QString latestSettingsDescription() const;
    [[nodiscard]] QString primaryTitle() const;

    // The first appearance takes the store's settings; a page shown again keeps its edits.
    void appear();
    void synchronize();
    void save();
    // Review mode's way back: the store's latest settings replace the member's choice.
    void loadLatest();
    // The footer's close: at once without work, else the confirmation.
    void close();
    void closeConfirmed();
    // For the screen gallery, whose store reaches no service: the page as after an uncertain
    // answer, or as after a conflict. Nothing is sent.
    void showUnconfirmedPreview();
    void showConflictPreview();

signals:
    void changed();
    void dismissRequested();

private:
    static QCoro::Task<void> send(QPointer<FinancialSettingsModel> self, LedgerStore *store,
                                  FinancialSettingsCommand command, bool hadPending,
                                  FinancialRequestRecovery::Identity identity);
    void finished(const std::exception_ptr &failure, bool hadPending,
                  const FinancialRequestRecovery::Identity &identity);
    void snapshotChanged();

    LedgerStore &m_store;
    bool m_contributions = false;
    bool m_dividends = false;
    bool m_originalContributions = false;
    bool m_originalDividends = false;
    qint64 m_revision = 0;
    bool m_loaded = false;
    bool m_saving = false;
    std::optional<FinancialSettingsCommand> m_pending;
    std::optional<QString> m_message;
    bool m_saved = false;
    bool m_needsReview = false;
    bool m_history = false;
    bool m_confirmClose = false;

    // What the page last saw of the store, to tell which change arrived.
    FinancialRequestRecovery::Identity m_seenIdentity;
    std::optional<FinancialSettings> m_seenSettings;
    bool m_seenCapitalAccess = false;
};
