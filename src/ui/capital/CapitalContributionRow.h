#pragma once

#include "capital/CapitalContributionsData.h"

#include <QAbstractButton>

#include <optional>

class LedgerStore;
class QLabel;

// One record of the contributions list: day, participant with its reversal marks, fund account
// and signed amount, in table columns or compactly. The whole row is the button that opens the
// record's detail.
class CapitalContributionRow : public QAbstractButton
{
    Q_OBJECT

public:
    CapitalContributionRow(const LedgerStore &store, const CapitalContribution &contribution,
                           const std::optional<CapitalContributionColumns> &columns,
                           double tableFontSize, QWidget *parent = nullptr);

    [[nodiscard]] const CapitalContribution &contribution() const { return m_contribution; }
    [[nodiscard]] bool isTable() const { return m_table; }
    [[nodiscard]] QString symbol() const { return m_symbol; }
    [[nodiscard]] QColor signColor() const { return m_color; }
    [[nodiscard]] QString amountText() const;
    [[nodiscard]] QString accountText() const;
    [[nodiscard]] QStringList marks() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CapitalContribution m_contribution;
    bool m_table = false;
    QString m_symbol;
    QColor m_color;
    QLabel *m_amount = nullptr;
    QLabel *m_account = nullptr;
    QStringList m_marks;
};
