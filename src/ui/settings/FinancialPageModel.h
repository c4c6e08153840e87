#pragma once

#include "model/FinancialSettingsCommand.h"
#include "shared/FinancialRequestRecovery.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <exception>
#include <optional>

class LedgerStore;

// The undrawn half both financial settings pages share: the revision the page started from, the
// one settings command whose outcome may still be unknown, the message of the last answer and the
// question before the page closes. A command kept after an uncertain answer is only ever sent
// again unchanged, and an answer counts only while the store still shows the company and member
// it was sent for; after a switch of either the page drops its command and asks to close.
class FinancialPageModel : public QObject
{
    Q_OBJECT

public:
    [[nodiscard]] LedgerStore &store() const { return m_store; }
    [[nodiscard]] QString locale() const;

    [[nodiscard]] qint64 revision() const { return m_revision; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] const std::optional<FinancialSettingsCommand> &pending() const
    {
        return m_pending;
    }
    [[nodiscard]] const std::optional<QString> &message() const { return m_message; }
    [[nodiscard]] bool confirmClose() const { return m_confirmClose; }

    void setConfirmClose(bool shown);

    // Leaving now would lose edits or a command of unknown outcome.
    [[nodiscard]] virtual bool holdsWork() const = 0;
    // The footer's primary button: whether it shows and takes a press, its title, its action.
    [[nodiscard]] virtual bool showsPrimary() const = 0;
    [[nodiscard]] virtual bool primaryEnabled() const = 0;
    [[nodiscard]] virtual QString primaryTitle() const = 0;
    virtual void primary() = 0;
    // The message reports a success rather than a failure.
    [[nodiscard]] virtual bool messageIsNotice() const { return false; }

    // The first appearance takes the store's values; a page shown again keeps its edits.
    virtual void appear() = 0;
    // The footer's close: at once without work, else the confirmation.
    void close();
    void closeConfirmed();
    // For the screen gallery, whose store reaches no service: the page as after an uncertain
    // answer. Nothing is sent.
    void showUnconfirmedPreview();

signals:
    void changed();
    void dismissRequested();

protected:
    explicit FinancialPageModel(LedgerStore &store, QObject *parent);

    // The command the page's values ask for, without its idempotency key.
    [[nodiscard]] virtual FinancialSettingsCommand draftCommand() const = 0;
    // Sends the held command again, or else a new one from draftCommand().
    void submit();
    // The answers to a sent command; the command is no longer held in either.
    virtual void succeeded() = 0;
    virtual void refused(const std::exception_ptr &failure) = 0;
    // Whether the store now shows another company or member than before; if so the page has
    // dropped its command (and `leaveCompany`'s state) and asked to close.
    bool leftCompany();
    virtual void leaveCompany() { }

    LedgerStore &m_store;
    qint64 m_revision = 0;
    bool m_loaded = false;
    bool m_saving = false;
    std::optional<FinancialSettingsCommand> m_pending;
    std::optional<QString> m_message;
    bool m_confirmClose = false;

private:
    static QCoro::Task<void> send(QPointer<FinancialPageModel> self, LedgerStore *store,
                                  FinancialSettingsCommand command, bool hadPending,
                                  FinancialRequestRecovery::Identity identity);
    void finished(const std::exception_ptr &failure, bool hadPending,
                  const FinancialRequestRecovery::Identity &identity);

    FinancialRequestRecovery::Identity m_seenIdentity;
};
