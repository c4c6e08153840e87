/*
 * Drives the category form opened from the library for a new category, opened from the page for an
 * existing one, and built alone while the answer to its create request is dropped. Input goes in
 * through the widgets or the form's state, the save button sends it, and waitIdle lets the store
 * finish before results are read. After a successful save the owner's accessor for the form turns
 * null, which the first two tests wait for. The third expects the form to stay open and locked.
 */
#include "CategoryFlowFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Gives null both for a missing sheet and for a sheet whose page is another type, so one check at
// the caller covers both.
CategoryForm *formOf(SettingsPageSheet *sheet)
{
    return sheet ? qobject_cast<CategoryForm *>(sheet->page()) : nullptr;
}

} // namespace

TEST_F(CategoryFlowTest, ACustomCategoryIsMadeWithAnIconFromThePicker)
{
    auto store = demoStore(QStringLiteral("owner"));
    CategoryLibraryView library(*store, QStringLiteral("expense"),
                                QStringLiteral("  Office water  "), false, {}, nullptr);
    library.show();
    library.openCustom();
    CategoryForm *form = formOf(library.customForm());
    ASSERT_TRUE(form);
    QLineEdit *name = form->nameField(form->state().nameDraft.primaryLocale);
    ASSERT_TRUE(name);
    // The library's query had two spaces on either side; the form receives it trimmed as its name.
    EXPECT_EQ(name->text(), QStringLiteral("Office water"));
    // The keys land after the existing text, giving "Office water jugs", the name looked up after
    // the save.
    QTest::keyClicks(name, QStringLiteral(" jugs"));

    form->openIconPicker();
    EnterpriseIconPicker *picker = form->iconPicker();
    ASSERT_TRUE(picker);
    picker->setQuery(QStringLiteral("car"));
    ASSERT_TRUE(picker->cell(QStringLiteral("car")));
    picker->cell(QStringLiteral("car"))->click();
    // Choosing a symbol also closes the picker, so the picker pointer must not be used after this
    // wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->iconPicker(); }, 5000));
    EXPECT_EQ(form->state().symbol, QStringLiteral("car"));

    form->saveButton()->click();
    waitIdle(*store);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !library.customForm(); }, 5000));
    const std::optional<Category> made = categoryNamed(*store, QStringLiteral("Office water jugs"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->symbol, QStringLiteral("car"));
    EXPECT_EQ(made->kind, QStringLiteral("expense"));
    // A category made by hand carries no preset, unlike one added from a library tile.
    EXPECT_FALSE(made->presetID);
    // The library outlives its form: it stays open and remembers the new category as the last one
    // added.
    EXPECT_EQ(library.state().lastAddedID(), made->id);
    EXPECT_TRUE(library.isVisible());
}

TEST_F(CategoryFlowTest, ACategoryIsRenamedReiconedAndDeactivated)
{
    auto store = demoStore(QStringLiteral("owner"));
    auto view = page(*store);
    view->toggleMode();
    // A copy, because the rows change once the save comes back. Its id is what finds the category
    // again under the new name.
    const Category before = view->rows().rows().first().category;
    view->openEditor(before);
    CategoryForm *form = view->editor();
    ASSERT_TRUE(form);
    const QString primary = form->state().nameDraft.primaryLocale;
    QLineEdit *name = form->nameField(primary);
    ASSERT_TRUE(name);
    // Without clearing, the typed keys would be added to the old name.
    name->clear();
    QTest::keyClicks(name, QStringLiteral("Renamed supplies"));
    // The result tells whether the choice was taken; a locked form answers false, as the last test
    // checks.
    EXPECT_TRUE(form->state().chooseSymbol(QStringLiteral("cart")));
    form->inactiveSwitch()->setChecked(true);
    EXPECT_TRUE(form->saveButton()->isEnabled());
    form->saveButton()->click();
    waitIdle(*store);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->editor(); }, 5000));

    // Searched by id, as the name has just changed. It stays empty if the category is gone, which
    // the ASSERT below catches.
    std::optional<Category> after;
    for (const Category &c : store->snapshot()->categories) {
        if (c.id == before.id)
            after = c;
    }
    ASSERT_TRUE(after);
    EXPECT_EQ(after->names.value(primary), QStringLiteral("Renamed supplies"));
    EXPECT_EQ(after->symbol, QStringLiteral("cart"));
    EXPECT_TRUE(after->archived);
    // Deactivated, it leaves the active list for the inactive one.
    EXPECT_FALSE(view->rows().indexOf(before.id).isValid());
    view->setStatus(true);
    EXPECT_TRUE(view->rows().indexOf(before.id).isValid());
}

TEST_F(CategoryFlowTest, ALostFormAnswerLocksTheFormWithSaveUnconfirmed)
{
    auto store = demoStore(QStringLiteral("owner"));
    // Armed before the save, so the create request is the one whose answer gets lost.
    service().armFault("POST", QStringLiteral("v1/categories"), QStringLiteral("drop"));
    bool created = false;
    CategoryForm form(*store, std::nullopt, QStringLiteral("income"), QStringLiteral("Tips"),
                      [&](const QString &) { created = true; });
    form.show();
    form.saveButton()->click();
    waitIdle(*store);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.state().saveUnconfirmed(); }, 10000));
    // The callback reports a confirmed creation, so a lost answer must not trigger it.
    EXPECT_FALSE(created);
    EXPECT_TRUE(form.unconfirmedLabel()->isVisible());
    EXPECT_FALSE(form.saveButton()->isEnabled());
    EXPECT_EQ(form.cancelButton()->text(), QStringLiteral("Close"));
    // The form reports no changes although "Tips" was never confirmed as saved, in step with the
    // cancel button now reading "Close".
    EXPECT_FALSE(form.state().hasChanges());
    EXPECT_TRUE(store->errorMessage());
    // The icon can no longer be changed either.
    EXPECT_FALSE(form.state().chooseSymbol(QStringLiteral("car")));
}
