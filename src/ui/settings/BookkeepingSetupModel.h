#pragma once

#include "model/FinancialSettings.h"
#include "model/FinancialSettingsCommand.h"
#include "settings/BookkeepingSetupRows.h"
#include "shared/FinancialRequestRecovery.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <exception>
#include <optional>

class LedgerStore;

// The undrawn half of the bookkeeping setup: the start day and starting point as chosen, the one
// "initialize" command whose outcome may still be unknown, and the follow-up sheet shown over the
// page. Once the service holds a start the form only shows it; a command kept after an uncertain
// answer is only ever sent again unchanged.
class BookkeepingSetupModel : public QObject
{
    Q_OBJECT

public:
    explicit BookkeepingSetupModel(LedgerStore &store, QObject *parent = nullptr);

    [[nodiscard]] LedgerStore &store() const { return m_store; }
    [[nodiscard]] QString locale() const;

    [[nodiscard]] QDate startDate() const { return m_startDate; }
    [[nodiscard]] const QString &mode() const { return m_mode; }
    [[nodiscard]] qint64 revision() const { return m_revision; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] const std::optional<FinancialSettingsCommand> &pending() const
    {
        return m_pending;
    }
    [[nodiscard]] const std::optional<QString> &message() const { return m_message; }
    [[nodiscard]] bool confirmClose() const { return m_confirmClose; }
    [[nodiscard]] const std::optional<SetupDestination> &sheet() const { return m_sheet; }

    void setStartDate(QDate day);
    void setMode(const QString &mode);
    void setConfirmClose(bool shown);
    // Opens a follow-up sheet when its button is enabled now; none closes the sheet.
    void setSheet(const std::optional<SetupDestination> &destination);

    // The latest start day on offer: the earliest day with an entry on an account the member may
    // view, or today when that day is later or unknown. Today is the day in the current zone.
    [[nodiscard]] QDate maximumDate() const;
    // The service holds a start date, whatever it is.
    [[nodiscard]] bool confirmed() const;
    [[nodiscard]] std::optional<QString> confirmedStartDate() const;
    [[nodiscard]] std::optional<QString> confirmedMode() const;
    [[nodiscard]] bool formEnabled() const;
    [[nodiscard]] bool showsPrimary() const;
    [[nodiscard]] bool primaryEnabled() const;
    [[nodiscard]] bool holdsWork() const { return m_saving || m_pending.has_value(); }
    [[nodiscard]] bool openingEnabled() const;
    [[nodiscard]] bool accountsEnabled() const { return !m_saving && !m_pending; }
    [[nodiscard]] QList<SetupOpeningBlock> openingBlocks() const;
    [[nodiscard]] QString primaryTitle() const;

    // The first appearance takes the start day, mode and revision once.
    void appear();
    void confirm();
    // The footer's close: at once without a held command, else the confirmation.
    void close();
    void closeConfirmed();
    // For the screen gallery, whose store reaches no service: the page as after an uncertain
    // answer. Nothing is sent.
    void showUnconfirmedPreview();

signals:
    void changed();
    void dismissRequested();

private:
    static QCoro::Task<void> send(QPointer<BookkeepingSetupModel> self, LedgerStore *store,
                                  FinancialSettingsCommand command, bool hadPending,
                                  FinancialRequestRecovery::Identity identity);
    void finished(const std::exception_ptr &failure, bool hadPending,
                  const FinancialRequestRecovery::Identity &identity);
    void snapshotChanged();
    void takeRevision();

    LedgerStore &m_store;
    QDate m_startDate;
    QString m_mode = QStringLiteral("fromBeginning");
    qint64 m_revision = 0;
    bool m_loaded = false;
    bool m_saving = false;
    std::optional<FinancialSettingsCommand> m_pending;
    std::optional<QString> m_message;
    bool m_confirmClose = false;
    std::optional<SetupDestination> m_sheet;

    FinancialRequestRecovery::Identity m_seenIdentity;
};
