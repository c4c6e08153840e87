#include "finance/FinanceSnapshotIndex.h"
#include "finance/FinancialReportData.h"
#include "finance/FinancialReportSnapshot.h"
#include "finance/SnapshotPreparationUse.h"
#include "reports/ReportCashSource.h"
#include "support/GeneratedLedger.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace FinanceTesting;

// A report computes its account rows and a matrix its per-currency reports over one shared
// source; each must equal what an independent computation from the whole snapshot gives, on
// companies full of faults (repeated ids, impossible days, unresolved reversals, hidden
// accounts, amounts at the 64-bit edges).
TEST(ReportSharedSourceTest, SharedRowsAndMatrixReportsMatchIndependentOnes)
{
    const LedgerClock::Override clock(today("2025-08-20"));
    const QDateTime now = noonOf("2025-08-20");
    for (quint32 seed = 11; seed <= 14; ++seed) {
        LedgerSnapshot book = GeneratedLedger::company(seed, { 200, false, seed % 2 == 1 });
        book.financialSettings = FinancialSettings{};
        book.financialSettings->bookkeepingStartDate = QStringLiteral("2025-01-01");
        for (const LedgerPeriodKind kind : { LedgerPeriodKind::month, LedgerPeriodKind::year }) {
            const FinancialReportScope scope{
                periodOf(kind, "2025-08-05"), {}, std::nullopt, QStringLiteral("CNY"), now
            };
            SCOPED_TRACE(
                QStringLiteral("seed %1 %2").arg(seed).arg(scope.period.id()).toStdString());
            // The columns are computed side by side; each must still be its own currency's.
            const ReportAccountMatrix matrix(book, scope);
            ASSERT_EQ(matrix.currencies, (QList<QString>{ "CNY", "IDR", "USD" }));
            ASSERT_TRUE(std::ranges::any_of(matrix.accounts, &Account::isEmployeeAccount));
            ASSERT_FALSE(std::ranges::all_of(matrix.accounts, &Account::isEmployeeAccount));
            for (const QString &code : matrix.currencies) {
                FinancialReportScope column = scope;
                column.currency = code;
                const FinancialReportData alone(book, column,
                                                FinancialComparisonBasis::previousPeriod);
                ASSERT_TRUE(matrix.report(code));
                EXPECT_TRUE(*matrix.report(code) == alone) << code.toStdString();
                for (const FinancialAccountRow &row : alone.accounts) {
                    const Account *account = nullptr;
                    for (const Account &candidate : book.accounts) {
                        if (candidate.id == row.account.id) {
                            account = &candidate;
                            break;
                        }
                    }
                    ASSERT_TRUE(account);
                    EXPECT_TRUE(row == FinancialAccountRow(book, column, *account))
                        << row.id().toStdString();
                }
            }
        }
    }
}

// Reports over one store snapshot share its prepared source; a changed snapshot must never be
// answered from the source of the one before it, and a copy made apart finds the same source.
TEST(ReportSharedSourceTest, SharedSourcesFollowTheSnapshot)
{
    const LedgerClock::Override clock(today("2025-08-20"));
    const QDateTime now = noonOf("2025-08-20");
    const LedgerSnapshot book = GeneratedLedger::company(31, { 120, false, false });
    const FinancialReportScope scope{
        periodOf(LedgerPeriodKind::year, "2025-01-01"), {}, std::nullopt, QStringLiteral("CNY"), now
    };

    const LedgerSnapshot sharing = book;
    EXPECT_EQ(FinancialReportSource::shared(book), FinancialReportSource::shared(sharing));
    LedgerSnapshot apart = book;
    apart.transactions.detach();
    EXPECT_EQ(FinancialReportSource::shared(book), FinancialReportSource::shared(apart));
    EXPECT_NE(FinancialReportSource::shared(book),
              FinancialReportSource::shared(book, FinancialReportSource::Cut::memberVisible));
    EXPECT_EQ(FinanceSnapshotIndex::shared(book), FinanceSnapshotIndex::shared(sharing));

    const FinancialReportData before(book, scope, FinancialComparisonBasis::previousPeriod);
    LedgerSnapshot changed = book;
    changed.transactions.removeLast();
    EXPECT_NE(FinancialReportSource::shared(book), FinancialReportSource::shared(changed));
    EXPECT_NE(FinanceSnapshotIndex::shared(book), FinanceSnapshotIndex::shared(changed));
    const FinancialReportData after(changed, scope, FinancialComparisonBasis::previousPeriod);
    EXPECT_TRUE(after
                == FinancialReportData(FinancialReportSource(changed), scope,
                                       FinancialComparisonBasis::previousPeriod));
    EXPECT_TRUE(before
                == FinancialReportData(FinancialReportSource(book), scope,
                                       FinancialComparisonBasis::previousPeriod));
    EXPECT_TRUE(FinancialReportSource::shared(changed)->snapshot()
                == financialReportSnapshot(changed));
}

// A prepared source holds a cut and an index of the whole company, so it must not outlive what
// needs it: an open page keeps the latest one for its next redraw, a changed snapshot lets the
// one before it go, and once the last page closes only a caller's own pointer keeps one alive.
TEST(ReportSharedSourceTest, SourcesLiveWhileAnOpenPageOrACallerHoldsThem)
{
    const LedgerSnapshot book = GeneratedLedger::company(32, { 80, false, false });
    LedgerSnapshot changed = book;
    changed.transactions.removeLast();

    std::weak_ptr<const FinancialReportSource> first;
    std::weak_ptr<const FinanceSnapshotIndex> firstIndex;
    std::weak_ptr<const FinancialReportSource> second;
    {
        const SnapshotPreparationUse page;
        first = FinancialReportSource::shared(book);
        firstIndex = FinanceSnapshotIndex::shared(book);
        EXPECT_FALSE(first.expired());
        EXPECT_FALSE(firstIndex.expired());
        EXPECT_EQ(first.lock(), FinancialReportSource::shared(book));
        {
            const SnapshotPreparationUse sheet; // a second reader over the page
        }
        EXPECT_FALSE(first.expired()) << "the page is still open";

        second = FinancialReportSource::shared(changed);
        EXPECT_TRUE(first.expired()) << "the snapshot before the change is let go";
        EXPECT_FALSE(second.expired());
        EXPECT_FALSE(firstIndex.expired()) << "each cache keeps its own latest value";
    }
    EXPECT_TRUE(second.expired());
    EXPECT_TRUE(firstIndex.expired());

    // With no page open, callers holding a source still share it, and nothing else keeps it.
    std::shared_ptr<const FinancialReportSource> held = FinancialReportSource::shared(book);
    EXPECT_EQ(FinancialReportSource::shared(book), held);
    const std::weak_ptr<const FinancialReportSource> watched = held;
    held.reset();
    EXPECT_TRUE(watched.expired());
    EXPECT_NE(FinancialReportSource::shared(book), nullptr);
}

// A member who sees everything has the snapshot itself as the report's cut: the source then
// reads the company's own index rather than preparing a second one. A cut that differs keeps an
// index of its own, and the company's index stays as it was.
TEST(ReportSharedSourceTest, ACutThatIsTheSnapshotSharesTheCompanysIndex)
{
    const SnapshotPreparationUse page;
    const LedgerSnapshot book = GeneratedLedger::company(32, { 80, false, false });
    const LedgerSnapshot whole = financialReportSnapshot(book); // its own cut, record for record
    ASSERT_EQ(financialReportSnapshot(whole), whole);

    const auto shared = FinancialReportSource::shared(whole);
    EXPECT_EQ(&shared->index(), FinanceSnapshotIndex::shared(whole).get());

    const auto own = FinancialReportSource::shared(book);
    ASSERT_NE(financialReportSnapshot(book), book) << "the generated company has hidden parts";
    EXPECT_NE(&own->index(), FinanceSnapshotIndex::shared(book).get());
    EXPECT_EQ(own->snapshot(), financialReportSnapshot(book));
}

// What a reversal reverses is the first record of its id in the cut. Where the cut's ids are
// all distinct that lookup shares the index's map instead of building its own, so it must still
// answer for every id as the cut reads, with repeated ids and hidden accounts too, and follow
// an edited snapshot rather than the one before it.
TEST(ReportSharedSourceTest, OriginalsAreTheFirstRecordOfEachIdInTheCut)
{
    const LedgerClock::Override clock(today("2025-08-20"));
    for (quint32 seed = 41; seed <= 46; ++seed) {
        const bool faults = seed % 2 == 0;
        LedgerSnapshot book = GeneratedLedger::company(seed, { 150, seed % 3 == 0, faults });
        for (const auto cut :
             { FinancialReportSource::Cut::report, FinancialReportSource::Cut::memberVisible }) {
            SCOPED_TRACE(QStringLiteral("seed %1 cut %2").arg(seed).arg(int(cut)).toStdString());
            const FinancialReportSource source(book, cut);
            const QList<LedgerTransaction> &records = source.snapshot().transactions;
            QHash<QString, const LedgerTransaction *> first;
            for (const LedgerTransaction &record : records) {
                if (!first.contains(record.id))
                    first.insert(record.id, &record);
            }
            for (auto it = first.cbegin(); it != first.cend(); ++it)
                EXPECT_EQ(source.originals().find(it.key()), it.value()) << it.key().toStdString();
            EXPECT_EQ(source.originals().find(QStringLiteral("missing")), nullptr);
        }

        if (faults || seed % 3 == 0)
            continue;
        // A whole company without faults: every record visible under an id of its own.
        const QString edited = book.transactions.last().id;
        book.transactions.last().note = QStringLiteral("edited");
        const FinancialReportSource after(book, FinancialReportSource::Cut::memberVisible);
        const LedgerTransaction *found = after.originals().find(edited);
        ASSERT_TRUE(found);
        EXPECT_EQ(found, &after.snapshot().transactions.constLast());
        EXPECT_EQ(found->note, "edited");
    }
}

// A report takes its period's records from its own run when the run counted them in the
// source's own list; any run must still give exactly the records its ids name, in snapshot order
// and with every record of a repeated id, as the lookup by id gives them. A run over another
// list, even an equal copy, is looked up by id.
TEST(ReportSharedSourceTest, PeriodRecordsOfARunAreTheRecordsItsIdsName)
{
    const LedgerClock::Override clock(today("2025-08-20"));
    const QDateTime now = noonOf("2025-08-20");
    struct Run
    {
        const char *name;
        LedgerPeriodKind kind;
        const char *day;
    };
    const Run periods[] = { { "a month with records", LedgerPeriodKind::month, "2025-08-05" },
                            { "a year", LedgerPeriodKind::year, "2025-01-01" },
                            { "an empty period", LedgerPeriodKind::month, "2024-03-01" },
                            { "a future period", LedgerPeriodKind::month, "2025-10-01" } };
    int takenFromTheRun = 0;
    int repeatedRecords = 0;
    for (quint32 seed = 51; seed <= 56; ++seed) {
        const LedgerSnapshot book
            = GeneratedLedger::company(seed, { 200, seed % 3 == 0, seed % 2 == 0 });
        for (const auto cut :
             { FinancialReportSource::Cut::report, FinancialReportSource::Cut::memberVisible }) {
            const FinancialReportSource source(book, cut);
            LedgerSnapshot apart = source.snapshot();
            apart.transactions.detach();
            const FinanceSnapshotIndex apartIndex(apart);
            const FinanceSnapshotIndex wholeIndex(book);
            const auto check = [&](const char *name, const FinanceOverviewData &run) {
                SCOPED_TRACE(QStringLiteral("seed %1 cut %2 %3")
                                 .arg(seed)
                                 .arg(int(cut))
                                 .arg(QLatin1String(name))
                                 .toStdString());
                EXPECT_EQ(QSet<QString>(run.periodRecords), run.periodIDs);
                const QList<const LedgerTransaction *> byID = source.records(run.periodIDs);
                EXPECT_EQ(source.periodRecords(run), byID);
                if (run.periodRecords.pointsInto(source.snapshot().transactions)
                    && !source.index().hasDuplicateIDs() && !byID.isEmpty())
                    ++takenFromTheRun;
                if (byID.size() > run.periodIDs.size())
                    ++repeatedRecords;
            };
            for (const Run &period : periods) {
                const LedgerPeriod range = periodOf(period.kind, period.day);
                for (const char *currency : { "CNY", "USD" }) {
                    check(period.name, FinanceOverviewData(source.index(), range, {}, currency,
                                                           now, true, std::nullopt));
                    check("another list of equal records",
                          FinanceOverviewData(apartIndex, range, {}, currency, now, true,
                                              std::nullopt));
                    check("the store's whole snapshot",
                          FinanceOverviewData(wholeIndex, range, {}, currency, now, true,
                                              std::nullopt));
                }
                // The runs a report and its account rows make.
                const FinancialReportScope scope{ range, {}, std::nullopt, "IDR", now };
                const FinancialReportData report(source, scope,
                                                 FinancialComparisonBasis::previousPeriod);
                check("the report's current run", report.comparison.current);
                check("the report's compared run", report.comparison.previous);
                for (const FinancialAccountRow &row : report.accounts)
                    check("an account row's run", row.finance);
            }
        }
    }
    // Both ways were taken, and repeated ids gave more records than ids.
    EXPECT_GT(takenFromTheRun, 0);
    EXPECT_GT(repeatedRecords, 0);
}
