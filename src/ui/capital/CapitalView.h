#pragma once

#include "capital/CapitalPageParts.h"
#include "capital/CapitalPageState.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class CapitalContributionsView;
class CapitalNavigationChrome;
class CapitalOverviewView;
class CapitalPersonDetail;
class CapitalSettingsView;
class EmptyLedgerView;
class LedgerSectionTab;
class LedgerStore;
struct LedgerActivityRoute;
class QBoxLayout;
class QVBoxLayout;

// The capital page: up to three tabs (overview, contributions, dividends) chosen by the
// member's rights, the feature switches and the history mode; the participant panel beside the
// main column from 1000 points and over it below; the capital settings sheet. The workspace
// shows it as its capital page; the financial settings and a record's detail open it in sheets.
class CapitalView : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        CapitalPageState::Inputs inputs{};
        bool embeddedInWorkspace = false;
        bool embeddedInSettings = false;
        std::function<void(const LedgerActivityRoute &)> openLedger{};
    };

    CapitalView(LedgerStore &store, Options options, QWidget *parent = nullptr);
    ~CapitalView() override;

    [[nodiscard]] const CapitalPageState &state() const { return *m_state; }
    [[nodiscard]] CapitalPageState &state() { return *m_state; }
    // What the content area and the panel hold now.
    [[nodiscard]] QWidget *tabPage() const { return m_page; }
    [[nodiscard]] CapitalOverviewView *overview() const;
    [[nodiscard]] CapitalContributionsView *contributions() const;
    [[nodiscard]] CapitalPersonDetail *personDetail() const { return m_person; }
    [[nodiscard]] QWidget *personPanel() const { return m_panel; }
    [[nodiscard]] CapitalSettingsView *settingsSheet() const;
    [[nodiscard]] QList<LedgerSectionTab *> tabButtons() const;
    [[nodiscard]] LedgerSectionTab *tabButton(CapitalTab tab) const;
    [[nodiscard]] bool showsMainColumn() const;

    void openSettings();
    void openPerson(const CapitalPersonRoute &route);
    void refreshFromUser();

signals:
    void actionPresentationChanged(bool active);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Something the page shows: rebuilt only when this changes. The pages follow a language
    // change themselves; a notice is made in one language, so it is made again in the next.
    struct PageKey
    {
        CapitalPageState::Content content = CapitalPageState::Content::featuresDisabled;
        std::optional<CapitalTab> locked;
        QString noticeLocale;
        friend bool operator==(const PageKey &, const PageKey &) = default;
    };
    void onStoreChanged();
    // Events arrive from the children's own signals: never tear a child down under them.
    void scheduleRefresh() { m_refresh.request(); }
    void refresh();
    void rebuildTabs();
    void rebuildPage();
    void rebuildPanel();
    void syncSettingsSheet();
    QWidget *makePage(CapitalPageState::Content content);
    [[nodiscard]] QString copy(const char *key) const;

    LedgerStore &m_store;
    Options m_options;
    std::unique_ptr<CapitalPageState> m_state;
    CapitalPageParts::QueuedCall m_refresh;

    CapitalNavigationChrome *m_chrome = nullptr;
    EmptyLedgerView *m_restricted = nullptr;
    QWidget *m_body = nullptr;
    QWidget *m_main = nullptr;
    QWidget *m_tabBar = nullptr;
    QWidget *m_banner = nullptr;
    QVBoxLayout *m_pageHost = nullptr;
    QWidget *m_divider = nullptr;
    QWidget *m_panel = nullptr;
    QVBoxLayout *m_panelHost = nullptr;
    QWidget *m_page = nullptr;
    std::optional<PageKey> m_pageKey;
    CapitalPersonDetail *m_person = nullptr;
    std::optional<CapitalPersonRoute> m_panelRoute;
    QList<QPair<CapitalTab, LedgerSectionTab *>> m_tabs;
    // The tabs the bar was made for, each with whether the member may view it, and in which
    // language.
    QList<std::pair<CapitalTab, bool>> m_shownTabs;
    QString m_tabsLocale;
    QPointer<CapitalSettingsView> m_settings;
};
