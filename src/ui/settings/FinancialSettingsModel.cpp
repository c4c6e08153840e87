/*
 * Edits the two feature switches against the values they were loaded with and sends the choice as
 * a "configure" command. synchronize() takes the store's values as both choice and original;
 * save() checks canSave() and hands over to submit(), which asks draftCommand() for the content
 * and later reports to succeeded() or refused(). A revision conflict turns on review, which ends
 * when the member's choice is saved or loadLatest() replaces it. snapshotChanged() keeps the page
 * in step with the store without overwriting edits.
 */
#include "settings/FinancialSettingsModel.h"

#include "foundation/LedgerError.h"
#include "service/APIError.h"
#include "shared/FinancialSettingsCopy.h"
#include "store/LedgerStore.h"

namespace {

const QString kRevisionConflict = QStringLiteral("financial_settings_revision_conflict");

std::optional<FinancialSettings> settingsOf(const LedgerStore &store)
{
    // Empty both without a snapshot and for a snapshot without settings; the callers treat the two
    // alike, as not configured and at revision 0.
    const auto &snapshot = store.snapshot();
    return snapshot ? snapshot->financialSettings : std::nullopt;
}

} // namespace

FinancialSettingsModel::FinancialSettingsModel(LedgerStore &store, QObject *parent)
    : FinancialPageModel(store, parent), m_seenSettings(settingsOf(store)),
      m_seenCapitalAccess(store.canAccessCapital())
{
    connect(&m_store, &LedgerStore::snapshotChanged, this,
            &FinancialSettingsModel::snapshotChanged);
}

void FinancialSettingsModel::setContributions(bool on)
{
    // While a command is held the switches must keep showing what it asks for, since a re-send
    // goes out unchanged.
    if (switchesLocked() || m_contributions == on)
        return;
    m_contributions = on;
    emit changed();
}

void FinancialSettingsModel::setDividends(bool on)
{
    if (switchesLocked() || m_dividends == on)
        return;
    m_dividends = on;
    emit changed();
}

void FinancialSettingsModel::setHistory(bool shown)
{
    // Showing needs capital access, but hiding is let through, so an open history can still close
    // after access is lost.
    if (shown && !m_store.canAccessCapital())
        return;
    if (m_history == shown)
        return;
    m_history = shown;
    emit changed();
}

bool FinancialSettingsModel::dirty() const
{
    return m_loaded
        && (m_contributions != m_originalContributions || m_dividends != m_originalDividends);
}

bool FinancialSettingsModel::canSave() const
{
    if (!m_store.canManage() || m_saving || m_store.isBusy())
        return false;
    // A held command or a review enables saving even when both switches match their originals;
    // otherwise neither could be retried or confirmed.
    if (dirty() || m_pending || m_needsReview)
        return true;
    // Settings never configured may be saved unchanged: that is how the member adopts them.
    const std::optional<FinancialSettings> settings = settingsOf(m_store);
    return !settings || settings->featuresConfigured == false;
}

bool FinancialSettingsModel::switchesLocked() const
{
    return !m_store.canManage() || m_saving || m_pending.has_value() || m_store.isBusy();
}

bool FinancialSettingsModel::showsLegacyHint() const
{
    const std::optional<FinancialSettings> settings = settingsOf(m_store);
    return !settings || settings->featuresConfigured == false;
}

bool FinancialSettingsModel::showsPrimary() const
{
    return m_store.canManage();
}

QString FinancialSettingsModel::navigationKey() const
{
    if (m_contributions && m_dividends)
        return QStringLiteral("navigationBoth");
    if (m_contributions)
        return QStringLiteral("navigationContribution");
    if (m_dividends)
        return QStringLiteral("navigationDividend");
    return QStringLiteral("navigationNone");
}

QString FinancialSettingsModel::latestSettingsDescription() const
{
    // Reads the store and not the edited switches, so during a review the member can compare the
    // two.
    const QString locale = this->locale();
    auto word = [&](const char *key) {
        return FinancialSettingsCopy::text(key, locale);
    };
    auto state = [&](bool on) {
        return word(on ? "enabled" : "disabled");
    };
    return word("latestSettings") + QStringLiteral(" · ") + word("contributions") + u' '
        + state(m_store.contributionsEnabled()) + QStringLiteral(" · ") + word("dividends") + u' '
        + state(m_store.dividendsEnabled());
}

QString FinancialSettingsModel::primaryTitle() const
{
    // A held command comes before a review, because submit() would send that command and not the
    // current selection.
    const char *key = m_pending ? "retry" : m_needsReview ? "confirmSelection" : "save";
    return FinancialSettingsCopy::text(key, locale());
}

void FinancialSettingsModel::appear()
{
    if (!m_loaded)
        synchronize();
}

void FinancialSettingsModel::synchronize()
{
    m_contributions = m_store.contributionsEnabled();
    m_dividends = m_store.dividendsEnabled();
    m_originalContributions = m_contributions;
    m_originalDividends = m_dividends;
    const std::optional<FinancialSettings> settings = settingsOf(m_store);
    m_revision = settings ? settings->revision : 0;
    m_loaded = true;
    emit changed();
}

void FinancialSettingsModel::save()
{
    if (!canSave())
        return;
    // Cleared before submit() emits changed(), so that a later failure is not drawn as a success
    // notice.
    m_saved = false;
    submit();
}

FinancialSettingsCommand FinancialSettingsModel::draftCommand() const
{
    // For example, a page loaded at revision 3 sends 3; after a conflict, with the store now at 4,
    // the confirmation sends 4.
    const std::optional<FinancialSettings> latest = settingsOf(m_store);
    FinancialSettingsCommand command;
    command.action = QStringLiteral("configure");
    // After a conflict the member confirms against the settings the store now holds.
    command.expectedRevision = m_needsReview && latest ? latest->revision : m_revision;
    command.contributionsEnabled = m_contributions;
    command.dividendsEnabled = m_dividends;
    return command;
}

void FinancialSettingsModel::succeeded()
{
    // Both flags go first because synchronize() emits changed() and would otherwise draw a page
    // still saving or in review. The notice set afterwards is drawn by the changed() at the end of
    // finished().
    m_needsReview = false;
    m_saving = false;
    synchronize();
    m_saved = true;
    m_message = FinancialSettingsCopy::text(QStringLiteral("saved"), locale());
}

void FinancialSettingsModel::refused(const std::exception_ptr &failure)
{
    const std::optional<APIError> error = APIError::from(failure);
    if (error && error->code() == kRevisionConflict) {
        // The member's choice stays as edited. finished() has already dropped the command, so
        // confirming drafts a new one with a new key.
        m_needsReview = true;
        m_message = FinancialSettingsCopy::text(QStringLiteral("conflict"), locale());
    } else {
        m_message = ledgerError(failure, locale());
    }
}

void FinancialSettingsModel::loadLatest()
{
    // The answer on its way still refers to the values on the page, so they are not replaced under
    // it.
    if (m_saving)
        return;
    m_needsReview = false;
    m_message.reset();
    m_saved = false;
    synchronize();
}

void FinancialSettingsModel::showConflictPreview()
{
    m_contributions = !m_contributions;
    m_needsReview = true;
    m_message = FinancialSettingsCopy::text(QStringLiteral("conflict"), locale());
    emit changed();
}

void FinancialSettingsModel::snapshotChanged()
{
    const std::optional<FinancialSettings> settings = settingsOf(m_store);
    const bool capitalAccess = m_store.canAccessCapital();
    const bool settingsChanged = settings != m_seenSettings;
    const bool capitalLost = m_seenCapitalAccess && !capitalAccess;
    // Remembered before the early return below, so the next snapshot is compared with this one.
    m_seenSettings = settings;
    m_seenCapitalAccess = capitalAccess;
    if (leftCompany())
        return;
    if (capitalLost)
        m_history = false;
    // A page with edits, a held command or an open review keeps its old revision, so the store's
    // change is not silently adopted.
    if (settingsChanged && m_loaded && !dirty() && !m_pending && !m_saving && !m_needsReview) {
        synchronize();
        return;
    }
    emit changed();
}
