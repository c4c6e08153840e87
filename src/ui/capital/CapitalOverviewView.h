#pragma once

#include "capital/CapitalFormRoute.h"
#include "capital/CapitalOverviewData.h"
#include "capital/CapitalPage.h"
#include "capital/CapitalTabPolicy.h"
#include "model/LedgerSnapshot.h"
#include "period/LedgerPeriod.h"

#include <QPointer>
#include <QSet>

class CapitalActionForm;
class CapitalNewLabel;
class QDialog;
class QFrame;

// The overview tab of the capital page: one summary card per currency of both books, then the
// full section of the chosen currency (or of every one), and the "Add" menu that opens the
// capital and dividend action sheets. It only reads the store; the sheets change the books.
class CapitalOverviewView : public CapitalPage
{
    Q_OBJECT

public:
    CapitalOverviewView(LedgerStore &store, const QString &currency, const LedgerPeriod &period,
                        bool historyMode, QWidget *parent = nullptr);
    ~CapitalOverviewView() override;

    void setCurrency(const QString &currency);
    void setPeriod(const LedgerPeriod &period);
    [[nodiscard]] const QString &currency() const { return m_currency; }
    [[nodiscard]] QList<QString> currencies() const;
    [[nodiscard]] bool presentationActive() const override;

    // The "Add" button and its menu; none when the bar is not offered.
    [[nodiscard]] QWidget *addButton() const;
    [[nodiscard]] QFrame *creationMenu() const { return m_menu; }
    void openCreationMenu();
    // Runs a menu item: closes the menu and opens the item's sheet.
    void choose(const CapitalOverview::CreationItem &item);
    [[nodiscard]] CapitalActionForm *form() const;
    [[nodiscard]] QDialog *dividendForm() const { return m_dividendForm; }
    // Closes the menu and both sheets.
    void clear() override;

signals:
    void currencyChanged(const QString &currency);
    void periodChanged(const LedgerPeriod &period);
    void personRequested(const CapitalPersonRoute &route);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onStoreChanged() override;
    void rebuild() override;
    void rebuildBar();
    void keepCurrencyValid();
    void presentForm(const CapitalFormRoute &route);
    void presentDividendForm(const DividendActionRoute &route);

    QString m_currency;
    LedgerPeriod m_period;
    bool m_historyMode;
    QList<QString> m_seenCurrencies;
    QSet<QString> m_expanded;

    QPointer<CapitalActionForm> m_form;
    QPointer<QDialog> m_dividendForm;
    QWidget *m_bar;
    CapitalNewLabel *m_add = nullptr;
    QFrame *m_menu = nullptr;
};
