/*
 * Reorders the expense categories through the reorder sheet, with one test for each way a save can
 * end: accepted, refused by the service, or left without an answer. Steps and drags change only
 * the sheet's working order; the store's order changes after a save has gone through. An accepted
 * save closes the sheet, while the other two outcomes lock it and differ in whether closing asks
 * first.
 */
#include "CategoryFlowFixture.h"

#include <QLabel>

TEST_F(CategoryFlowTest, AnOrderIsSavedByStepsAndByDrag)
{
    auto store = demoStore(QStringLiteral("owner"));
    auto view = page(*store);
    view->toggleMode();
    const QList<QString> before = orderOf(*store, QStringLiteral("expense"));
    // The drag below drops at position 3, which needs at least three rows.
    ASSERT_GE(before.size(), 3);

    view->openOrder();
    CategoryReorderView *sheet = view->orderSheet();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet));
    // The second row's up button, clicked where the row draws it.
    const QModelIndex second = sheet->list()->model()->index(1, 0);
    const QRect up = CategoryOrderRowDelegate::stepRect(sheet->list()->visualRect(second), true);
    QTest::mouseClick(sheet->list()->viewport(), Qt::LeftButton, {}, up.center());
    QList<QString> expected = before;
    // Moving the second row up swaps it with the first: a, b, c becomes b, a, c.
    expected.swapItemsAt(0, 1);
    EXPECT_EQ(sheet->state().orderedIDs(), expected);
    EXPECT_TRUE(sheet->saveButton()->isEnabled());
    sheet->saveButton()->click();
    waitIdle(*store);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->orderSheet(); }, 5000));
    EXPECT_EQ(orderOf(*store, QStringLiteral("expense")), expected);

    view->openOrder();
    // The first sheet closed after its save, so the pointer has to be fetched again.
    sheet = view->orderSheet();
    ASSERT_TRUE(sheet);
    // The target is a gap between rows, counted before the dragged row is lifted out. Row 0
    // dropped at gap 3 therefore ends at index 2, the same as move(0, 2): b, a, c becomes a, c, b.
    sheet->list()->dropRows({ 0 }, 3);
    QList<QString> dragged = expected;
    dragged.move(0, 2);
    EXPECT_EQ(sheet->state().orderedIDs(), dragged);
    sheet->save();
    waitIdle(*store);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->orderSheet(); }, 5000));
    EXPECT_EQ(orderOf(*store, QStringLiteral("expense")), dragged);
}

TEST_F(CategoryFlowTest, AReorderAfterAChangeElsewhereLocksOnTheServicesRefusal)
{
    auto store = demoStore(QStringLiteral("owner"));
    CategoryReorderView sheet(*store, QStringLiteral("expense"), nullptr);
    sheet.show();
    // The sheet needs an order that differs from the stored one before it can be saved.
    sheet.state().step(sheet.state().orderedIDs().at(1), true);
    // Another window of the same member adds a category; this store has not seen it.
    const RawReply made = call("POST", QStringLiteral("v1/categories"),
                               QJsonObject{ { "kind", "expense" },
                                            { "names", QJsonObject{ { "en-US", "Elsewhere" } } },
                                            { "symbol", "tag" } },
                               *LedgerStoreTestAccess::token(*store));
    ASSERT_EQ(made.status, 200);
    // The raw call went past the store, so the sheet still works from the old snapshot and sees no
    // reason to block the save. Only the service can notice the conflict.
    EXPECT_TRUE(sheet.state().canSave());
    sheet.save();
    waitIdle(*store);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet.state().submitting(); }, 5000));
    // The service did answer, so the outcome is known: a conflict, not an unconfirmed save. Either
    // one locks the sheet.
    EXPECT_TRUE(sheet.state().serverConflict());
    EXPECT_FALSE(sheet.state().unconfirmed());
    EXPECT_TRUE(sheet.state().locked());
    EXPECT_FALSE(sheet.saveButton()->isEnabled());
    EXPECT_EQ(sheet.statusLabel()->text(),
              QStringLiteral("The categories or their order have changed. Close, refresh, and "
                             "reorder them again."));
    EXPECT_TRUE(sheet.errorLabel()->isVisible());
    // Cancelling still asks, since the working order differs.
    sheet.cancelButton()->click();
    EXPECT_TRUE(sheet.discardConfirmation());
}

TEST_F(CategoryFlowTest, ALostReorderAnswerLocksAndClosesWithoutAsking)
{
    auto store = demoStore(QStringLiteral("owner"));
    CategoryReorderView sheet(*store, QStringLiteral("expense"), nullptr);
    sheet.show();
    sheet.state().step(sheet.state().orderedIDs().at(1), true);
    // The fault is tied to the reorder path, so it has to be armed before save sends the request.
    service().armFault("POST", QStringLiteral("v1/categories/reorder"), QStringLiteral("drop"));
    sheet.save();
    waitIdle(*store);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet.state().submitting(); }, 10000));
    EXPECT_TRUE(sheet.state().unconfirmed());
    EXPECT_EQ(sheet.cancelButton()->text(), QStringLiteral("Close"));
    sheet.cancelButton()->click();
    // The moved row is still in the sheet, yet closing doesn't ask. Unlike after a refusal, the
    // order may already be stored, so there is nothing certain to discard.
    EXPECT_FALSE(sheet.discardConfirmation());
    EXPECT_FALSE(sheet.isVisible());
}
