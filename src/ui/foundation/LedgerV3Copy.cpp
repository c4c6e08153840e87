/*
 * Supplies fixed interface wording in four languages, for summaries, filters, notes and exchange
 * rates. The words sit in one constant table, built on first use and shared by all callers. A
 * lookup asks this table first and hands a key it lacks to the general lookup, with the same
 * locale. An entry here therefore decides what text() returns even where the general lookup knows
 * the same key.
 */
#include "foundation/LedgerV3Copy.h"

#include "foundation/L.h"

namespace LedgerV3Copy {

// Hands out the table itself, not a copy. As a static inside the function it is built at the first
// call, so code that runs while other source files are still initialising their globals can
// already use it, and C++ lets one thread build it while others wait. Callers may keep the
// reference, but must not use it from destructors that run after this static is gone at exit.
const WordTable &table()
{
    // Each entry is a key and its texts in the order Chinese, Indonesian, Vietnamese, English. The
    // texts carry no language mark, so two swapped ones still compile and show up in the wrong
    // language. Long texts are split into neighbouring literals that the compiler joins: a piece
    // must bring its own space at the seam, as "combined " does before "total.", while Chinese
    // needs none. A comma lost between two languages would join them into one text and move the
    // later ones up a place.
    static const WordTable words{
        { "browseByMonth",
          { "返回按月浏览", "Kembali ke tampilan bulanan", "Quay lại xem theo tháng",
            "Back to monthly view" } },
        { "emptyPeriod",
          { "此期间没有记录", "Tidak ada catatan pada periode ini",
            "Không có giao dịch trong kỳ này", "No records in this period" } },
        { "summary", { "汇总", "Ringkasan", "Tổng hợp", "Summary" } },
        { "visibleAccounts",
          { "全部可见账户", "Semua akun yang dapat dilihat", "Tất cả tài khoản được xem",
            "All visible accounts" } },
        { "visibleResults",
          { "筛选记录", "Catatan terfilter", "Giao dịch đã lọc", "Filtered records" } },
        { "filter", { "筛选", "Filter", "Bộ lọc", "Filter" } },
        { "purpose",
          { "用途／分类", "Keperluan / kategori", "Mục đích / danh mục", "Purpose / Category" } },
        { "accountMember",
          { "账户／成员", "Akun / anggota", "Tài khoản / thành viên", "Account / Member" } },
        { "receiptShort", { "凭证", "Bukti", "Chứng từ", "Documents" } },
        { "withReceipt", { "有凭证", "Ada bukti", "Có chứng từ", "With receipt" } },
        { "withoutReceipt", { "无凭证", "Tanpa bukti", "Chưa có chứng từ", "Without receipt" } },
        { "exportVisibleRecords",
          { "设置导出范围", "Atur cakupan ekspor", "Chọn phạm vi xuất", "Set export scope" } },
        { "periodIncome", { "总收入", "Total pemasukan", "Tổng thu", "Total income" } },
        { "netExpense", { "总支出", "Total pengeluaran", "Tổng chi", "Total expenses" } },
        { "periodNet", { "本期结余", "Selisih periode", "Chênh lệch trong kỳ", "Period surplus" } },
        { "selectCurrency", { "选择币种", "Pilih mata uang", "Chọn tiền tệ", "Choose currency" } },
        { "selectSummaryCurrency",
          { "选择一种币种查看汇总", "Pilih satu mata uang untuk ringkasan",
            "Chọn một tiền tệ để xem tổng hợp", "Choose one currency to view the summary" } },
        { "singleCurrencyExplanation",
          { "各币种独立核算，不换算成一个总额。",
            "Setiap mata uang dihitung terpisah, tanpa digabungkan menjadi satu nilai.",
            "Mỗi tiền tệ được tính riêng, không quy đổi thành một tổng.",
            "Each currency is calculated separately, without conversion into a combined "
            "total." } },
        { "summaryUnavailable",
          { "此范围暂不能完整汇总", "Ringkasan cakupan ini belum lengkap",
            "Chưa thể tổng hợp đầy đủ phạm vi này",
            "A complete summary is not yet available for this scope" } },
        { "summaryIncomplete",
          { "部分冲销缺少可见原记录。请刷新或检查账户授权后重试。",
            "Sebagian pembalikan tidak memiliki catatan asli yang terlihat. Muat ulang atau "
            "periksa izin akun.",
            "Một số giao dịch đảo thiếu bản gốc được phép xem. Làm mới hoặc kiểm tra quyền tài "
            "khoản.",
            "Some reversals lack a visible original record. Refresh or check account "
            "permissions and try again." } },
        { "summaryOverflow",
          { "合计超过可显示范围，请缩小账户范围。",
            "Total melebihi batas tampilan. Persempit cakupan akun.",
            "Tổng vượt phạm vi hiển thị. Hãy thu hẹp tài khoản.",
            "The total exceeds the display range. Narrow the account scope." } },
        { "summaryRules",
          { "按所选月份、可见账户与单一原币统计。只含收入和支出；冲销在发生月份抵减原类型，分类沿用"
            "原"
            "记录。转账、换汇本金和期初余额不计入收支。",
            "Dihitung menurut bulan, akun yang terlihat, dan satu mata uang asli. Hanya "
            "pemasukan dan pengeluaran. Pembalikan mengurangi jenis asli pada bulan terjadinya "
            "dan memakai kategori asli. Transfer, pokok penukaran, dan saldo awal tidak "
            "termasuk.",
            "Tính theo tháng, tài khoản được xem và một tiền tệ gốc. Chỉ gồm thu và chi. Giao "
            "dịch đảo giảm loại gốc trong tháng phát sinh, giữ danh mục gốc. Không tính chuyển "
            "tiền, tiền gốc đổi tiền và số dư đầu kỳ.",
            "Calculated for the selected month, visible accounts and one original currency. "
            "Includes income and expenses only. Reversals reduce the original type in the month "
            "they occur, retaining the original category. Transfers, exchange principal and "
            "opening balances are excluded." } },
        { "summaryBalanceDifference",
          { "结余是本期收入减支出，不代表利润或账户余额。当前余额请到“账户”查看。",
            "Selisih adalah dana masuk dikurangi dana keluar periode ini, bukan laba atau saldo "
            "akun. Lihat saldo saat ini di Akun.",
            "Chênh lệch là tiền vào trừ tiền ra trong kỳ, không phải lợi nhuận hoặc số dư tài "
            "khoản. Xem số dư hiện tại trong Tài khoản.",
            "Surplus is this period’s income less expenses, not profit or an account balance. "
            "View current balances in Accounts." } },
        { "expenseCategories",
          { "支出分类", "Kategori pengeluaran", "Danh mục chi", "Expense categories" } },
        { "noExpenseCategories",
          { "此范围没有支出记录。", "Tidak ada pengeluaran dalam cakupan ini.",
            "Không có khoản chi trong phạm vi này.", "No expense records in this scope." } },
        { "negativeExpenseExplanation",
          { "负数表示本期冲回金额超过该分类本期支出；横条按金额绝对值比较。",
            "Nilai negatif berarti pembalikan melebihi pengeluaran kategori dalam periode ini; "
            "batang membandingkan nilai absolut.",
            "Số âm nghĩa là tiền đảo vượt chi của danh mục trong kỳ; thanh so sánh giá trị "
            "tuyệt đối.",
            "A negative amount means reversals exceed this category's expenses in the period. "
            "Bars compare absolute amounts." } },
        { "showTopFive",
          { "收起至前五项", "Tampilkan lima teratas", "Thu gọn còn năm mục", "Show top five" } },
        { "showAllCategories",
          { "查看全部分类", "Lihat semua kategori", "Xem tất cả danh mục",
            "View all categories" } },
        { "openContributingRecords",
          { "查看组成此金额的记录", "Lihat catatan penyusun jumlah ini",
            "Xem các giao dịch tạo nên số tiền này",
            "View the records that make up this amount" } },
        { "expandNote", { "展开备注", "Lihat catatan lengkap", "Mở rộng ghi chú", "Expand note" } },
        { "collapseNote", { "收起备注", "Ringkas catatan", "Thu gọn ghi chú", "Collapse note" } },
        { "moreRecordInfo",
          { "更多信息", "Informasi lainnya", "Thông tin thêm", "More information" } },
        { "actualExchangeRate",
          { "本次实际汇率", "Kurs transaksi ini", "Tỷ giá giao dịch này",
            "Actual exchange rate" } },
        { "actualExchangeRateHint",
          { "由记录的两端金额计算。", "Dihitung dari kedua jumlah yang dicatat.",
            "Tính từ hai số tiền đã ghi.", "Calculated from the two recorded amounts." } },
        { "bridgeCollapsedHint",
          { "展开查看收支、调拨与换汇等变化。",
            "Perluas untuk melihat pemasukan, pengeluaran, transfer, dan penukaran.",
            "Mở rộng để xem thu chi, chuyển tiền, đổi tiền và các biến động khác.",
            "Expand to see income, expenses, transfers, exchanges and other changes." } },
    };
    // Several texts above state rules of calculation and have to change in all four languages
    // together with the figures they explain. For a negative expense, 100 spent and 150 reversed
    // in one category within the period is an amount of -50, compared in the bars as 50. Keys do
    // not always match the words: netExpense reads "Total expenses" and receiptShort "Documents",
    // so read the text before reusing a key.
    return words;
}

// The table's texts have no placeholders to fill in. Keys are plain strings, so a misspelt one
// still compiles and simply goes on to the general lookup.
QString text(const QString &key, const QString &locale)
{
    if (auto found = table().find(key, locale))
        return *found;
    // Both lookups are asked with the caller's locale. The general one may read table() but must
    // not come back through text(): for a key absent here the two would call each other without
    // end.
    return L{ locale }(key);
}

} // namespace LedgerV3Copy
