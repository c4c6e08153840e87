/*
 * Supplies the wording of the report pages from two constant tables, each paired with a lookup by
 * key and locale. The lookups form a one-way chain: ReportAnalysisCopy::text tries its own table,
 * then calls ReportCopy::text, which tries its table and then calls FinanceCopy::text. The nearest
 * table therefore decides the wording, and a key may stand in several tables with different texts.
 * Entries written as constants come from FinanceCopyTexts and are used under several keys or in
 * place of spelled-out texts.
 */
#include "shared/ReportCopy.h"

#include "shared/FinanceCopy.h"
#include "shared/FinanceCopyTexts.h"

namespace ReportCopy {

using namespace FinanceCopyTexts;

// Each spelled-out row gives a key and then its Chinese, Indonesian, Vietnamese and English texts,
// in that order. Nothing in a row names the language, so swapped texts would compile and show the
// wrong one. Some keys share a constant: "recordedIncome", "income" and "inflow" all use kIncome,
// and "recordedExpense", "expense" and "outflow" all use kExpenses. Changing such a constant
// changes all its keys at once; to reword just one of them, give that row its own four texts.
const WordTable &table()
{
    // The hints state calculation rules in words, so a change to a calculation has to be carried
    // into all four languages. weekYearHint, for instance, promises a comparison with 52 weeks
    // earlier: 52 × 7 is 364 days, a whole number of weeks, so Monday meets Monday. Four rows give
    // different reasons for a missing comparison and are not interchangeable: "partialHistory" for
    // a partly recorded period, "beforeStart" for one before the books begin, "unconfirmedHistory"
    // for an unconfirmed start date and "comparisonUnavailable" for gaps in the period compared
    // with.
    static const WordTable words{
        { "reports", { "报表", "Laporan", "Báo cáo", "Reports" } },
        { "incomeExpense",
          { "收支分析", "Analisis arus kas", "Phân tích thu chi", "Cash analysis" } },
        { "category", { "分类", "Kategori", "Danh mục", "Categories" } },
        { "fundMovements", { "资金分布", "Posisi dana", "Phân bổ tiền", "Fund distribution" } },
        { "openReports",
          { "查看完整报表", "Lihat laporan lengkap", "Xem báo cáo đầy đủ", "View full report" } },
        { "openLedger",
          { "在账本中查看", "Lihat di buku kas", "Xem trong sổ giao dịch", "View in ledger" } },
        { "companyMenu", { "公司", "Perusahaan", "Công ty", "Company" } },
        { "scopeUnavailable",
          { "账户已不可查看", "Akun tidak dapat diakses", "Không còn quyền xem tài khoản",
            "Account no longer accessible" } },
        { "reportUnavailable",
          { "报表范围不可用", "Cakupan laporan tidak tersedia", "Phạm vi báo cáo không khả dụng",
            "Report scope unavailable" } },
        { "chooseScope",
          { "请选择有权查看的账户与币种。", "Pilih akun dan mata uang yang dapat diakses.",
            "Chọn tài khoản và loại tiền được phép xem.",
            "Choose an accessible account and currency." } },
        { "compare", { "对比", "Perbandingan", "So sánh", "Compare" } },
        { "previousPeriod", kPreviousPeriod },
        { "previousYear",
          { "去年同期", "Periode sama tahun lalu", "Cùng kỳ năm trước", "Year over year" } },
        { "priorRange", kComparisonPeriod },
        { "weekYearHint",
          { "周同比对齐去年相同星期，即前52周。",
            "Perbandingan mingguan memakai minggu yang sama, 52 minggu sebelumnya.",
            "So sánh tuần với 52 tuần trước để khớp ngày trong tuần.",
            "Weekly year-over-year comparisons use 52 weeks earlier to align weekdays." } },
        { "partialHistory",
          { "此期间仅有部分记账历史，金额代表已记录部分；不计算增长率。",
            "Riwayat periode ini hanya sebagian. Jumlah mewakili catatan yang tersedia; "
            "pertumbuhan tidak dihitung.",
            "Kỳ này chỉ có một phần lịch sử. Số tiền phản ánh phần đã ghi; không tính tăng "
            "trưởng.",
            "This period has partial history. Amounts cover recorded activity; growth is "
            "unavailable." } },
        { "beforeStart",
          { "此期间早于开始记账日期，没有可比较的记录。",
            "Periode ini sebelum tanggal mulai pembukuan; riwayat pembanding tidak tersedia.",
            "Kỳ này trước ngày bắt đầu ghi sổ; chưa có lịch sử để so sánh.",
            "This period predates bookkeeping. Comparable history is unavailable." } },
        { "unconfirmedHistory",
          { "尚未确认开始记账日期，历史完整性未知，不计算增长率。",
            "Tanggal mulai pembukuan belum dikonfirmasi. Kelengkapan riwayat dan pertumbuhan "
            "belum diketahui.",
            "Chưa xác nhận ngày bắt đầu ghi sổ. Chưa rõ lịch sử đầy đủ nên không tính tăng "
            "trưởng.",
            "The bookkeeping start date is unconfirmed. History coverage and growth are "
            "unknown." } },
        { "comparisonUnavailable",
          { "比较期历史不完整，暂不计算变化。",
            "Riwayat pembanding tidak lengkap; perubahan tidak dihitung.",
            "Lịch sử kỳ so sánh chưa đầy đủ; chưa tính biến động.",
            "Comparison history is incomplete; changes are unavailable." } },
        { "recordedIncome", kIncome },
        { "recordedExpense", kExpenses },
        { "net", kSurplus },
        { "periodTable", { "期间明细", "Rincian periode", "Chi tiết kỳ", "Period breakdown" } },
        { "date", { "日期", "Tanggal", "Ngày", "Date" } },
        { "income", kIncome },
        { "expense", kExpenses },
        { "count", { "笔数", "Transaksi", "Số giao dịch", "Records" } },
        { "share", { "占比", "Porsi", "Tỷ trọng", "Share" } },
        { "change", { "变化", "Perubahan", "Biến động", "Change" } },
        { "amount", kAmount },
        { "categoryRanking",
          { "分类排行", "Peringkat kategori", "Xếp hạng danh mục", "Category ranking" } },
        { "categoryShareHint",
          { "占比按非负分类金额计算，整数舍入后合计100%；负净额不计算占比。",
            "Porsi dihitung dari jumlah kategori nonnegatif, dibulatkan agar total 100%. Nilai "
            "negatif tidak diberi porsi.",
            "Tỷ trọng dựa trên số tiền danh mục không âm, làm tròn để tổng là 100%. Không tính "
            "tỷ trọng khi có số âm.",
            "Shares use nonnegative category amounts, rounded to total 100%. Negative net "
            "categories have no share." } },
        { "opening", kBalanceBeforePeriod },
        { "closing", { "期末余额", "Saldo akhir", "Số dư cuối kỳ", "Closing balance" } },
        { "inflow", kIncome },
        { "outflow", kExpenses },
        { "fundBridge",
          { "资金来源与去向", "Sumber dan penggunaan dana", "Nguồn và sử dụng tiền",
            "Sources & uses of funds" } },
        { "bridgeRule", kBridgeRule },
        { "reconciled",
          { "与账面余额一致", "Sesuai saldo buku", "Khớp số dư sổ",
            "Reconciles to ledger balance" } },
        { "unreconciled",
          { "依据不足，暂无法核对余额", "Data belum cukup untuk rekonsiliasi",
            "Chưa đủ dữ liệu đối chiếu số dư", "Insufficient evidence to reconcile" } },
        { "capitalContribution",
          { "股东出资", "Setoran modal", "Góp vốn", "Capital contributions" } },
        { "distribution",
          { "分红预支、付款与退回", "Uang muka, pembayaran & pengembalian dividen",
            "Tạm ứng, chi và hoàn cổ tức", "Dividend advances, payments & returns" } },
        { "transfer",
          { "内部资金划拨", "Transfer dana internal", "Điều chuyển nội bộ",
            "Internal transfers" } },
        { "exchange",
          { "换汇变动", "Perubahan valuta", "Biến động đổi tiền", "Currency exchange" } },
        { "openingEntry",
          { "期初录入及更正", "Saldo awal & koreksi", "Số dư khởi tạo & điều chỉnh",
            "Opening entries & corrections" } },
        { "other",
          { "其他资金变动", "Pergerakan dana lainnya", "Biến động tiền khác",
            "Other fund movements" } },
        { "businessScope", kCashRules },
        { "noRows",
          { "此范围没有记录", "Tidak ada catatan dalam cakupan ini",
            "Không có giao dịch trong phạm vi này", "No records in this scope" } },
        { "future", kNotOccurred },
        { "showAllRows",
          { "显示全部", "Tampilkan semua baris", "Hiện tất cả các dòng", "Show all rows" } },
        { "hideRows", { "收起", "Tampilkan lebih sedikit", "Ẩn bớt các dòng", "Show fewer rows" } },
        { "historicalRefund",
          { "历史退款调整", "Penyesuaian pengembalian historis", "Điều chỉnh hoàn tiền lịch sử",
            "Historical refund adjustment" } },
    };
    // The table is a function-local static, built once on the first call, with thread-safe
    // initialisation. The reference returned stays good until the program's static objects are
    // destroyed, so callers need not copy the table.
    return words;
}

// Looks in this table first and asks FinanceCopy only on a miss. "opening", for example, is
// answered here with kBalanceBeforePeriod, whatever FinanceCopy holds under that key. The order
// matters: asking FinanceCopy first would let its wording replace the report wording wherever both
// know a key.
QString text(const QString &key, const QString &locale)
{
    // The result is tested before it is dereferenced, since a missing key yields nothing to read.
    if (const auto found = table().find(key, locale))
        return *found;
    // Key and locale go on unchanged, and what an unknown key finally gives is left to
    // FinanceCopy. A key that is misspelled or removed from the table above is therefore not
    // noticed here: the compiler cannot see it, and the lookup simply moves on. When renaming a
    // key, search for its string in the pages as well.
    return FinanceCopy::text(key, locale);
}

} // namespace ReportCopy

namespace ReportAnalysisCopy {

using namespace FinanceCopyTexts;

// Four keys stand both here and in ReportCopy: "transfer", "exchange", "capitalContribution" and
// "distribution". They are deliberate candidates for different wording: "transfer" reads
// "Same-currency transfers" here but "Internal transfers" there. Even where the English agrees, as
// for "capitalContribution", the Chinese texts differ. Deleting one of these rows as a duplicate
// would not leave a gap but would silently switch the analysis parts to the ReportCopy wording.
const WordTable &table()
{
    // Long texts are split into neighbouring string literals, which the compiler joins without
    // adding anything, so a space between words must stand inside one of the quotes. The Chinese
    // texts need none, as where sourcesHint is split. matrixHint explains the dash as the mark of
    // an account that does not support a currency; if the matrix marks such cells differently, all
    // four texts must follow. sourcesHint likewise names what the cash groups leave out: opening
    // adjustments and noncash offsets.
    static const WordTable words{
        { "matrixAllCurrencies",
          { "余额矩阵包含全部原币", "Matriks saldo mencakup semua mata uang",
            "Ma trận số dư gồm mọi nguyên tệ",
            "Balance matrix includes all original currencies" } },
        { "missingReceipts",
          { "待补凭证", "Bukti belum lengkap", "Chứng từ cần bổ sung", "Missing receipts" } },
        { "exportCurrencies",
          { "导出各币种", "Ekspor semua mata uang", "Xuất các tiền tệ", "Export currencies" } },
        { "exportCurrency",
          { "导出当前币种", "Ekspor mata uang ini", "Xuất tiền tệ hiện tại",
            "Export current currency" } },
        { "analysisScope",
          { "当前分析", "Analisis saat ini", "Phân tích hiện tại", "Current analysis" } },
        { "selectedAccounts",
          { "已选账户", "Akun terpilih", "Tài khoản đã chọn", "Selected accounts" } },
        { "selectAccounts",
          { "选择分析账户", "Pilih akun analisis", "Chọn tài khoản phân tích",
            "Choose analysis accounts" } },
        { "noSelection",
          { "尚未选择账户", "Belum ada akun dipilih", "Chưa chọn tài khoản",
            "No accounts selected" } },
        { "operatingAccounts",
          { "经营账户", "Akun operasional", "Tài khoản hoạt động", "Operating accounts" } },
        { "reserveAccounts",
          { "员工专属账户", "Akun khusus karyawan", "Tài khoản nhân viên", "Employee accounts" } },
        { "matrix",
          { "账户与币种余额", "Saldo akun dan mata uang", "Số dư theo tài khoản và tiền tệ",
            "Balances by account and currency" } },
        { "matrixHint",
          { "截至所选日期的账面余额；各币种独立合计。— 表示账户不支持该币种。",
            "Saldo buku pada tanggal pilihan; total terpisah per mata uang. — berarti mata uang "
            "tidak didukung.",
            "Số dư sổ sách đến ngày đã chọn; cộng riêng từng loại tiền. — là tiền tệ không được "
            "hỗ trợ.",
            "Book balances at the selected cutoff; totals stay in each original currency. — "
            "means the account does not support that currency." } },
        { "unknown", { "未知", "Belum diketahui", "Chưa rõ", "Unknown" } },
        { "selectedTotal",
          { "所选账户合计", "Total akun terpilih", "Tổng tài khoản đã chọn",
            "Selected account total" } },
        { "allTotal",
          { "全部可见账户合计", "Total akun yang terlihat", "Tổng tài khoản được xem",
            "All visible account total" } },
        { "accountChanges",
          { "账户余额变动", "Perubahan saldo akun", "Biến động số dư tài khoản",
            "Account balance movements" } },
        { "sources",
          { "资金来源与用途", "Sumber dan penggunaan dana", "Nguồn và sử dụng tiền",
            "Sources and uses of cash" } },
        { "sourcesHint",
          { "各业务组组成当前范围的全部流入和流出。划拨与换汇保留实际方向；期初调整和非现金抵扣不计"
            "流量"
            "。",
            "Kelompok membentuk seluruh arus masuk dan keluar cakupan ini. Transfer dan valuta "
            "mengikuti arah aktual; saldo awal dan perhitungan nonkas dikecualikan.",
            "Các nhóm tạo thành toàn bộ tiền vào và ra của phạm vi này. Điều chuyển và đổi tiền "
            "theo hướng thực tế; loại trừ số dư khởi tạo và cấn trừ phi tiền mặt.",
            "Groups explain all inflows and outflows in this scope. Transfers and exchange "
            "retain their actual direction; opening adjustments and noncash offsets are "
            "excluded." } },
        { "dailyCash",
          { "日常收付", "Penerimaan dan pembayaran harian", "Thu chi thường ngày",
            "Daily receipts and payments" } },
        { "otherCash",
          { "其他资金变动", "Pergerakan dana lainnya", "Biến động tiền khác",
            "Other cash movements" } },
        { "transfer",
          { "同币划拨", "Transfer mata uang sama", "Điều chuyển cùng tiền tệ",
            "Same-currency transfers" } },
        { "exchange", kCurrencyExchange },
        { "capitalContribution", { "出资", "Setoran modal", "Góp vốn", "Capital contributions" } },
        { "distribution",
          { "分红付款、预支与退回", "Pembayaran, uang muka, dan pengembalian dividen",
            "Trả, tạm ứng và hoàn cổ tức", "Dividend payments, advances and returns" } },
        { "refund", { "退款", "Pengembalian dana", "Hoàn tiền", "Refunds" } },
        { "records",
          { "查看本期记录", "Lihat catatan periode", "Xem giao dịch trong kỳ",
            "View period records" } },
        { "scopeHint",
          { "下方筛选仅影响当前分析，上方卡片始终显示全部可见账户。",
            "Filter di bawah hanya memengaruhi analisis; kartu atas tetap mencakup semua akun "
            "terlihat.",
            "Bộ lọc dưới chỉ áp dụng cho phân tích; thẻ trên luôn gồm mọi tài khoản được xem.",
            "Analysis filters apply below. The cards above always cover all visible "
            "accounts." } },
        { "scopeChanged",
          { "所选账户权限或支持币种已变化，请重新选择分析范围。",
            "Akses atau mata uang akun berubah. Pilih ulang cakupan analisis.",
            "Quyền hoặc tiền tệ tài khoản đã thay đổi. Chọn lại phạm vi phân tích.",
            "Account access or supported currencies changed. Choose the analysis scope "
            "again." } },
        { "cashTotal",
          { "全部资金", "Seluruh arus kas", "Toàn bộ dòng tiền", "All cash movements" } },
        { "noSources",
          { "本期没有资金流量；余额和期初调整请查看资金分布。",
            "Tidak ada arus kas periode ini; lihat posisi dana untuk saldo dan penyesuaian "
            "awal.",
            "Kỳ này không có dòng tiền; xem phân bổ tiền để biết số dư và điều chỉnh khởi tạo.",
            "No cash movements this period. See Fund distribution for balances and opening "
            "adjustments." } },
    };
    // Like the table of ReportCopy, this one is built on first use and handed out by reference.
    // The two are separate objects, so reading this table directly shows only the analysis rows,
    // without the fallback that text() adds.
    return words;
}

// A key can pass through three lookups here. "refund" is found in this table at once; "opening" is
// missing here and is found by ReportCopy; a key that neither table has reaches FinanceCopy. The
// chain does not run the other way: ReportCopy::text called with "refund" does not look here but
// goes on to FinanceCopy. Code that needs an analysis text must therefore call this function and
// not the one of the same name in ReportCopy.
QString text(const QString &key, const QString &locale)
{
    // The unqualified table() is the one of this namespace. Moving this function into another
    // namespace would change which table it searches, with no change to the line itself.
    if (const auto found = table().find(key, locale))
        return *found;
    // Calls the text function of ReportCopy and not its table, so that the step to FinanceCopy is
    // kept.
    return ReportCopy::text(key, locale);
}

} // namespace ReportAnalysisCopy
