/*
 * Words the change of one figure for display. The comparison's state picks the branch: a
 * percentage, a signed money amount or a fixed word. Whatever can't be expressed that way ends in
 * the "noComparison" text.
 */
#include "reports/FinancialReportFormatting.h"

#include "finance/FundsComparison.h"
#include "money/Money.h"
#include "shared/FinanceCopy.h"

namespace {

// Only a positive delta gets a prefix here; zero and negative amounts go out just as Money::format
// writes them. An absent delta becomes a dash.
QString signedAmount(const std::optional<qint64> &delta, const QString &currency,
                     const QString &locale)
{
    if (!delta)
        return QStringLiteral("\u2014");
    const QString sign = *delta > 0 ? QStringLiteral("+") : QString();
    return sign + Money::format(*delta, currency, locale);
}

} // namespace

QString FinancialReportFormatting::change(const MetricComparison &comparison,
                                          const QString &currency, const QString &locale)
{
    const auto copy = [&](const char *key) {
        return FinanceCopy::text(QString::fromLatin1(key), locale);
    };
    using State = MetricComparison::State;
    switch (comparison.state) {
    case State::percent: {
        if (!comparison.percent)
            return copy("noComparison");
        const std::optional<QString> number
            = comparison.percent->format(locale, DecimalPrecision::fraction(1, 1));
        // A percentage that can't be formatted reads the same as one that is absent.
        if (!number)
            return copy("noComparison");
        const QString sign = comparison.percent->sign() > 0 ? QStringLiteral("+") : QString();
        return sign + *number + QLatin1Char('%');
    }
    case State::unchanged:
        return copy("comparisonUnchanged");
    case State::newActivity:
        return copy("previousWasZero");
    case State::noComparableBase:
        return signedAmount(comparison.delta, currency, locale);
    case State::unequalProgress:
        // The note stays even when the delta is absent; the line then starts with the dash.
        return signedAmount(comparison.delta, currency, locale) + QStringLiteral(" \u00B7 ")
            + copy("unequalComparison");
    case State::unavailable:
    case State::overflow:
        break;
    }
    return copy("noComparison");
}
