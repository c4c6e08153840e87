/*
 * Checks the words that EntryCopy, RefundEntryCopy and EntryWords return for a key and a locale
 * string, and the equality of NumericDraftFormat. The tests call the lookups directly, without a
 * fixture or shared state, so they can run in any order. Expected texts with letters outside ASCII
 * are UTF-8 literals and go through QString::fromUtf8 before the comparison. The loops over a
 * table of cases print the locale, key or code of a failed row.
 */
#include "shared/EntryCopy.h"
#include "shared/EntryWords.h"
#include "shared/NumericDraftFormat.h"

#include <gtest/gtest.h>

namespace {

// The language at the start of the locale picks the column, so en-GB gets the English text
// whatever its region. The rows for fr-FR, zh-TW and an empty locale expect the Chinese text as
// the fallback. ID-ID expects it too, because the prefix is compared with its case.
TEST(EntryWordTablesTest, ColumnByCaseSensitivePrefix)
{
    struct Case
    {
        const char *locale;
        const char *pinFull;
    } cases[] = {
        { "vi-VN", "Tối đa 8 mục ghim cho loại này. Bỏ ghim một mục trước khi ghim mục này." },
        { "en-GB",
          "You can pin up to 8 categories of this type. Unpin one before pinning this "
          "category." },
        { "id-ID",
          "Maksimal 8 sematan untuk jenis ini. Lepas satu sebelum menyematkan kategori "
          "ini." },
        { "fr-FR", "此类型最多固定8项。请先取消一项，再固定此分类。" },
        { "zh-TW", "此类型最多固定8项。请先取消一项，再固定此分类。" },
        { "", "此类型最多固定8项。请先取消一项，再固定此分类。" },
        { "ID-ID", "此类型最多固定8项。请先取消一项，再固定此分类。" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(EntryCopy::text("pinFull", c.locale), QString::fromUtf8(c.pinFull)) << c.locale;
    EXPECT_EQ(EntryWords::text("uncertain", "vi-VN"),
              QString::fromUtf8("Chưa xác nhận kết quả lưu. Nội dung đã khóa; thử lại yêu cầu cũ "
                                "để tránh ghi trùng."));
    EXPECT_EQ(RefundEntryCopy::text("save", "id-ID"), "Simpan pengembalian");
}

TEST(EntryWordTablesTest, ReceiptWordsInEveryLanguage)
{
    struct Case
    {
        const char *key;
        const char *zh, *id, *vi, *en;
    } cases[] = {
        { "recordedTime", "入账时间", "Waktu pencatatan", "Thời gian ghi sổ", "Recorded at" },
        { "removeDraftReceipt", "从草稿移除", "Hapus dari draf", "Gỡ khỏi bản nháp",
          "Remove from draft" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(EntryCopy::text(c.key, "zh-CN"), QString::fromUtf8(c.zh)) << c.key;
        EXPECT_EQ(EntryCopy::text(c.key, "id-ID"), QString::fromUtf8(c.id)) << c.key;
        EXPECT_EQ(EntryCopy::text(c.key, "vi-VN"), QString::fromUtf8(c.vi)) << c.key;
        EXPECT_EQ(EntryCopy::text(c.key, "en-US"), QString::fromUtf8(c.en)) << c.key;
    }
}

TEST(EntryWordTablesTest, AMissingKeyComesBackUnchanged)
{
    // Each key is a slip away from a real one: pinFul for pinFull, saved for save, uncertian for
    // uncertain. Getting the key back in every language rules out a match by prefix.
    for (const char *locale : { "zh-CN", "id-ID", "vi-VN", "en-US" }) {
        EXPECT_EQ(EntryCopy::text("pinFul", locale), "pinFul");
        EXPECT_EQ(RefundEntryCopy::text("saved", locale), "saved");
        EXPECT_EQ(EntryWords::text("uncertian", locale), "uncertian");
    }
}

TEST(EntryWordTablesTest, CurrencyLabelsOnlyForTheCatalogueCodes)
{
    // A known code gives its name in the language of the locale, then a space and the code. CHF,
    // the lowercase usd and the empty code come back as they were passed.
    struct Case
    {
        const char *code;
        const char *locale;
        const char *label;
    } cases[] = {
        { "USD", "en-US", "US dollar USD" },
        { "USD", "zh-CN", "美元 USD" },
        { "JPY", "id-ID", "Yen Jepang JPY" },
        { "VND", "vi-VN", "Đồng Việt Nam VND" },
        { "CHF", "en-US", "CHF" },
        { "usd", "en-US", "usd" },
        { "", "en-US", "" },
        { "sent", "en-US", "sent" }, // another key of the table is no currency
    };
    for (const Case &c : cases)
        EXPECT_EQ(EntryWords::currency(c.code, c.locale), QString::fromUtf8(c.label)) << c.code;
}

TEST(EntryWordTablesTest, MessagesKeepTheirPunctuation)
{
    // U+FF1A is the fullwidth colon of Chinese text; a message ending in an ASCII colon would fail
    // here.
    EXPECT_TRUE(EntryWords::text("reserveInsufficient", "zh-CN").endsWith(QChar(0xFF1A)));
    EXPECT_TRUE(EntryWords::text("reserveUnknown", "zh-CN").endsWith(QChar(0xFF1A)));
    EXPECT_EQ(EntryWords::text("currencyChanged", "en-US"),
              "Currency changed. Enter the amount again in:");
    EXPECT_EQ(EntryWords::text("compressionFailed", "en-US"),
              "The image could not be compressed or is still larger than 10 MB. Choose a smaller "
              "or clearer file.");
}

TEST(EntryWordTablesTest, DraftFormatsCompareByLocale)
{
    EXPECT_EQ(NumericDraftFormat{ "en-US" }, NumericDraftFormat{ "en-US" });
    EXPECT_NE(NumericDraftFormat{ "en-US" }, NumericDraftFormat{ "id-ID" });
}

} // namespace
