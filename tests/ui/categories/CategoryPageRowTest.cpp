// The rows of the categories page each take their own height: a long name wraps, between words
// or inside a word without a space, and the row tells whether it shows its name whole.
#include "CategoryFixtures.h"

#include "categories/CategoriesView.h"
#include "categories/CategoryPageList.h"
#include "foundation/CellTextFit.h"
#include "support/TestFonts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QListView>

#include <gtest/gtest.h>

using namespace CategoryFixtures;

namespace {

void settlePage()
{
    for (int round = 0; round < 4; ++round) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

QString longPageName(bool spaced)
{
    QString name;
    while (name.size() < 100)
        name += spaced && name.size() % 10 == 9 ? QLatin1Char(' ') : QLatin1Char('W');
    return name;
}

QStyleOptionViewItem rowOption(const QListView &list, const QModelIndex &index)
{
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.widget = &list;
    option.rect = list.visualRect(index);
    option.font = list.font();
    option.fontMetrics = list.fontMetrics();
    return option;
}

} // namespace

TEST(CategoryPageRowTest, ALongNameWrapsWholeAndARowTooShortForItSaysSo)
{
    useApplicationStartup();
    for (const bool companyMode : { false, true }) {
        for (const bool spaced : { true, false }) {
            SCOPED_TRACE(std::string(companyMode ? "company" : "personal")
                         + (spaced ? ", in words" : ", without spaces"));
            LedgerSnapshot company = ownerCompany({
                category("a", "expense", english("Rent")),
                category("b", "expense", { { QStringLiteral("en-US"), longPageName(spaced) } }),
            });
            company.currentMember.selectedCategoryIDs = QList<QString>{ "a", "b" };
            OfflineStore host(company);
            CategoriesView page(*host, "expense", false);
            if (companyMode)
                page.toggleMode();
            page.resize(420, 700);
            page.show();
            settlePage();
            const QListView &list = *page.list();
            const auto *fit = dynamic_cast<const CellTextFit *>(list.itemDelegate());
            ASSERT_NE(fit, nullptr);
            const QModelIndex rent = page.rows().indexOf("a");
            const QModelIndex longest = page.rows().indexOf("b");
            const int line = list.fontMetrics().height();
            // The long name takes several lines inside the page's width, each row as high as its
            // own name, and every name is whole.
            EXPECT_GT(list.visualRect(longest).height(), 3 * line);
            EXPECT_LT(list.visualRect(rent).height(), list.visualRect(longest).height());
            EXPECT_LE(list.visualRect(longest).right(), list.viewport()->width());
            EXPECT_TRUE(fit->cutTexts(rowOption(list, rent), rent).isEmpty());
            EXPECT_TRUE(fit->cutTexts(rowOption(list, longest), longest).isEmpty());
            // Held to the short row's height, the long name is cut and the row says which.
            QStyleOptionViewItem squeezed = rowOption(list, longest);
            squeezed.rect.setHeight(list.visualRect(rent).height());
            EXPECT_EQ(fit->cutTexts(squeezed, longest), QStringList{ longPageName(spaced) });
        }
    }
}
