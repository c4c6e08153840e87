/*
 * Checks the lookup from symbol names to drawing resources, in both directions. One test feeds in
 * the names the interface draws, the category icons and the preset symbols, and wants a resource
 * path for each. Another pins the table's own order and uniqueness against the catalog. The last
 * feeds in names that must not resolve and wants the fallback drawing instead.
 */
#include "catalog/SymbolTable.h"
#include "catalog/EnterpriseCategoryCatalog.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Symbols the pages and buttons draw besides category icons.
const QStringList kInterfaceSymbols{
    "arrow.2.squarepath",
    "arrow.clockwise",
    "arrow.counterclockwise",
    "arrow.down",
    "arrow.down.arrow.up",
    "arrow.down.doc",
    "arrow.down.left",
    "arrow.down.to.line",
    "arrow.left.arrow.right",
    "arrow.triangle.swap",
    "arrow.up.arrow.down",
    "arrow.up.right",
    "arrow.uturn.backward",
    "arrow.uturn.backward.circle",
    "book.closed",
    "calendar",
    "calendar.badge.clock",
    "chart.bar",
    "chart.pie",
    "chart.xyaxis.line",
    "checklist",
    "checkmark",
    "checkmark.circle",
    "checkmark.circle.fill",
    "chevron.down",
    "chevron.left",
    "chevron.right",
    "circle",
    "circle.lefthalf.filled",
    "clock",
    "clock.arrow.circlepath",
    "clock.badge.checkmark",
    "doc.badge.plus",
    "doc.text",
    "ellipsis.circle",
    "equal.circle",
    "exclamationmark.circle",
    "exclamationmark.triangle.fill",
    "externaldrive",
    "flag",
    "gearshape",
    "globe",
    "info.circle",
    "line.3.horizontal.decrease",
    "line.3.horizontal.decrease.circle",
    "list.bullet",
    "list.bullet.rectangle",
    "lock",
    "lock.fill",
    "magnifyingglass",
    "paperclip",
    "person.2",
    "person.badge.key",
    "person.crop.circle",
    "person.crop.circle.badge.clock",
    "person.crop.square",
    "pin",
    "pin.slash",
    "plus",
    "sidebar.left",
    "slider.horizontal.3",
    "square.and.arrow.down",
    "square.and.arrow.up",
    "square.grid.2x2",
    "tag",
    "text.alignleft",
    "tray.and.arrow.down",
    "wallet.bifold",
    "xmark",
};

// A preset symbol may repeat an icon id; the repeat is looked up again and does no harm.
TEST(SymbolTableTest, EverySymbolInUseHasADrawing)
{
    QStringList inUse = kInterfaceSymbols;
    for (const EnterpriseCategoryIcon &icon : EnterpriseCategoryCatalog::icons())
        inUse.append(icon.id);
    for (const EnterpriseCategoryPreset &preset : EnterpriseCategoryCatalog::presets())
        inUse.append(preset.symbol);
    for (const QString &symbol : inUse) {
        const std::optional<QString> path = SymbolTable::resourcePath(symbol);
        // Must stop the test here: the next line reads through the optional, which holds nothing
        // for a symbol without a drawing.
        ASSERT_TRUE(path.has_value()) << symbol.toStdString();
        EXPECT_TRUE(path->startsWith(":/icons/") && path->endsWith(".svg")) << path->toStdString();
    }
}

TEST(SymbolTableTest, SymbolsAreUniqueKeysAndCategoryIconsComeFirst)
{
    const QStringList symbols = SymbolTable::symbols();
    // The set drops repeats, so the sizes agree only when no symbol is listed twice.
    EXPECT_EQ(QSet<QString>(symbols.begin(), symbols.end()).size(), symbols.size());
    QStringList catalog;
    for (const EnterpriseCategoryIcon &icon : EnterpriseCategoryCatalog::icons())
        catalog.append(icon.id);
    // Compares order as well as content: the first entries must follow the catalog's own sequence.
    EXPECT_EQ(symbols.mid(0, catalog.size()), catalog);
}

TEST(SymbolTableTest, UnknownOrPathLikeNamesGetTheFallback)
{
    // The lookup is exact: "cart" is a key, but other case, a leading space, the resource path and
    // the drawing's base name are not.
    for (const QString &name :
         { QString(), QString("no.such.symbol"), QString("CART"), QString(" cart"),
           QString(":/icons/shopping-cart.svg"), QString("../../etc/passwd"), QString("/tmp/x.svg"),
           QString("shopping-cart") }) {
        EXPECT_FALSE(SymbolTable::resourcePath(name).has_value()) << name.toStdString();
        EXPECT_EQ(SymbolTable::resourcePathOrFallback(name), SymbolTable::kFallbackResource);
    }
    // Shows that a known name still gets its own drawing from the same call.
    EXPECT_EQ(SymbolTable::resourcePathOrFallback("cart"), ":/icons/shopping-cart.svg");
}

} // namespace
