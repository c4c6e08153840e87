/*
 * Guards the four word tables behind the category pages. One test walks every row for its size and
 * empty texts, the other looks words up through each table's text function. Three of the tables
 * choose the language by a case-sensitive prefix, while the form's table resolves the locale
 * first, so the same odd code can read differently between them.
 */
#include "categories/CategoryOrderCopy.h"
#include "categories/EnterpriseCategoryCopy.h"
#include "shared/CategoryLibraryCopy.h"
#include "shared/CategoryManagementCopy.h"

#include <gtest/gtest.h>

#include <functional>

TEST(CategoryCopyTest, EveryTableHasItsRowsInFourLanguages)
{
    struct Case
    {
        const char *name;
        const WordTable &table;
        // An exact count, so a row added to or dropped from a table fails until this number is
        // changed too.
        qsizetype rows;
    };
    const Case cases[] = {
        { "management", CategoryManagementCopy::table(), 34 },
        { "library", CategoryLibraryCopy::table(), 17 },
        { "order", CategoryOrderCopy::table(), 11 },
        { "form", EnterpriseCategoryCopy::table(), 3 },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.table.rows().size(), c.rows) << c.name;
        for (auto it = c.table.rows().cbegin(); it != c.table.rows().cend(); ++it) {
            // EXPECT_STRNE compares the characters; a plain comparison would only compare the
            // pointers.
            for (const char *text : { it->zh, it->id, it->vi, it->en })
                EXPECT_STRNE(text, "") << c.name << " " << it.key().toStdString();
        }
    }
}

TEST(CategoryCopyTest, ColumnsFollowTheLocalePrefixAndMissingKeysComeBack)
{
    using Lookup = std::function<QString(const QString &, const QString &)>;
    // The four functions are held under one type, so a single list of cases can run through all of
    // them.
    const Lookup management = CategoryManagementCopy::text;
    const Lookup library = CategoryLibraryCopy::text;
    const Lookup order = CategoryOrderCopy::text;
    const Lookup form = EnterpriseCategoryCopy::text;
    struct Case
    {
        // A reference to one of the four locals above, which must outlive the cases.
        const Lookup &lookup;
        const char *key;
        const char *locale;
        // For a key the table lacks this is the key itself, unchanged. Keys are case-sensitive
        // too: "Title" comes back as "Title".
        const char *expected;
    };
    const Case cases[] = {
        { management, "selectionUnknown", "en-US",
          "The selection result is unconfirmed. Retry the same selection, or close and refresh "
          "to check." },
        { management, "selectionUnknown", "id-ID",
          "Hasil pilihan belum pasti. Coba ulang pengaturan yang sama, atau tutup dan muat ulang "
          "untuk memeriksa." },
        // The key names the stored state, the text what the user sees.
        { management, "archived", "en-US", "Inactive" },
        { management, "archived", "zh-CN", "已停用" },
        { management, "hidePersonal", "vi-CA", "Ẩn" },
        // The prefix test is case-sensitive, and any other Chinese code reads Chinese.
        { management, "active", "EN-US", "使用中" },
        { management, "active", "zh-TW", "使用中" },
        { management, "active", "", "使用中" },
        { management, "Title", "en-US", "Title" },
        { library, "add", "vi-VN", "Thêm danh mục" },
        { library, "add", "en-US", "Add category" },
        { library, "add", "en-GB", "Add category" },
        { library, "add", "fr-FR", "添加类别" },
        { library, "nothing", "id-ID", "nothing" },
        { order, "sort", "en-US", "Company order" },
        { order, "noSiblings", "id-ID", "Belum ada kategori untuk jenis ini" },
        { order, "missing", "vi-VN", "missing" },
        // The form's own words resolve the locale first, so a lower-case code still reads English.
        { form, "searchIcons", "en-us", "Search icon uses" },
        { form, "searchIcons", "id_ID", "Cari kegunaan ikon" },
        { form, "searchIcons", "fr-FR", "搜索图标用途" },
        { form, "missing", "en-US", "missing" },
    };
    // Both sides are decoded as UTF-8, since the expected texts hold Vietnamese and Chinese
    // letters that Latin-1 would garble.
    for (const Case &c : cases) {
        EXPECT_EQ(c.lookup(QString::fromUtf8(c.key), QString::fromUtf8(c.locale)),
                  QString::fromUtf8(c.expected))
            << c.key << " " << c.locale;
    }
}
