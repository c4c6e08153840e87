#include "books/CapitalMath.h"
#include "finance/FinanceOverviewData.h"
#include "finance/FinanceSnapshotIndex.h"
#include "support/GeneratedLedger.h"

#include <gtest/gtest.h>

using namespace FinanceTesting;

namespace {

// A generated company of 250 records: even seeds sign in a member who sees only some accounts,
// and every third seed has a history without faults.
LedgerSnapshot generatedCompany(quint32 seed)
{
    return GeneratedLedger::company(seed, { 250, seed % 2 == 0, seed % 3 != 0 });
}

// The whole company (an empty scope), then each account.
QList<QString> everyScope(const LedgerSnapshot &book)
{
    QList<QString> scopes{ QString() };
    for (const Account &account : book.accounts)
        scopes.append(account.id);
    return scopes;
}

} // namespace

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
        const LedgerSnapshot book = generatedCompany(seed);
        const FinanceSnapshotIndex index(book);
        const QList<QString> scopes = everyScope(book);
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

// Runs of one scope, currency and first day share the state before the period, whatever the
// period's kind or today; a run that finds it must give what a run walking everything gives.
// The shared index sees every combination twice, in an order that puts a month and a year of
// one first day, and a future period, next to each other.
TEST(FinanceSharedIndexTest, RunsSharingBalanceWorkMatchRunsWalkingEverything)
{
    const LedgerClock::Override clock(today("2025-08-20"));
    const QDateTime nows[] = { noonOf("2025-08-20"), noonOf("2025-01-09") };
    const LedgerPeriod periods[] = { periodOf(LedgerPeriodKind::year, "2025-01-01"),
                                     periodOf(LedgerPeriodKind::month, "2025-01-01"),
                                     periodOf(LedgerPeriodKind::month, "2025-09-01"),
                                     periodOf(LedgerPeriodKind::week, "2025-09-01"),
                                     periodOf(LedgerPeriodKind::month, "2025-08-05") };
    for (quint32 seed = 21; seed <= 24; ++seed) {
        const LedgerSnapshot book = generatedCompany(seed);
        const FinanceSnapshotIndex index(book);
        const QList<QString> scopes = everyScope(book);
        for (int pass = 0; pass < 2; ++pass) {
            for (const QDateTime &now : nows) {
                for (const LedgerPeriod &period : periods) {
                    for (const QString &currency :
                         { QString(), QStringLiteral("CNY"), QStringLiteral("USD") }) {
                        for (const QString &scope : std::as_const(scopes)) {
                            SCOPED_TRACE(
                                QStringLiteral("seed %1 pass %2 %3 %4 %5 %6")
                                    .arg(seed)
                                    .arg(pass)
                                    .arg(now.toString(Qt::ISODate), period.id(), currency, scope)
                                    .toStdString());
                            EXPECT_EQ(FinanceOverviewData(index, period, scope, currency, now, true,
                                                          std::nullopt),
                                      FinanceOverviewData(book, period, scope, currency, now, true,
                                                          std::nullopt));
                        }
                    }
                }
            }
        }
    }
}

// The engine reads each record's day once, as a number; it must accept exactly the days the
// one strict day check accepts, and order them as their texts.
TEST(FinanceSharedIndexTest, DayKeysFollowTheStrictDayCheck)
{
    const char *const days[]
        = { "2025-02-03",  "2024-02-29", "2025-02-29",     "2025-02-30", "2025-2-03",  "2025-13-01",
            "2025-00-10",  "2025-01-00", "0000-01-01",     "0001-01-01", "9999-12-31", "2025/02/03",
            "2025-02-03 ", "",           "２０２５-02-03", "20250-2-03" };
    for (const char *day : days) {
        const QString text = QString::fromUtf8(day);
        EXPECT_EQ(FinanceSnapshotIndex::dayKeyOf(text) != 0, CapitalMath::validDay(text)) << day;
    }
    struct Order
    {
        const char *earlier;
        const char *later;
    };
    const Order orders[] = { { "2025-01-31", "2025-02-01" },
                             { "2024-12-31", "2025-01-01" },
                             { "0999-12-31", "1000-01-01" } };
    for (const Order &order : orders) {
        EXPECT_LT(FinanceSnapshotIndex::dayKeyOf(QString::fromLatin1(order.earlier)),
                  FinanceSnapshotIndex::dayKeyOf(QString::fromLatin1(order.later)))
            << order.earlier;
    }
}
