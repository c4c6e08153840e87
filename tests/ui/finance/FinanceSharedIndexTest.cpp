#include "finance/FinanceOverviewData.h"
#include "finance/FinanceSnapshotIndex.h"
#include "support/GeneratedLedger.h"

#include <gtest/gtest.h>

using namespace FinanceTesting;

// The shared index lets each run walk only the records of its own accounts; every run must
// still give exactly what a run over the whole snapshot gives.
TEST(FinanceSharedIndexTest, RunsOverASharedIndexMatchIndependentRuns)
{
    const LedgerClock::Override clock(today("2025-08-20"));
    const QDateTime now = noonOf("2025-08-20");
    const LedgerPeriod periods[] = { periodOf(LedgerPeriodKind::month, "2025-08-05"),
                                     periodOf(LedgerPeriodKind::year, "2025-01-01"),
                                     periodOf(LedgerPeriodKind::week, "2025-03-12"),
                                     periodOf(LedgerPeriodKind::month, "2025-10-01") };
    for (quint32 seed = 1; seed <= 6; ++seed) {
        const LedgerSnapshot book
            = GeneratedLedger::company(seed, { 250, seed % 2 == 0, seed % 3 != 0 });
        const FinanceSnapshotIndex index(book);
        QList<QString> scopes{ QString() };
        for (const Account &account : book.accounts)
            scopes.append(account.id);
        const std::optional<QSet<QString>> selection
            = QSet<QString>{ book.accounts[0].id, book.accounts[3].id };
        for (const LedgerPeriod &period : periods) {
            for (const QString &currency : { QString(), QStringLiteral("CNY"),
                                             QStringLiteral("IDR"), QStringLiteral("USD") }) {
                for (const QString &scope : std::as_const(scopes)) {
                    SCOPED_TRACE(QStringLiteral("seed %1 %2 %3 %4")
                                     .arg(seed)
                                     .arg(period.id(), currency, scope)
                                     .toStdString());
                    EXPECT_EQ(FinanceOverviewData(index, period, scope, currency, now, true,
                                                  std::nullopt),
                              FinanceOverviewData(book, period, scope, currency, now, true,
                                                  std::nullopt));
                }
                EXPECT_EQ(FinanceOverviewData(index, period, {}, currency, now, true, selection),
                          FinanceOverviewData(book, period, {}, currency, now, true, selection));
            }
        }
    }
}
