// The participant panel's record list on the offscreen platform: the rows it shows and what they
// say, what a click or the keyboard opens, and that a long list is drawn, not built row by row.
#include "CapitalFormFixture.h"

#include "capital/CapitalContributionDetail.h"
#include "capital/CapitalPersonDetail.h"
#include "capital/CapitalPersonRecordList.h"
#include "foundation/L.h"
#include "foundation/LedgerTheme.h"
#include "foundation/ScrollFocusRing.h"
#include "period/LedgerDatePresentation.h"
#include "shared/DividendsCopy.h"
#include "support/TestFonts.h"
#include "ui/SheetWindow.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>

using namespace CapitalFormFixtureData;

namespace {

// Ana's CNY records: k1 reversed by k2, a later k3, and records the panel leaves out.
LedgerSnapshot recordsSnapshot(LedgerSnapshot s)
{
    CapitalContribution k1
        = contributionRecord("k1", "p1", "CNY", 50000, "2026-03-01", "2026-03-01T09:00:00Z");
    k1.reversedBy = QStringLiteral("k2");
    CapitalContribution k2
        = contributionRecord("k2", "p1", "CNY", 50000, "2026-03-02", "2026-03-02T09:00:00Z");
    k2.reversalOf = QStringLiteral("k1");
    s.capital->contributions = {
        k1,
        k2,
        // Recorded last though dated first: it leads the list.
        contributionRecord("k3", "p1", "CNY", 1234567, "2026-02-15", "2026-03-05T09:00:00Z"),
        contributionRecord("other", "p2", "CNY", 700, "2026-03-01", "2026-03-09T09:00:00Z"),
        contributionRecord("dollars", "p1", "USD", 800, "2026-03-01", "2026-03-09T09:00:00Z"),
        contributionRecord("tomorrow", "p1", "CNY", 900, "2026-03-11", "2026-03-09T09:00:00Z"),
    };
    return s;
}

// Ana with `count` CNY records, one a day back from the clock's day.
LedgerSnapshot manyRecords(LedgerSnapshot s, int count)
{
    s.capital->contributions.clear();
    const QDate today(2026, 3, 10);
    for (int i = 0; i < count; ++i) {
        const QString day = today.addDays(-i).toString(Qt::ISODate);
        CapitalContribution c = contributionRecord("", "p1", "CNY", 1000 + i, "", "");
        c.id = QStringLiteral("r%1").arg(i);
        c.date = day;
        c.createdAt = day + QStringLiteral("T09:00:00Z");
        s.capital->contributions.append(c);
    }
    return s;
}

class CapitalPersonRecordListTest : public CapitalFormTest
{
protected:
    // The panel of Ana in CNY at the participant panel's width, shown and laid out.
    std::unique_ptr<CapitalPersonDetail> panel(int height = 700)
    {
        auto page = std::make_unique<CapitalPersonDetail>(
            *m_store, QStringLiteral("p1"), QStringLiteral("CNY"), false, std::nullopt, &m_window);
        page->setGeometry(0, 0, 336, height);
        page->show();
        QApplication::setActiveWindow(&m_window);
        settle();
        return page;
    }

    static void settle()
    {
        for (int round = 0; round < 3; ++round) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    static QStringList ids(const CapitalPersonRecordList &list)
    {
        QStringList out;
        for (int row = 0; row < list.model()->rowCount(); ++row)
            out.append(list.model()->index(row, 0).data(Qt::UserRole).toString());
        return out;
    }

    SheetWindow m_window;
};

TEST_F(CapitalPersonRecordListTest, RowsSayWhatEachRecordIs)
{
    useApplicationStartup();
    setSnapshot(recordsSnapshot(snapshot()));
    const auto page = panel();
    const CapitalPersonRecordList *list = page->recordList();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isVisibleTo(page.get()));
    EXPECT_EQ(ids(*list), QStringList({ "k3", "k2", "k1" }));

    const QString en = QStringLiteral("en-US");
    const QString contribution = L{ en }(QStringLiteral("capitalContribution"));
    const QString reversal = DividendsCopy::text(QStringLiteral("reversal"), en);
    const QString reversed = DividendsCopy::text(QStringLiteral("reversed"), en);
    struct Row
    {
        const char *date;
        QString amount;
        QString kind;
        bool reversal;
    } expected[] = {
        { "2026-02-15", Money::format(1234567, "CNY", en), contribution, false },
        { "2026-03-02", Money::format(-50000, "CNY", en), reversal, true },
        { "2026-03-01", Money::format(50000, "CNY", en),
          contribution + QStringLiteral(" · ") + reversed, false },
    };
    const CapitalPersonRecordModel &model = *list->recordModel();
    for (int row = 0; row < 3; ++row) {
        const Row &e = expected[row];
        const CapitalPersonRecords::RowTexts &t = model.texts(row);
        SCOPED_TRACE(t.id.toStdString());
        const QString date = LedgerDatePresentation::day(QLatin1String(e.date), en);
        EXPECT_EQ(t.date, date);
        EXPECT_EQ(t.amount, e.amount);
        EXPECT_EQ(t.kind, e.kind);
        EXPECT_EQ(t.reversal, e.reversal);
        EXPECT_EQ(t.amountKind(), e.reversal ? "expense" : "income");
        EXPECT_EQ(t.symbol(), e.reversal ? "arrow.uturn.backward" : "tray.and.arrow.down");
        // Assistive technology reads the row as the eye does.
        EXPECT_EQ(model.index(row).data(Qt::AccessibleTextRole).toString(),
                  date + QStringLiteral(", ") + e.amount + QStringLiteral(", ") + e.kind);
    }

    // Each row laid out for its own texts; the rows and the dividers between them fill the list.
    const CapitalRowHeights &heights = list->recordDelegate()->heights(list->viewport()->width());
    EXPECT_EQ(list->height(), heights.total());
    int top = 0;
    for (int row = 0; row < 3; ++row) {
        const CapitalPersonRecordLayout layout
            = list->recordDelegate()->layout(row, list->viewport()->width());
        EXPECT_GE(layout.height, 48) << row;
        EXPECT_TRUE(layout.sideBySide) << row;
        QStyleOptionViewItem option;
        option.rect = list->visualRect(model.index(row));
        EXPECT_EQ(option.rect.top(), top) << row;
        EXPECT_EQ(option.rect.height(), heights.pitch(row)) << row;
        top += heights.pitch(row);
        EXPECT_EQ(option.rect.width(), list->viewport()->width()) << row;
        EXPECT_EQ(list->recordDelegate()->cutTexts(option, model.index(row)), QStringList()) << row;
    }

    // No records: the words say so and the list takes no room and no keyboard stop.
    LedgerSnapshot none = snapshot();
    none.capital->contributions.clear();
    setSnapshot(none);
    settle();
    EXPECT_EQ(list->model()->rowCount(), 0);
    EXPECT_FALSE(list->isVisibleTo(page.get()));
}

TEST_F(CapitalPersonRecordListTest, AClickOrTheKeyboardOpensTheRecord)
{
    useApplicationStartup();
    setSnapshot(recordsSnapshot(snapshot()));
    const auto page = panel();
    CapitalPersonRecordList *list = page->recordList();
    const QString en = QStringLiteral("en-US");

    // A click on the second row opens the reversal k2.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(1, 0)).center());
    settle();
    ASSERT_TRUE(page->contributionDetail());
    EXPECT_EQ(page->contributionDetail()->amountText(), Money::format(-50000, "CNY", en));
    EXPECT_TRUE(page->presentationActive());
    page->contributionDetail()->dismiss();
    settle();
    EXPECT_FALSE(page->contributionDetail());

    // After the click no row is ringed; once the keyboard moves the row, the row it is on is.
    const auto ringed = [&](int row) {
        const QImage drawn = list->viewport()->grab().toImage();
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        return drawn.pixelColor(rect.center().x(), rect.top() + 1)
            == LedgerTheme::accent(LedgerTheme::scheme(list->palette()));
    };
    QApplication::setActiveWindow(&m_window);
    list->setFocus(Qt::MouseFocusReason);
    m_window.setAttribute(Qt::WA_KeyboardFocusChange, false);
    ASSERT_EQ(list->currentIndex().row(), 1);
    EXPECT_FALSE(ringed(1));
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentIndex().row(), 2);
    EXPECT_TRUE(ringed(2));
    EXPECT_FALSE(ringed(1));

    // Tab marks the first row; Down moves on; Return, Enter and Space open the row marked.
    list->clearFocus();
    list->setCurrentIndex({});
    QApplication::setActiveWindow(&m_window);
    list->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_TRUE(list->hasFocus());
    EXPECT_EQ(list->currentIndex().row(), 0);
    struct Case
    {
        Qt::Key key;
        int row;
        qint64 amount;
    } cases[] = {
        { Qt::Key_Return, 0, 1234567 },
        { Qt::Key_Enter, 2, 50000 },
        { Qt::Key_Space, 1, -50000 },
    };
    for (const Case &c : cases) {
        list->setFocus(Qt::TabFocusReason);
        while (list->currentIndex().row() < c.row)
            QTest::keyClick(list, Qt::Key_Down);
        while (list->currentIndex().row() > c.row)
            QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, c.key);
        settle();
        ASSERT_TRUE(page->contributionDetail()) << c.key;
        EXPECT_EQ(page->contributionDetail()->amountText(), Money::format(c.amount, "CNY", en));
        page->contributionDetail()->dismiss();
        settle();
    }

    // A new snapshot keeps the keyboard on its record, wherever the record moved.
    QApplication::setActiveWindow(&m_window);
    list->setFocus(Qt::TabFocusReason);
    list->setCurrentIndex(list->model()->index(2, 0)); // k1
    ASSERT_TRUE(list->hasFocus());
    LedgerSnapshot later = recordsSnapshot(snapshot());
    later.capital->contributions.append(
        contributionRecord("k4", "p1", "CNY", 10, "2026-03-09", "2026-03-09T10:00:00Z"));
    setSnapshot(later);
    settle();
    EXPECT_EQ(ids(*list), QStringList({ "k4", "k3", "k2", "k1" }));
    EXPECT_TRUE(list->hasFocus());
    EXPECT_EQ(list->currentIndex().data(Qt::UserRole).toString(), "k1");
}

TEST_F(CapitalPersonRecordListTest, ThePageFollowsTheKeyboardThroughALongList)
{
    useApplicationStartup();
    setSnapshot(manyRecords(snapshot(), 300));
    const auto page = panel(500);
    CapitalPersonRecordList *list = page->recordList();
    auto *scroll = page->findChild<QScrollArea *>();
    ASSERT_TRUE(scroll);
    const auto rowInView = [&](int row) {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        const QRect shown(list->viewport()->mapTo(scroll->viewport(), rect.topLeft()), rect.size());
        return scroll->viewport()->rect().contains(shown);
    };
    list->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_EQ(list->currentIndex().row(), 0);
    EXPECT_TRUE(rowInView(0));

    QTest::keyClick(list, Qt::Key_End);
    settle();
    EXPECT_EQ(list->currentIndex().row(), 299);
    EXPECT_TRUE(rowInView(299));
    EXPECT_GT(scroll->verticalScrollBar()->value(), 0);

    // A page of rows at a time, as many as the page shows.
    QTest::keyClick(list, Qt::Key_PageUp);
    settle();
    const int row = list->currentIndex().row();
    EXPECT_LT(row, 299);
    EXPECT_GT(row, 290);
    EXPECT_TRUE(rowInView(row));

    QTest::keyClick(list, Qt::Key_Home);
    settle();
    EXPECT_EQ(list->currentIndex().row(), 0);
    EXPECT_TRUE(rowInView(0));
}

// However many records there are, a new snapshot builds the same widgets: the rows are drawn,
// and only those in sight.
TEST_F(CapitalPersonRecordListTest, ALongListMakesNoWidgetPerRow)
{
    useApplicationStartup();
    const auto widgetsWith = [&](int records) {
        setSnapshot(manyRecords(snapshot(), records));
        const auto page = panel();
        // And after a change anyone makes.
        LedgerSnapshot changed = snapshot();
        changed.capital->revision += 1;
        setSnapshot(changed);
        settle();
        // The ring a view draws once it had the focus is no part of the page's content.
        const QList<QWidget *> widgets = page->findChildren<QWidget *>();
        return std::count_if(widgets.cbegin(), widgets.cend(), [](const QWidget *widget) {
            return !qobject_cast<const ScrollFocusRing *>(widget);
        });
    };
    const qsizetype few = widgetsWith(3);
    EXPECT_EQ(widgetsWith(2000), few);
    EXPECT_LT(few, 80);
}

} // namespace
