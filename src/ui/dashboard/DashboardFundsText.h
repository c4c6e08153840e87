#pragma once

#include "dashboard/CurrencyFundsData.h"
#include "finance/FinancialReportScope.h"
#include "finance/FundsComparison.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The sizes and texts of the funds card row, apart from its widgets.
namespace DashboardFunds {

constexpr qreal kCardSpacing = 12;
constexpr qreal kLeastCardWidth = 280;
constexpr qreal kLeastLargeTextCardWidth = 360;

// The width every card gets: the measured width (at least 280) shared evenly by all the cards,
// but never less than the least width of the text size, in which case the row scrolls.
[[nodiscard]] qreal cardWidth(qreal availableWidth, qsizetype rowCount, bool largeText);

// Where a sideways scrolled row comes to rest: on a card's leading edge, or at the row's end
// when the last cards no longer reach past the view. `cardEdges` are the cards' leading edges
// in the row, `maximum` how far the row scrolls.
[[nodiscard]] int restingOffset(const QList<int> &cardEdges, int maximum, int offset);
// The resting place `steps` card edges on from `offset` (backwards when negative); an offset
// between two edges counts its first step to the next edge in that direction.
[[nodiscard]] int steppedOffset(const QList<int> &cardEdges, int maximum, int offset, int steps);

// The report key of the note under the row: the first comparison, in row order, whose current
// range is not fully covered by the books decides; none when all are (or none is compared).
[[nodiscard]] std::optional<QString>
coverageNoteKey(const QList<CurrencyFundsSummary> &rows,
                const QHash<QString, FundsComparison> &comparisons);
[[nodiscard]] QString coverageNote(const QList<CurrencyFundsSummary> &rows,
                                   const QHash<QString, FundsComparison> &comparisons,
                                   const QString &locale);

} // namespace DashboardFunds

// What one currency card shows, apart from its widget.
namespace CurrencyReportCardText {

// The amount under a heading that already names the currency: the formatted amount without its
// leading code and blank; "—" when absent.
[[nodiscard]] QString amount(std::optional<qint64> amount, const QString &currency,
                             const QString &locale);
// The full formatted amount, for spoken labels and tooltips; "—" when absent.
[[nodiscard]] QString fullAmount(std::optional<qint64> amount, const QString &currency,
                                 const QString &locale);

// The card's figures: those of the comparison's current range under its coverage, or of the
// row's own figures as unconfirmed history when there is no comparison.
[[nodiscard]] FinancialReportTotals totals(const CurrencyFundsSummary &row,
                                           const FundsComparison *comparison);

// The line under an income or expense figure.
[[nodiscard]] QString changeText(const MetricComparison *metric, const QString &currency,
                                 const QString &locale);
// The tooltip of a figure: the compared range and its amount; empty without a comparison.
[[nodiscard]] QString comparisonHelp(const FundsComparison *comparison,
                                     const MetricComparison *metric, const QString &currency,
                                     const QString &locale);

// The finance key of the card's closing note: "futurePeriod" or "unavailable" when one of the
// row's six headline figures is absent, none otherwise.
[[nodiscard]] std::optional<QString> noteKey(const FinanceOverviewData &data);

} // namespace CurrencyReportCardText
