#pragma once

#include "capital/CapitalFormRoute.h"
#include "capital/CapitalPageParts.h"
#include "foundation/LedgerSheet.h"
#include "model/CapitalState.h"

#include <QPointer>

#include <optional>

class CapitalActionForm;
class CompanyChangeWatcher;
class LedgerStore;
class QPushButton;
class QScrollArea;
class QToolButton;

// The capital book's data and rules, as a sheet: participants, the ownership in force, the
// historical baselines per currency, the entries to the dividend rules and records, and the
// history of ownership versions and baselines. Every change goes through a sheet it opens.
class CapitalSettingsView : public LedgerSheet
{
    Q_OBJECT

public:
    CapitalSettingsView(LedgerStore &store, const QString &initialCurrency, bool historyMode,
                        QWidget *parent = nullptr);
    ~CapitalSettingsView() override;

    // Opens the capital action form with a route; one form at a time.
    void openForm(const CapitalFormRoute &route);
    void openDividendSettings();
    void openDividendRecords();
    [[nodiscard]] CapitalActionForm *form() const;
    [[nodiscard]] QDialog *dividendSettings() const { return m_dividendSettings; }
    [[nodiscard]] QDialog *dividendRecords() const { return m_dividendRecords; }
    [[nodiscard]] bool historyExpanded() const { return m_historyExpanded; }
    // Closes every sheet of the page, then the page.
    void clearAndDismiss();

private:
    void scheduleRebuild() { m_rebuild.request(); }
    void rebuild();
    QWidget *participants(const CapitalState &book);
    QWidget *ownership();
    QWidget *baselines(const CapitalState &book);
    QWidget *dividendRules();
    QWidget *history(const CapitalState &book);
    // Opens a sheet of the page, deleted once closed; a dividend sheet also closes once the
    // dividend view right goes.
    void watchSheet(QDialog *sheet, bool dividends = false);
    [[nodiscard]] QString copy(const char *key) const;

    LedgerStore &m_store;
    QString m_initialCurrency;
    bool m_historyMode;
    CompanyChangeWatcher *m_watcher;
    CapitalPageParts::QueuedCall m_rebuild;
    bool m_historyExpanded = false;
    QPointer<CapitalActionForm> m_form;
    QPointer<QDialog> m_dividendSettings;
    QPointer<QDialog> m_dividendRecords;
    QScrollArea *m_scroll;
    QList<QPushButton *> m_busyButtons;
};
