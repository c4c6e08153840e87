#pragma once

#include "accounts/AccountsPageData.h"
#include "finance/FinancialReportData.h"
#include "model/LedgerSnapshot.h"
#include "period/LedgerFlowDirection.h"

#include <QString>
#include <QStringList>

// What the account fund-details sheet says around its figures, without a widget: whether the
// route may still be reported on, the notices over the figures, each figure's title and day,
// the direction its records are listed in, and the texts on how the figures are made.
namespace AccountReportRules {

// The route's account in the snapshot, when the snapshot is the route's company, the member may
// view the account and it still holds the currency; null otherwise.
[[nodiscard]] const Account *reportedAccount(const LedgerSnapshot &snapshot,
                                             const AccountReportRoute &route);

// The word keys of the notices over the figures: a period yet to begin, or the coverage of the
// books, then "unknown" when a balance or flow of a begun period inside the books is missing.
[[nodiscard]] QStringList noticeKeys(const FinancialAccountRow &row, bool begun);

// The word key of a figure's title: the closing balance of a period cut short reads as the
// balance at the cutoff.
[[nodiscard]] QString titleKey(const QString &figureID, bool cutShort);

// The day line under a figure's title ("Before 1 Mar 2025", "As of 17 Mar 2025"); empty for
// figures of the whole period.
[[nodiscard]] QString dayLine(const QString &figureID, const QString &firstDay,
                              const QString &cutoff, const QString &locale);

// Inflows list incoming legs, outflows outgoing ones, every other figure all legs.
[[nodiscard]] LedgerFlowDirection flow(const QString &figureID);

// The word keys of the texts on how the figures are made; an employee account adds its own.
[[nodiscard]] QStringList basisKeys(bool employeeAccount);

} // namespace AccountReportRules
