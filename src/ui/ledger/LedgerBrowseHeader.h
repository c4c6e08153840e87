#pragma once

#include "period/LedgerBrowseState.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class LedgerPeriodNavigator;
class LedgerPlate;
class LedgerScopeLabel;
class QAction;
class QActionGroup;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

// The ledger page's row of browse controls: the period navigator (or the custom range with its
// way back to months), the currency and account menus, the search field, the filter menu and
// the clear button. It writes every choice into a copy of the browse state and reports the
// whole new state; the page hands back what it keeps with setState.
class LedgerBrowseHeader : public QWidget
{
    Q_OBJECT

public:
    struct State
    {
        LedgerBrowseState browsing;
        QStringList currencies;
        QList<QPair<QString, QString>> accounts; // id, name of the member-visible accounts
        QString accountName;
        QString filterTitle;
        bool hasDetailFilters = false;
        bool canExport = false;
        bool hasExportFile = false;
    };

    explicit LedgerBrowseHeader(const QString &locale, QWidget *parent = nullptr);

    void setState(const State &state);
    [[nodiscard]] const State &state() const { return m_state; }

    // The parts, for the page and its tests.
    [[nodiscard]] LedgerPeriodNavigator *navigator() const { return m_navigator; }
    [[nodiscard]] LedgerScopeLabel *rangeMenu() const { return m_range; }
    [[nodiscard]] LedgerScopeLabel *currencyMenu() const { return m_currency; }
    [[nodiscard]] LedgerScopeLabel *accountMenu() const { return m_account; }
    [[nodiscard]] QLineEdit *searchField() const { return m_search; }
    [[nodiscard]] QToolButton *clearSearchButton() const { return m_clearSearch; }
    [[nodiscard]] LedgerScopeLabel *filterMenu() const { return m_filter; }
    [[nodiscard]] QPushButton *clearFiltersButton() const { return m_clearFilters; }
    // The range, currency and account menus, built afresh as they open. The filter menu is built
    // once and follows the state as it is set, also while it is up: an entry for a file that went
    // leaves it at once.
    void rebuildMenus();

    // What the period navigator writes: the period, its month and its days as the range.
    [[nodiscard]] static LedgerBrowseState choosingPeriod(LedgerBrowseState browsing,
                                                          const LedgerPeriod &period);
    // Back from a custom range to the month that holds its first day, with the whole month.
    [[nodiscard]] static LedgerBrowseState browsingByMonth(LedgerBrowseState browsing);

signals:
    void browsingChanged(const LedgerBrowseState &browsing);
    void exportRequested();
    void exportShareRequested();

protected:
    void changeEvent(QEvent *event) override;

private:
    // What choosing a menu entry's value changes in the browse state.
    using Change = void (*)(LedgerBrowseState &next, const QString &value);
    // Writes the browse state with a chosen value.
    [[nodiscard]] std::function<void(const QString &)> writing(Change change);
    void write(const LedgerBrowseState &browsing);
    void refresh();
    void buildFilterMenu();
    void refreshFilterMenu();
    void paintExportIcons();

    QString m_locale;
    State m_state;
    LedgerPeriodNavigator *m_navigator;
    LedgerScopeLabel *m_range;
    LedgerScopeLabel *m_currency;
    LedgerScopeLabel *m_account;
    LedgerPlate *m_searchBox;
    QLineEdit *m_search;
    QToolButton *m_clearSearch;
    LedgerScopeLabel *m_filter;
    QPushButton *m_clearFilters;
    QMenu *m_rangeItems;
    QMenu *m_currencyItems;
    QMenu *m_accountItems;
    QMenu *m_filterItems;
    QActionGroup *m_kindChoices = nullptr;
    QActionGroup *m_receiptChoices = nullptr;
    QAction *m_clearFiltersItem = nullptr;
    QMenu *m_exportItems = nullptr;
    QAction *m_exportVisible = nullptr;
    QAction *m_download = nullptr;
};
