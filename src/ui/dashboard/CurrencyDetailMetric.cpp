/*
 * Builds a tile with a caption over one amount. The base class receives the column layout, and the
 * constructor then fills it with both labels through layout(). The amount shown and the amount
 * spoken come from separate calls, so a change to one does not reach the other.
 */
#include "dashboard/CurrencyDetailMetric.h"

#include "dashboard/DashboardFundsText.h"
#include "foundation/LedgerLabel.h"
#include "shared/FinanceCopy.h"
#include "shared/LedgerTypography.h"
#include "shared/OverviewFigureLayout.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QVBoxLayout *currencyDetailMetricFace()
{
    // Made by a free function because the base constructor needs the layout before the members
    // exist.
    auto *face = new QVBoxLayout;
    face->setSpacing(5);
    return face;
}

// Keeps its natural width: a caption or amount is never wrapped nor cut.
void keepWhole(QLabel *label)
{
    label->setWordWrap(false);
    // The Minimum policy makes the label's natural width its least width, so a layout does not
    // squeeze it.
    label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
}

} // namespace

CurrencyDetailMetric::CurrencyDetailMetric(const QString &title, std::optional<qint64> amount,
                                           const QString &currency, const QString &locale,
                                           const QColor &color, std::function<void()> action,
                                           QWidget *parent)
    : DashboardFigureButton(currencyDetailMetricFace(), 44, parent),
      m_title(ledgerLabel(LedgerTextSize::TextStyle::caption, true, false)),
      m_amount(ledgerLabel(LedgerTextSize::TextStyle::body, false, false))
{
    m_title->setText(title);
    keepWhole(m_title);
    m_amount->setText(CurrencyReportCardText::amount(amount, currency, locale));
    m_amount->setFont(LedgerTypography::font(LedgerTypography::Style::body, QFont::DemiBold));
    keepWhole(m_amount);
    setColor(color);
    layout()->addWidget(m_title);
    layout()->addWidget(m_amount);
    // A zero amount is still a figure and keeps the tile enabled; only an absent one disables it.
    setEnabled(amount.has_value());
    setAccessibleName(OverviewFigureLayout::accessibleName(
        title, CurrencyReportCardText::fullAmount(amount, currency, locale)));
    setAccessibleDescription(FinanceCopy::text(QStringLiteral("openContributingRecords"), locale));
    // Calling an empty std::function throws, so it is not connected.
    if (action)
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

void CurrencyDetailMetric::setColor(const QColor &color)
{
    QPalette palette = m_amount->palette();
    // The Disabled group is left out, so the tile of an absent figure keeps the usual disabled
    // text colour.
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive })
        palette.setColor(group, QPalette::WindowText, color);
    m_amount->setPalette(palette);
}
