#pragma once

#include "finance/DashboardFigureButton.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class OverviewAmount;
class QLabel;

// A tappable tile of one figure: its caption above the amount. The whole tile runs the action;
// an absent figure shows "—" and cannot be tapped.
class OverviewMetric : public DashboardFigureButton
{
    Q_OBJECT

public:
    OverviewMetric(const QString &title, std::optional<qint64> amount, const QString &currency,
                   const QString &locale, std::function<void()> action, QWidget *parent = nullptr);

    void setAmountFont(const QFont &font);
    void setColor(const QColor &color);

    [[nodiscard]] QLabel *titleLabel() const { return m_title; }
    [[nodiscard]] OverviewAmount *amount() const { return m_amount; }

private:
    QLabel *m_title;
    OverviewAmount *m_amount;
};
