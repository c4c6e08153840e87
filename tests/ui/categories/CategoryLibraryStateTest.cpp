/*
 * Checks the state behind the category library, which offers catalog presets on one tab and the
 * company's own categories on the other. Each test puts a snapshot into an offline store and
 * builds a CategoryLibraryState on it for one kind, then reads the filtered lists, the tiles or
 * the outcome of an action. Presets and categories are tied by presetID: that link decides whether
 * a tile stands for something to add or for a category the company already has. The member's
 * rights, the current selection and selectOnAdd then decide whether the tile can be pressed.
 */
#include "CategoryFixtures.h"

#include "catalog/EnterpriseCategoryCatalog.h"
#include "categories/CategoryLibraryState.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace CategoryFixtures;

namespace {

// Finds a preset by its position among those of one kind. The index drops only when the kind
// matches, because && skips the right side otherwise: with index 1 the first match compares 1 with
// 0 and leaves 0, and the second match is returned. If the kind has too few presets, the result is
// a default-constructed one.
EnterpriseCategoryPreset libraryPreset(const QString &kind, qsizetype index = 0)
{
    for (const EnterpriseCategoryPreset &preset : EnterpriseCategoryCatalog::presets()) {
        if (preset.kind == kind && index-- == 0)
            return preset;
    }
    return {};
}

// Builds the category a company would have after adding the preset. Its symbol is set apart from
// the preset's data, so the tile tests can expect "cart" as the category's own symbol.
Category fromPreset(const char *id, const EnterpriseCategoryPreset &preset, bool archived = false)
{
    // The temporary byte array lives until the end of this statement, so the pointer from
    // constData() is valid throughout the call but must not be kept beyond it.
    Category c = category(id, preset.kind.toLatin1().constData(), preset.names, archived);
    c.presetID = preset.id;
    c.symbol = QStringLiteral("cart");
    return c;
}

} // namespace

// The comparison is exact and case-sensitive: "INCOME" and an empty string both fall back to
// expense. The number of groups shows that the fallback reaches the catalog too, with 11 groups
// for expense against 1 for income.
TEST(CategoryLibraryStateTest, KindIsIncomeOnlyForExactlyIncome)
{
    OfflineStore store(ownerCompany({}));
    struct Case
    {
        const char *requested;
        const char *kind;
        qsizetype groups;
    };
    const Case cases[] = {
        { "income", "income", 1 },
        { "INCOME", "expense", 11 },
        { "", "expense", 11 },
        { "expense", "expense", 11 },
    };
    for (const Case &c : cases) {
        CategoryLibraryState library(*store, QString::fromLatin1(c.requested), false);
        EXPECT_EQ(library.kind(), QLatin1String(c.kind)) << c.requested;
        EXPECT_EQ(library.groups().size(), c.groups) << c.requested;
        for (const EnterpriseCategoryPreset &preset : library.presets())
            EXPECT_EQ(preset.kind, library.kind());
    }
    CategoryLibraryState income(*store, QStringLiteral("income"), false);
    EXPECT_EQ(income.groups(), QStringList{ QStringLiteral("income") });
    CategoryLibraryState expense(*store, QStringLiteral("expense"), false);
    EXPECT_EQ(expense.groups(),
              (QStringList{ "purchase", "office", "people", "premises", "travel", "logistics",
                            "marketing", "software", "aftersales", "fees", "other" }));
}

TEST(CategoryLibraryStateTest, GroupAndSearchNarrowThePresetsAndTheCompanyTabIgnoresTheGroup)
{
    const Category rent
        = category("e-rent", "expense", { { "en-US", "Rent" }, { "vi-VN", "Tiền thuê" } });
    // Its name says nothing of a building and its identifier contains "office", so the searches
    // below can show that neither symbols nor identifiers are matched.
    Category symbolOnly = category("e-office", "expense", english("Paper"));
    symbolOnly.symbol = QStringLiteral("building");
    OfflineStore store(ownerCompany({
        rent,
        symbolOnly,
        category("e-old", "expense", english("Old rent"), true),
        category("i-rent", "income", english("Rent received")),
    }));
    CategoryLibraryState library(*store, QStringLiteral("expense"), false);
    // Counted before a group is set, as the baseline the office group has to stay below.
    const qsizetype all = library.presets().size();

    library.group = QStringLiteral("office");
    const QList<EnterpriseCategoryPreset> office = library.presets();
    ASSERT_FALSE(office.isEmpty());
    EXPECT_LT(office.size(), all);
    for (const EnterpriseCategoryPreset &preset : office)
        EXPECT_EQ(preset.group, QStringLiteral("office"));
    // Group and search apply together: a name taken from the office group must find something, and
    // nothing from another group may come with it.
    library.query = office.first().names.value(QStringLiteral("en-US"));
    for (const EnterpriseCategoryPreset &preset : library.presets())
        EXPECT_EQ(preset.group, QStringLiteral("office"));
    EXPECT_FALSE(library.presets().isEmpty());

    // Spaces search nothing: every preset of the group and every active category.
    library.query = QStringLiteral("  \n");
    EXPECT_EQ(library.presets().size(), office.size());
    // The group is still "office" here, yet both active expense categories are listed. The
    // archived one and the income one are left out.
    library.companyLibrary = true;
    EXPECT_EQ(library.companyCategories().size(), 2);

    struct Case
    {
        const char *query;
        QStringList expected;
    };
    const Case cases[] = {
        { "thue", { "e-rent" } }, // any language, no diacritics
        { "RENT", { "e-rent" } }, // archived and other-kind categories never show
        { "building", {} }, // symbols are not searched
        { "e-office", {} }, // nor identifiers
    };
    for (const Case &c : cases) {
        library.query = QString::fromUtf8(c.query);
        QStringList ids;
        for (const Category &category : library.companyCategories())
            ids.append(category.id);
        EXPECT_EQ(ids, c.expected) << c.query;
    }
    // The group comes back in force on the catalog tab.
    library.companyLibrary = false;
    // The last query, "e-office", would otherwise go on filtering the presets and spoil the
    // comparison with the group's full size.
    library.query.clear();
    EXPECT_EQ(library.presets().size(), office.size());
}

// Snapshot order decides, not sortOrder: e-first has sortOrder 5 and is archived, but it comes
// before e-second with sortOrder 0 and is the one found. The income category comes earlier still
// and carries the same presetID, but it is passed over for its kind.
TEST(CategoryLibraryStateTest, ExistingIsTheFirstCategoryOfTheKindMadeFromThePreset)
{
    const EnterpriseCategoryPreset preset = libraryPreset(QStringLiteral("expense"));
    Category otherKind = fromPreset("i-same", preset);
    otherKind.kind = QStringLiteral("income");
    Category second = fromPreset("e-second", preset);
    second.sortOrder = 0; // first in display order, second in the snapshot
    Category first = fromPreset("e-first", preset, true);
    first.sortOrder = 5;
    OfflineStore store(ownerCompany({ otherKind, first, second }));
    CategoryLibraryState library(*store, QStringLiteral("expense"), false);
    const std::optional<Category> found = library.existing(preset);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->id, QStringLiteral("e-first"));

    // An archived category made from the preset: its look, muted and disabled whatever
    // selectOnAdd says.
    for (bool selectOnAdd : { false, true }) {
        CategoryLibraryState sheet(*store, QStringLiteral("expense"), selectOnAdd);
        // The tile takes its state from the category that existing() finds, so the archived
        // e-first disables it even though the active e-second was made from the same preset.
        const CategoryLibraryTile tile = sheet.presetTile(preset);
        EXPECT_TRUE(tile.archived);
        EXPECT_FALSE(tile.enabled);
        EXPECT_EQ(tile.symbol, QStringLiteral("cart"));
        EXPECT_EQ(tile.subtitle, QStringLiteral("Disabled by company"));
        EXPECT_TRUE(tile.accessibleName.endsWith(QStringLiteral(" \u00B7 Disabled by company")));
    }
    OfflineStore bare(ownerCompany({}));
    CategoryLibraryState none(*bare, QStringLiteral("income"), false);
    EXPECT_FALSE(none.existing(preset));
}

TEST(CategoryLibraryStateTest, TilesFollowSelectionRightsAndSelectOnAdd)
{
    // The first expense preset already has a category in the company, the second has none, so the
    // two stand for a choice already made and a new addition.
    const EnterpriseCategoryPreset preset = libraryPreset(QStringLiteral("expense"));
    const EnterpriseCategoryPreset fresh = libraryPreset(QStringLiteral("expense"), 1);
    Category made = fromPreset("e-made", preset);
    // Has neither a name nor a preset, so its tile must fall back to a general label and has no
    // group to show in its tooltip.
    Category unnamed = category("e-blank", "expense", {});
    const LedgerSnapshot owner = ownerCompany({ made, unnamed });
    struct Case
    {
        const char *name;
        LedgerSnapshot snapshot;
        bool selectOnAdd;
        bool presetEnabled;
        bool freshEnabled;
        bool companyEnabled;
    };
    // The owner can add the fresh preset whatever selectOnAdd says, because adding it still
    // changes something. Without the right to expenses all three tiles are off, even when the
    // opener wants to close on a choice.
    const Case cases[] = {
        // A chosen category's tiles are off unless the opener wants to close on a choice.
        { "owner", owner, false, false, true, false },
        { "owner, select on add", owner, true, true, true, true },
        { "no right to the kind", recorderCompany({ QStringLiteral("income") }, { made, unnamed }),
          true, false, false, false },
    };
    for (const Case &c : cases) {
        OfflineStore store(c.snapshot);
        CategoryLibraryState library(*store, QStringLiteral("expense"), c.selectOnAdd);
        EXPECT_EQ(library.presetTile(preset).enabled, c.presetEnabled) << c.name;
        EXPECT_EQ(library.presetTile(fresh).enabled, c.freshEnabled) << c.name;
        EXPECT_EQ(library.companyTile(unnamed).enabled, c.companyEnabled) << c.name;
    }

    OfflineStore store(owner);
    CategoryLibraryState library(*store, QStringLiteral("expense"), false);
    const CategoryLibraryTile madeTile = library.presetTile(preset);
    EXPECT_TRUE(madeTile.selected);
    // The name comes from the preset's translation for the interface language, while the symbol
    // comes from the category made from it.
    EXPECT_EQ(madeTile.name, preset.name(QStringLiteral("en-US")));
    EXPECT_EQ(madeTile.symbol, QStringLiteral("cart"));
    EXPECT_EQ(madeTile.tooltip,
              madeTile.name + QStringLiteral(" \u00B7 ")
                  + EnterpriseCategoryCatalog::groupName(preset.group, QStringLiteral("en-US")));
    EXPECT_EQ(madeTile.accessibleName, madeTile.name + QStringLiteral(" \u00B7 Selected"));
    const CategoryLibraryTile freshTile = library.presetTile(fresh);
    EXPECT_EQ(freshTile.symbol, fresh.symbol);
    EXPECT_EQ(freshTile.accessibleName, freshTile.name + QStringLiteral(" \u00B7 Add category"));
    const CategoryLibraryTile blank = library.companyTile(unnamed);
    EXPECT_EQ(blank.name, QStringLiteral("Uncategorized"));
    EXPECT_EQ(blank.tooltip, QStringLiteral("Uncategorized"));
}

// The minimum follows the longest label but is held between two bounds that grow with the
// argument. The lower one is five times the argument, 12 giving 60 and 24 giving 120; for 12 the
// upper one is 144.
TEST(CategoryLibraryStateTest, GridMinimumStaysBetweenItsBounds)
{
    QList<Category> categories;
    OfflineStore store(ownerCompany({}));
    CategoryLibraryState library(*store, QStringLiteral("expense"), false);
    // On this tab the labels are the company's categories, so an empty company leaves nothing to
    // measure and the lower bound applies.
    library.companyLibrary = true;
    EXPECT_EQ(library.gridMinimum(12), 60); // no labels
    EXPECT_EQ(library.gridMinimum(24), 120);

    // The snapshot is replaced under the same library object, so the new width shows that labels
    // are read from the store at each call and not kept from construction.
    store->showPreview(ownerCompany({ category("short", "expense", english("Tea")) }));
    EXPECT_EQ(library.gridMinimum(12), 60);
    store->showPreview(ownerCompany(
        { category("long", "expense",
                   english("Extraordinarilylongcategorynamewithoutanyspaceatallforanyone")) }));
    EXPECT_EQ(library.gridMinimum(12), 144);
}

TEST(CategoryLibraryStateTest, PresetWhoseCategoryIsAlreadyChosenFinishesWithoutCreating)
{
    // Opened from the entry form, a tile whose category exists and is chosen must not send a
    // create again: it finishes with the existing category at once.
    const EnterpriseCategoryPreset preset = libraryPreset(QStringLiteral("expense"));
    OfflineStore store(ownerCompany({ fromPreset("e-made", preset) }));
    CategoryLibraryState library(*store, QStringLiteral("expense"), true);
    // Both spies have to exist before add() runs, since a QSignalSpy records only what is emitted
    // after its construction.
    QSignalSpy added(&library, &CategoryLibraryState::added);
    QSignalSpy dismissed(&library, &CategoryLibraryState::dismissRequested);
    EXPECT_EQ(settle(library.add(preset)), nullptr);
    // This one must be an ASSERT, because the next line reads the first recorded signal and would
    // go out of range if there were none.
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added.at(0).at(0).toString(), QStringLiteral("e-made"));
    EXPECT_EQ(dismissed.size(), 1);
    EXPECT_EQ(library.lastAddedID(), QStringLiteral("e-made"));
    // Nothing is left pending and no error is set, while the status reads as it does after an
    // addition, so the opener sees a finished choice.
    EXPECT_FALSE(library.pendingID());
    EXPECT_FALSE(library.localError());
    EXPECT_EQ(library.statusKey(), QStringLiteral("addedHint"));
}

TEST(CategoryLibraryStateTest, ActionsReturnAtTheGuardWithoutTouchingTheFailureText)
{
    const EnterpriseCategoryPreset preset = libraryPreset(QStringLiteral("income"));
    // The right covers expense only and the library is opened for income, so both actions stop at
    // the permission check. The changed signal stays silent, which means that listeners are not
    // made to redraw for a refused press.
    OfflineStore store(recorderCompany({ QStringLiteral("expense") }, {}));
    CategoryLibraryState library(*store, QStringLiteral("income"), false);
    QSignalSpy changed(&library, &CategoryLibraryState::changed);
    EXPECT_EQ(settle(library.add(preset)), nullptr);
    EXPECT_EQ(settle(library.choose(category("i-x", "income", english("X")))), nullptr);
    EXPECT_EQ(changed.size(), 0);
    EXPECT_FALSE(library.pendingID());
    EXPECT_FALSE(library.lastAddedID());
}
