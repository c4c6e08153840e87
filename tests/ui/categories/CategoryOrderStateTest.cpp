/*
 * Checks the order state behind the reorder sheet without any widget: moving rows, stepping one
 * row, resetting, and locking when the company changes underneath. Each test builds a store,
 * constructs a CategoryOrderState on it and calls loadOrder, which takes the baseline that later
 * edits are compared with. Status, canSave and cancelAsks are then read after each edit or after a
 * new snapshot is shown in the store. Until loadOrder has run there is nothing to save.
 */
#include "CategoryFixtures.h"

#include "categories/CategoryOrderState.h"

#include <gtest/gtest.h>

using namespace CategoryFixtures;

namespace {

// With owner false the same categories go to a member who may only add expenses, which is how a
// test takes away the right to reorder while keeping the ids.
LedgerSnapshot orderCompany(QStringList ids, bool owner = true)
{
    QList<Category> categories;
    // The pointer from toLatin1().constData() lives only until this statement ends, so it must be
    // used within the call and not kept.
    for (const QString &id : ids)
        categories.append(category(id.toLatin1().constData(), "expense", english("Name")));
    if (owner)
        return ownerCompany(categories);
    return recorderCompany({ QStringLiteral("expense") }, categories);
}

} // namespace

TEST(CategoryOrderStateTest, MoveTakesTheRowsBeforeTheDestination)
{
    struct Case
    {
        // Sources and destination are both row numbers in the list before the move, and the
        // destination may equal the row count to mean the end. For sources 0 and 2 with
        // destination 4, a and c are lifted out, b and d remain before the gap, and the result is
        // b, d, a, c.
        QList<int> sources;
        int destination;
        QStringList expected;
        // This is whether the request was accepted, not whether the order differs: moving row 1 to
        // 1 gives true with the order unchanged.
        bool moved;
    };
    const Case cases[] = {
        { { 0 }, 2, { "b", "a", "c", "d" }, true },
        { { 0 }, 4, { "b", "c", "d", "a" }, true },
        { { 3 }, 0, { "d", "a", "b", "c" }, true },
        { { 0, 2 }, 4, { "b", "d", "a", "c" }, true },
        { { 1, 3 }, 1, { "a", "b", "d", "c" }, true },
        { { 1 }, 1, { "a", "b", "c", "d" }, true },
        // Out of range: nothing happens.
        { { 4 }, 0, { "a", "b", "c", "d" }, false },
        { { 0 }, 5, { "a", "b", "c", "d" }, false },
        { { -1 }, 0, { "a", "b", "c", "d" }, false },
    };
    for (const Case &c : cases) {
        // A new store and state for each case keep one move from shifting the rows the next case
        // counts on.
        OfflineStore store(orderCompany({ "a", "b", "c", "d" }));
        CategoryOrderState order(*store, QStringLiteral("expense"));
        order.loadOrder();
        EXPECT_EQ(order.move(c.sources, c.destination), c.moved);
        EXPECT_EQ(order.orderedIDs(), c.expected);
    }
}

TEST(CategoryOrderStateTest, StepsSwapNeighboursAndAStepBackLeavesNothingToSave)
{
    OfflineStore store(orderCompany({ "a", "b", "c" }));
    CategoryOrderState order(*store, QStringLiteral("expense"));
    EXPECT_FALSE(order.canSave()); // fresh: nothing loaded
    order.loadOrder();
    // The second argument is true for a step up and false for a step down, so the first row
    // refuses true and the last refuses false. An unknown id is refused as well.
    EXPECT_FALSE(order.canStep(QStringLiteral("a"), true));
    EXPECT_FALSE(order.canStep(QStringLiteral("c"), false));
    EXPECT_FALSE(order.canStep(QStringLiteral("missing"), false));
    EXPECT_EQ(order.status(), CategoryOrderState::Status::none);

    // An accepted step moves b below c and turns the status to reset, which holds as long as the
    // order differs from the baseline.
    EXPECT_TRUE(order.step(QStringLiteral("b"), false));
    EXPECT_EQ(order.orderedIDs(), (QStringList{ "a", "c", "b" }));
    EXPECT_TRUE(order.canSave());
    EXPECT_TRUE(order.cancelAsks());
    EXPECT_EQ(order.status(), CategoryOrderState::Status::reset);

    EXPECT_TRUE(order.step(QStringLiteral("b"), true));
    EXPECT_FALSE(order.canSave());
    EXPECT_FALSE(order.cancelAsks());
    EXPECT_EQ(order.status(), CategoryOrderState::Status::none);

    // Puts the order at b, a, c, so that resetOrder has an edit to undo.
    order.step(QStringLiteral("a"), false);
    order.resetOrder();
    EXPECT_EQ(order.orderedIDs(), (QStringList{ "a", "b", "c" }));

    // A single row is first and last at once, so both directions are refused.
    OfflineStore single(orderCompany({ "only" }));
    CategoryOrderState one(*single, QStringLiteral("expense"));
    one.loadOrder();
    EXPECT_FALSE(one.canStep(QStringLiteral("only"), true));
    EXPECT_FALSE(one.canStep(QStringLiteral("only"), false));

    OfflineStore none(orderCompany({}));
    CategoryOrderState empty(*none, QStringLiteral("expense"));
    empty.loadOrder();
    EXPECT_TRUE(empty.orderedIDs().isEmpty());
    EXPECT_FALSE(empty.canSave());
}

TEST(CategoryOrderStateTest, AChangedSnapshotOrALostRightLocksTheSheet)
{
    OfflineStore store(orderCompany({ "a", "b", "c" }));
    CategoryOrderState order(*store, QStringLiteral("expense"));
    order.loadOrder();
    order.step(QStringLiteral("a"), false);

    // Another member added a category: the baseline no longer holds.
    store->showPreview(orderCompany({ "a", "b", "c", "d" }));
    // The baseline is a, b, c while the store now lists d too. The unsaved step stays in place, so
    // cancelling still asks, but further steps and saving are refused.
    EXPECT_FALSE(order.unchangedBaseline());
    EXPECT_TRUE(order.locked());
    EXPECT_FALSE(order.canSave());
    EXPECT_EQ(order.status(), CategoryOrderState::Status::changed);
    EXPECT_FALSE(order.step(QStringLiteral("a"), false));
    EXPECT_TRUE(order.cancelAsks());
    // The baseline is never taken again while edits stand.
    order.loadOrder();
    // Had loadOrder started over, the expected ids would now include d.
    EXPECT_EQ(order.expectedIDs(), (QStringList{ "a", "b", "c" }));
    EXPECT_FALSE(order.category(QStringLiteral("zz")));

    // The ids match the baseline again, so only the lost right can account for the revoked status.
    store->showPreview(orderCompany({ "a", "b", "c" }, false));
    EXPECT_EQ(order.status(), CategoryOrderState::Status::revoked);
    EXPECT_FALSE(order.canSave());
}

TEST(CategoryOrderStateTest, TitleNamesTheKindAndArchivedCategoriesAreListed)
{
    LedgerSnapshot s = orderCompany({ "a" });
    // The empty name map leaves no language to fall back on, so the display name becomes the
    // Uncategorized text checked below.
    s.categories.append(category("gone", "expense", {}, true));
    OfflineStore store(s);
    CategoryOrderState order(*store, QStringLiteral("expense"));
    order.loadOrder();
    EXPECT_EQ(order.orderedIDs(), (QStringList{ "a", "gone" }));
    EXPECT_EQ(order.displayName(QStringLiteral("gone")), QStringLiteral("Uncategorized"));
    EXPECT_TRUE(order.title().endsWith(QStringLiteral(" \u00B7 Company order")));
}
