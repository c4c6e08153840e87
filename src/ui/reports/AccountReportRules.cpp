/*
 * Holds the decisions behind an account report page: whether the account may be shown, which
 * notices and hints apply, and how each figure is titled and dated. The functions keep no state
 * and mostly return word keys, leaving the wording to the caller; dayLine() alone returns finished
 * text. Figures are recognised by their ids, such as "opening" and "closing".
 */
#include "reports/AccountReportRules.h"

#include "period/LedgerDatePresentation.h"
#include "shared/AccountsReportCopy.h"

namespace AccountReportRules {

const Account *reportedAccount(const LedgerSnapshot &snapshot, const AccountReportRoute &route)
{
    const Account *account = nullptr;
    for (const Account &candidate : snapshot.accounts) {
        if (candidate.id == route.accountID) {
            account = &candidate;
            break;
        }
    }
    // A wrong company, a missing view right, an unknown account and a currency it does not hold
    // all give the same null.
    if (snapshot.company.id != route.companyID
        || !snapshot.currentMember.can(QStringLiteral("view"), route.accountID) || !account
        || !account->currencies.contains(route.currency))
        return nullptr;
    // Points into the snapshot's account list, so the result must not be used after that snapshot
    // is gone or changed.
    return account;
}

QStringList noticeKeys(const FinancialAccountRow &row, bool begun)
{
    // For a period not yet begun this is the sole notice; coverage and missing amounts are not
    // examined.
    if (!begun)
        return { QStringLiteral("future") };
    QStringList keys;
    switch (row.coverage) {
    case FinancialHistoryCoverage::unconfirmed:
        keys << QStringLiteral("unconfirmed");
        break;
    case FinancialHistoryCoverage::beforeStart:
        keys << QStringLiteral("beforeStart");
        break;
    case FinancialHistoryCoverage::partial:
        keys << QStringLiteral("partial");
        break;
    case FinancialHistoryCoverage::complete:
        break;
    }
    const bool missing
        = !row.totals.closingBalance || !row.flow || !row.flow->inflow || !row.flow->outflow;
    // Partial coverage without a closing balance gives "partial" and then "unknown"; before the
    // start of the books, missing amounts add nothing.
    if (row.coverage != FinancialHistoryCoverage::beforeStart && missing)
        keys << QStringLiteral("unknown");
    return keys;
}

// Only the closing figure changes its title: "closing" becomes "asOfBalance" when cut short, while
// "inflow" stays "inflow".
QString titleKey(const QString &figureID, bool cutShort)
{
    return figureID == QLatin1String("closing") && cutShort ? QStringLiteral("asOfBalance")
                                                            : figureID;
}

QString dayLine(const QString &figureID, const QString &firstDay, const QString &cutoff,
                const QString &locale)
{
    if (figureID == QLatin1String("opening"))
        return AccountsReportCopy::text(QStringLiteral("before"), locale) + QLatin1Char(' ')
            + LedgerDatePresentation::day(firstDay, locale);
    if (figureID == QLatin1String("closing"))
        return AccountsReportCopy::text(QStringLiteral("asOf"), locale) + QLatin1Char(' ')
            + LedgerDatePresentation::day(cutoff, locale);
    // Other figures have no day line.
    return QString();
}

LedgerFlowDirection flow(const QString &figureID)
{
    if (figureID == QLatin1String("inflow"))
        return LedgerFlowDirection::inflow;
    if (figureID == QLatin1String("outflow"))
        return LedgerFlowDirection::outflow;
    // Any other id, for example "closing", sets no direction.
    return LedgerFlowDirection::all;
}

QStringList basisKeys(bool employeeAccount)
{
    QStringList keys{ QStringLiteral("flowHint"), QStringLiteral("openingHint"),
                      QStringLiteral("balanceHint") };
    if (employeeAccount)
        keys << QStringLiteral("employeeHint");
    return keys;
}

} // namespace AccountReportRules
