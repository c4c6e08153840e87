#include "settings/BookkeepingSetupModel.h"

#include "foundation/LedgerError.h"
#include "model/LedgerDay.h"
#include "period/LedgerClock.h"
#include "rules/OpeningBalancePolicy.h"
#include "shared/BookkeepingDate.h"
#include "shared/FinancialSettingsCopy.h"
#include "store/LedgerStore.h"

#include <QUuid>

namespace {

QDate setupToday()
{
    return LedgerClock::now().toTimeZone(LedgerClock::timeZone()).date();
}

QString setupDayText(QDate day)
{
    // Noon keeps the day whatever the zone's transitions do at midnight.
    const QDateTime noon(day, QTime(12, 0), LedgerClock::timeZone());
    return LedgerDay::localGregorian(noon, LedgerClock::timeZone());
}

} // namespace

BookkeepingSetupModel::BookkeepingSetupModel(LedgerStore &store, QObject *parent)
    : QObject(parent), m_store(store), m_startDate(setupToday())
{
    m_seenIdentity = FinancialRequestRecovery::Identity::of(m_store.snapshot());
    connect(&m_store, &LedgerStore::snapshotChanged, this, &BookkeepingSetupModel::snapshotChanged);
    connect(&m_store, &LedgerStore::isBusyChanged, this, &BookkeepingSetupModel::changed);
}

QString BookkeepingSetupModel::locale() const
{
    return m_store.locale();
}

void BookkeepingSetupModel::setStartDate(QDate day)
{
    if (!formEnabled() || !day.isValid() || day == m_startDate)
        return;
    m_startDate = day;
    emit changed();
}

void BookkeepingSetupModel::setMode(const QString &mode)
{
    if (!formEnabled() || mode == m_mode || (mode != u"fromBeginning" && mode != u"fromExisting"))
        return;
    m_mode = mode;
    emit changed();
}

void BookkeepingSetupModel::setConfirmClose(bool shown)
{
    if (m_confirmClose == shown)
        return;
    m_confirmClose = shown;
    emit changed();
}

void BookkeepingSetupModel::setSheet(const std::optional<SetupDestination> &destination)
{
    if (destination) {
        switch (destination->kind) {
        case SetupDestination::Kind::opening:
            if (!openingEnabled())
                return;
            break;
        case SetupDestination::Kind::accounts:
            if (!accountsEnabled())
                return;
            break;
        case SetupDestination::Kind::capital:
            if (!m_store.canManageCapital())
                return;
            break;
        }
    }
    if (m_sheet == destination)
        return;
    m_sheet = destination;
    emit changed();
}

QDate BookkeepingSetupModel::maximumDate() const
{
    const QDate today = setupToday();
    const auto &snapshot = m_store.snapshot();
    if (!snapshot)
        return today;
    const std::optional<QString> earliest
        = OpeningBalancePolicy::earliestVisibleTransactionDay(*snapshot);
    const std::optional<QDateTime> candidate
        = earliest ? BookkeepingDate::date(*earliest) : std::nullopt;
    if (!candidate)
        return today;
    const QDate day = candidate->toTimeZone(LedgerClock::timeZone()).date();
    return day < today ? day : today;
}

bool BookkeepingSetupModel::confirmed() const
{
    return confirmedStartDate().has_value();
}

std::optional<QString> BookkeepingSetupModel::confirmedStartDate() const
{
    const auto &snapshot = m_store.snapshot();
    if (!snapshot || !snapshot->financialSettings)
        return std::nullopt;
    return snapshot->financialSettings->bookkeepingStartDate;
}

std::optional<QString> BookkeepingSetupModel::confirmedMode() const
{
    const auto &snapshot = m_store.snapshot();
    if (!snapshot || !snapshot->financialSettings)
        return std::nullopt;
    return snapshot->financialSettings->initializationMode;
}

bool BookkeepingSetupModel::formEnabled() const
{
    return m_store.canManage() && !m_saving && !m_pending && !m_store.isBusy();
}

bool BookkeepingSetupModel::showsPrimary() const
{
    return m_store.canManage() && (!confirmed() || m_pending);
}

bool BookkeepingSetupModel::primaryEnabled() const
{
    return !m_saving && !m_store.isBusy();
}

bool BookkeepingSetupModel::openingEnabled() const
{
    return !m_store.isBusy() && !m_saving && !m_pending;
}

QList<SetupOpeningBlock> BookkeepingSetupModel::openingBlocks() const
{
    const auto &snapshot = m_store.snapshot();
    return snapshot ? BookkeepingSetupRows::blocks(*snapshot) : QList<SetupOpeningBlock>();
}

QString BookkeepingSetupModel::primaryTitle() const
{
    return FinancialSettingsCopy::text(
        m_pending ? QStringLiteral("retry") : QStringLiteral("confirmStart"), locale());
}

void BookkeepingSetupModel::appear()
{
    if (m_loaded)
        return;
    m_startDate = maximumDate();
    const auto &snapshot = m_store.snapshot();
    m_mode = snapshot && !snapshot->transactions.isEmpty() ? QStringLiteral("fromExisting")
                                                           : QStringLiteral("fromBeginning");
    m_revision
        = snapshot && snapshot->financialSettings ? snapshot->financialSettings->revision : 0;
    m_loaded = true;
    emit changed();
}

void BookkeepingSetupModel::confirm()
{
    if (!m_store.canManage() || m_saving || m_store.isBusy())
        return;
    if (confirmed() && !m_pending)
        return;
    const bool hadPending = m_pending.has_value();
    FinancialSettingsCommand command;
    if (m_pending) {
        command = *m_pending;
    } else {
        command.action = QStringLiteral("initialize");
        command.expectedRevision = m_revision;
        command.idempotencyKey = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        command.bookkeepingStartDate = setupDayText(m_startDate);
        command.initializationMode = m_mode;
    }
    const auto identity = FinancialRequestRecovery::Identity::of(m_store.snapshot());
    m_pending = command;
    m_saving = true;
    m_message.reset();
    emit changed();
    auto task
        = send(QPointer<BookkeepingSetupModel>(this), &m_store, command, hadPending, identity);
    Q_UNUSED(task);
}

QCoro::Task<void> BookkeepingSetupModel::send(QPointer<BookkeepingSetupModel> self,
                                              LedgerStore *store, FinancialSettingsCommand command,
                                              bool hadPending,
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

void BookkeepingSetupModel::takeRevision()
{
    const auto &snapshot = m_store.snapshot();
    if (snapshot && snapshot->financialSettings)
        m_revision = snapshot->financialSettings->revision;
}

void BookkeepingSetupModel::finished(const std::exception_ptr &failure, bool hadPending,
                                     const FinancialRequestRecovery::Identity &identity)
{
    if (FinancialRequestRecovery::Identity::of(m_store.snapshot()) != identity) {
        m_saving = false;
        emit changed();
        return;
    }
    if (!failure) {
        m_pending.reset();
        takeRevision();
    } else if (FinancialRequestRecovery::shouldRetain(failure, hadPending)) {
        m_message = FinancialSettingsCopy::text(QStringLiteral("unknown"), locale());
    } else {
        // A conflict has already brought the latest settings: the next attempt names them.
        m_pending.reset();
        takeRevision();
        m_message = ledgerError(failure, locale());
    }
    m_saving = false;
    emit changed();
}

void BookkeepingSetupModel::close()
{
    if (m_saving)
        return;
    if (!m_pending) {
        emit dismissRequested();
        return;
    }
    setConfirmClose(true);
}

void BookkeepingSetupModel::closeConfirmed()
{
    m_confirmClose = false;
    emit dismissRequested();
}

void BookkeepingSetupModel::showUnconfirmedPreview()
{
    FinancialSettingsCommand command;
    command.action = QStringLiteral("initialize");
    command.expectedRevision = m_revision;
    command.bookkeepingStartDate = setupDayText(m_startDate);
    command.initializationMode = m_mode;
    m_pending = command;
    m_message = FinancialSettingsCopy::text(QStringLiteral("unknown"), locale());
    emit changed();
}

void BookkeepingSetupModel::snapshotChanged()
{
    const auto identity = FinancialRequestRecovery::Identity::of(m_store.snapshot());
    const bool identityChanged = identity != m_seenIdentity;
    m_seenIdentity = identity;
    if (identityChanged) {
        // The page belongs to the company and member it was opened for.
        m_pending.reset();
        m_sheet.reset();
        emit changed();
        emit dismissRequested();
        return;
    }
    if (m_sheet && m_sheet->kind == SetupDestination::Kind::capital && !m_store.canManageCapital())
        m_sheet.reset();
    emit changed();
}
