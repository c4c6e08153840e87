// Where the export page starts when it is opened the two ways a member opens it: from the
// ledger page's export menu, with what the ledger browses, and from the settings, with the
// whole history of what the member sees.
#include "ExchangeFixture.h"

#include "exchange/LedgerExportCopy.h"
#include "exchange/LedgerExportSelectionGroup.h"
#include "exchange/LedgerExportView.h"
#include "ledger/LedgerBrowseHeader.h"
#include "ledger/LedgerFilterControls.h"
#include "ledger/LedgerListView.h"
#include "receipts/ReceiptPreviewDialog.h"
#include "settings/WorkspaceSettingsView.h"
#include "shared/SettingsNavigation.h"
#include "shell/RootView.h"
#include "shell/WorkspaceView.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Adds two text helpers to the exchange fixture. Together they let a test compare the number of
// selected accounts as the page shows it, and not only the choices the page holds.
class LedgerExportOpeningTest : public ExchangeFlowTest
{
protected:
    // `group` must be the object name of a selection group inside `view`, because the result of
    // the lookup is dereferenced directly.
    static QString headerCount(const LedgerExportView &view, const char *group)
    {
        return view.findChild<LedgerExportSelectionGroup *>(QLatin1String(group))
            ->header()
            ->accessibleName();
    }

    // Puts the count in place of the `%@` in the localized copy, so the expected text follows the
    // store's locale instead of being fixed to one language.
    QString selectedWord(qsizetype count) const
    {
        return LedgerExportCopy::text(QStringLiteral("selected"), store->locale())
            .replace(QStringLiteral("%@"), QString::number(count));
    }
};

// All cases share one window. Each one sets what the ledger browses, opens the export sheet from
// the menu, compares its dates and accounts, then cancels and waits for the sheet to go.
TEST_F(LedgerExportOpeningTest, TheLedgerMenuHandsOverWhatTheLedgerBrowses)
{
    auto root = openLedger();
    LedgerListView &list = *root->workspace()->ledgerList();
    const QDate today = QDate::currentDate();
    // Only the year and month of these two dates are used, so it does no harm that `addMonths`
    // shortens the day where the target month has fewer days.
    const QDate past = today.addMonths(-2);
    const QDate future = today.addMonths(3);
    // The number of days in a month is also its last day, leap years included: February 2024 has
    // 29 days and gives 2024-02-29.
    const QString pastEnd
        = QDate(past.year(), past.month(), past.daysInMonth()).toString(Qt::ISODate);
    struct Case
    {
        const char *name;
        LedgerMonth month;
        // When a range is set, the expected start and end come from it and not from the month
        // beside it.
        std::optional<LedgerDateRange> range;
        bool byAccount;
        QString start;
        QString end;
    } cases[] = {
        { "a past month, one account",
          { past.year(), past.month() },
          std::nullopt,
          true,
          QDate(past.year(), past.month(), 1).toString(Qt::ISODate),
          pastEnd },
        { "the current month ends today",
          { today.year(), today.month() },
          std::nullopt,
          false,
          QDate(today.year(), today.month(), 1).toString(Qt::ISODate),
          today.toString(Qt::ISODate) },
        { "a future month is its first day",
          { future.year(), future.month() },
          std::nullopt,
          false,
          QDate(future.year(), future.month(), 1).toString(Qt::ISODate),
          QDate(future.year(), future.month(), 1).toString(Qt::ISODate) },
        { "a reversed date range stays as it is",
          { today.year(), today.month() },
          LedgerDateRange{ today.toString(Qt::ISODate), today.addDays(-9).toString(Qt::ISODate) },
          false,
          today.toString(Qt::ISODate),
          today.addDays(-9).toString(Qt::ISODate) },
    };
    for (const Case &c : cases) {
        // Starts from a copy of the current state, so fields the case doesn't name keep their
        // values. Month, range and account are all assigned each time, so nothing carries over
        // from the case before.
        LedgerBrowseState browsing = list.browsing();
        browsing.month = c.month;
        browsing.dateRange = c.range;
        browsing.accountID = c.byAccount ? account.id : QString();
        list.setBrowsing(browsing);
        LedgerExportView *view = exportFromLedger(*root);
        ASSERT_TRUE(view) << c.name;
        // Turns null once the view is destroyed, which is how the end of the loop knows that the
        // sheet has gone.
        QPointer<LedgerExportView> alive(view);
        EXPECT_FALSE(view->isEmbedded()) << c.name;
        EXPECT_EQ(view->findChild<QDateEdit *>("exportStart")->date().toString(Qt::ISODate),
                  c.start)
            << c.name;
        EXPECT_EQ(view->findChild<QDateEdit *>("exportEnd")->date().toString(Qt::ISODate), c.end)
            << c.name;
        // ISO dates put year, month and day in that order at fixed width, so comparing the strings
        // compares the days. With today at 2024-05-20 the last case runs from 2024-05-20 to
        // 2024-05-11 and counts as reversed.
        const bool reversed = c.start > c.end;
        EXPECT_EQ(view->findChild<QWidget *>("exportRangeWarning")->isVisible(), reversed)
            << c.name;
        if (reversed) {
            EXPECT_FALSE(view->evaluation().preview) << c.name;
            EXPECT_FALSE(view->findChild<QPushButton *>("exportRun")->isEnabled()) << c.name;
        }
        if (c.byAccount) {
            // The ledger's account alone, with its currencies; the month's records of the
            // account are what the preview counts.
            EXPECT_EQ(view->choices().accountIDs, QSet<QString>{ account.id }) << c.name;
            EXPECT_EQ(view->choices().currencies,
                      QSet<QString>(account.currencies.cbegin(), account.currencies.cend()))
                << c.name;
            EXPECT_TRUE(headerCount(*view, "exportAccounts").endsWith(selectedWord(1))) << c.name;
        } else {
            EXPECT_EQ(view->choices().accountIDs.size(),
                      LedgerExportPageModel::visibleAccounts(store->snapshot()).size())
                << c.name;
        }
        // The wait matters for the next case: `exportFromLedger` finds the sheet by object name,
        // and one still closing could be found in place of the new one.
        view->findChild<QPushButton *>("exportCancel")->click();
        EXPECT_TRUE(waitUntilTrue([&] { return !alive; })) << c.name << ": the sheet closes";
    }
}

TEST_F(LedgerExportOpeningTest, TheSettingsOpenOnTheWholeHistoryAndPreviewTheFile)
{
    WorkspaceSettingsView directory(*store);
    directory.resize(1200, 760);
    directory.show();
    directory.choose(SettingsSheet::ledgerExport);
    auto *view = qobject_cast<LedgerExportView *>(directory.page());
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->isEmbedded());

    // Every account the member sees, with all their currencies, from the first to the last
    // day of the records touching them.
    const LedgerSnapshot &snapshot = *store->snapshot();
    const QList<Account> visible = LedgerExportPageModel::visibleAccounts(snapshot);
    // Sets, because accounts can share a currency and it should count once.
    QSet<QString> visibleIDs;
    QSet<QString> currencies;
    for (const Account &each : visible) {
        visibleIDs.insert(each.id);
        for (const QString &code : each.currencies)
            currencies.insert(code);
    }
    QString first;
    QString last;
    for (const LedgerTransaction &t : snapshot.transactions) {
        // One visible leg is enough, so a record between a visible and a hidden account still
        // widens the expected range.
        const bool touches = std::any_of(t.legs.cbegin(), t.legs.cend(), [&](const LedgerLeg &l) {
            return visibleIDs.contains(l.accountID);
        });
        if (!touches)
            continue;
        // Finds the earliest and latest day whatever order the records come in; an empty string
        // means none seen yet. Dates 2024-03-02, 2024-01-15 and 2024-02-10 give 2024-01-15 and
        // 2024-03-02.
        if (first.isEmpty() || t.date < first)
            first = t.date;
        if (last.isEmpty() || t.date > last)
            last = t.date;
    }
    ASSERT_FALSE(first.isEmpty()) << "the sample company has records";
    EXPECT_EQ(view->choices().accountIDs, visibleIDs);
    EXPECT_EQ(view->choices().currencies, currencies);
    EXPECT_EQ(view->choices().startDate.toString(Qt::ISODate), first);
    EXPECT_EQ(view->choices().endDate.toString(Qt::ISODate), last);
    EXPECT_TRUE(headerCount(*view, "exportAccounts").endsWith(selectedWord(visible.size())));
    ASSERT_TRUE(view->evaluation().canExport());
    // Read before the export runs, to be compared with the saved file at the end.
    const qsizetype records = view->evaluation().transactionCount();

    // Export: the settings preview the written file, of which a copy is the ledger CSV.
    view->findChild<QPushButton *>("exportRun")->click();
    QPointer<ReceiptPreviewDialog> preview;
    // The preview may not exist yet, or may still be loading, right after the click, so the
    // pointer is fetched again on each turn until it has content.
    ASSERT_TRUE(waitUntilTrue([&] {
        preview = directory.exportPreview();
        return preview && preview->content() != ReceiptPreviewDialog::Content::loading;
    }));
    EXPECT_EQ(preview->content(), ReceiptPreviewDialog::Content::table);
    const QString target = folder.filePath(QStringLiteral("saved.csv"));
    ASSERT_TRUE(preview->saveCopy(target));
    const QByteArray saved = fileContents(target);
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_TRUE(saved.startsWith("\xEF\xBB\xBF")) << "the ledger CSV starts with its mark";
    // A lower bound, not an exact count: 12 records need at least 13 line ends.
    EXPECT_GE(saved.count("\r\n"), records + 1);
}

} // namespace
