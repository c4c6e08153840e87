/*
 * Tests how the catalog finds an English name for a category. A name stored under "en-US" wins;
 * failing that, the English name of the preset is used, provided the kind agrees and the stored
 * Chinese, Indonesian or Vietnamese names are still those of the preset. In the remaining cases
 * the result is nullopt, meaning that no English name can be given.
 */
#include "catalog/EnterpriseCategoryCatalog.h"

#include <gtest/gtest.h>

namespace {

// Id and symbol are the same for each category made here, so differences between results come from
// the kind, the names and the preset id.
Category category(const QString &kind, const QMap<QString, QString> &names,
                  std::optional<QString> presetID)
{
    Category made;
    made.id = "c1";
    made.kind = kind;
    made.names = names;
    made.symbol = "building.2";
    made.presetID = std::move(presetID);
    return made;
}

TEST(EnglishNameTest, FollowsTheOwnNameThenTheUnchangedPresetNames)
{
    const QString rent = QString::fromUtf8("场地租金");
    // The optional keeps two outcomes apart: a stored but empty English name comes back as an
    // empty string, while nullopt means none was found. One edited name is enough to lose the
    // preset's English name, even if another is unchanged.
    struct Case
    {
        const char *what;
        Category category;
        std::optional<QString> expected;
    } cases[] = {
        { "unchanged Chinese name", category("expense", { { "zh-CN", rent } }, "rent"),
          "Premises rent" },
        { "all three unchanged names",
          category("expense",
                   { { "zh-CN", rent },
                     { "id-ID", "Sewa tempat" },
                     { "vi-VN", QString::fromUtf8("Tiền thuê mặt bằng") } },
                   "rent"),
          "Premises rent" },
        { "only the Indonesian name, unchanged",
          category("expense", { { "id-ID", "Sewa tempat" } }, "rent"), "Premises rent" },
        { "edited Chinese name", category("expense", { { "zh-CN", "办公室租金" } }, "rent"),
          std::nullopt },
        { "one of three names edited",
          category("expense", { { "zh-CN", rent }, { "vi-VN", "Thuê văn phòng" } }, "rent"),
          std::nullopt },
        { "kind differs from the preset's", category("income", { { "zh-CN", rent } }, "rent"),
          std::nullopt },
        { "unknown preset", category("expense", { { "zh-CN", rent } }, "no-such-preset"),
          std::nullopt },
        { "no preset id", category("expense", { { "zh-CN", rent } }, std::nullopt), std::nullopt },
        { "names only under other codes",
          category("expense", { { "fr-FR", "Loyer" }, { "zh-TW", rent } }, "rent"), std::nullopt },
        { "no names at all", category("expense", {}, "rent"), std::nullopt },
        { "own English name wins", category("expense", { { "en-US", "Shop rent" } }, "rent"),
          "Shop rent" },
        { "own empty English name without a preset",
          category("expense", { { "en-US", "" } }, std::nullopt), QString() },
        { "own English name beside edited names",
          category("expense", { { "zh-CN", "办公室租金" }, { "en-US", "Office" } }, "rent"),
          "Office" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(EnterpriseCategoryCatalog::englishName(c.category), c.expected) << c.what;
}

TEST(EnglishNameTest, EveryPresetMadeCategoryKeepsItsPresetsEnglishName)
{
    for (const EnterpriseCategoryPreset &preset : EnterpriseCategoryCatalog::presets()) {
        QMap<QString, QString> names = preset.names;
        // With the English name left in, the category's own name would answer and the preset would
        // not be consulted. The removal works on a copy, so the preset still holds the value to
        // compare with.
        names.remove("en-US");
        EXPECT_EQ(EnterpriseCategoryCatalog::englishName(category(preset.kind, names, preset.id)),
                  preset.names.value("en-US"))
            << preset.id.toStdString();
    }
}

} // namespace
