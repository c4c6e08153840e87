/*
 * Shows the capital page and keeps it in step with the store and the page state. Clicks, child
 * signals and store changes write to m_state first and then, where the display depends on the
 * change, request a deferred refresh. refresh() compares what the state wants with what is on
 * screen and replaces only the tabs, page or participant panel that differ. The settings sheet
 * follows a flag in the same state. Hosted pages report back into m_state, so it has to outlive
 * them, and the destructor removes them by hand for that reason.
 */
#include "capital/CapitalView.h"

#include "capital/CapitalContributionsView.h"
#include "capital/CapitalOverviewView.h"
#include "capital/CapitalPage.h"
#include "capital/CapitalPageParts.h"
#include "capital/CapitalPersonDetail.h"
#include "capital/CapitalScopeControl.h"
#include "capital/CapitalSettingsView.h"
#include "dividends/DividendBatchDetail.h"
#include "dividends/DividendMovementList.h"
#include "dividends/DividendPersonDetail.h"
#include "dividends/DividendsView.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerControls.h"
#include "foundation/LedgerDivider.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/SymbolIcon.h"
#include "foundation/ViewLeaving.h"
#include "period/LedgerClock.h"
#include "shared/CapitalComponents.h"
#include "shared/CapitalCopy.h"
#include "shared/DividendsCopy.h"
#include "store/LedgerStore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

LedgerPeriod capitalViewInitialPeriod()
{
    // The page opens on a month period made from the current clock time. Later choices are kept in
    // the page state, which hands its period to each overview or contributions page it makes.
    return LedgerPeriod(LedgerPeriodKind::month, LedgerClock::now());
}

} // namespace

// Members are initialised in their declared order, so m_options has already taken the moved
// options when m_state reads m_options.inputs. The widgets built here stay for the life of the
// page; refresh() fills them and replaces only the tabs, the hosted page and the participant
// detail.
CapitalView::CapitalView(LedgerStore &store, Options options, QWidget *parent)
    : QWidget(parent), m_store(store), m_options(std::move(options)),
      m_state(std::make_unique<CapitalPageState>(m_options.inputs, CapitalPageFacts::of(store),
                                                 capitalViewInitialPeriod())),
      m_refresh(this, [this] { refresh(); })
{
    setObjectName(QStringLiteral("capitalView"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    // The host may rebuild its screen, this page included, when told: it hears after the
    // event that changed the presentation has finished with the page.
    m_state->onActionPresentationChange = [this](bool active) {
        // The flag is copied into the call, so a later change does not alter this report, and
        // having the page as context drops the call if the page is destroyed before it runs.
        QMetaObject::invokeMethod(
            this, [this, active] { emit actionPresentationChanged(active); }, Qt::QueuedConnection);
    };

    m_body = new QWidget;
    auto *row = edgeRow(m_body, 0);

    m_main = new QWidget;
    m_main->setObjectName(QStringLiteral("capitalMain"));
    auto *main = edgeColumn(m_main, 0);
    m_tabBar = new QWidget;
    m_tabBar->setObjectName(QStringLiteral("capitalTabs"));
    // A narrow page or a large text size puts a tab that does not fit on a row of its own.
    auto *tabs = new LedgerWrappingRow(16, 8, m_tabBar);
    tabs->setContentsMargins(24, 0, 24, 8);
    main->addWidget(m_tabBar);
    m_banner = new QWidget;
    auto *banner = new QVBoxLayout(m_banner);
    banner->setContentsMargins(24, 8, 24, 20);
    banner->addWidget(new CapitalFeatureBanner(store.locale(), QStringLiteral("historyMode"),
                                               QStringLiteral("historyModeHint")));
    m_banner->setObjectName(QStringLiteral("capitalHistoryBanner"));
    main->addWidget(m_banner);
    m_pageHost = new QVBoxLayout;
    m_pageHost->setContentsMargins(0, 0, 0, 0);
    // Only the page host stretches, so the tab bar and the banner keep their own heights and a
    // hosted page gets the rest.
    main->addLayout(m_pageHost, 1);

    m_divider = CapitalPageParts::verticalDivider();
    m_panel = new QWidget;
    m_panel->setObjectName(QStringLiteral("capitalPersonPanel"));
    m_panel->setBackgroundRole(QPalette::Base);
    m_panel->setAutoFillBackground(true);
    m_panelHost = edgeColumn(m_panel, 0);
    auto *closeBar = new QHBoxLayout;
    closeBar->setContentsMargins(24, 12, 24, 12);
    auto *close = new QPushButton(
        SymbolIcon::icon(QStringLiteral("xmark"), palette().color(QPalette::ButtonText)),
        DividendsCopy::text(QStringLiteral("close"), store.locale()));
    close->setObjectName(QStringLiteral("closePerson"));
    close->setFlat(true);
    close->setFont(CapitalTextStyle::font(CapitalTextStyle::Role::subheadline));
    connect(close, &QPushButton::clicked, this, [this] {
        m_state->closePerson();
        scheduleRefresh();
    });
    closeBar->addWidget(close);
    closeBar->addStretch(1);
    // The close bar and its divider stay in the panel for good. rebuildPanel() adds the
    // participant detail below them and replaces nothing else here.
    m_panelHost->addLayout(closeBar);
    m_panelHost->addWidget(ledgerDivider());

    // The main column alone has a stretch, so beside a panel of fixed width it takes all the
    // remaining width.
    row->addWidget(m_main, 1);
    row->addWidget(m_divider);
    row->addWidget(m_panel);

    m_restricted
        = new EmptyLedgerView(DividendsCopy::text(QStringLiteral("restricted"), store.locale()),
                              QString(), QStringLiteral("lock"));
    m_restricted->setObjectName(QStringLiteral("capitalRestricted"));
    auto *content = new QWidget;
    auto *stack = edgeColumn(content, 0);
    // The notice and the body share one column, and refresh() shows exactly one of them, depending
    // on access.
    stack->addWidget(m_restricted, 1);
    stack->addWidget(m_body, 1);

    // The page is titled for dividends only when they are on and contributions are off; both on or
    // both off give the general title. refresh() repeats this test so that a changed switch also
    // changes the title.
    const bool dividendTitle = !store.contributionsEnabled() && store.dividendsEnabled();
    m_chrome = new CapitalNavigationChrome(
        content, copy(dividendTitle ? "dividends" : "title"), m_options.embeddedInWorkspace,
        m_options.embeddedInSettings, store.canViewCapital(), copy("manage"),
        [this] { openSettings(); }, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_chrome);

    auto *refreshKey = new QShortcut(QKeySequence::Refresh, this);
    // The key acts while the focus is in this page or one of its children, so it does not answer
    // for other parts of the same window.
    refreshKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refreshKey, &QShortcut::activated, this, &CapitalView::refreshFromUser);
    connect(&m_store, &LedgerStore::snapshotChanged, this, &CapitalView::onStoreChanged);
    connect(&m_store, &LedgerStore::preferredAppLocaleChanged, this, &CapitalView::scheduleRefresh);
    refresh();
}

// Qt would delete the remaining child widgets only after this class's members, m_state among them,
// had been destroyed. Deleting the pages in this body keeps the state alive for whatever they
// still report, including the dividends page, whose callback is not a signal and so is not stopped
// by disconnect().
CapitalView::~CapitalView()
{
    // Children report on their way out; the page no longer listens.
    m_state->onActionPresentationChange = nullptr;
    // The hosted pages go first, while the state they report to still exists.
    if (m_page) {
        disconnect(m_page, nullptr, this, nullptr);
        delete m_page;
        m_page = nullptr;
    }
    if (m_person) {
        disconnect(m_person, nullptr, this, nullptr);
        delete m_person;
        m_person = nullptr;
    }
    if (m_settings) {
        // Without this, the destroyed handler from syncSettingsSheet() would run during the
        // delete, change the state and request a refresh of a page that is going away. m_settings
        // is a QPointer and clears itself.
        disconnect(m_settings, nullptr, this, nullptr);
        delete m_settings;
    }
}

QString CapitalView::copy(const char *key) const
{
    return CapitalCopy::text(QLatin1String(key), m_store.locale());
}

CapitalOverviewView *CapitalView::overview() const
{
    // The cast gives null both when there is no page and when another tab's page is shown;
    // rebuildPage() relies on that to find out which kind of page it holds.
    return qobject_cast<CapitalOverviewView *>(m_page);
}

CapitalContributionsView *CapitalView::contributions() const
{
    return qobject_cast<CapitalContributionsView *>(m_page);
}

CapitalSettingsView *CapitalView::settingsSheet() const
{
    return m_settings;
}

QList<LedgerSectionTab *> CapitalView::tabButtons() const
{
    QList<LedgerSectionTab *> buttons;
    for (const auto &entry : m_tabs)
        buttons.append(entry.second);
    return buttons;
}

LedgerSectionTab *CapitalView::tabButton(CapitalTab tab) const
{
    for (const auto &entry : m_tabs) {
        if (entry.first == tab)
            return entry.second;
    }
    // Null also when the tab is allowed but stands alone, because the bar makes buttons only for
    // two or more tabs.
    return nullptr;
}

bool CapitalView::showsMainColumn() const
{
    // The answer comes from the store and the state, not from widget visibility, so it is already
    // right while a requested refresh is still waiting.
    return m_store.canAccessCapital() && !m_state->panelFillsPage();
}

void CapitalView::openSettings()
{
    // The flag is set first because syncSettingsSheet() acts only on a difference between flag and
    // sheet. A second call while the sheet is open therefore makes no second sheet.
    m_state->setSettings(true);
    syncSettingsSheet();
}

void CapitalView::openPerson(const CapitalPersonRoute &route)
{
    m_state->openPerson(route);
    // This caller is outside the hosted pages, so the panel is built at once. The overview's
    // personRequested handler defers instead, since it runs inside that page's own signal.
    refresh();
}

void CapitalView::refreshFromUser()
{
    CapitalPage::refreshFromUser(m_store);
}

void CapitalView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The width is stored before refresh() so that panelFillsPage() judges the page by its present
    // size when the panel is laid out.
    m_state->setContentWidth(width());
    m_state->appear();
    refresh();
}

void CapitalView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // While the window is only minimised, the page's sheets still hold it (and the workspace).
    if (hasLeftView(*this))
        m_state->disappear();
}

void CapitalView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only crossing the width at which the panel changes place needs a refresh. With a participant
    // open and the limit at 1000, going from 1100 to 1050 requests nothing, while 1050 to 950
    // does.
    const bool before = m_state->panelFillsPage();
    m_state->setContentWidth(width());
    if (before != m_state->panelFillsPage())
        scheduleRefresh();
}

void CapitalView::onStoreChanged()
{
    // The state takes the new facts at once and only the widgets wait, so anything that asks the
    // state before the deferred refresh already gets the new answer.
    m_state->update(CapitalPageFacts::of(m_store));
    scheduleRefresh();
}

// Brings every part of the page in line with the store and the state. It may delete tab buttons
// and replace hosted pages, so handlers of their signals must go through scheduleRefresh() and not
// call it directly.
void CapitalView::refresh()
{
    const bool access = m_store.canAccessCapital();
    // The texts are set again on each refresh because the notice is made once and a language
    // change also arrives here.
    m_restricted->setTexts(DividendsCopy::text(QStringLiteral("restricted"), m_store.locale()),
                           QString());
    m_restricted->setVisible(!access);
    m_body->setVisible(access);
    if (QLabel *title = m_chrome->titleLabel()) {
        const bool dividendTitle = !m_store.contributionsEnabled() && m_store.dividendsEnabled();
        title->setText(copy(dividendTitle ? "dividends" : "title"));
    }
    if (QPushButton *manage = m_chrome->manageButton())
        manage->setVisible(m_store.canViewCapital());
    // This comes before the access test so that the sheet still follows its flag when the member
    // has no access to the page.
    syncSettingsSheet();
    // Without access the hidden body keeps its last tabs and page; the first refresh after access
    // returns brings them up to date.
    if (!access)
        return;
    rebuildTabs();
    m_banner->setVisible(m_options.inputs.historyMode);
    rebuildPage();
    rebuildPanel();
}

void CapitalView::rebuildTabs()
{
    const QList<CapitalTab> display = m_state->displayTabs();
    QList<std::pair<CapitalTab, bool>> shown;
    for (CapitalTab tab : display)
        shown.append({ tab, m_state->canView(tab) });
    // The right to view is part of the comparison: { dividends, true } turning into { dividends,
    // false } rebuilds the bar, because the tab then needs a lock. The test for an empty m_tabs
    // sends the first call, and bars of fewer than two tabs, down the full path.
    if (shown == m_shownTabs && m_store.locale() == m_tabsLocale && !m_tabs.isEmpty()) {
        // The same tabs: they stay where they are and only follow the state, so the bar is never
        // drawn half made while a page opens.
        const std::optional<CapitalTab> highlighted = m_state->highlightedTab();
        const bool frozen = m_state->presentationActive();
        for (const auto &[tab, button] : std::as_const(m_tabs)) {
            button->setChecked(highlighted == tab);
            button->setEnabled(!frozen);
        }
        return;
    }
    m_shownTabs = shown;
    m_tabsLocale = m_store.locale();
    QLayout *bar = m_tabBar->layout();
    // takeAt() hands over the layout item but does not delete its widget, so both are deleted
    // here; the holder takes its lock and button with it. Deleting at once is possible because a
    // tab's click only requests a refresh and never rebuilds the bar itself. The pointers in
    // m_tabs are stale until they are cleared below.
    while (QLayoutItem *item = bar->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_tabs.clear();
    m_tabBar->setVisible(display.size() >= 2);
    if (display.size() < 2)
        return;
    const std::optional<CapitalTab> highlighted = m_state->highlightedTab();
    const bool frozen = m_state->presentationActive();
    for (CapitalTab tab : display) {
        auto *holder = new QWidget;
        holder->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        auto *line = edgeRow(holder, 4);
        // The tab's raw value doubles as its copy key. The temporary byte array lives until the
        // whole expression ends, so the pointer stays valid during the call.
        const QString title = copy(CapitalTabs::rawValue(tab).toLatin1().constData());
        const bool viewable = m_state->canView(tab);
        if (!viewable) {
            QLabel *lock = CapitalPageParts::symbol(QStringLiteral("lock.fill"), 10);
            lock->setObjectName(QStringLiteral("tabLock"));
            line->addWidget(lock);
        }
        auto *button = new LedgerSectionTab(title);
        button->setObjectName(QStringLiteral("capitalTab-") + CapitalTabs::rawValue(tab));
        // Which tab looks selected is decided by highlightedTab() alone, not by Qt's exclusive
        // grouping of buttons.
        button->setAutoExclusive(false);
        button->setChecked(highlighted == tab);
        button->setEnabled(!frozen);
        // The lock is a separate label, so the reason is added to the button's own accessible name
        // for members who do not see the symbol.
        button->setAccessibleName(
            viewable ? title : title + QStringLiteral(" · ") + copy("viewPermissionRequired"));
        connect(button, &QAbstractButton::clicked, this, [this, tab] {
            m_state->pressTab(tab);
            scheduleRefresh();
        });
        line->addWidget(button);
        bar->addWidget(holder);
        // Made while the page may be showing: shown now, not on a later turn of the loop.
        holder->show();
        m_tabs.append({ tab, button });
    }
}

void CapitalView::rebuildPage()
{
    const CapitalPageState::Content content = m_state->content();
    const bool notice = content == CapitalPageState::Content::lockedNotice
        || content == CapitalPageState::Content::featuresDisabled;
    // The key has a locked tab only for the locked notice and a locale only for the two notices.
    // Going from the contributions notice to the dividends notice keeps the content but changes
    // the locked tab, so a new notice is made.
    const PageKey key{ content,
                       content == CapitalPageState::Content::lockedNotice ? m_state->lockedTab()
                                                                          : std::nullopt,
                       notice ? m_store.locale() : QString() };
    // An equal key keeps the page with everything it holds. Only the overview and contributions
    // pages are handed the currency here; the dividends page receives it when it is made.
    if (m_pageKey == key && m_page) {
        // The shared choices follow the state, which may have cleared the currency.
        if (CapitalOverviewView *page = overview())
            page->setCurrency(m_state->currency());
        if (CapitalContributionsView *page = contributions())
            page->setCurrency(m_state->currency());
        return;
    }
    if (m_page) {
        // Disconnected first, the old page can no longer send signals to this view; hidden, it
        // does not stand beside its successor while it waits for the event loop to delete it.
        disconnect(m_page, nullptr, this, nullptr);
        m_page->hide();
        m_page->deleteLater();
        m_page = nullptr;
    }
    m_pageKey = key;
    m_page = makePage(key.content);
    m_pageHost->addWidget(m_page, 1);
    m_page->show();
}

// Makes the page for one content value, without a parent; adding it to m_pageHost gives it one.
// The handlers connected here write to the state and leave any rebuilding to a later refresh,
// since they run inside the page's own signals.
QWidget *CapitalView::makePage(CapitalPageState::Content content)
{
    const bool history = m_options.inputs.historyMode;
    switch (content) {
    case CapitalPageState::Content::lockedNotice: {
        const bool dividends = m_state->lockedTab() == CapitalTab::dividends;
        auto *notice = new EmptyLedgerView(
            copy("viewPermissionRequired"),
            copy(dividends ? "dividendPermissionHelp" : "capitalPermissionHelp"),
            QStringLiteral("lock"));
        notice->setObjectName(QStringLiteral("capitalLockedNotice"));
        return notice;
    }
    case CapitalPageState::Content::overview: {
        auto *page
            = new CapitalOverviewView(m_store, m_state->currency(), m_state->period(), history);
        connect(page, &CapitalOverviewView::currencyChanged, this, [this](const QString &code) {
            m_state->setCurrency(code);
            scheduleRefresh();
        });
        // The period is only stored: the page that sent it already shows it, and nothing in
        // refresh() reads it except the making of a new page.
        connect(page, &CapitalOverviewView::periodChanged, this,
                [this](const LedgerPeriod &period) { m_state->setPeriod(period); });
        connect(page, &CapitalOverviewView::personRequested, this,
                [this](const CapitalPersonRoute &route) {
                    m_state->openPerson(route);
                    scheduleRefresh();
                });
        connect(page, &CapitalOverviewView::actionPresentationChanged, this, [this](bool active) {
            // The name tells the state which child is reporting, so that one child's closed sheet
            // is not taken for another's.
            m_state->report(QStringLiteral("overview"), active);
            scheduleRefresh();
        });
        return page;
    }
    case CapitalPageState::Content::contributions: {
        auto *page = new CapitalContributionsView(m_store, m_state->currency(), m_state->period(),
                                                  history);
        connect(page, &CapitalContributionsView::currencyChanged, this,
                [this](const QString &code) {
                    m_state->setCurrency(code);
                    scheduleRefresh();
                });
        connect(page, &CapitalContributionsView::periodChanged, this,
                [this](const LedgerPeriod &period) { m_state->setPeriod(period); });
        connect(page, &CapitalContributionsView::actionPresentationChanged, this,
                [this](bool active) {
                    m_state->report(QStringLiteral("contributions"), active);
                    scheduleRefresh();
                });
        return page;
    }
    case CapitalPageState::Content::dividends: {
        // A dividend record's participant goes to the dividends page, not to the panel.
        const std::optional<QString> participant
            = m_options.inputs.initialTab == CapitalTab::dividends
            ? m_options.inputs.initialParticipantID
            : std::nullopt;
        // The dividends page reports through a function, not a signal, so no connection ends with
        // this view. The QPointer turns null instead, and a late call does nothing.
        QPointer<CapitalView> self(this);
        return new DividendsView(m_store, participant, m_state->currency(), true, history,
                                 [self](bool active) {
                                     if (!self)
                                         return;
                                     self->m_state->report(QStringLiteral("dividends"), active);
                                     self->scheduleRefresh();
                                 });
    }
    case CapitalPageState::Content::featuresDisabled:
        break;
    }
    // The other cases return inside the switch; featuresDisabled breaks out to here.
    auto *notice = new EmptyLedgerView(copy("featuresDisabled"), copy("financialSettingsHint"),
                                       QStringLiteral("slider.horizontal.3"));
    notice->setObjectName(QStringLiteral("capitalFeaturesDisabled"));
    return notice;
}

void CapitalView::rebuildPanel()
{
    const std::optional<CapitalPersonRoute> &route = m_state->person();
    // The whole route is compared, so the same participant in another currency or up to another
    // day gets a new detail, while asking again for the route already shown leaves it untouched.
    if (route != m_panelRoute) {
        if (m_person) {
            disconnect(m_person, nullptr, this, nullptr);
            m_person->hide();
            m_person->deleteLater();
            m_person = nullptr;
        }
        m_panelRoute = route;
        if (route) {
            m_person = new CapitalPersonDetail(m_store, route->id, route->currency,
                                               m_options.inputs.historyMode, route->throughDay);
            connect(m_person, &CapitalPersonDetail::actionPresentationChanged, this,
                    [this](bool active) {
                        m_state->report(QStringLiteral("person"), active);
                        scheduleRefresh();
                    });
            m_panelHost->addWidget(m_person, 1);
            m_person->show();
        }
    }
    // This leaves three arrangements: no route shows the main column alone, a route on a wide page
    // shows both with the divider between, and a route on a narrow page shows the panel alone.
    const bool fills = m_state->panelFillsPage();
    m_panel->setVisible(route.has_value());
    m_divider->setVisible(route && !fills);
    m_main->setVisible(!fills);
    if (route && !fills) {
        m_panel->setFixedWidth(int(CapitalPageState::kPanelWidth));
    } else {
        // setFixedWidth() sets both the minimum and the maximum. Both are released here, or a
        // panel that should fill the page would stay at its side width.
        m_panel->setMinimumWidth(0);
        m_panel->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

// Matches the sheet to the state's flag in either direction and does nothing when they already
// agree.
void CapitalView::syncSettingsSheet()
{
    if (m_state->settings() && !m_settings) {
        m_settings = new CapitalSettingsView(m_store, m_state->currency(),
                                             m_options.inputs.historyMode, this);
        m_settings->setAttribute(Qt::WA_DeleteOnClose);
        // The destroyed signal is where the flag is cleared after a close. If it stayed set, the
        // next refresh would find a flag without a sheet and open the settings again.
        connect(m_settings, &QObject::destroyed, this, [this] {
            m_settings = nullptr;
            m_state->setSettings(false);
            scheduleRefresh();
        });
        m_settings->open();
    } else if (!m_state->settings() && m_settings) {
        m_settings->clearAndDismiss();
    }
}
