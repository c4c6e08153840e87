/*
 * Holds the words for dividend movements and advance offsets in four languages and looks them up
 * by key. text() goes through table(), which builds the words on first use and keeps them for
 * later calls. distributionLedgerTitle takes its movement word from here, so the keys "advance",
 * "payment", "return" and "cash" must keep matching the strings it passes.
 */
#include "shared/DistributionSettlementCopy.h"

namespace DistributionSettlementCopy {

// Some keys also exist in DividendsCopy with other wording: "return" names a past movement here
// ("Dividend advance return") but an action there ("Record return"), and "batch" is "Allocation
// period" here but "Allocation" there. Choose the table by what the text must say, not by the key
// alone.
const WordTable &table()
{
    // Each entry lists its texts as Chinese, Indonesian, Vietnamese, English. The position alone
    // tells the language, so swapping two texts shows the wrong language without any compile
    // error.
    static const WordTable words{
        { "advance", { "分红预支", "Uang muka dividen", "Tạm ứng cổ tức", "Dividend advance" } },
        { "payment", { "分红付款", "Pembayaran dividen", "Thanh toán cổ tức", "Dividend paid" } },
        { "return",
          { "分红预支退回", "Pengembalian uang muka dividen", "Hoàn tạm ứng cổ tức",
            "Dividend advance return" } },
        { "cash", { "分红资金", "Dana dividen", "Tiền cổ tức", "Dividend funds" } },
        { "related",
          { "关联预支抵扣", "Perhitungan uang muka terkait", "Cấn trừ tạm ứng liên quan",
            "Related advance offsets" } },
        { "sameBatch",
          { "同批次预支抵扣", "Perhitungan uang muka alokasi ini", "Cấn trừ tạm ứng cùng đợt",
            "Advance offsets in this allocation" } },
        { "nonCash",
          { "抵扣不产生资金收支，不重复扣减账户余额。",
            "Perhitungan tidak menimbulkan arus kas atau mengurangi saldo lagi.",
            "Cấn trừ không tạo dòng tiền và không trừ số dư lần nữa.",
            "Offsets create no cash flow and do not deduct the account balance again." } },
        { "sameBatchHint",
          { "以下为同一参与人、币种及分配批次的抵扣，不代表此笔付款另有资金收支。",
            "Perhitungan berikut milik peserta, mata uang, dan alokasi yang sama; bukan arus kas "
            "tambahan dari pembayaran ini.",
            "Các khoản cấn trừ cùng người nhận, tiền tệ và đợt phân bổ; không tạo dòng tiền "
            "thêm cho lần thanh toán này.",
            "These offsets share the participant, currency and allocation. They do not create "
            "additional cash flow for this payment." } },
        { "none",
          { "暂无关联抵扣记录", "Belum ada perhitungan terkait", "Chưa có cấn trừ liên quan",
            "No related offsets" } },
        { "batch", { "分配归属期", "Periode alokasi", "Kỳ phân bổ", "Allocation period" } },
        { "advanceDate",
          { "原预支日期", "Tanggal uang muka asal", "Ngày tạm ứng gốc", "Original advance date" } },
        { "noCashShort",
          { "不涉及资金变动", "Tanpa arus kas", "Không có dòng tiền", "No cash flow" } },
    };
    return words;
}

// A key that isn't in this table is not looked for in DividendsCopy; it comes back as the key.
QString text(const QString &key, const QString &locale)
{
    return table().textOrKey(key, locale);
}

} // namespace DistributionSettlementCopy
