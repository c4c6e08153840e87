// The category lists wrap their names at the width they give their rows: when only a list's width
// changes, its rows are laid out again, so a long name takes more lines in a narrower list and
// the rows after it move down to make room.
#include "CategoryFixtures.h"

#include "categories/CategoriesView.h"
#include "categories/CategoryReorderView.h"
#include "support/TestFonts.h"

#include <QApplication>
#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace CategoryFixtures;

namespace {

void settleList()
{
    for (int round = 0; round < 4; ++round) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

QRect rowRect(const QListView &list, int row)
{
    return list.visualRect(list.model()->index(row, 0));
}

int tallestRow(const QListView &list)
{
    int tallest = 0;
    for (int row = 0; row < list.model()->rowCount(); ++row)
        tallest = std::max(tallest, rowRect(list, row).height());
    return tallest;
}

// The room between each row and the next: a row that grew without the rows after it moving
// down overlaps them.
QList<int> rowGaps(const QListView &list)
{
    QList<int> gaps;
    for (int row = 1; row < list.model()->rowCount(); ++row)
        gaps.append(rowRect(list, row).top() - rowRect(list, row - 1).bottom());
    return gaps;
}

struct ListCase
{
    const char *name;
    std::function<std::unique_ptr<QWidget>(LedgerStore &)> open;
    std::function<QListView *(QWidget &)> list;
};

} // namespace

TEST(CategoryListWidthTest, ANarrowerListGivesALongNameATallerRow)
{
    useApplicationStartup();
    const ListCase cases[] = {
        { "categories page",
          [](LedgerStore &store) -> std::unique_ptr<QWidget> {
              auto page = std::make_unique<CategoriesView>(store, QStringLiteral("expense"), false);
              page->resize(520, 700);
              return page;
          },
          [](QWidget &page) {
              return static_cast<CategoriesView &>(page).list();
          } },
        { "order sheet",
          [](LedgerStore &store) -> std::unique_ptr<QWidget> {
              return std::make_unique<CategoryReorderView>(store, QStringLiteral("expense"),
                                                           nullptr);
          },
          [](QWidget &sheet) -> QListView * {
              return static_cast<CategoryReorderView &>(sheet).list();
          } },
    };
    QString longName;
    while (longName.size() < 100)
        longName += longName.size() % 10 == 9 ? QLatin1Char(' ') : QLatin1Char('W');
    for (const ListCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The long name between two short ones, in the company's order and by name alike.
        LedgerSnapshot company = ownerCompany({
            category("a", "expense", english("Rent")),
            category("b", "expense", { { QStringLiteral("en-US"), longName } }),
            category("c", "expense", english("Zoo")),
        });
        company.currentMember.selectedCategoryIDs = QList<QString>{ "a", "b", "c" };
        OfflineStore host(company);
        const std::unique_ptr<QWidget> widget = c.open(*host);
        widget->show();
        settleList();
        QListView &list = *c.list(*widget);
        const int wide = tallestRow(list);
        const QList<int> gaps = rowGaps(list);
        ASSERT_EQ(gaps.size(), 2);

        // Only the width changes, as when the window is made narrower.
        list.resize(list.width() - 200, list.height());
        EXPECT_TRUE(QTest::qWaitFor([&] { return rowGaps(list) == gaps; }, 2000))
            << "rows overlap: " << rowGaps(list).first() << ", " << rowGaps(list).last();
        EXPECT_GT(tallestRow(list), wide);
    }
}
