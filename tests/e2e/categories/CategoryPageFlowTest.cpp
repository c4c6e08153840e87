/*
 * Follows a member's selection of categories and the library's presets from a click, through the
 * service, to what the page and the entry categories then show. Hiding a category leaves it in the
 * company's snapshot and only takes it out of the member's selection, so the tests check the two
 * apart. Request counts show whether an action created something, chose something that existed, or
 * was sent again. Two tests drop an answer on purpose, and the page or library must recover
 * without undoing or repeating the change.
 */
#include "CategoryFlowFixture.h"

#include "catalog/EnterpriseCategoryCatalog.h"

#include <QLabel>

TEST_F(CategoryFlowTest, HidingAndChoosingCategoriesChangesTheEntryCategories)
{
    auto store = demoStore(QStringLiteral("owner"));
    auto view = page(*store);
    ASSERT_FALSE(view->rows().rows().isEmpty());
    // Copied, because the row disappears from this list once the category is hidden.
    const Category category = view->rows().rows().first().category;
    ASSERT_TRUE(store->entryCategories(QStringLiteral("expense")).contains(category));

    clickSelectionButton(*view, category.id);
    // Already set when the click returns, before the answer can be waited for. The later wait for
    // it to clear would otherwise pass without testing anything.
    EXPECT_TRUE(view->state().changingPreference);
    waitIdle(*store);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->state().changingPreference; }, 5000));
    EXPECT_FALSE(view->state().preferenceError);
    EXPECT_FALSE(store->isCategorySelected(category.id));
    for (const Category &c : store->entryCategories(QStringLiteral("expense")))
        EXPECT_NE(c.id, category.id);
    // My selection no longer lists it; all added does, with the button to use it again.
    EXPECT_FALSE(view->rows().indexOf(category.id).isValid());
    // What the status means depends on the mode. Here, without toggleMode, true also lists hidden
    // categories; after toggleMode it lists the inactive ones.
    view->setStatus(true);
    ASSERT_TRUE(view->rows().indexOf(category.id).isValid());

    clickSelectionButton(*view, category.id);
    waitIdle(*store);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->state().changingPreference; }, 5000));
    EXPECT_TRUE(store->isCategorySelected(category.id));
    bool listed = false;
    for (const Category &c : store->entryCategories(QStringLiteral("expense")))
        listed = listed || c.id == category.id;
    EXPECT_TRUE(listed);
}

TEST_F(CategoryFlowTest, ALostSelectionAnswerIsRetriedWithTheSameState)
{
    auto store = demoStore(QStringLiteral("owner"));
    auto view = page(*store);
    const Category category = view->rows().rows().first().category;
    const QString path = QStringLiteral("v1/me/category-preferences");
    // The fault takes a single request, so the retry to the same path gets through.
    service().armFault("PATCH", path, QStringLiteral("drop"));

    clickSelectionButton(*view, category.id);
    waitIdle(*store);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->state().changingPreference; }, 10000));
    // The page can't tell whether the service stored the change, so it reports neither success nor
    // a plain failure and offers the same request again.
    EXPECT_EQ(view->state().selectionSaveState(), CategorySelectionSaveState::unconfirmed);
    EXPECT_EQ(view->feedbackLabel()->text(),
              QStringLiteral("The selection result is unconfirmed. Retry the same selection, or "
                             "close and refresh to check."));
    EXPECT_TRUE(view->retryButton()->isVisible());
    EXPECT_TRUE(view->errorLabel()->isVisible());
    // Everything that would change the selection is locked; the search is not.
    EXPECT_FALSE(view->kindTab(QStringLiteral("income"))->isEnabled());
    EXPECT_TRUE(view->searchField()->isEnabled());
    EXPECT_FALSE(view->rows().rows().first().enabled);

    view->retryButton()->click();
    waitIdle(*store);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->state().changingPreference; }, 10000));
    EXPECT_EQ(view->state().selectionSaveState(), CategorySelectionSaveState::idle);
    // One lost request and one retry. A higher count would mean that something had resent the
    // change by itself.
    EXPECT_EQ(service().requestCount("PATCH", path), 2);
    // The retry asked to hide it again; the opposite would have shown it.
    EXPECT_FALSE(store->isCategorySelected(category.id));
    EXPECT_FALSE(view->retryButton()->isVisible());
}

TEST_F(CategoryFlowTest, APresetAddedFromTheLibraryIsRevealedAndItsTileThenChooses)
{
    auto store = demoStore(QStringLiteral("owner"));
    auto view = page(*store);
    // Mode, status and query are set so that the new category's row would be filtered out. The add
    // has to reset the status and the query, which is checked below.
    view->toggleMode();
    view->setStatus(true);
    view->setQuery(QStringLiteral("something"));
    view->openLibrary();
    CategoryLibraryView *library = view->library();
    ASSERT_TRUE(library);
    EXPECT_TRUE(view->navigationLocked());

    std::optional<EnterpriseCategoryPreset> fresh;
    // Takes the first preset without a category yet, so the test doesn't depend on which ones the
    // sample company already uses.
    for (const EnterpriseCategoryPreset &preset : library->state().presets()) {
        if (!library->state().existing(preset)) {
            fresh = preset;
            break;
        }
    }
    ASSERT_TRUE(fresh);
    // The service's count is cumulative, so later checks compare against this starting value.
    const int creates = service().requestCount("POST", QStringLiteral("v1/categories"));
    ASSERT_TRUE(library->tile(fresh->id));
    library->tile(fresh->id)->click();
    waitIdle(*store);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !library->state().pendingID(); }, 10000));
    const std::optional<Category> made = library->state().existing(*fresh);
    ASSERT_TRUE(made);
    EXPECT_TRUE(library->isVisible());
    EXPECT_EQ(library->statusLabel()->text(),
              QStringLiteral("Added to my categories. You can keep adding more."));
    // The page behind the open library already marks the new category, ready to be revealed when
    // the library closes.
    EXPECT_EQ(view->state().highlightedID, made->id);
    EXPECT_FALSE(view->state().showingArchived);
    EXPECT_TRUE(view->state().query.isEmpty());
    EXPECT_EQ(service().requestCount("POST", QStringLiteral("v1/categories")), creates + 1);

    // Hidden from the member's own pickers, the preset's tile chooses that category again
    // instead of making a second one from the same preset.
    ASSERT_EQ(apiErrorOf(settle(store->setCategorySelected(made->id, false))), std::nullopt);
    ASSERT_TRUE(library->tile(fresh->id));
    EXPECT_TRUE(library->tile(fresh->id)->isEnabled());
    library->tile(fresh->id)->click();
    waitIdle(*store);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !library->state().pendingID(); }, 10000));
    // Still one create in all: the second click on the tile changed the selection and posted no
    // new category.
    EXPECT_EQ(service().requestCount("POST", QStringLiteral("v1/categories")), creates + 1);
    EXPECT_TRUE(store->isCategorySelected(made->id));
    // Counted rather than merely found, since a duplicate made from the same preset would give 2.
    int fromPreset = 0;
    for (const Category &c : store->snapshot()->categories)
        fromPreset += c.presetID == fresh->id ? 1 : 0;
    EXPECT_EQ(fromPreset, 1);

    library->closeButton()->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->library(); }, 5000));
    // Runs one more turn of the event loop, so that work queued by the library's closing, such as
    // scrolling, is done before the row's position is read.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    const QModelIndex row = view->rows().indexOf(made->id);
    ASSERT_TRUE(row.isValid());
    const QRect shown = view->list()->visualRect(row);
    // The whole row must lie inside the viewport; one cut off at the edge fails.
    EXPECT_TRUE(view->list()->viewport()->rect().contains(shown)) << "row not scrolled into view";
    EXPECT_FALSE(view->navigationLocked());
}

TEST_F(CategoryFlowTest, AnUncertainCreateIsFoundAfterTheRefreshAndNotMadeTwice)
{
    auto store = demoStore(QStringLiteral("owner"));
    CategoryLibraryView library(*store, QStringLiteral("income"), QString(), false, {}, nullptr);
    std::optional<EnterpriseCategoryPreset> fresh;
    for (const EnterpriseCategoryPreset &preset : library.state().presets()) {
        if (!library.state().existing(preset)) {
            fresh = preset;
            break;
        }
    }
    ASSERT_TRUE(fresh);
    service().armFault("POST", QStringLiteral("v1/categories"), QStringLiteral("drop"));
    // No waitIdle is needed, as settle waits for the add itself. It yields nullptr despite the
    // lost answer, because the failure is kept in localError.
    EXPECT_EQ(settle(library.state().add(*fresh)), nullptr);
    // The failure text stays; the refreshed snapshot already holds what the lost answer made.
    EXPECT_TRUE(library.state().localError());
    EXPECT_FALSE(library.state().pendingID());
    // Only the answer was lost: the service had stored the category, and the refreshed snapshot
    // lets the preset find it.
    const std::optional<Category> made = library.state().existing(*fresh);
    ASSERT_TRUE(made);
    // Taken after the lost create, so that one is included and the count must not move again.
    const int creates = service().requestCount("POST", QStringLiteral("v1/categories"));
    // Hiding the category gives the second add something to do: it must select the existing one
    // again.
    ASSERT_EQ(apiErrorOf(settle(store->setCategorySelected(made->id, false))), std::nullopt);
    // The same call as before now takes the other path, because the preset has a category: it is
    // chosen and no create is sent.
    EXPECT_EQ(settle(library.state().add(*fresh)), nullptr);
    EXPECT_EQ(service().requestCount("POST", QStringLiteral("v1/categories")), creates);
    EXPECT_TRUE(store->isCategorySelected(made->id));
}
