/*
 * Holds the draft of a bookkeeping start and judges, from the store's present snapshot and the
 * state of the last command, what the page may offer. appear() fills the draft once, the setters
 * change it while the form is enabled, and confirm() calls submit(), for which draftCommand()
 * supplies the command. The outcome comes back through succeeded() or refused(), and both renew
 * the revision that the next command names. Permissions, the date bound and the confirmed start
 * are read from the store on each call, so a new snapshot needs no copying here, only a changed()
 * signal.
 */
#include "settings/BookkeepingSetupModel.h"

#include "foundation/LedgerError.h"
#include "model/LedgerDay.h"
#include "period/LedgerClock.h"
#include "rules/OpeningBalancePolicy.h"
#include "service/APIError.h"
#include "shared/BookkeepingDate.h"
#include "shared/FinancialSettingsCopy.h"
#include "store/LedgerStore.h"

namespace {

// The day is taken in the ledger's zone, not the machine's: at 20:00 UTC on 31 March a zone seven
// hours ahead already has 1 April.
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
    : FinancialPageModel(store, parent), m_startDate(setupToday())
{
    connect(&m_store, &LedgerStore::snapshotChanged, this, &BookkeepingSetupModel::snapshotChanged);
}

void BookkeepingSetupModel::setStartDate(QDate day)
{
    // Dropping an equal day keeps a picker that repeats the model's own value from causing another
    // redraw.
    if (!formEnabled() || !day.isValid() || day == m_startDate)
        return;
    m_startDate = day;
    emit changed();
}

void BookkeepingSetupModel::setMode(const QString &mode)
{
    // draftCommand() sends the mode unchecked, so this test and appear() are what keep it to the
    // two known values.
    if (!formEnabled() || mode == m_mode || (mode != u"fromBeginning" && mode != u"fromExisting"))
        return;
    m_mode = mode;
    emit changed();
}

void BookkeepingSetupModel::setSheet(const std::optional<SetupDestination> &destination)
{
    // Closing passes no test: a sheet can be dismissed even while the store is busy or a command
    // is pending.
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
    // No entry, or a day that gives no date, leaves today as the bound.
    const std::optional<QDateTime> candidate
        = earliest ? BookkeepingDate::date(*earliest) : std::nullopt;
    if (!candidate)
        return today;
    const QDate day = candidate->toTimeZone(LedgerClock::timeZone()).date();
    // With today 17 March, an earliest entry of 3 March gives 3 March, while one dated 20 March
    // gives 17 March.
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
    // A pending command locks the fields too, so the start on screen stays the one whose outcome
    // is still open.
    return m_store.canManage() && !m_saving && !m_pending && !m_store.isBusy();
}

bool BookkeepingSetupModel::showsPrimary() const
{
    // A pending command keeps the button on the page even when a start has been confirmed
    // meanwhile; confirm() makes the same exception.
    return m_store.canManage() && (!confirmed() || m_pending);
}

bool BookkeepingSetupModel::primaryEnabled() const
{
    // Pending is deliberately no obstacle here, since the button is then the retry.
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
    // Later appearances must not overwrite what the member has chosen since.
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
    submit();
}

FinancialSettingsCommand BookkeepingSetupModel::draftCommand() const
{
    FinancialSettingsCommand command;
    command.action = QStringLiteral("initialize");
    // This is the revision noted by appear() or after the last answer, not the one in the present
    // snapshot.
    command.expectedRevision = m_revision;
    command.bookkeepingStartDate = setupDayText(m_startDate);
    command.initializationMode = m_mode;
    return command;
}

void BookkeepingSetupModel::takeRevision()
{
    const auto &snapshot = m_store.snapshot();
    // Without settings in the snapshot the earlier revision stays.
    if (snapshot && snapshot->financialSettings)
        m_revision = snapshot->financialSettings->revision;
}

void BookkeepingSetupModel::succeeded()
{
    takeRevision();
}

void BookkeepingSetupModel::refused(const std::exception_ptr &failure)
{
    // A conflict has already brought the latest settings: the next attempt names them.
    takeRevision();
    m_message = refusal(failure);
}

QString BookkeepingSetupModel::refusal(const std::exception_ptr &failure) const
{
    // The service only says that opening balances lie elsewhere; the page names their days and
    // the way out, since no start on another day can succeed until they are reversed.
    try {
        // Rethrowing is how the stored exception's type is recovered. Every path that finds no
        // special text, the catch-all included, ends at the general message below.
        std::rethrow_exception(failure);
    } catch (const APIError &error) {
        const auto &snapshot = m_store.snapshot();
        if (error.code() == u"financial_opening_date_mismatch" && snapshot) {
            const QList<QString> days = OpeningBalancePolicy::openingDaysApartFrom(
                snapshot->transactions, setupDayText(m_startDate));
            if (!days.isEmpty())
                return FinancialSettingsCopy::text(QStringLiteral("openingElsewhere"), locale())
                    .arg(days.join(QStringLiteral(", ")));
        }
    } catch (...) {
    }
    return ledgerError(failure, locale());
}

void BookkeepingSetupModel::snapshotChanged()
{
    if (leftCompany())
        return;
    // A new snapshot may have withdrawn the right this sheet was opened under, which setSheet()
    // tested only at opening.
    if (m_sheet && m_sheet->kind == SetupDestination::Kind::capital && !m_store.canManageCapital())
        m_sheet.reset();
    emit changed();
}
