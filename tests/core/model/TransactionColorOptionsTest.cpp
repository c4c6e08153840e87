/*
 * Pins the colour palette for transactions, the default colour of each coloured kind, and the
 * fallbacks for a colour choice or a name. Colour ids tie the parts together: defaults() and
 * colorID() yield ids, option() turns an id into its palette entry, and name() on that entry gives
 * the text for a locale. The tests only read the palette, and the one that alters an entry builds
 * its own.
 */
#include "model/TransactionColorOptions.h"

#include <gtest/gtest.h>

namespace {

using Preferences = std::optional<QMap<QString, QString>>;

TEST(TransactionColorOptionsTest, PaletteHoldsTheEightColoursInOrder)
{
    // The texts are UTF-8 literals, so they go through QString::fromUtf8 below before being
    // compared.
    struct Row
    {
        const char *id;
        const char *zh;
        const char *idText;
        const char *vi;
        const char *en;
        const char *light;
        const char *dark;
    } rows[] = {
        { "red", "红色", "Merah", "Đỏ", "Red", "B7473D", "FFAAA2" },
        { "green", "绿色", "Hijau", "Xanh lá", "Green", "267D48", "7ACA96" },
        { "blue", "蓝色", "Biru", "Xanh dương", "Blue", "185FCB", "82B1FF" },
        { "purple", "紫色", "Ungu", "Tím", "Purple", "7451A8", "C5A1F0" },
        { "orange", "橙色", "Jingga", "Cam", "Orange", "A45A15", "F5B879" },
        { "teal", "青绿色", "Hijau kebiruan", "Xanh ngọc", "Teal", "00796B", "6FD3C3" },
        { "pink", "玫红色", "Merah muda", "Hồng", "Pink", "AD3970", "F7A3CD" },
        { "graphite", "灰色", "Abu-abu", "Xám", "Gray", "5F6368", "B8BDC7" },
    };
    const QList<TransactionColorOption> &options = TransactionColorOptions::options();
    // This has to be an ASSERT: with a longer palette, the loop would read past the end of rows.
    ASSERT_EQ(options.size(), qsizetype(std::size(rows)));
    for (qsizetype i = 0; i < options.size(); ++i) {
        const Row &row = rows[i];
        const TransactionColorOption expected{ row.id,
                                               { { "zh-CN", QString::fromUtf8(row.zh) },
                                                 { "id-ID", QString::fromUtf8(row.idText) },
                                                 { "vi-VN", QString::fromUtf8(row.vi) },
                                                 { "en-US", QString::fromUtf8(row.en) } },
                                               row.light,
                                               row.dark };
        EXPECT_EQ(options[i], expected) << row.id;
        // option() returns an optional, and an empty one never equals a value, so this line also
        // fails if the id is not found.
        EXPECT_EQ(TransactionColorOptions::option(row.id), expected) << row.id;
    }
}

TEST(TransactionColorOptionsTest, OptionMatchesTheIdExactly)
{
    // Index 7 is the last of the eight entries.
    EXPECT_EQ(TransactionColorOptions::option("graphite"), TransactionColorOptions::options()[7]);
    // Neither case nor spaces are normalised, and other properties of an entry do not work as
    // keys: "gray" is close to the English name of graphite, and "B7473D" is the light value of
    // red.
    for (const char *id : { "Red", "RED", " red", "gray", "", "B7473D" })
        EXPECT_FALSE(TransactionColorOptions::option(id)) << id;
}

TEST(TransactionColorOptionsTest, DefaultsCoverTheFourColouredKinds)
{
    // Whole maps are compared, so a default added for a fifth kind fails here as well.
    const QMap<QString, QString> expected{ { "expense", "red" },
                                           { "income", "green" },
                                           { "transfer", "blue" },
                                           { "exchange", "purple" } };
    EXPECT_EQ(TransactionColorOptions::defaults(), expected);
}

TEST(TransactionColorOptionsTest, ColorIdTakesAValidChoiceForAColouredKindOnly)
{
    // Two checks decide the result. A kind without a default gives graphite whatever the
    // preferences say, so refund with teal is still graphite. For a coloured kind, its own
    // preference counts only if it is an exact palette id: teal is taken, while "Teal", "magenta"
    // and "" fall back to red. Preferences for other kinds play no part, so income stays green
    // when only expense and transfer are set.
    struct Case
    {
        const char *kind;
        Preferences preferences;
        const char *expected;
    } cases[] = {
        { "expense", std::nullopt, "red" },
        { "expense", QMap<QString, QString>{}, "red" },
        { "expense", QMap<QString, QString>{ { "expense", "teal" } }, "teal" },
        { "exchange", QMap<QString, QString>{ { "exchange", "graphite" } }, "graphite" },
        { "expense", QMap<QString, QString>{ { "expense", "Teal" } }, "red" },
        { "expense", QMap<QString, QString>{ { "expense", "magenta" } }, "red" },
        { "expense", QMap<QString, QString>{ { "expense", "" } }, "red" },
        { "income", QMap<QString, QString>{ { "expense", "teal" }, { "transfer", "pink" } },
          "green" },
        { "transfer", QMap<QString, QString>{ { "expense", "teal" }, { "transfer", "pink" } },
          "pink" },
        { "refund", std::nullopt, "graphite" },
        { "refund", QMap<QString, QString>{ { "refund", "teal" } }, "graphite" },
        { "opening", QMap<QString, QString>{ { "opening", "red" } }, "graphite" },
        { "Expense", QMap<QString, QString>{ { "Expense", "teal" } }, "graphite" },
        { "", std::nullopt, "graphite" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(TransactionColorOptions::colorID(c.kind, c.preferences), c.expected) << c.kind;
}

TEST(TransactionColorOptionsTest, NameFollowsTheResolvedLocale)
{
    // Dereferencing without a check relies on "green" being in the palette, which the first test
    // pins.
    const TransactionColorOption green = *TransactionColorOptions::option("green");
    // The language part decides: en_GB with an underscore reaches the en-US text, and a bare "id"
    // reaches Indonesian. An unsupported language or an empty locale ends at Chinese, and so does
    // in-ID, because its region alone does not select Indonesian.
    struct Case
    {
        const char *locale;
        const char *expected;
    } cases[] = {
        { "vi-VN", "Xanh lá" }, { "en-US", "Green" }, { "en_GB", "Green" }, { "id", "Hijau" },
        { "zh-Hant", "绿色" },  { "fr-FR", "绿色" },  { "", "绿色" },       { "in-ID", "绿色" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(green.name(c.locale), QString::fromUtf8(c.expected)) << c.locale;
    EXPECT_EQ(TransactionColorOptions::option("graphite")->name("en-US"), "Gray");
}

TEST(TransactionColorOptionsTest, NameFallsBackToChineseThenTheId)
{
    // Only two names are given, and both colour values are empty, which name() does not need.
    TransactionColorOption partial{ "red", { { "zh-CN", "红" }, { "en-US", "Red" } }, "", "" };
    EXPECT_EQ(partial.name("vi-VN"), QString::fromUtf8("红"));
    // With Chinese gone, the next fallback is the id. The result for id-ID is therefore "red" in
    // lower case, not the English "Red" that is still in the map.
    partial.names.remove("zh-CN");
    EXPECT_EQ(partial.name("id-ID"), "red");
    EXPECT_EQ(partial.name("en"), "Red");
}

} // namespace
