/*
 * Checks how interface texts are found for a key and a locale. The general lookup goes from the
 * language's own table to the Chinese one, then to a built-in fallback table, and finally to a
 * placeholder. The shell and ledger copy tables hand keys they lack to that lookup, while access
 * and language words return an unknown key as it is. Small tables built in the tests pin the order
 * of the steps; the other tests read the shipped texts.
 */
#include "foundation/AccessCopy.h"
#include "foundation/L.h"
#include "foundation/LanguageSelectionCopy.h"
#include "foundation/LedgerV3Copy.h"
#include "foundation/MemberAccessCopy.h"
#include "foundation/ShellCopy.h"

#include <gtest/gtest.h>

namespace {

// Builds lookup tables from pairs of a language code and its key-to-text map, so a test can decide
// exactly which languages exist.
ResourceStringTables
tables(std::initializer_list<std::pair<QString, QHash<QString, QString>>> byCode)
{
    ResourceStringTables result;
    for (const auto &[code, table] : byCode)
        result.byCode.insert(code, table);
    return result;
}

// Decodes the literals as UTF-8 explicitly, since many expected texts are Vietnamese or Chinese.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// Each step is reached only when the ones before it have no text. With only a Chinese table,
// "save" for vi-VN comes out in Chinese, but "moreRecordInfo", which that table lacks, comes from
// the fallback table in Vietnamese.
TEST(TextLookupTest, ResourceTableOfTheLanguageThenChineseThenFallbackThenPlaceholder)
{
    const ResourceStringTables withVietnamese = tables({
        { "vi", { { "save", u("Lưu lại") }, { "moreRecordInfo", u("Chi tiết") } } },
        { "zh-Hans", { { "save", u("保存") }, { "unknownLabel", u("未命名") } } },
    });
    const ResourceStringTables chineseOnly = tables({
        { "zh-Hans", { { "save", u("保存") }, { "unknownLabel", u("未命名") } } },
    });
    // With no tables at all, the fallback table still answers known keys, and an unknown one gets
    // the built-in placeholder.
    const ResourceStringTables none;
    struct Case
    {
        // The cases only point at the tables, which therefore have to be declared before them and
        // outlive the loop.
        const ResourceStringTables *tables;
        const char *key;
        const char *locale;
        const char *expected;
    } cases[] = {
        { &withVietnamese, "save", "vi-VN", "Lưu lại" },
        // A bundle text wins over the fallback table.
        { &withVietnamese, "moreRecordInfo", "vi-VN", "Chi tiết" },
        // No Vietnamese table: the Chinese one is asked; it lacks the key, so the fallback
        // table answers in the locale's own column.
        { &chineseOnly, "moreRecordInfo", "vi-VN", "Thông tin thêm" },
        { &chineseOnly, "save", "vi-VN", "保存" },
        { &chineseOnly, "moreRecordInfo", "id-ID", "Informasi lainnya" },
        { &chineseOnly, "moreRecordInfo", "en-GB", "More information" },
        { &chineseOnly, "moreRecordInfo", "pt-BR", "更多信息" },
        // Known nowhere: the table's placeholder, or the built-in one; never the key.
        { &chineseOnly, "noSuchKey", "en-US", "未命名" },
        { &none, "noSuchKey", "en-US", "未命名项目" },
        { &none, "summary", "en-US", "Summary" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(L::lookup(c.key, c.locale, *c.tables), u(c.expected)) << c.key << " " << c.locale;
}

TEST(TextLookupTest, AnEntryEqualToItsKeyCountsAsMissing)
{
    // A text identical to its key is treated as untranslated, so the lookup moves on to the
    // fallback table's "Summary". The table is filed under "en" and asked for as "en-US", so the
    // region is not needed to match it.
    const ResourceStringTables sameAsKey = tables({ { "en", { { "summary", "summary" } } } });
    EXPECT_EQ(L::lookup("summary", "en-US", sameAsKey), "Summary");
}

TEST(TextLookupTest, ShippedTablesAnswerTheGenericKeys)
{
    EXPECT_EQ(L{ "en-US" }("cancel"), "Cancel");
    EXPECT_EQ(L{ "id-ID" }("save"), "Simpan");
    EXPECT_EQ(L{ "zh-CN" }("app"), "Brinvale");
    // The placeholder has its own translation for Vietnamese, while a locale without a column,
    // such as fr-FR below, gets the Chinese one.
    EXPECT_EQ(L{ "vi-VN" }("noSuchKey"), u("Mục chưa đặt tên"));
    EXPECT_EQ(L{ "fr-FR" }("noSuchKey"), u("未命名项目"));
}

TEST(TextLookupTest, ShellTablesHandMissingKeysToTheLookupWithoutLoopingBack)
{
    // Both would recurse forever if the lookup called the fallback table's own text().
    EXPECT_EQ(LedgerV3Copy::text("noSuchKey", "en-US"), "Unnamed item");
    EXPECT_EQ(ShellCopy::text("reports", "en-US"), "Unnamed item");
    EXPECT_EQ(ShellCopy::text("save", "id-ID"), "Simpan");
    EXPECT_EQ(LedgerV3Copy::text("cancel", "zh-CN"), u("取消"));
}

// The language part alone picks the column, so "id" and "id-ID" agree, as do "en-US" and "en-GB".
// An unlisted language such as "pt-BR", and even an empty locale, falls to Chinese.
TEST(TextLookupTest, ColumnsByLocalePrefix)
{
    struct Case
    {
        const char *locale;
        const char *summary;
        const char *tryExample;
    } cases[] = {
        { "vi-VN", "Tổng hợp", "Dùng thử Brinvale" }, { "id-ID", "Ringkasan", "Coba Brinvale" },
        { "id", "Ringkasan", "Coba Brinvale" },       { "en-US", "Summary", "Try Brinvale" },
        { "en-GB", "Summary", "Try Brinvale" },       { "zh-Hans", "汇总", "体验 Brinvale" },
        { "pt-BR", "汇总", "体验 Brinvale" },         { "", "汇总", "体验 Brinvale" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(LedgerV3Copy::text("summary", c.locale), u(c.summary)) << c.locale;
        EXPECT_EQ(ShellCopy::text("tryExample", c.locale), u(c.tryExample)) << c.locale;
    }
    // The shell table's own text wins over the lookup's.
    EXPECT_EQ(ShellCopy::text("cancel", "vi-VN"), u("Hủy"));
    // Two keys share one text; comparing them with each other keeps the check free of the wording.
    EXPECT_EQ(ShellCopy::text("done", "en-US"), ShellCopy::text("inviteDone", "en-US"));
}

TEST(TextLookupTest, AccessWordsAndRoleNames)
{
    EXPECT_EQ(AccessCopy::text("template.viewer", "vi-VN"), u("Chủ / đối tác chỉ xem"));
    EXPECT_EQ(AccessCopy::text("template.viewer", "en-US"), "Owner / partner viewing");
    EXPECT_EQ(AccessCopy::text("template.viewer", "ko-KR"), u("老板／合伙人查阅"));
    // Unlike the shell and ledger tables, this one returns the key itself when it has no text.
    EXPECT_EQ(AccessCopy::text("noSuchKey", "en-US"), "noSuchKey");

    // Roles are looked up by code. "viewer" gives the same words as "template.viewer" above, and a
    // code without a name, such as "auditor", gives the placeholder rather than the bare code.
    struct Case
    {
        const char *code;
        const char *locale;
        const char *expected;
    } roles[] = {
        { "owner", "zh-CN", "公司所有者" },     { "partner", "vi-VN", "Đối tác" },
        { "finance", "id-ID", "Keuangan" },     { "employee", "id-ID", "Karyawan" },
        { "employee", "en-US", "Employee" },    { "viewer", "en-US", "Owner / partner viewing" },
        { "member", "en-US", "Member" },        { "admin", "vi-VN", "Quản trị viên" },
        { "auditor", "en-US", "Unnamed item" },
    };
    for (const Case &c : roles)
        EXPECT_EQ(AccessCopy::role(c.code, c.locale), u(c.expected)) << c.code;
    // The role name and the account purpose share the key "employee" in different tables.
    EXPECT_EQ(AccessCopy::text("employee", "id-ID"), "Akun khusus karyawan");
}

TEST(TextLookupTest, LanguageWordsAndOwnNames)
{
    EXPECT_EQ(LanguageSelectionCopy::text("system", "en-US"), "Follow system");
    EXPECT_EQ(LanguageSelectionCopy::text("system", "zh-CN"), u("跟随系统"));
    // An unknown word comes back as its key, not as a placeholder.
    EXPECT_EQ(LanguageSelectionCopy::text("other", "en-US"), "other");
    EXPECT_EQ(LanguageSelectionCopy::nativeName("en"), "English");
    EXPECT_EQ(LanguageSelectionCopy::nativeName("id-ID"), "Bahasa Indonesia");
    EXPECT_EQ(LanguageSelectionCopy::nativeName("vi"), u("Tiếng Việt"));
    // A language that is not offered is named as Simplified Chinese, in line with the Chinese
    // fallback of the text tables.
    EXPECT_EQ(LanguageSelectionCopy::nativeName("fr-FR"), u("简体中文"));
}

} // namespace
