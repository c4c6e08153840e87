/*
 * Holds the arithmetic and wording of the funds cards without touching a widget. The first half
 * computes the shared card width, the offsets a scrolled row may rest at, and the note on history
 * coverage. The second half formats a card's amounts, change lines, tooltips and closing note. A
 * missing amount becomes a dash and a missing comparison a fallback text, so callers may pass
 * absent values straight through.
 */
#include "dashboard/DashboardFundsText.h"

#include "money/Money.h"
#include "period/LedgerDatePresentation.h"
#include "shared/FinanceCopy.h"
#include "shared/ReportCopy.h"

#include <algorithm>
#include <cstdlib>

namespace DashboardFunds {

qreal cardWidth(qreal availableWidth, qsizetype rowCount, bool largeText)
{
    // Three cards in 1000 get (1000 - 24) / 3, about 325 each. Five would get 190.4, so they take
    // the least width of 280 and the row scrolls. No rows count as one, which avoids dividing by
    // zero.
    const qreal width = std::max(availableWidth, kLeastCardWidth);
    const qreal count = qreal(std::max<qsizetype>(rowCount, 1));
    const qreal least = largeText ? kLeastLargeTextCardWidth : kLeastCardWidth;
    return std::max((width - kCardSpacing * (count - 1)) / count, least);
}

namespace {

// The offsets the row may rest at, ascending: every card edge the row can scroll to, and its
// end in place of those beyond it.
QList<int> restingOffsets(const QList<int> &cardEdges, int maximum)
{
    QList<int> stops{ 0 };
    // Edges past the end all collapse onto the maximum: 0, 292, 584 and 876 with a maximum of 500
    // leave 0, 292 and 500. The inner std::max keeps the clamp's upper bound from falling below
    // its lower one.
    for (const int edge : cardEdges)
        stops.append(std::clamp(edge, 0, std::max(maximum, 0)));
    std::sort(stops.begin(), stops.end());
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    return stops;
}

} // namespace

int restingOffset(const QList<int> &cardEdges, int maximum, int offset)
{
    int nearest = 0;
    for (const int stop : restingOffsets(cardEdges, maximum)) {
        // The comparison is strict and the stops ascend, so a tie goes to the lower one: 146 lies
        // midway between 0 and 292 and rests at 0.
        if (std::abs(stop - offset) < std::abs(nearest - offset))
            nearest = stop;
    }
    return nearest;
}

int steppedOffset(const QList<int> &cardEdges, int maximum, int offset, int steps)
{
    const QList<int> stops = restingOffsets(cardEdges, maximum);
    if (steps > 0) {
        // Finds the first stop beyond the offset, which already counts as one step, hence the - 1.
        // With stops 0, 292 and 500, one step from 100 gives 292 and one from 292 gives 500.
        const auto next = std::upper_bound(stops.cbegin(), stops.cend(), offset);
        const qsizetype index
            = std::min<qsizetype>(next - stops.cbegin() + steps - 1, stops.size() - 1);
        return stops[index];
    }
    if (steps < 0) {
        // Finds the first stop not below the offset, so one step back from 300 gives 292 and one
        // from 292 gives 0. The index is held at 0, so larger steps end at the row's start.
        const auto previous = std::lower_bound(stops.cbegin(), stops.cend(), offset);
        const qsizetype index = std::max<qsizetype>(previous - stops.cbegin() + steps, 0);
        return stops[index];
    }
    return restingOffset(cardEdges, maximum, offset);
}

std::optional<QString> coverageNoteKey(const QList<CurrencyFundsSummary> &rows,
                                       const QHash<QString, FundsComparison> &comparisons)
{
    for (const CurrencyFundsSummary &row : rows) {
        const auto found = comparisons.constFind(row.currency);
        if (found == comparisons.cend())
            continue;
        switch (found->currentCoverage) {
        case FinancialHistoryCoverage::complete:
            // Goes on to the next row, not just out of the switch. Row order decides the note, so
            // a partial history ahead of one before the start yields "partialHistory".
            continue;
        case FinancialHistoryCoverage::partial:
            return QStringLiteral("partialHistory");
        case FinancialHistoryCoverage::beforeStart:
            return QStringLiteral("beforeStart");
        case FinancialHistoryCoverage::unconfirmed:
            return QStringLiteral("unconfirmedHistory");
        }
    }
    return std::nullopt;
}

QString coverageNote(const QList<CurrencyFundsSummary> &rows,
                     const QHash<QString, FundsComparison> &comparisons, const QString &locale)
{
    const std::optional<QString> key = coverageNoteKey(rows, comparisons);
    return key ? ReportCopy::text(*key, locale) : QString();
}

} // namespace DashboardFunds

namespace CurrencyReportCardText {

namespace {

const QString kCardDash = QStringLiteral("\u2014");

QString cardCopy(const char *key, const QString &locale)
{
    return FinanceCopy::text(QString::fromLatin1(key), locale);
}

QString cardSignedAmount(qint64 delta, const QString &currency, const QString &locale)
{
    // Only a rise gets a plus here; zero and negative amounts go out as amount() gives them.
    return (delta > 0 ? QStringLiteral("+") : QString()) + amount(delta, currency, locale);
}

} // namespace

QString fullAmount(std::optional<qint64> value, const QString &currency, const QString &locale)
{
    return value ? Money::format(*value, currency, locale) : kCardDash;
}

QString amount(std::optional<qint64> value, const QString &currency, const QString &locale)
{
    if (!value)
        return kCardDash;
    const QString text = Money::format(*value, currency, locale);
    const QString prefix = currency + QLatin1Char(' ');
    // The code is cut only when it leads the text and a plain blank follows: "IDR 1,500" becomes
    // "1,500", while any other shape is left whole.
    return text.startsWith(prefix) ? text.mid(prefix.size()) : text;
}

FinancialReportTotals totals(const CurrencyFundsSummary &row, const FundsComparison *comparison)
{
    if (comparison)
        return FinancialReportTotals(comparison->current, comparison->currentCoverage,
                                     std::nullopt);
    return FinancialReportTotals(row.data, FinancialHistoryCoverage::unconfirmed, std::nullopt);
}

QString changeText(const MetricComparison *metric, const QString &currency, const QString &locale)
{
    if (!metric)
        return cardCopy("noComparison", locale);
    using State = MetricComparison::State;
    switch (metric->state) {
    case State::percent: {
        if (!metric->percent)
            return cardCopy("noComparison", locale);
        const std::optional<QString> number
            = metric->percent->format(locale, DecimalPrecision::fraction(1, 1));
        if (!number)
            return cardCopy("noComparison", locale);
        // The sign comes from the percentage itself rather than its formatted text. A rise of 12.5
        // ends the line in "+12.5%" where the locale writes a decimal point.
        const QString sign = metric->percent->sign() > 0 ? QStringLiteral("+") : QString();
        return cardCopy("versusPrevious", locale) + QLatin1Char(' ') + sign + *number
            + QLatin1Char('%');
    }
    case State::unchanged:
        return cardCopy("comparisonUnchanged", locale);
    case State::newActivity:
        return cardCopy("previousWasZero", locale);
    case State::noComparableBase:
        if (!metric->delta)
            return cardCopy("noComparison", locale);
        return cardCopy("amountChange", locale) + QLatin1Char(' ')
            + cardSignedAmount(*metric->delta, currency, locale);
    case State::unequalProgress:
        // Unlike the state above, this one keeps its warning in both cases: alone without a delta,
        // after the amount with one.
        if (!metric->delta)
            return cardCopy("unequalComparison", locale);
        return cardCopy("amountChange", locale) + QLatin1Char(' ')
            + cardSignedAmount(*metric->delta, currency, locale) + QStringLiteral(" \u00B7 ")
            + cardCopy("unequalComparison", locale);
    case State::unavailable:
    case State::overflow:
        break;
    }
    return cardCopy("noComparison", locale);
}

QString comparisonHelp(const FundsComparison *comparison, const MetricComparison *metric,
                       const QString &currency, const QString &locale)
{
    if (!comparison)
        return {};
    const FinanceOverviewData &previous = comparison->previous;
    // A future period is named up to its end, any other only up to its cutoff.
    const QString end = previous.isFuturePeriod ? previous.periodEnd : previous.cutoffDate;
    // With a comparison but no metric, the range still appears, followed by a dash.
    return LedgerDatePresentation::range(previous.periodStart, end, locale)
        + QStringLiteral(" \u00B7 ")
        + fullAmount(metric ? metric->previous : std::nullopt, currency, locale);
}

std::optional<QString> noteKey(const FinanceOverviewData &data)
{
    // Tests whether each figure is present, not its size, so an amount of zero still counts as
    // complete.
    const bool complete = data.income && data.refund && data.netReceipts && data.expense && data.net
        && data.closingBalance;
    if (complete)
        return std::nullopt;
    return data.isFuturePeriod ? QStringLiteral("futurePeriod") : QStringLiteral("unavailable");
}

} // namespace CurrencyReportCardText
