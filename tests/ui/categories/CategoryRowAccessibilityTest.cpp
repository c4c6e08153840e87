/*
 * Checks the accessible text and description each category row carries, in the personal mode and
 * in the company mode of one page. The owner's company has two expense categories, of which one is
 * chosen, so a single page yields both personal descriptions before it is switched over.
 */
#include "CategoryFixtures.h"

#include "categories/CategoriesView.h"
#include "categories/CategoryPageList.h"
#include "shared/CategoryManagementCopy.h"

#include <QListView>

#include <gtest/gtest.h>

using namespace CategoryFixtures;

namespace {

QString word(const char *key)
{
    return CategoryManagementCopy::text(QString::fromLatin1(key), QStringLiteral("en-US"));
}

// Finds the row by category id, then asks that row for its accessible description, so the test
// doesn't depend on the order of the rows.
QString description(const CategoriesView &page, const char *id)
{
    return page.rows()
        .index(page.rows().indexOf(QString::fromLatin1(id)).row())
        .data(Qt::AccessibleDescriptionRole)
        .toString();
}

} // namespace

// A screen reader hears what the row's action does, not only the category's name.
TEST(CategoryRowAccessibilityTest, RowsDescribeTheirSelectionButtonOrTheirEditor)
{
    LedgerSnapshot company = ownerCompany({ category("e-rent", "expense", english("Rent")),
                                            category("e-fuel", "expense", english("Fuel")) });
    // Only e-rent is chosen: its description offers hiding, while that of e-fuel offers selecting.
    company.currentMember.selectedCategoryIDs = QList<QString>{ "e-rent" };
    OfflineStore host(company);
    CategoriesView page(*host, "expense", true);
    page.setStatus(true); // every added category, chosen or not

    const QModelIndex rent = page.rows().indexOf("e-rent");
    ASSERT_TRUE(rent.isValid());
    EXPECT_EQ(rent.data(Qt::AccessibleTextRole).toString(), "Rent");
    EXPECT_EQ(description(page, "e-rent"), word("hidePersonal") + " · Rent");
    EXPECT_EQ(description(page, "e-fuel"), word("selectPersonal") + " · Fuel");

    // The same page and rows go on into company mode, where the description no longer depends on
    // whether the category is chosen.
    page.toggleMode();
    ASSERT_TRUE(page.state().companyMode);
    EXPECT_EQ(description(page, "e-rent"), word("editHint"));
    EXPECT_EQ(description(page, "e-fuel"), word("editHint"));
}
