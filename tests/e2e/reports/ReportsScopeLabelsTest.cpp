// What the scope menus and the category rows of the reports page show.
#include "ReportsFlowFixture.h"

#include "foundation/ButtonMenu.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "shared/EntryWords.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

// The symbol a category row of the sample company should carry: its category's, else "tag".
QString expectedSymbol(const LedgerSnapshot &snapshot, const QString &categoryID)
{
    // The first category with a matching ID decides, and its symbol is returned as it stands, even
    // if empty; "tag" is the answer just for an ID that the snapshot does not hold.
    for (const Category &category : snapshot.categories) {
        if (category.id == categoryID)
            return category.symbol;
    }
    return QStringLiteral("tag");
}

} // namespace

TEST_F(ReportsFlowTest, CurrencyOptionsAreNamedAndTheComparisonLeadsWithItsSymbol)
{
    auto store = confirmedStore();
    const QString currency = firstCurrency(*store);
    FinancialReportsView page(*store, browsingIn(currency, FinancialReportKind::incomeExpense));
    showAtDeskSize(page);

    auto *currencies = page.findChild<QToolButton *>(QStringLiteral("currencyMenu"));
    ASSERT_TRUE(ButtonMenu::menuOf(currencies));
    // The page's own list of currencies is the yardstick. Options are compared with it index by
    // index, so a wrong order fails the test as well as a wrong name.
    const QStringList offered = ReportsPage::currencies(store->snapshot(), page.browsing());
    const QList<QAction *> options = ButtonMenu::menuOf(currencies)->actions();
    // The sizes must agree before the loop, which indexes the options by the length of the offered
    // list and would otherwise read past their end.
    ASSERT_EQ(options.size(), offered.size());
    for (qsizetype i = 0; i < offered.size(); ++i)
        EXPECT_EQ(options[i]->text(), EntryWords::currency(offered[i], store->locale()));
    EXPECT_NE(EntryWords::currency(currency, store->locale()), currency)
        << "the sample's currency has a name, so the test tells the two apart";
    EXPECT_EQ(currencies->text(), currency) << "the button itself keeps the code";

    auto *comparison = page.findChild<QToolButton *>(QStringLiteral("comparisonMenu"));
    ASSERT_TRUE(comparison);
    // Both pictures are made at the button's icon size and a ratio of 1.0, so the scale of the
    // screen does not affect the comparison.
    const QImage expected
        = SymbolIcon::pixmap(QStringLiteral("arrow.left.arrow.right"), comparison->iconSize(),
                             comparison->palette().color(QPalette::ButtonText), 1.0)
              .toImage();
    EXPECT_EQ(comparison->icon().pixmap(comparison->iconSize(), 1.0).toImage(), expected);
    EXPECT_EQ(comparison->layoutDirection(), Qt::LeftToRight) << "the symbol before the label";
}

TEST_F(ReportsFlowTest, CategoryRowsCarryTheirCategorysSymbol)
{
    auto store = confirmedStore();
    ASSERT_TRUE(store->snapshot());
    const QString currency = firstAccount(*store->snapshot()).currencies.value(0);
    int rowsSeen = 0;
    // Each side gets a page of its own, while the row count runs over both, so one side may be
    // without rows.
    for (const char *side : { "expense", "income" }) {
        ReportBrowseState browsing = browsingIn(currency, FinancialReportKind::category);
        browsing.categoryKind = QLatin1String(side);
        FinancialReportsView page(*store, browsing);
        page.resize(1000, 800);
        page.show();
        const auto scheme = LedgerTheme::scheme(page.palette());
        for (QPushButton *row : page.findChildren<QPushButton *>()) {
            if (!row->objectName().startsWith(QStringLiteral("category-")))
                continue;
            ++rowsSeen;
            auto *symbol = row->findChild<QLabel *>(QStringLiteral("categorySymbol"));
            ASSERT_TRUE(symbol) << row->objectName().toStdString();
            // What follows the prefix is the category's ID: "category-abc" gives "abc".
            const QString categoryID = row->objectName().mid(int(qstrlen("category-")));
            // The symbol is of the name's style: the subheadline, medium weight.
            const int side
                = LedgerTextSize::font(LedgerTextSize::TextStyle::subheadline).pixelSize();
            // The inner side is the edge of the square symbol in pixels and hides the loop's
            // variable of that name. The label's own device pixel ratio is used, so the images
            // also match on a scaled screen.
            const QImage expected
                = SymbolIcon::pixmap(expectedSymbol(*store->snapshot(), categoryID),
                                     QSize(side, side), LedgerTheme::ink(scheme),
                                     symbol->devicePixelRatioF(), QFont::Medium)
                      .toImage();
            EXPECT_EQ(symbol->pixmap().toImage(), expected) << row->objectName().toStdString();
        }
    }
    // The checks on symbols all sit inside the loop, so a page without rows would pass if nothing
    // counted them.
    EXPECT_GT(rowsSeen, 0) << "the sample company books categories this month";
}
