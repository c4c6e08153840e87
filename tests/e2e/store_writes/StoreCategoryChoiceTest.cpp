// Transaction colours and the member's own choice of categories, against the local service.
#include "StoreWritesFixture.h"

#include "rules/CategoryDirectory.h"

namespace {

using StoreCategoryChoiceTest = StoreWritesTest;

// Finds the first top-level category of the kind with the given archived state; those under a
// parent are passed over. Returns a copy, or nullopt if there is none.
std::optional<Category> firstCategory(const LedgerSnapshot &snapshot, const QString &kind,
                                      bool archived)
{
    for (const Category &category : snapshot.categories) {
        if (category.kind == kind && category.archived == archived && !category.parentID)
            return category;
    }
    return std::nullopt;
}

TEST_F(StoreCategoryChoiceTest, ColourOfAKindFollowsTheCompanysChoice)
{
    auto store = makeStore();
    // A store that has not signed in answers with these defaults. Refund has a colour here
    // although setTransactionColor refuses that kind.
    const struct
    {
        const char *kind;
        const char *colour;
    } defaults[] = { { "expense", "red" },
                     { "income", "green" },
                     { "transfer", "blue" },
                     { "exchange", "purple" },
                     { "refund", "graphite" } };
    for (const auto &d : defaults)
        EXPECT_EQ(store->transactionColorID(QLatin1String(d.kind)), QLatin1String(d.colour));

    store = demoStore(QStringLiteral("owner"));
    ASSERT_EQ(apiErrorOf(settle(
                  store->setTransactionColor(QStringLiteral("expense"), QStringLiteral("orange")))),
              std::nullopt);
    EXPECT_EQ(store->transactionColorID(QStringLiteral("expense")), QStringLiteral("orange"));
    // Changing one kind must leave the others at their colours.
    EXPECT_EQ(store->transactionColorID(QStringLiteral("income")), QStringLiteral("green"));
}

// The third case has an unfit kind and an unfit colour, yet finance gets 403, so the right is
// checked before the values. The owner's cases then fail on one value each.
TEST_F(StoreCategoryChoiceTest, ColourChecksComeBeforeTheRequestAndTheRightComesFirst)
{
    const QString path = QStringLiteral("v1/company/transaction-colors");
    struct Case
    {
        const char *profile;
        const char *kind;
        const char *colour;
        APIError refusal;
    } cases[] = {
        { "owner", "refund", "red", localRefusal(0, "INVALID_INPUT") },
        { "owner", "expense", "turquoise", localRefusal(0, "INVALID_INPUT") },
        { "finance", "refund", "nothing", localRefusal(403, "forbidden") },
        { "finance", "expense", "red", localRefusal(403, "forbidden") },
    };
    for (const Case &c : cases) {
        auto store = demoStore(QLatin1String(c.profile));
        armTrap("PATCH", path);
        QSignalSpy busy(store.get(), &LedgerStore::isBusyChanged);
        const auto error = apiErrorOf(
            settle(store->setTransactionColor(QLatin1String(c.kind), QLatin1String(c.colour))));
        EXPECT_EQ(error, c.refusal) << c.profile << " " << c.kind;
        // Unlike a refused createCategory, a refused colour does not take the busy flag at all.
        EXPECT_EQ(busy.count(), 0);
        // The body given to the trap check has a valid kind and colour, not the values the case
        // was refused for.
        expectTrapUnsprung("PATCH", path, *LedgerStoreTestAccess::token(*store),
                           QJsonObject{ { "kind", QStringLiteral("expense") },
                                        { "colorID", QStringLiteral("red") } });
        service().reset();
    }
}

TEST_F(StoreCategoryChoiceTest, SwitchingACategoryOffRemovesItFromTheEntryPickers)
{
    auto store = demoStore(QStringLiteral("finance"));
    const LedgerSnapshot &snapshot = *store->snapshot();
    const QList<Category> offered = store->entryCategories(QStringLiteral("expense"));
    ASSERT_GE(offered.size(), 3);
    // Directory order, only switched-on and unarchived categories.
    QList<Category> expected;
    for (const Category &category :
         CategoryDirectory(snapshot.categories).ordered(QStringLiteral("expense"), false)) {
        // A category that does not say whether it is on by default counts as on.
        if (category.defaultEnabled.value_or(true))
            expected.append(category);
    }
    // Compares the order as well as the contents, so the pickers must keep the directory's order.
    EXPECT_EQ(offered, expected);

    // Position 1 of at least three has a neighbour on both sides, so the comparison after the
    // removal also shows that the rest stays in place.
    const Category chosen = offered.at(1);
    ASSERT_TRUE(store->isCategorySelected(chosen.id));
    ASSERT_EQ(apiErrorOf(settle(store->setCategorySelected(chosen.id, false))), std::nullopt);
    EXPECT_FALSE(store->isCategorySelected(chosen.id));
    expected.removeAt(1);
    EXPECT_EQ(store->entryCategories(QStringLiteral("expense")), expected);

    ASSERT_EQ(apiErrorOf(settle(store->setCategorySelected(chosen.id, true))), std::nullopt);
    EXPECT_TRUE(store->isCategorySelected(chosen.id));
}

TEST_F(StoreCategoryChoiceTest, ArchivedCategoryMayBeSwitchedOffButNotOn)
{
    auto store = demoStore(QStringLiteral("owner"));
    const auto archived = firstCategory(*store->snapshot(), QStringLiteral("expense"), true);
    ASSERT_TRUE(archived);
    EXPECT_FALSE(store->isCategorySelected(archived->id));

    const QString path = QStringLiteral("v1/me/category-preferences");
    armTrap("PATCH", path);
    // Status 409 here is made up locally, without a request. The check concerns switching on; the
    // same category may be switched off further down.
    EXPECT_EQ(apiErrorOf(settle(store->setCategorySelected(archived->id, true))),
              localRefusal(409, "CATEGORY_ARCHIVED"));
    expectTrapUnsprung("PATCH", path, *LedgerStoreTestAccess::token(*store),
                       QJsonObject{ { "categoryID", archived->id }, { "selected", false } });

    // The category was not selected to begin with, but the request must still succeed and leave
    // the member with a selection list of their own that lacks it.
    ASSERT_EQ(apiErrorOf(settle(store->setCategorySelected(archived->id, false))), std::nullopt);
    ASSERT_TRUE(store->snapshot()->currentMember.selectedCategoryIDs);
    EXPECT_FALSE(store->snapshot()->currentMember.selectedCategoryIDs->contains(archived->id));
}

TEST_F(StoreCategoryChoiceTest, WhoMayAddOrChooseCategoriesOfAKind)
{
    struct Case
    {
        const char *profile;
        bool expense;
        bool income;
    } cases[] = {
        { "owner", true, true }, // the manage right
        { "finance", true, true }, // grants on accounts holding currencies
        { "employee", true, false }, // expenses from the float only
        { "viewer", false, false },
    };
    // Transfer is checked apart from the table because the answer is the same for all four
    // profiles, the owner included.
    for (const Case &c : cases) {
        auto store = demoStore(QLatin1String(c.profile));
        EXPECT_EQ(store->canAddCategory(QStringLiteral("expense")), c.expense) << c.profile;
        EXPECT_EQ(store->canAddCategory(QStringLiteral("income")), c.income) << c.profile;
        EXPECT_FALSE(store->canAddCategory(QStringLiteral("transfer"))) << c.profile;
    }

    // A viewer may not switch categories: refused before anything is sent.
    auto viewer = demoStore(QStringLiteral("viewer"));
    const auto category = firstCategory(*viewer->snapshot(), QStringLiteral("expense"), false);
    ASSERT_TRUE(category);
    EXPECT_EQ(apiErrorOf(settle(viewer->setCategorySelected(category->id, false))),
              localRefusal(403, "forbidden"));
    // The id does not exist, yet the refusal is still 403, so the right is checked before the
    // category is looked up.
    EXPECT_EQ(apiErrorOf(settle(viewer->setCategorySelected(QStringLiteral("cat_none"), true))),
              localRefusal(403, "forbidden"));
    // Without a snapshot nothing is selected and nothing offered.
    auto signedOut = makeStore();
    // Uses the id of a category that does exist in the viewer's company, so the answer depends on
    // the missing snapshot and not on an unknown id.
    EXPECT_FALSE(signedOut->isCategorySelected(category->id));
    EXPECT_TRUE(signedOut->entryCategories(QStringLiteral("expense")).isEmpty());
    EXPECT_FALSE(signedOut->canAddCategory(QStringLiteral("expense")));
}

} // namespace
