#pragma once

#include "finance/FinanceOverviewData.h"
#include "shared/LedgerMenuButton.h"

#include <QList>
#include <QString>

#include <functional>

class LedgerFilterLabel;
class QActionGroup;

// One currency a dashboard offers for analysis; the strip reads only the code, the figures
// travel with it for the page that built the row.
struct DashboardCurrencySummary
{
    QString currency;
    FinanceOverviewData data;

    [[nodiscard]] const QString &id() const { return currency; }
};

// The compact menu button that names a dashboard's analysis currency and offers the others. The
// caller owns the choice: picking a currency only reports it through `choose`, and the caller
// builds a new strip for the new choice, so the strip never checks an option by itself.
class DashboardCurrencyStrip : public LedgerMenuButton
{
    Q_OBJECT

public:
    using Choose = std::function<void(const QString &currency)>;

    DashboardCurrencyStrip(QList<DashboardCurrencySummary> rows, QString selected, QString locale,
                           Choose choose, QWidget *parent = nullptr);

    [[nodiscard]] const QList<DashboardCurrencySummary> &rows() const { return m_rows; }
    [[nodiscard]] const QString &selected() const { return m_selected; }
    // The label's title: the chosen currency's name, or the picker's title without a choice.
    [[nodiscard]] QString title() const;
    // The picker's options, in row order; each carries its currency code as data.
    [[nodiscard]] QActionGroup *choices() const { return m_choices; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

private:
    void picked(const QString &currency);
    // Shows the caller's choice again: an exclusive group checks whatever was triggered.
    void showSelected();

    QList<DashboardCurrencySummary> m_rows;
    QString m_selected;
    QString m_locale;
    Choose m_choose;
    LedgerFilterLabel *m_label;
    QActionGroup *m_choices;
};
