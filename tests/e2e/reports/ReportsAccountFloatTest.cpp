// The fund details of the sample's employee float, and the moment a reports page counts as
// "now" when it comes back into view on a later day.
#include "ReportsFlowFixture.h"

#include "finance/OverviewRecordsSheet.h"
#include "period/LedgerClock.h"
#include "reports/AccountsReportView.h"

#include <QPushButton>

namespace {

// The negative leg is the side money leaves, so its account is taken as the float. The returned
// pointer points into `snapshot`, which has to outlive it; when nothing matches the result is null
// and `floatID` is left as it was.
const LedgerTransaction *reportsFloatReturn(const LedgerSnapshot &snapshot, QString *floatID)
{
    for (const LedgerTransaction &record : snapshot.transactions) {
        // A record without a purpose compares unequal as well, so it is skipped without a separate
        // check.
        if (record.transferPurpose != std::optional<QString>(QStringLiteral("return")))
            continue;
        for (const LedgerLeg &leg : record.legs) {
            if (leg.amountMinor < 0) {
                *floatID = leg.accountID;
                return &record;
            }
        }
    }
    return nullptr;
}

} // namespace

TEST_F(ReportsFlowTest, EmployeeFloatReportOpensFundingSpendingAndReturns)
{
    auto store = confirmedStore();
    ASSERT_TRUE(store->snapshot());
    // A copy of its own, so `returned` stays valid even if the store replaces its snapshot during
    // the test.
    const LedgerSnapshot snapshot = *store->snapshot();
    QString floatID;
    const LedgerTransaction *returned = reportsFloatReturn(snapshot, &floatID);
    ASSERT_NE(returned, nullptr) << "the sample returns float money every few months";
    const QString currency = returned->legs.first().currency;
    // Noon in the ledger's zone is far from both day boundaries, so a return dated on the first or
    // last day of a month still picks that month.
    const LedgerPeriod month(LedgerPeriodKind::month,
                             QDateTime(QDate::fromString(returned->date, Qt::ISODate), QTime(12, 0),
                                       LedgerClock::timeZone()));

    AccountsReportView sheet(*store, AccountReportRoute{ snapshot.company.id, floatID, currency },
                             false);
    sheet.setPeriod(month);
    sheet.show();

    // What each figure of the float's own activity lists, from the month's records.
    QSet<QString> funding;
    QSet<QString> used;
    QSet<QString> returns;
    for (const LedgerTransaction &record : snapshot.transactions) {
        // ISO dates sort as text, so plain string comparison is enough; a record dated on either
        // bound is kept.
        if (record.date < month.startID() || record.date > month.dayID(month.end()))
            continue;
        for (const LedgerLeg &leg : record.legs) {
            if (leg.accountID != floatID)
                continue;
            // The purpose is tested before the kind, so a funding or return transfer can't be
            // counted as spending. The sets hold a record once even when several of its legs touch
            // the float.
            if (record.transferPurpose == std::optional<QString>(QStringLiteral("funding")))
                funding.insert(record.id);
            else if (record.transferPurpose == std::optional<QString>(QStringLiteral("return")))
                returns.insert(record.id);
            else if (record.kind == QLatin1String("expense"))
                used.insert(record.id);
        }
    }
    // `returns` needs no such check: the month was chosen around a return that has a leg on this
    // float.
    ASSERT_FALSE(funding.isEmpty());
    ASSERT_FALSE(used.isEmpty());
    const struct
    {
        const char *figure;
        QSet<QString> ids;
    } figures[] = { { "funding", funding }, { "used", used }, { "returned", returns } };
    for (const auto &figure : figures) {
        SCOPED_TRACE(figure.figure);
        QPushButton *button = sheet.figureButton(QString::fromLatin1(figure.figure));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        button->click();
        ASSERT_TRUE(sheet.drilldown());
        EXPECT_EQ(sheet.drilldown()->transactionIDs, figure.ids);
        EXPECT_EQ(sheet.drilldown()->accountID, floatID);
        // Closing may delete the sheet, and a QPointer turns null then instead of dangling.
        QPointer<OverviewRecordsSheet> records = sheet.recordsSheet();
        ASSERT_TRUE(records && records->isVisible());
        EXPECT_EQ(records->recordIDs().size(), figure.ids.size());
        records->closeButton()->click();
        EXPECT_FALSE(sheet.drilldown());
    }

    // A period that lies ahead opens nothing: no figure, no period records.
    sheet.setPeriod(LedgerPeriod(LedgerPeriodKind::month, LedgerClock::now()).stepped(2));
    for (const char *id :
         { "opening", "inflow", "outflow", "closing", "funding", "used", "returned" }) {
        if (QPushButton *button = sheet.figureButton(QString::fromLatin1(id))) {
            EXPECT_FALSE(button->isEnabled()) << id;
        }
    }
    EXPECT_FALSE(sheet.periodButton()->isEnabled());
    // Qt ignores click() on a disabled button, so the drilldown has to stay empty.
    sheet.periodButton()->click();
    EXPECT_FALSE(sheet.drilldown());
}

TEST_F(ReportsFlowTest, PageShownOnALaterDayCountsFromThatDay)
{
    auto store = confirmedStore();
    ASSERT_TRUE(store->snapshot());
    const QString currency = firstAccount(*store->snapshot()).currencies.value(0);
    const QTimeZone zone = LedgerClock::timeZone();
    // Ten minutes before midnight, so the calendar day decides and not the time elapsed: 00:05 is
    // 15 minutes on and renews the moment, 23:58 is 8 minutes on and keeps 23:50.
    const QDateTime handedOver(QDate(2026, 3, 16), QTime(23, 50), zone);

    const struct
    {
        const char *when;
        QDateTime current;
        QDateTime expected;
    } cases[] = {
        { "the next morning", QDateTime(QDate(2026, 3, 17), QTime(0, 5), zone),
          QDateTime(QDate(2026, 3, 17), QTime(0, 5), zone) },
        { "later the same day", QDateTime(QDate(2026, 3, 16), QTime(23, 58), zone), handedOver },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.when);
        const LedgerClock::Override clock({ c.current, std::nullopt, std::nullopt });
        ReportBrowseState browsing = browsingIn(currency, FinancialReportKind::incomeExpense);
        browsing.now = handedOver;
        browsing.period = LedgerPeriod(LedgerPeriodKind::month, handedOver);
        FinancialReportsView page(*store, browsing);
        std::optional<ReportBrowseState> written;
        // Connected before show(), since the renewed moment is announced while the page comes into
        // view.
        QObject::connect(&page, &FinancialReportsView::browsingChanged, &page,
                         [&](const ReportBrowseState &state) { written = state; });
        page.show();
        EXPECT_EQ(page.browsing().now, c.expected);
        // The workspace hears of a renewed moment; an unchanged one is not written back.
        EXPECT_EQ(written.has_value(), c.expected != handedOver);
        // The cutoff follows the page's moment: 2026-03-17 in the first row, 2026-03-16 in the
        // second.
        EXPECT_EQ(ReportsPage::cutoffDay(ReportsPage::scope(page.browsing())),
                  c.expected.date().toString(Qt::ISODate));
    }
}
