/*
 * Turns the records a drilldown selects into display-ready strings and colour kinds, and composes
 * the header and count lines. Nothing is kept between calls, so a caller asks again after a
 * snapshot or locale change.
 */
#include "finance/OverviewRecordRows.h"

#include "foundation/L.h"
#include "period/LedgerDatePresentation.h"
#include "shared/DistributionLedger.h"
#include "shared/FinanceCopy.h"
#include "shared/LedgerRowText.h"
#include "shared/OverviewAmountText.h"

#include <QLocale>

namespace OverviewRecordRows {

QList<OverviewRecordRow> rows(const OverviewDrilldown &scope, const LedgerSnapshot &snapshot,
                              const QString &locale)
{
    QList<OverviewRecordRow> result;
    const QList<LedgerTransaction> records = scope.transactions(snapshot);
    if (records.isEmpty())
        return result;
    // One context serves every row, and it is built from the whole snapshot rather than from the
    // selected records. It comes after the empty check, so an empty list never pays for it.
    const LedgerRowContext context(snapshot, locale, scope.accountID, scope.currency, scope.flow);
    const QString reversed = L{ locale }(QStringLiteral("reversed"));
    for (const LedgerTransaction &record : records) {
        // transactions() tests the projected copy but returns the record with all its visible
        // legs. Without projecting again, the row would also take in legs of accounts outside the
        // subset.
        const LedgerTransaction shown = scope.projected(record);
        const LedgerRowText text(shown, context);
        OverviewRecordRow row;
        row.id = record.id;
        row.day = LedgerDatePresentation::day(record.date, locale);
        row.title = text.title;
        row.symbol = text.symbol;
        row.colorKind = text.colorKind();
        row.accounts = text.accounts;
        if (record.reversedBy)
            row.reversedMark = reversed;
        for (const LedgerLeg &leg : text.legs) {
            // Each leg is coloured by its own amount, so the lines of one record can differ in
            // colour.
            row.amounts.append(
                { OverviewAmountText::text(leg.amountMinor, leg.currency, locale, true),
                  OverviewAmountText::shortText(leg.amountMinor, leg.currency, locale, true),
                  distributionLedgerColorKind(text.financialKind, { leg.amountMinor }) });
        }
        result.append(std::move(row));
    }
    return result;
}

QString headerLine(const OverviewDrilldown &scope, const QString &locale)
{
    const QString dot = QStringLiteral(" \u00B7 ");
    const QString currency = scope.currency.isEmpty()
        ? FinanceCopy::text(QStringLiteral("allCurrencies"), locale)
        : scope.currency;
    return scope.dateLabel + dot + scope.accountName + dot + currency;
}

QString countLine(qsizetype count, const QString &locale)
{
    return QLocale(locale).toString(qlonglong(count)) + QLatin1Char(' ')
        + FinanceCopy::text(QStringLiteral("recordCount"), locale);
}

} // namespace OverviewRecordRows
