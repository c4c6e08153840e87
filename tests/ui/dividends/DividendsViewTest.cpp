// The dividends page as a widget over a store showing a snapshot: what it draws for rights and
// books, one block per currency even when the book lists a code twice, its sheets and what the
// holder hears when they open and when the company changes.
#include "DividendPagesFixture.h"

#include "dividends/DividendBatchDetail.h"
#include "dividends/DividendBatchReportList.h"
#include "dividends/DividendMovementList.h"
#include "dividends/DividendPeopleSection.h"
#include "dividends/DividendPersonDetail.h"
#include "dividends/DividendsView.h"
#include "foundation/LedgerTheme.h"
#include "ui/OfflineStore.h"
#include "ui/SheetWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

// The two snapshots each lack one thing, the right in the first and the book in the second, and
// either is enough to lock the page. The title remains, but the menu button is not there at all,
// hence the null pointer.
TEST(DividendsViewTest, WithoutTheRightOrABookOnlyTheLockShows)
{
    LedgerSnapshot noRight = dividendPagesSnapshot();
    noRight.currentMember = dividendPagesMember({ "viewCompany" }, { "view" });
    LedgerSnapshot noBook = dividendPagesSnapshot();
    noBook.dividends.reset();
    for (const LedgerSnapshot &s : { noRight, noBook }) {
        OfflineStore store(s);
        DividendsView page(*store, std::nullopt, std::nullopt, false, false);
        EXPECT_FALSE(page.showsBook());
        EXPECT_EQ(page.windowTitle(), QStringLiteral("Dividends"));
        EXPECT_EQ(page.menuButton(), nullptr);
    }
}

TEST(DividendsViewTest, ACurrencyListedTwiceGetsOneSummaryAndOnePeopleSection)
{
    LedgerSnapshot s = dividendPagesSnapshot();
    // USD is listed both first and last, so the expected CNY, USD shows that the page drops the
    // repeat and also does not simply follow the book's order.
    s.dividends->currencies = QList<QString>{ "USD", "CNY", "USD" };
    OfflineStore store(s);
    DividendsView page(*store, std::nullopt, std::nullopt, true, false);
    page.resize(900, 900);
    page.show();
    // Showing the page and clicking the toggle are both followed by an event pass, so that work
    // they queue has run before the page is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(page.summaryCurrencies(), (QList<QString>{ "CNY", "USD" }));
    ASSERT_TRUE(page.participantsToggle());
    page.participantsToggle()->click();
    QCoreApplication::processEvents();
    QList<QString> sections;
    // The sections are read only after the toggle has been clicked, and must match the summaries
    // in number and order.
    for (DividendPeopleSection *section : page.peopleSections())
        sections.append(section->currency());
    EXPECT_EQ(sections, (QList<QString>{ "CNY", "USD" }));
}

TEST(DividendsViewTest, TheMembersOwnParticipantIsMarkedMeInTheAccentColour)
{
    OfflineStore store(dividendPagesSnapshot());
    DividendsView page(*store, std::nullopt, std::nullopt, true, false);
    page.resize(900, 900);
    page.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(page.participantsToggle());
    page.participantsToggle()->click();
    QCoreApplication::processEvents();
    QList<QLabel *> marks;
    // The search goes through all nested labels, so the visibility test is needed to leave out a
    // matching label inside a hidden part of the page.
    for (QLabel *label : page.findChildren<QLabel *>()) {
        if (label->text() == QStringLiteral("Me") && label->isVisible())
            marks.append(label);
    }
    // Only Ana is linked to the signed-in member; one people section, one mark.
    ASSERT_EQ(marks.size(), 1);
    const QLabel *me = marks.first();
    // The colour is read through the label's own foreground role and compared with the accent for
    // the page's current scheme, so the test holds in light and dark alike.
    EXPECT_EQ(me->palette().color(me->foregroundRole()),
              LedgerTheme::accent(LedgerTheme::scheme(page.palette())));
}

TEST(DividendsViewTest, SheetsReportToTheHolderAndCloseOnACompanySwitch)
{
    OfflineStore store(dividendPagesSnapshot());
    // The order of these locals matters. The window owns the page through the parent link and is
    // destroyed first, while heard, which the callback holds by reference, and the store are still
    // alive.
    QList<bool> heard;
    SheetWindow window;
    auto *page = new DividendsView(
        *store, QStringLiteral("p2"), QStringLiteral("EUR"), true, false,
        [&](bool presents) { heard.append(presents); }, &window);
    page->resize(1000, 800);
    page->show();
    // The start work opens the initial participant in the first currency: EUR is not offered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->personDetail() != nullptr; }));
    EXPECT_EQ(page->personRoute(), (DividendPersonRoute{ "p2", "CNY" }));
    // The page's own currency stays empty for the unlisted EUR, while the person route falls back
    // to CNY, the first one offered.
    EXPECT_EQ(page->currency(), QString());
    // The holder is told false first and true once the sheet is open. How many calls come between
    // is left open, so only the first and last are checked.
    ASSERT_GE(heard.size(), 2);
    EXPECT_FALSE(heard.first());
    EXPECT_TRUE(heard.last());

    page->openBatch(QStringLiteral("b1"));
    page->setTimeScope(DividendTimeScope::all); // the fixture's payment is in March
    QCoreApplication::processEvents();
    page->movementList()->trigger(QStringLiteral("pay1"), DividendMovementAction::openLedger);
    EXPECT_TRUE(page->presentedRows().contains(QStringLiteral("pay1")));
    // These pointers turn null when their object is destroyed. Waiting for that below proves that
    // the sheets are deleted on the switch and not merely hidden.
    QPointer<DividendPersonDetail> person = page->personDetail();
    QPointer<DividendBatchDetail> batch = page->batchDetail();
    QPointer<LedgerSheet> ledger = page->movementList()->ledgerSheet(QStringLiteral("pay1"));
    ASSERT_TRUE(person && batch && ledger);

    // Only the company id differs, and p2, b1 and pay1 exist in the new snapshot too. The sheets
    // must therefore close because of the switch and not because their records are gone.
    LedgerSnapshot other = dividendPagesSnapshot();
    other.company.id = QStringLiteral("c2");
    store->showPreview(other);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !person && !batch && !ledger; }));
    EXPECT_FALSE(page->presentationActive());
    EXPECT_FALSE(heard.last());
    // The start work never runs again in the other company.
    page->hide();
    page->show();
    // A short wait gives any start work queued by the second show time to run, since an immediate
    // check would pass even if it were about to open the sheet.
    QTest::qWait(20);
    EXPECT_EQ(page->personDetail(), nullptr);
}

TEST(DividendsViewTest, ARowsSheetGoneWithTheBookNoLongerCountsAsPresenting)
{
    OfflineStore store(dividendPagesSnapshot());
    QList<bool> heard;
    SheetWindow window;
    // The page is a local declared after its parent window, so it is destroyed first and removes
    // itself from the parent, which then does not delete it again.
    DividendsView page(
        *store, std::nullopt, std::nullopt, true, false,
        [&](bool presents) { heard.append(presents); }, &window);
    page.resize(1000, 800);
    page.show();
    page.setTimeScope(DividendTimeScope::all); // the fixture's payment is in March
    QCoreApplication::processEvents();
    page.movementList()->trigger(QStringLiteral("pay1"), DividendMovementAction::openLedger);
    ASSERT_TRUE(page.presentedRows().contains(QStringLiteral("pay1")));
    ASSERT_FALSE(heard.isEmpty());
    EXPECT_TRUE(heard.last());

    // The company stays the same here, so it is the loss of the book alone that has to end the
    // row's sheet.
    LedgerSnapshot withoutBook = dividendPagesSnapshot();
    withoutBook.dividends.reset();
    store->showPreview(withoutBook);
    QCoreApplication::processEvents();
    EXPECT_FALSE(page.showsBook());
    // The row entry must go together with its sheet. If it stayed, the page would still count as
    // presenting and the holder would never hear the closing false.
    EXPECT_TRUE(page.presentedRows().isEmpty());
    EXPECT_FALSE(page.presentationActive());
    EXPECT_FALSE(heard.last());
}

// Starts in March 2026, steps the year scope on to 2027, passes through all and returns to month,
// which must give March 2027: the month comes from the first choice and the year from the step.
TEST(DividendsViewTest, ScopeChangesKeepTheRememberedDay)
{
    OfflineStore store(dividendPagesSnapshot());
    DividendsView page(*store, std::nullopt, std::nullopt, true, false);
    const QTimeZone zone = QTimeZone::systemTimeZone();
    page.setPeriod(
        LedgerPeriod(LedgerPeriodKind::month, QDateTime(QDate(2026, 3, 5), QTime(), zone)));
    page.setTimeScope(DividendTimeScope::year);
    EXPECT_EQ(page.period().kind(), LedgerPeriodKind::year);
    page.setPeriod(page.period().stepped(1));
    // The all scope has no period kind of its own, so the period keeps the year kind until month
    // is chosen.
    page.setTimeScope(DividendTimeScope::all);
    EXPECT_EQ(page.period().kind(), LedgerPeriodKind::year);
    page.setTimeScope(DividendTimeScope::month);
    EXPECT_EQ(page.period().kind(), LedgerPeriodKind::month);
    EXPECT_EQ(page.period().startID(), QStringLiteral("2027-03-01"));
}

TEST(DividendsViewTest, AnAllocationRowOpensByClickOrKeyAndKeepsItsAmountsWhenNarrow)
{
    LedgerSnapshot s = dividendPagesSnapshot();
    // A second allocation with long amounts, so the narrow page must stack its figures.
    DividendBatch large = s.dividends->batches.first();
    large.id = "b2";
    large.period = "2026-01";
    // This is 80,000,000,000.00 with two decimals, split 60 to 40 into 48 and 32 billion, so that
    // the shares of 6000 and 4000 add up to the whole.
    large.amountMinor = 80'000'000'000'00;
    large.lines
        = { { "p1", "Ana", 6000, 48'000'000'000'00 }, { "p2", "Budi", 4000, 32'000'000'000'00 } };
    s.dividends->batches.append(large);
    for (const char *locale : { "en-US", "zh-CN", "id-ID", "vi-VN" }) {
        SCOPED_TRACE(locale);
        OfflineStore store(s);
        // The language is set before the page is built, and each locale gets its own store and
        // window, so no texts or widths carry over from the previous round.
        store->setAppLanguage(QString::fromLatin1(locale));
        QWidget window;
        window.resize(1000, 900);
        window.show();
        auto *page
            = new DividendsView(*store, std::nullopt, std::nullopt, true, false, {}, &window);
        page->setTimeScope(DividendTimeScope::all);
        page->resize(1000, 900);
        page->show();
        QCoreApplication::processEvents();
        auto *list = page->findChild<DividendBatchReportList *>();
        ASSERT_TRUE(list);
        // Stops here if a row is missing, because rows 0 and 1 are used below without further
        // checks.
        ASSERT_EQ(list->listModel()->rowCount(), 2);
        EXPECT_EQ(page->listedBatchIDs(), (QList<QString>{ "b1", "b2" }));

        // Wide, narrow and very narrow: every amount lies inside its row, whole.
        for (const int width : { 1000, 460, 330 }) {
            page->resize(width, 900);
            QCoreApplication::processEvents();
            for (int row = 0; row < 2; ++row) {
                // The frames are fetched again for every width, since the arrangement of a row
                // changes with the space it has.
                const auto frames = list->rowFrames(row);
                const QRect rect = list->visualRect(list->listModel()->index(row));
                const auto &entry = list->listModel()->entry(row);
                EXPECT_GE(rect.height(), int(frames.height));
                for (int i = 0; i < 3; ++i) {
                    const QRectF amount = frames.amounts[i];
                    EXPECT_GE(amount.left(), 0) << width;
                    EXPECT_LE(amount.right(), list->viewport()->width()) << width;
                    EXPECT_GT(amount.width(), 0);
                    EXPECT_FALSE(entry.texts.amounts[i].isEmpty());
                }
            }
        }
        // The loop ended at 330, so this checks the narrowest layout, where the long amounts no
        // longer fit side by side.
        EXPECT_EQ(list->rowFrames(1).arrangement, DividendBatchRowGeometry::Arrangement::stacked);

        // A click on the second row opens it; Return and Space open the current row.
        const QRect second = list->visualRect(list->listModel()->index(1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
        ASSERT_TRUE(page->batchDetail());
        EXPECT_EQ(page->batchRoute(), DividendBatchRoute{ "b2" });
        page->batchDetail()->dismiss();
        QCoreApplication::processEvents();
        // Reaching the list by Tab marks its first row, so Return opens it; Space as well.
        QApplication::setActiveWindow(&window);
        for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Space }) {
            // Focus and current row are cleared before each key, so it has to be the arrival by
            // Tab that selects the first row. Otherwise the selection left from the click or the
            // previous key could hide a failure.
            list->clearFocus();
            list->setCurrentIndex({});
            list->setFocus(Qt::TabFocusReason);
            QTest::keyClick(list, key);
            ASSERT_TRUE(page->batchDetail());
            EXPECT_EQ(page->batchRoute(), DividendBatchRoute{ "b1" });
            page->batchDetail()->dismiss();
            QCoreApplication::processEvents();
        }
    }
}
