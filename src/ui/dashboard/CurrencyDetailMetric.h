#pragma once

#include "finance/DashboardFigureButton.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class QLabel;

// The small tile of the funds sheet: a caption over one amount, shown without its currency code
// since the sheet names the currency. Neither line wraps or shortens. Assistive technology hears
// the caption and the full amount, code included. An absent figure shows "—" and cannot be
// tapped.
class CurrencyDetailMetric : public DashboardFigureButton
{
    Q_OBJECT

public:
    CurrencyDetailMetric(const QString &title, std::optional<qint64> amount,
                         const QString &currency, const QString &locale, const QColor &color,
                         std::function<void()> action, QWidget *parent = nullptr);

    void setColor(const QColor &color);

    [[nodiscard]] QLabel *titleLabel() const { return m_title; }
    [[nodiscard]] QLabel *amountLabel() const { return m_amount; }

private:
    QLabel *m_title;
    QLabel *m_amount;
};
