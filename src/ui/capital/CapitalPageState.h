#pragma once

#include "capital/CapitalTabPolicy.h"
#include "model/FinancialSettings.h"
#include "period/LedgerPeriod.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class LedgerStore;

// What the capital page reads of the store, taken at one moment so the page can tell what changed.
struct CapitalPageFacts
{
    QList<CapitalModuleTab> activeTabs{};
    bool canViewCapital = false;
    bool canViewDividends = false;
    bool hasSnapshot = false;
    std::optional<FinancialSettings> financialSettings{};
    // The capital book's own list (empty without a book or the capital right).
    QList<QString> capitalCurrencies{};
    // The dividend pages' list (empty without a snapshot or the dividend right).
    QList<QString> dividendCurrencies{};
    std::optional<QString> companyID{};
    std::optional<QString> memberID{};

    [[nodiscard]] static CapitalPageFacts of(const LedgerStore &store);
    friend bool operator==(const CapitalPageFacts &, const CapitalPageFacts &) = default;
};

// The state of the capital page and how it answers the member and the store: which tab shows,
// which tab the member pressed without the right to see it, the shared currency and period, the
// participant panel and the settings sheet. Every watched value is compared with the value seen
// last, so an event runs exactly the reactions of what it changed.
class CapitalPageState
{
public:
    struct Inputs
    {
        CapitalTab initialTab = CapitalTab::overview;
        std::optional<QString> initialParticipantID{};
        std::optional<QString> initialCurrency{};
        bool historyMode = false;
    };

    CapitalPageState(Inputs inputs, CapitalPageFacts facts, LedgerPeriod period);

    // Told whether the page presents an action: once on first appearance, on every change, and
    // false when the page leaves the screen.
    std::function<void(bool)> onActionPresentationChange;

    // Events.
    void appear();
    void disappear();
    void pressTab(CapitalTab tab);
    void report(const QString &key, bool presenting);
    void openPerson(const CapitalPersonRoute &route);
    void closePerson();
    void setSettings(bool open);
    void setCurrency(const QString &currency);
    void setPeriod(const LedgerPeriod &period) { m_period = period; }
    void setContentWidth(double width) { m_contentWidth = width; }
    void update(const CapitalPageFacts &facts);

    // State.
    [[nodiscard]] const Inputs &inputs() const { return m_inputs; }
    [[nodiscard]] const CapitalPageFacts &facts() const { return m_facts; }
    [[nodiscard]] const CapitalPresentationHold &presentationHold() const { return m_hold; }
    [[nodiscard]] CapitalTab tab() const { return m_tab; }
    [[nodiscard]] std::optional<CapitalTab> lockedTab() const { return m_lockedTab; }
    [[nodiscard]] const QString &currency() const { return m_currency; }
    [[nodiscard]] const LedgerPeriod &period() const { return m_period; }
    [[nodiscard]] bool initialized() const { return m_initialized; }
    [[nodiscard]] const std::optional<CapitalPersonRoute> &person() const { return m_person; }
    [[nodiscard]] bool settings() const { return m_settings; }
    [[nodiscard]] double contentWidth() const { return m_contentWidth; }

    // Derived values.
    [[nodiscard]] bool canView(CapitalTab tab) const;
    [[nodiscard]] QList<CapitalTab> allowedTabs() const;
    [[nodiscard]] QList<CapitalTab> displayTabs() const;
    [[nodiscard]] std::optional<CapitalTab> selectedTab() const;
    [[nodiscard]] QList<QString> currencies() const;
    [[nodiscard]] bool presentationActive() const;

    // What the content area shows, in the order the page decides it.
    enum class Content { lockedNotice, overview, contributions, dividends, featuresDisabled };
    [[nodiscard]] Content content() const;
    // The tab drawn as selected: the locked one, else the selected one.
    [[nodiscard]] std::optional<CapitalTab> highlightedTab() const;
    // The participant panel fills the page below 1000 points; beside the main column from there.
    [[nodiscard]] bool panelFillsPage() const;
    static constexpr double kSideBySideWidth = 1000;
    static constexpr double kPanelWidth = 336;

private:
    void reconcileLockedTab();
    void reconcileTab();
    void allowedTabsChanged(const QList<CapitalTab> &before, const QList<CapitalTab> &after);
    void resetForIdentity(bool keepCurrency);
    // Runs the watchers of every value that differs from what was seen last, until none does.
    void settle();

    Inputs m_inputs;
    CapitalPageFacts m_facts;
    CapitalPresentationHold m_hold;
    CapitalTab m_tab = CapitalTab::overview;
    std::optional<CapitalTab> m_lockedTab;
    QString m_currency;
    LedgerPeriod m_period;
    bool m_initialized = false;
    std::optional<CapitalPersonRoute> m_person;
    bool m_settings = false;
    double m_contentWidth = 0;
    bool m_onScreen = false;

    struct Seen
    {
        QList<CapitalTab> allowed;
        QList<CapitalTab> display;
        QList<QString> currencies;
        bool canViewCapital = false;
        bool canViewDividends = false;
        std::optional<QString> companyID;
        std::optional<QString> memberID;
        std::optional<bool> presentation; // none until first reported
    } m_seen;
};
