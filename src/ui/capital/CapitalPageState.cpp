/*
 * Decides which tab, currency, panel and lock the capital page shows, from the store's facts, the
 * member's actions and the presentations reported to it. Most events change a field and then call
 * settle(), which compares the current values with those in m_seen and runs reactions until a
 * round changes nothing. The period and the content width are stored without that pass. The
 * queries derive their answer on each call and change nothing. Presentation changes go to the host
 * only between appear() and disappear().
 */
#include "capital/CapitalPageState.h"

#include "dividends/DividendDisplay.h"
#include "store/LedgerStore.h"

#include <algorithm>

// Without a snapshot the tabs and rights are still filled in but both IDs stay empty, so losing
// the snapshot counts as a change of company and member and resets the page.
CapitalPageFacts CapitalPageFacts::of(const LedgerStore &store)
{
    CapitalPageFacts facts;
    facts.activeTabs = store.capitalActiveTabs();
    facts.canViewCapital = store.canViewCapital();
    facts.canViewDividends = store.canViewDividends();
    const std::optional<LedgerSnapshot> &snapshot = store.snapshot();
    if (!snapshot)
        return facts;
    facts.hasSnapshot = true;
    facts.financialSettings = snapshot->financialSettings;
    if (facts.canViewCapital && snapshot->capital)
        facts.capitalCurrencies = snapshot->capital->currencies;
    if (facts.canViewDividends)
        facts.dividendCurrencies = DividendDisplay::currencies(*snapshot);
    facts.companyID = snapshot->company.id;
    facts.memberID = snapshot->currentMember.id;
    return facts;
}

// Seeds m_seen with the starting values. Otherwise the first settle() would take the company ID
// for a new one and throw away the initial tab and participant. The presentation stays unset, as
// nothing has been reported yet.
CapitalPageState::CapitalPageState(Inputs inputs, CapitalPageFacts facts, LedgerPeriod period)
    : m_inputs(std::move(inputs)), m_facts(std::move(facts)), m_period(std::move(period))
{
    m_seen.allowed = allowedTabs();
    m_seen.display = displayTabs();
    m_seen.currencies = currencies();
    m_seen.canViewCapital = m_facts.canViewCapital;
    m_seen.canViewDividends = m_facts.canViewDividends;
    m_seen.companyID = m_facts.companyID;
    m_seen.memberID = m_facts.memberID;
}

// The overview goes by the capital right, like the contributions.
bool CapitalPageState::canView(CapitalTab tab) const
{
    return tab == CapitalTab::dividends ? m_facts.canViewDividends : m_facts.canViewCapital;
}

QList<CapitalTab> CapitalPageState::allowedTabs() const
{
    return CapitalPresentationPolicy::tabs(m_facts.activeTabs, m_inputs.historyMode,
                                           m_facts.canViewCapital, m_facts.canViewDividends);
}

QList<CapitalTab> CapitalPageState::displayTabs() const
{
    // An unset featuresConfigured counts as configured; only an explicit false falls back to the
    // allowed tabs. With one feature on, its tab stands alone without the overview.
    const std::optional<FinancialSettings> &settings = m_facts.financialSettings;
    // Configured switches decide what is drawn whatever the rights: a tab the member may not
    // see is drawn locked, so the member learns the feature exists.
    if (m_inputs.historyMode || !m_facts.hasSnapshot || !settings
        || !settings->featuresConfigured.value_or(true))
        return allowedTabs();
    if (settings->contributionsEnabled && settings->dividendsEnabled)
        return CapitalTabs::allCases();
    if (settings->contributionsEnabled)
        return { CapitalTab::contributions };
    if (settings->dividendsEnabled)
        return { CapitalTab::dividends };
    return {};
}

// Works out the tab without storing it; reconcileTab() writes the result back. With m_tab on
// contributions and only dividends allowed, an open sheet keeps contributions while the capital
// right lasts; once the sheet closes, dividends is chosen.
std::optional<CapitalTab> CapitalPageState::selectedTab() const
{
    const QList<CapitalTab> allowed = allowedTabs();
    const auto firstAllowed = [&]() -> std::optional<CapitalTab> {
        if (allowed.isEmpty())
            return std::nullopt;
        return allowed.first();
    };
    if (allowed.contains(m_tab))
        return canView(m_tab) ? std::optional(m_tab) : firstAllowed();
    // A tab that dropped out while a sheet is up stays, so the sheet keeps its page.
    if (presentationActive() && canView(m_tab))
        return m_tab;
    return firstAllowed();
}

// Depends on m_tab, so changing tabs can change the list. Contributions keeps the capital list in
// its own order; the other tabs merge both lists: USD, EUR with USD, GBP gives EUR, GBP, USD.
QList<QString> CapitalPageState::currencies() const
{
    const QList<QString> capital
        = m_facts.canViewCapital ? m_facts.capitalCurrencies : QList<QString>{};
    if (m_tab == CapitalTab::contributions)
        return capital;
    QList<QString> all = capital;
    if (m_facts.canViewDividends && m_facts.hasSnapshot)
        all += m_facts.dividendCurrencies;
    // std::unique drops only neighbouring duplicates, so the list must be sorted first.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

// An open participant panel does not count by itself; only the settings flag and reported sources
// do.
bool CapitalPageState::presentationActive() const
{
    return m_settings || !m_hold.sources.isEmpty();
}

CapitalPageState::Content CapitalPageState::content() const
{
    if (m_lockedTab && displayTabs().contains(*m_lockedTab) && !canView(*m_lockedTab))
        return Content::lockedNotice;
    const std::optional<CapitalTab> selected = selectedTab();
    if (!selected)
        return Content::featuresDisabled;
    switch (*selected) {
    case CapitalTab::overview:
        return Content::overview;
    case CapitalTab::contributions:
        return Content::contributions;
    case CapitalTab::dividends:
        break;
    }
    return Content::dividends;
}

std::optional<CapitalTab> CapitalPageState::highlightedTab() const
{
    return m_lockedTab ? m_lockedTab : selectedTab();
}

// The width is 0 until it is first set, so a panel opened before then fills the page. At 999 it
// fills, at 1000 it does not.
bool CapitalPageState::panelFillsPage() const
{
    return m_person && m_contentWidth < kSideBySideWidth;
}

void CapitalPageState::appear()
{
    m_onScreen = true;
    // Runs on the first appearance only, so a page that comes back keeps the tab, currency and
    // panel it had.
    if (!m_initialized) {
        m_initialized = true;
        const QList<CapitalTab> allowed = allowedTabs();
        if (allowed.contains(m_inputs.initialTab))
            m_tab = m_inputs.initialTab;
        else
            m_tab = allowed.isEmpty() ? CapitalTab::overview : allowed.first();
        // Read after the tab is chosen, because the offer depends on it.
        const QList<QString> offered = currencies();
        m_currency = m_inputs.initialCurrency && offered.contains(*m_inputs.initialCurrency)
            ? *m_inputs.initialCurrency
            : QString();
        // A dividend record hands its participant to the dividends page instead.
        if (m_inputs.initialTab != CapitalTab::dividends && m_inputs.initialParticipantID) {
            // The route takes the first offered currency when none was accepted, while the page's
            // own choice stays empty. With nothing offered, the route's currency is empty too.
            QString currency = m_currency;
            if (currency.isEmpty() && !offered.isEmpty())
                currency = offered.first();
            m_person = CapitalPersonRoute{ *m_inputs.initialParticipantID, currency, std::nullopt };
        }
        m_seen.currencies = currencies();
    }
    const bool active = presentationActive();
    // Recorded before the callback, so settle() does not report the same value again. Every
    // appearance reports, even when nothing is presented.
    m_seen.presentation = active;
    if (onActionPresentationChange)
        onActionPresentationChange(active);
    if (!active)
        reconcileTab();
    settle();
}

void CapitalPageState::disappear()
{
    // Stops settle() from reporting while the page is away. The holds remain, so a presentation
    // still active is reported again at the next appearance.
    m_onScreen = false;
    // Only a page that said it presents something takes it back; saying false again would make
    // the host redraw for nothing while the page is being hidden.
    const bool wasPresenting = m_seen.presentation.value_or(false);
    m_seen.presentation.reset();
    if (wasPresenting && onActionPresentationChange)
        onActionPresentationChange(false);
}

void CapitalPageState::pressTab(CapitalTab tab)
{
    if (presentationActive())
        return;
    if (canView(tab)) {
        m_lockedTab.reset();
        m_tab = tab;
    } else {
        // m_tab stays as it was behind the lock, ready for when the lock is dropped.
        m_lockedTab = tab;
    }
    settle();
}

// Keys must match the names reconcileTab() removes, or a hold would outlast the right it depends
// on and keep the tabs from being pressed.
void CapitalPageState::report(const QString &key, bool presenting)
{
    CapitalPresentationHold hold = m_hold;
    if (presenting)
        hold.sources.insert(key);
    else
        hold.sources.remove(key);
    m_hold = hold;
    settle();
}

void CapitalPageState::openPerson(const CapitalPersonRoute &route)
{
    m_person = route;
    settle();
}

void CapitalPageState::closePerson()
{
    m_person.reset();
    settle();
}

void CapitalPageState::setSettings(bool open)
{
    m_settings = open;
    settle();
}

// settle() tests the currency only when the offered list changes, so pass one from currencies(),
// or an empty string for no choice.
void CapitalPageState::setCurrency(const QString &currency)
{
    m_currency = currency;
    settle();
}

void CapitalPageState::update(const CapitalPageFacts &facts)
{
    m_facts = facts;
    settle();
}

// A locked tab opens once its right arrives, stays locked while it is still drawn without the
// right, and is forgotten when it is no longer drawn.
void CapitalPageState::reconcileLockedTab()
{
    if (!m_lockedTab)
        return;
    if (displayTabs().contains(*m_lockedTab)) {
        if (canView(*m_lockedTab)) {
            m_tab = *m_lockedTab;
            m_lockedTab.reset();
        }
        return;
    }
    m_lockedTab.reset();
}

// The order matters: the locked tab may set m_tab, and stale holds must go before selectedTab() is
// asked, since a hold can keep a tab that is no longer allowed. With no tab allowed or held, m_tab
// is left alone.
void CapitalPageState::reconcileTab()
{
    reconcileLockedTab();
    if (!m_facts.canViewCapital) {
        m_hold.sources.remove(QStringLiteral("overview"));
        m_hold.sources.remove(QStringLiteral("contributions"));
        m_hold.sources.remove(QStringLiteral("person"));
    }
    if (!m_facts.canViewDividends)
        m_hold.sources.remove(QStringLiteral("dividends"));
    if (const std::optional<CapitalTab> selected = selectedTab())
        m_tab = *selected;
}

void CapitalPageState::allowedTabsChanged(const QList<CapitalTab> &before,
                                          const QList<CapitalTab> &after)
{
    if (before.size() == 1 && after.contains(CapitalTab::overview) && !presentationActive()
        && m_facts.canViewCapital) {
        // A company that turns on the second feature lands on the overview of both.
        m_tab = CapitalTab::overview;
    } else if (after.contains(m_tab)) {
        if (!canView(m_tab))
            m_tab = after.first();
    } else if (!(presentationActive() && canView(m_tab)) && !after.isEmpty()) {
        m_tab = after.first();
    }
    // Runs last so that a pressed, locked tab whose right has just arrived wins over the overview
    // chosen above.
    reconcileTab();
}

// Returns to the first allowed tab, not to the initial one, and leaves the period alone. The
// currency survives a change of member but not of company.
void CapitalPageState::resetForIdentity(bool keepCurrency)
{
    m_hold = {};
    m_lockedTab.reset();
    m_person.reset();
    m_settings = false;
    if (!keepCurrency)
        m_currency.clear();
    const QList<CapitalTab> allowed = allowedTabs();
    m_tab = allowed.isEmpty() ? CapitalTab::overview : allowed.first();
}

void CapitalPageState::settle()
{
    // Each reaction may change what another watches; a handful of rounds always settles, since
    // every reaction only narrows the state towards what the facts allow.
    for (int round = 0; round < 8; ++round) {
        bool changed = false;
        // Each watcher stores the new value before it reacts, so the same change does not fire
        // again in the next round.
        if (m_facts.companyID != m_seen.companyID) {
            m_seen.companyID = m_facts.companyID;
            resetForIdentity(false);
            changed = true;
        }
        if (m_facts.memberID != m_seen.memberID) {
            m_seen.memberID = m_facts.memberID;
            resetForIdentity(true);
            changed = true;
        }
        // The allowed tabs are settled before the rights that changed them: a right that arrives
        // for a pressed, locked tab must open that tab, not the overview that a list growing
        // from one tab would otherwise land on.
        if (const QList<CapitalTab> allowed = allowedTabs(); allowed != m_seen.allowed) {
            const QList<CapitalTab> before = m_seen.allowed;
            m_seen.allowed = allowed;
            allowedTabsChanged(before, allowed);
            changed = true;
        }
        if (m_facts.canViewCapital != m_seen.canViewCapital) {
            m_seen.canViewCapital = m_facts.canViewCapital;
            if (!m_facts.canViewCapital) {
                // The participant panel and the settings sheet both depend on the capital right
                // and close with it; losing the dividend right leaves them open.
                m_person.reset();
                m_settings = false;
                m_hold.sources.remove(QStringLiteral("person"));
            }
            reconcileTab();
            changed = true;
        }
        if (m_facts.canViewDividends != m_seen.canViewDividends) {
            m_seen.canViewDividends = m_facts.canViewDividends;
            reconcileTab();
            changed = true;
        }
        if (const QList<CapitalTab> display = displayTabs(); display != m_seen.display) {
            m_seen.display = display;
            reconcileLockedTab();
            changed = true;
        }
        if (const QList<QString> offered = currencies(); offered != m_seen.currencies) {
            m_seen.currencies = offered;
            // With GBP chosen on the overview, moving to contributions that offer only USD and EUR
            // clears the choice.
            if (!m_currency.isEmpty() && !offered.contains(m_currency))
                m_currency.clear();
            changed = true;
        }
        // Checked last, after the reactions above may have ended a presentation, so the host hears
        // the outcome of the round.
        if (m_onScreen) {
            const bool active = presentationActive();
            if (m_seen.presentation != active) {
                m_seen.presentation = active;
                if (onActionPresentationChange)
                    onActionPresentationChange(active);
                // A tab kept only for the sake of an open sheet is given up here.
                if (!active)
                    reconcileTab();
                changed = true;
            }
        }
        if (!changed)
            return;
    }
}
