/*
 * Carries one settings command from the press of a button to its answer. submit() holds the
 * command in m_pending and starts send(), which awaits the store and passes the outcome to
 * finished(); there the command is dropped or kept for a re-send, and the subclass hooks
 * succeeded() and refused() set the page's own state. Views redraw on changed() and close on
 * dismissRequested().
 */
#include "settings/FinancialPageModel.h"

#include "shared/FinancialSettingsCopy.h"
#include "store/LedgerStore.h"

#include <QUuid>

FinancialPageModel::FinancialPageModel(LedgerStore &store, QObject *parent)
    : QObject(parent), m_store(store),
      m_seenIdentity(FinancialRequestRecovery::Identity::of(store.snapshot()))
{
    connect(&m_store, &LedgerStore::isBusyChanged, this, &FinancialPageModel::changed);
}

QString FinancialPageModel::locale() const
{
    return m_store.locale();
}

void FinancialPageModel::setConfirmClose(bool shown)
{
    if (m_confirmClose == shown)
        return;
    m_confirmClose = shown;
    emit changed();
}

void FinancialPageModel::close()
{
    if (m_saving)
        return;
    if (holdsWork()) {
        setConfirmClose(true);
        return;
    }
    emit dismissRequested();
}

void FinancialPageModel::closeConfirmed()
{
    m_confirmClose = false;
    emit dismissRequested();
}

void FinancialPageModel::showUnconfirmedPreview()
{
    m_pending = draftCommand();
    m_message = FinancialSettingsCopy::text(QStringLiteral("unknown"), locale());
    emit changed();
}

void FinancialPageModel::submit()
{
    const bool hadPending = m_pending.has_value();
    FinancialSettingsCommand command;
    if (m_pending) {
        // A re-send reuses the held command with its first idempotency key; a new key is made only
        // when nothing is held.
        command = *m_pending;
    } else {
        command = draftCommand();
        command.idempotencyKey = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    }
    const auto identity = FinancialRequestRecovery::Identity::of(m_store.snapshot());
    m_pending = command;
    m_saving = true;
    m_message.reset();
    emit changed();
    auto task = send(QPointer<FinancialPageModel>(this), &m_store, command, hadPending, identity);
    // A QCoro task starts at once and runs on after its handle is gone, so dropping it does not
    // cancel the request.
    Q_UNUSED(task);
}

// Static and given its arguments by value, because the page may be deleted during the wait; `self`
// then reads null and the answer is dropped.
QCoro::Task<void> FinancialPageModel::send(QPointer<FinancialPageModel> self, LedgerStore *store,
                                           FinancialSettingsCommand command, bool hadPending,
                                           FinancialRequestRecovery::Identity identity)
{
    std::exception_ptr failure;
    try {
        co_await store->submitFinancialSettings(command, false);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self)
        self->finished(failure, hadPending, identity);
}

void FinancialPageModel::finished(const std::exception_ptr &failure, bool hadPending,
                                  const FinancialRequestRecovery::Identity &identity)
{
    // After a switch of company or member the answer just ends the saving state; neither hook
    // runs.
    if (FinancialRequestRecovery::Identity::of(m_store.snapshot()) != identity) {
        m_saving = false;
        emit changed();
        return;
    }
    if (!failure) {
        // Dropped before the hook, which may itself emit changed() and redraw the page.
        m_pending.reset();
        succeeded();
    } else if (FinancialRequestRecovery::shouldRetain(failure, hadPending)) {
        m_message = FinancialSettingsCopy::text(QStringLiteral("unknown"), locale());
    } else {
        m_pending.reset();
        refused(failure);
    }
    m_saving = false;
    emit changed();
}

bool FinancialPageModel::leftCompany()
{
    const auto identity = FinancialRequestRecovery::Identity::of(m_store.snapshot());
    const bool moved = identity != m_seenIdentity;
    // Stored before the signals, so a nested call sees no second move.
    m_seenIdentity = identity;
    if (!moved)
        return false;
    // The page belongs to the company and member it was opened for.
    m_pending.reset();
    leaveCompany();
    emit changed();
    emit dismissRequested();
    return true;
}
