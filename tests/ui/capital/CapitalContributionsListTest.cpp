// The contributions page's record list on the offscreen platform: a long book is drawn row by
// row, not built widget by widget; the capital page opens the tab whole; a click or the keyboard
// opens a row's record, and assistive technology reads each row as the eye does.
#include "CapitalFormFixture.h"

#include "capital/CapitalContributionDetail.h"
#include "capital/CapitalContributionsList.h"
#include "capital/CapitalContributionsView.h"
#include "capital/CapitalView.h"
#include "foundation/LedgerControls.h"
#include "foundation/ScrollFocusRing.h"
#include "period/LedgerDatePresentation.h"
#include "ui/SheetWindow.h"

#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QTest>

#include <algorithm>

using namespace CapitalFormFixtureData;

namespace {

// `count` CNY records of Ana and Budi in turn, one a day back from the clock's day; each
// twentieth reversed by the record made after it. Contributions and dividends are switched on.
LedgerSnapshot manyContributions(LedgerSnapshot s, int count)
{
    FinancialSettings features;
    features.revision = 1;
    features.contributionsEnabled = true;
    features.dividendsEnabled = true;
    s.financialSettings = features;
    s.capital->contributions.clear();
    const QDate today(2026, 3, 10);
    for (int i = 0; i < count; ++i) {
        const QString day = today.addDays(-(i % 700)).toString(Qt::ISODate);
        CapitalContribution c
            = contributionRecord("", i % 2 ? "p2" : "p1", "CNY", 1000 + i, "", "");
        c.id = QStringLiteral("r%1").arg(i);
        c.date = day;
        c.createdAt = day + QStringLiteral("T09:%1:00Z").arg(i % 60, 2, 10, QLatin1Char('0'));
        c.transactionID = QStringLiteral("t1");
        if (i % 20 == 19) {
            CapitalContribution &reversal = s.capital->contributions.last();
            reversal.reversalOf = c.id;
            reversal.participantID = c.participantID;
            reversal.participantName = c.participantName;
            c.reversedBy = reversal.id;
        }
        s.capital->contributions.append(c);
    }
    return s;
}

LedgerPeriod pageMonth()
{
    return LedgerPeriod(LedgerPeriodKind::month,
                        QDateTime(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc()));
}

void settle()
{
    for (int round = 0; round < 3; ++round) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Notes, at the first paint of anything in the capital page's tab content, whether the tab bar
// still holds the buttons it held and the contributions page was laid out for its width.
class FirstContentPaint : public QObject
{
public:
    FirstContentPaint(CapitalView &view, QList<QPointer<LedgerSectionTab>> tabs)
        : m_view(view), m_tabs(std::move(tabs))
    {
        qApp->installEventFilter(this);
    }
    ~FirstContentPaint() override { qApp->removeEventFilter(this); }

    bool painted = false;
    bool tabsWhole = false;
    bool tableLaidOut = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        CapitalContributionsView *page = m_view.contributions();
        if (painted || event->type() != QEvent::Paint || !page || !watched->isWidgetType())
            return false;
        // What the page shows in its scroll area, not the bar under it.
        const auto *scroll = page->findChild<QScrollArea *>();
        const auto *widget = static_cast<QWidget *>(watched);
        if (!scroll || !scroll->widget()
            || (widget != scroll->widget() && !scroll->widget()->isAncestorOf(widget)))
            return false;
        painted = true;
        tabsWhole = std::all_of(m_tabs.cbegin(), m_tabs.cend(), [&](const auto &tab) {
            return tab && tab->isVisible() && m_view.tabButtons().contains(tab.data());
        });
        tableLaidOut = page->findChild<QWidget *>(QStringLiteral("contributionsHeader"));
        return false;
    }

private:
    CapitalView &m_view;
    QList<QPointer<LedgerSectionTab>> m_tabs;
};

} // namespace

// However many records there are, the page builds the same widgets, and again after a change
// anyone makes: the rows are drawn, and only those in sight.
TEST_F(CapitalFormTest, ALongContributionListMakesNoWidgetPerRow)
{
    useApplicationStartup();
    const auto widgetsWith = [&](int records) {
        setSnapshot(manyContributions(capitalSnapshot(), records));
        CapitalContributionsView page(*m_store, QString(), pageMonth(), false);
        page.resize(1000, 700);
        page.show();
        settle();
        LedgerSnapshot changed = snapshot();
        changed.capital->revision += 1;
        setSnapshot(changed);
        settle();
        // The ring a view draws once it had the focus is no part of the page's content.
        const QList<QWidget *> widgets = page.findChildren<QWidget *>();
        return std::count_if(widgets.cbegin(), widgets.cend(), [](const QWidget *widget) {
            return !qobject_cast<const ScrollFocusRing *>(widget);
        });
    };
    const qsizetype few = widgetsWith(20);
    EXPECT_EQ(widgetsWith(2000), few);
    EXPECT_LT(few, 150);
}

// A click on the tab opens the page whole: its first paint finds the same tab buttons in the
// bar and the records already in the table's columns, never first in a narrow column.
TEST_F(CapitalFormTest, TheContributionsTabOpensWithItsTabBarWholeAndItsTableLaidOut)
{
    useApplicationStartup();
    setSnapshot(manyContributions(capitalSnapshot(), 2000));
    CapitalView::Options options;
    options.embeddedInWorkspace = true;
    CapitalView view(*m_store, options);
    view.resize(1200, 800);
    view.show();
    settle();
    ASSERT_EQ(view.tabButtons().size(), 3);
    QList<QPointer<LedgerSectionTab>> tabs;
    for (LedgerSectionTab *tab : view.tabButtons())
        tabs.append(tab);

    FirstContentPaint watch(view, tabs);
    view.tabButton(CapitalTab::contributions)->click();
    settle();
    ASSERT_TRUE(view.contributions());
    ASSERT_TRUE(watch.painted);
    EXPECT_TRUE(watch.tabsWhole);
    EXPECT_TRUE(watch.tableLaidOut);
    EXPECT_TRUE(view.tabButton(CapitalTab::contributions)->isChecked());
    EXPECT_FALSE(view.tabButton(CapitalTab::overview)->isChecked());
}

// Each row reads as it shows, participant, day and amount; a click on a row, or Return, Enter or
// Space on the row the keyboard is on, opens that record's detail.
TEST_F(CapitalFormTest, AContributionRowReadsAsShownAndOpensOnAClickOrTheKeyboard)
{
    useApplicationStartup();
    setSnapshot(manyContributions(capitalSnapshot(), 3));
    SheetWindow window;
    auto *page = new CapitalContributionsView(*m_store, QString(), pageMonth(), false, &window);
    page->setGeometry(0, 0, 1000, 700);
    page->show();
    QApplication::setActiveWindow(&window);
    settle();
    CapitalContributionsList *list = page->recordList();
    ASSERT_EQ(list->model()->rowCount(), 3);
    EXPECT_TRUE(list->isVisibleTo(page));
    EXPECT_EQ(list->accessibleName(), QStringLiteral("Contributions"));

    const QString en = QStringLiteral("en-US");
    const QStringList ids{ "r0", "r1", "r2" };
    for (int row = 0; row < 3; ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        const CapitalContribution &record = list->contributionModel()->record(row);
        EXPECT_EQ(index.data(Qt::UserRole).toString(), ids[row]);
        EXPECT_EQ(index.data(Qt::AccessibleTextRole).toString(),
                  record.participantName + QStringLiteral(", ")
                      + LedgerDatePresentation::day(record.date, en) + QStringLiteral(", ")
                      + CapitalContributions::amountText(record, en));
        // Each row as tall as its own texts, a divider under all but the last: together they
        // fill the list.
        const CapitalRowHeights &heights
            = list->contributionDelegate()->heights(list->viewport()->width());
        int top = 0;
        for (int above = 0; above < row; ++above)
            top += heights.pitch(above);
        EXPECT_EQ(list->visualRect(index).top(), top) << row;
        EXPECT_EQ(list->visualRect(index).height(), heights.pitch(row)) << row;
        EXPECT_EQ(list->height(), heights.total());
    }

    // A click on the second row opens r1.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(1, 0)).center());
    settle();
    ASSERT_TRUE(page->detail());
    EXPECT_EQ(page->detail()->amountText(), Money::format(1001, "CNY", en));
    EXPECT_EQ(list->pressedRow(), -1);
    page->detail()->dismiss();
    settle();
    ASSERT_FALSE(page->detail());

    // Reached by the keyboard the list marks its first row; the arrows move it and Return,
    // Enter or Space open the row marked.
    struct Case
    {
        Qt::Key key;
        int row;
        qint64 amount;
    } cases[] = {
        { Qt::Key_Return, 0, 1000 },
        { Qt::Key_Enter, 2, 1002 },
        { Qt::Key_Space, 1, 1001 },
    };
    for (const Case &c : cases) {
        list->clearFocus();
        list->setCurrentIndex({});
        QApplication::setActiveWindow(&window);
        list->setFocus(Qt::TabFocusReason);
        settle();
        ASSERT_TRUE(list->hasFocus()) << c.key;
        ASSERT_EQ(list->currentIndex().row(), 0) << c.key;
        while (list->currentIndex().row() < c.row)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, c.key);
        settle();
        ASSERT_TRUE(page->detail()) << c.key;
        EXPECT_EQ(page->detail()->amountText(), Money::format(c.amount, "CNY", en)) << c.key;
        page->detail()->dismiss();
        settle();
    }

    // A new snapshot keeps the keyboard on its record.
    QApplication::setActiveWindow(&window);
    list->setFocus(Qt::TabFocusReason);
    list->setCurrentIndex(list->model()->index(2, 0));
    LedgerSnapshot later = snapshot();
    later.capital->contributions.append(
        contributionRecord("r9", "p1", "CNY", 10, "2026-03-10", "2026-03-10T10:00:00Z"));
    setSnapshot(later);
    settle();
    EXPECT_EQ(list->model()->rowCount(), 4);
    EXPECT_TRUE(list->hasFocus());
    EXPECT_EQ(list->currentIndex().data(Qt::UserRole).toString(), QStringLiteral("r2"));
}
