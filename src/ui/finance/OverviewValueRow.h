#pragma once

#include "finance/DashboardFigureButton.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class OverviewAmount;
class OverviewValueRowFace;
class QLabel;

// A tappable row of one figure: the title on the left, the amount and a chevron on the right;
// too narrow for that, the title stands above the amount and the chevron goes. The whole row
// runs the action; an absent figure shows "—" and cannot be tapped.
class OverviewValueRow : public DashboardFigureButton
{
    Q_OBJECT

public:
    OverviewValueRow(const QString &title, std::optional<qint64> amount, const QString &currency,
                     const QString &locale, std::function<void()> action,
                     QWidget *parent = nullptr);

    // Totals take the larger headline amount; the title and colour stay as they are.
    void setEmphasized(bool emphasized);
    void setColor(const QColor &color);

    [[nodiscard]] bool isStacked() const;
    [[nodiscard]] QLabel *titleLabel() const;
    [[nodiscard]] OverviewAmount *amount() const;
    [[nodiscard]] QLabel *chevron() const;

private:
    OverviewValueRowFace *m_face;
};
