/*
 * Holds the wording of the flow panel and the filter controls in four languages and looks a word
 * up by key and locale. Callers pass plain string keys, which the compiler does not check, so
 * renaming a key here means changing it at each place that asks for it. The direction picker and
 * the column heads use separate keys even where their words are now equal, such as "incomeFilter"
 * and "inflow", so that one can be reworded without the other.
 */
#include "ledger/LedgerFilterCopy.h"

namespace LedgerFilterCopy {

// Built on the first call and kept until the program ends, so the returned reference stays valid
// for callers that hold on to it.
const WordTable &table()
{
    // Each entry gives its words in the order Chinese, Indonesian, Vietnamese, English. Nothing in
    // an entry names its language, so a word put in the wrong place shows up under another locale.
    // Long texts are split into adjacent literals, which the compiler joins with nothing between
    // them: where the language puts spaces between words, the space must stand inside the quotes
    // at the split.
    static const WordTable words{
        { "direction",
          { "收支筛选", "Filter pemasukan/pengeluaran", "Lọc thu chi",
            "Income and expense filter" } },
        { "all", { "全部", "Semua", "Tất cả", "All" } },
        { "inflow", { "收入", "Pemasukan", "Thu", "Income" } },
        { "outflow", { "支出", "Pengeluaran", "Chi", "Expenses" } },
        { "incomeFilter", { "收入", "Pemasukan", "Thu", "Income" } },
        { "expenseFilter", { "支出", "Pengeluaran", "Chi", "Expenses" } },
        { "net", { "结余", "Selisih", "Chênh lệch", "Surplus" } },
        { "more", { "筛选", "Filter", "Bộ lọc", "Filters" } },
        { "currencyShort", { "币种", "Mata uang", "Tiền tệ", "Currency" } },
        { "accountShort", { "账户", "Akun", "Tài khoản", "Account" } },
        { "scopeFilter",
          { "币种与账户", "Mata uang dan akun", "Tiền tệ và tài khoản", "Currency and account" } },
        { "clear", { "清除", "Hapus", "Xóa", "Clear" } },
        { "summary",
          { "本期收支", "Arus dana periode ini", "Dòng tiền trong kỳ", "Cash flow this period" } },
        { "scope",
          { "收支口径", "Dasar pemasukan dan pengeluaran", "Phạm vi thu chi",
            "Income and expense basis" } },
        { "scopeHint",
          { "按当前日期、账户、币种、搜索和筛选统计实际资金进出，包含分红付款、预支、退回、出资、划"
            "拨"
            "和换汇。内部划拨按可见账户分别记流入和流出；同币双边均可见时净额为零。期初和预支抵扣不"
            "重复计收支。收入/"
            "支出筛选只切换账单方向，不改变汇总。结余不是经营利润或账户余额，各币种"
            "不合计。",
            "Mencakup arus dana aktual sesuai tanggal, akun, mata uang, pencarian, dan filter: "
            "dividen, uang muka, pengembalian, modal, transfer, dan valuta. Transfer dihitung pada "
            "tiap sisi akun yang terlihat; neto nol jika kedua sisi semata uang terlihat. Saldo "
            "awal dan perhitungan uang muka tidak dihitung ulang. Filter pemasukan/pengeluaran "
            "hanya mengubah arah daftar. Selisih bukan laba atau saldo; mata uang tidak "
            "digabungkan.",
            "Tính tiền vào/ra theo ngày, tài khoản, tiền tệ, tìm kiếm và bộ lọc: cổ tức, tạm ứng, "
            "hoàn trả, góp vốn, chuyển và đổi tiền. Chuyển nội bộ tính theo từng phía được phép "
            "xem; ròng bằng không khi thấy cả hai phía cùng tiền tệ. Không tính lại số dư đầu kỳ "
            "hay cấn trừ tạm ứng. Lọc thu/chi chỉ đổi hướng danh sách. Chênh lệch không phải lợi "
            "nhuận hoặc số dư; không cộng tiền tệ.",
            "Actual money movements within the selected dates, accounts, currencies, search, and "
            "filters include dividends, advances, returns, capital, transfers, and exchanges. "
            "Transfers count each visible account side; both sides in one currency net to zero. "
            "Opening balances and advance offsets are not counted again. Income/expense changes "
            "list direction only. Surplus is neither operating profit nor account balance. "
            "Currencies are separate." } },
        { "unavailable",
          { "此范围暂不能完整统计收支", "Pemasukan dan pengeluaran belum dapat dihitung lengkap",
            "Chưa thể tính đầy đủ thu chi",
            "Income and expenses cannot yet be fully calculated for this scope" } },
        { "unresolved",
          { "部分冲销缺少可见原记录，金额暂不汇总。",
            "Sebagian pembalikan tidak memiliki catatan asli yang terlihat; total belum tersedia.",
            "Một số giao dịch đảo thiếu bản gốc được phép xem; chưa có tổng tiền.",
            "Some reversals lack a visible original record. Totals are unavailable." } },
        { "overflow",
          { "金额超出统计范围，请缩小筛选范围。", "Jumlah melampaui batas; persempit filter.",
            "Số tiền vượt giới hạn; hãy thu hẹp bộ lọc.",
            "The amount exceeds the calculation range. Narrow your filters." } },
    };
    return words;
}

QString text(const QString &key, const QString &locale)
{
    // A misspelt key does not fail: it appears on screen as the key itself, so "sumary" would be
    // shown as that word.
    return table().textOrKey(key, locale);
}

} // namespace LedgerFilterCopy
