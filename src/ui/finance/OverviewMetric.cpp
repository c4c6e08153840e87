/*
 * Builds a button that stacks a caption over an amount and makes the pair readable to assistive
 * tools. The face layout goes to the base class first, and the labels are then added through
 * layout(). Font and colour changes reach only the amount label.
 */
#include "finance/OverviewMetric.h"

#include "foundation/LedgerLabel.h"
#include "shared/FinanceCopy.h"
#include "shared/OverviewAmount.h"
#include "shared/OverviewFigureLayout.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QVBoxLayout *overviewMetricFace()
{
    auto *face = new QVBoxLayout;
    face->setSpacing(7);
    return face;
}

} // namespace

OverviewMetric::OverviewMetric(const QString &title, std::optional<qint64> amount,
                               const QString &currency, const QString &locale,
                               std::function<void()> action, QWidget *parent)
    : DashboardFigureButton(overviewMetricFace(), 44, parent),
      m_title(ledgerLabel(LedgerTextSize::TextStyle::subheadline, true, true)),
      m_amount(new OverviewAmount(amount, currency, locale))
{
    m_title->setText(title);
    layout()->addWidget(m_title);
    layout()->addWidget(m_amount);
    setEnabled(amount.has_value());
    setAccessibleName(OverviewFigureLayout::accessibleName(title, m_amount->text()));
    setAccessibleDescription(FinanceCopy::text(QStringLiteral("openContributingRecords"), locale));
    // Calling an empty std::function throws std::bad_function_call, so a tile given no action gets
    // no connection and a click on it does nothing.
    if (action)
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

void OverviewMetric::setAmountFont(const QFont &font)
{
    m_amount->setAmountFont(font);
}

void OverviewMetric::setColor(const QColor &color)
{
    m_amount->setColor(color);
}
