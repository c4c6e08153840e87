/*
 * Supplies the wording of the money pages in Chinese, Indonesian, Vietnamese and English. A page
 * asks text() for a key. text() looks in the one table that table() builds on first use, and
 * passes a key it does not find there to LedgerV3Copy, so an entry here wins over one of the same
 * key further down. Labels and rules that serve several keys are held as constants in the unnamed
 * namespace and entered in the table under each key. The table is const and the locale comes with
 * every call, so the functions keep no current language and need no setup call.
 */
#include "shared/FinanceCopy.h"

#include "foundation/LedgerV3Copy.h"

namespace FinanceCopy {

namespace {

// One long rule text serves two keys.
constexpr LocalizedText kCashRules{
    "按所选期间、原币及可见账户统计实际收入与支出，包含分红预支、付款、退回、出资、划拨和换汇。"
    "期初及其冲销、非现金抵扣不计流量。结余＝收入－支出，不代表利润；不跨币合计。",
    "Arus dana aktual per periode, mata uang asli, dan akun yang dapat dilihat mencakup uang "
    "muka dividen, pembayaran, pengembalian, modal, transfer, dan penukaran valuta. Saldo awal, "
    "pembalikannya, dan perhitungan nonkas tidak dihitung. Selisih = pemasukan − pengeluaran, "
    "bukan laba. Mata uang tidak dijumlahkan.",
    "Dòng tiền thực tế theo kỳ, nguyên tệ và tài khoản được xem gồm tạm ứng cổ tức, thanh toán, "
    "hoàn trả, góp vốn, điều chuyển và đổi tiền. Không tính số dư khởi tạo, giao dịch đảo của số "
    "dư đó và cấn trừ không dùng tiền. Chênh lệch = thu − chi, không phải lợi nhuận; không cộng "
    "gộp tiền tệ.",
    "Actual cash flows for the selected period, original currency and visible accounts include "
    "dividend advances, payments, returns, contributions, transfers and exchange. Opening "
    "entries, their reversals and noncash offsets are excluded. Surplus = income − expenses, not "
    "profit. Currencies are not combined."
};

// Four keys share this label: incomeAfterLegacyRefund, grossIncome, netReceipts and income. They
// stay separate so that a page can ask for the figure it shows, while the reader sees one word for
// all of them. Editing the constant changes all four; to reword just one, give that key its own
// four texts in the table. The order of the texts is fixed: Chinese, Indonesian, Vietnamese,
// English. All four are plain strings, so two swapped languages still compile and show up only on
// screen. FinanceCopyTexts::kIncome has the same wording but is a separate object, so an edit here
// does not reach it.
constexpr LocalizedText kIncome{ "收入", "Pemasukan", "Thu", "Income" };
// Stands under recordedBalance and balanceShort. The wording says "book" on purpose to match
// balanceRules, which explains that the figure is recalculated from recorded entries up to a
// cutoff date and neither proves that the actual funds were verified nor gives the account's
// current balance. A shorter "Balance" would drop that limit. The labels closingBalance and
// openingBalance build on the same term in each language, for example "Closing book balance" and
// "Saldo buku akhir", so a new term here has to be carried into those entries by hand, as they
// spell it out themselves.
constexpr LocalizedText kBookBalance{ "账面余额", "Saldo buku", "Số dư sổ sách", "Book balance" };

} // namespace

// Gives access to the single table behind text(). It is public so that code outside this file can
// look up a key here without the fallback: a miss through table().find() is visible to the caller,
// while text() hides it by asking LedgerV3Copy. Because the table is a local static, it is built
// when the function is first called and not at program start, so the call also works while other
// static objects are still being set up. C++ guarantees that the construction runs once even if
// several threads make the first call together; later calls just return the same object.
const WordTable &table()
{
    // Each entry is a key and its four texts, with a comma between languages. Adjacent literals
    // without a comma join into one text, so a wrapped Latin line needs its blank before the
    // closing quote, and a lost comma merges two languages and shifts the rest. Similar entries
    // are not duplicates: reserveAccount and reserves differ only in English, singular against
    // plural. recordCount is lower case because it reads after a number, as in "12 records". Keep
    // formulas consistent: by netHint and bridgeHint, 1000 before the period, 500 income, 620
    // expenses and 50 opening entries give 1000 − 120 + 50 = 930.
    static const WordTable words{
        { "grossCategoriesHint",
          { "分类按实际资金方向统计，包括出资、分红、划拨和换汇。",
            "Kategori mengikuti arah dana sebenarnya, termasuk setoran modal, dividen, transfer, "
            "dan penukaran valuta.",
            "Danh mục theo chiều dòng tiền thực tế, gồm góp vốn, cổ tức, điều chuyển và đổi "
            "tiền.",
            "Categories follow actual cash direction, including contributions, dividends, "
            "transfers and exchange." } },
        { "showFundDetails",
          { "显示资金明细", "Tampilkan rincian dana", "Hiện chi tiết tiền", "Show fund details" } },
        { "hideFundDetails",
          { "隐藏资金明细", "Sembunyikan rincian dana", "Ẩn chi tiết tiền", "Hide fund details" } },
        { "incomeAfterLegacyRefund", kIncome },
        { "grossIncome", kIncome },
        { "legacyRefund",
          { "历史退款调整", "Penyesuaian pengembalian dana lama", "Điều chỉnh hoàn tiền cũ",
            "Legacy refund adjustments" } },
        { "legacyRefundHint",
          { "含历史退款调整。新的售后补贴按支出记录。",
            "Termasuk penyesuaian pengembalian dana lama. Subsidi purnajual baru dicatat sebagai "
            "pengeluaran.",
            "Bao gồm điều chỉnh hoàn tiền cũ. Khoản hỗ trợ sau bán hàng mới được ghi là chi.",
            "Includes legacy refund adjustments. New after-sales subsidies are recorded as "
            "expenses." } },
        { "refund",
          { "销售退款", "Pengembalian penjualan", "Hoàn tiền bán hàng", "Sales refunds" } },
        { "netReceipts", kIncome },
        { "netReceiptsHint",
          { "净收款＝收入－销售退款", "Penerimaan bersih = pemasukan − pengembalian penjualan",
            "Thu thuần = thu − hoàn tiền bán hàng", "Net receipts = income − sales refunds" } },
        { "refundCategories",
          { "退款分类", "Kategori pengembalian", "Danh mục hoàn tiền", "Refund categories" } },
        { "reserveRefund",
          { "员工账户销售退款", "Pengembalian penjualan akun karyawan",
            "Hoàn tiền bán hàng của nhân viên", "Employee sales refunds" } },
        { "refundSubset",
          { "员工账户的退款已计入销售退款，不计为日常支出。",
            "Pengembalian dari akun karyawan sudah termasuk dalam pengembalian penjualan dan "
            "tidak dihitung sebagai pengeluaran harian.",
            "Khoản hoàn tiền từ tài khoản nhân viên đã nằm trong hoàn tiền bán hàng và không tính "
            "là chi thường ngày.",
            "Refunds from employee accounts are included in sales refunds and are not counted as "
            "daily expenses." } },
        { "companyViewRestricted",
          { "此身份没有公司总览查看权限",
            "Identitas ini tidak memiliki izin melihat ikhtisar perusahaan",
            "Danh tính này không có quyền xem tổng quan công ty",
            "This identity cannot view the company overview" } },
        { "recentActivity",
          { "本期资金动态", "Aktivitas dana periode ini", "Biến động tiền trong kỳ",
            "Fund activity this period" } },
        { "fundsActivityBelow",
          { "本期资金变动见下方动态。",
            "Lihat pergerakan dana periode ini pada aktivitas di bawah.",
            "Xem biến động tiền của kỳ này ở phần hoạt động bên dưới.",
            "See this period's fund movements in the activity below." } },
        { "viewActivityCurrency",
          { "查看有收支的币种", "Lihat mata uang yang memiliki pemasukan atau pengeluaran",
            "Xem các tiền tệ có thu hoặc chi", "View currencies with income or expenses" } },
        { "moreAccounts",
          { "查看全部账户", "Lihat semua akun", "Xem tất cả tài khoản", "View all accounts" } },
        { "overview", { "概览", "Ikhtisar", "Tổng quan", "Overview" } },
        { "overviewTitle",
          { "资金概览", "Ikhtisar keuangan", "Tổng quan tài chính", "Financial overview" } },
        { "fundsOverview", { "资金总览", "Ikhtisar dana", "Tổng quan tiền", "Funds overview" } },
        { "dataReports", { "资金动态", "Aktivitas dana", "Biến động tiền", "Fund activity" } },
        { "needsReview", { "待核对", "Perlu ditinjau", "Cần xem lại", "Needs review" } },
        { "viewFundsDetail",
          { "查看资金明细", "Lihat rincian dana", "Xem chi tiết tiền", "View fund details" } },
        { "reserveExpense",
          { "其中：员工支出", "Di antaranya: pengeluaran karyawan", "Trong đó: chi của nhân viên",
            "Of which: employee expenses" } },
        { "noReserveAccounts",
          { "没有可查看的员工账户", "Tidak ada akun karyawan yang dapat dilihat",
            "Không có tài khoản nhân viên được xem", "No viewable employee accounts" } },
        { "reserveSubset",
          { "员工支出已包含在本期支出中，请勿重复相加。",
            "Pengeluaran karyawan sudah termasuk dalam pengeluaran periode ini. Jangan "
            "dijumlahkan lagi.",
            "Chi của nhân viên đã nằm trong chi của kỳ này. Đừng cộng thêm lần nữa.",
            "Employee expenses are already included in this period's expenses. Do not add them "
            "again." } },
        { "versusPrevious",
          { "较上期", "Dibanding periode sebelumnya", "So với kỳ trước",
            "Compared with previous period" } },
        { "comparisonPeriod",
          { "对比期间", "Periode pembanding", "Kỳ so sánh", "Comparison period" } },
        { "comparisonUnchanged",
          { "较上期持平", "Sama dengan sebelumnya", "Không đổi so với kỳ trước",
            "Unchanged from previous period" } },
        { "previousWasZero",
          { "上期为零", "Periode sebelumnya nol", "Kỳ trước bằng không",
            "Previous period was zero" } },
        { "amountChange",
          { "金额变化", "Perubahan jumlah", "Biến động số tiền", "Amount change" } },
        { "unequalComparison",
          { "比较期天数不同", "Jumlah hari berbeda", "Số ngày so sánh khác nhau",
            "Comparison periods have different numbers of days" } },
        { "noComparison",
          { "暂无可比数据", "Belum ada data pembanding", "Chưa có số liệu so sánh",
            "No comparable data yet" } },
        { "globalRules", kCashRules },
        { "comparisonRules",
          { "未结束的期间与上期相同进度对比；已结束的期间与上一个完整期间对比。上期为零、冲销后净额"
            "为"
            "负、日期无法对齐或数据不完整时，不显示增长率。",
            "Periode yang belum selesai dibandingkan dengan bagian yang sama dari periode "
            "sebelumnya; periode yang sudah selesai dibandingkan dengan periode lengkap "
            "sebelumnya. Persentase pertumbuhan tidak ditampilkan bila nilai sebelumnya nol, "
            "jumlah bersih setelah pembalikan negatif, tanggal tidak dapat diselaraskan, atau "
            "data tidak lengkap.",
            "Kỳ chưa kết thúc được so với cùng phần đã qua của kỳ trước; kỳ đã kết thúc được so "
            "với kỳ trọn vẹn trước đó. Không hiển thị tỷ lệ tăng trưởng khi giá trị kỳ trước bằng "
            "không, số ròng sau giao dịch đảo là số âm, ngày không thể khớp hoặc dữ liệu chưa đầy "
            "đủ.",
            "An unfinished period is compared with the same elapsed portion of the previous "
            "period; a completed period is compared with the previous completed period. No "
            "growth percentage is shown when the previous value is zero, the net amount after "
            "reversals is negative, dates cannot be aligned, or data is incomplete." } },
        { "backToCurrencies",
          { "返回全部币种", "Kembali ke semua mata uang", "Quay lại tất cả tiền tệ",
            "Back to all currencies" } },
        { "openCurrencyDetail",
          { "查看此币种资金明细", "Lihat rincian dana mata uang ini",
            "Xem chi tiết tiền của tiền tệ này", "View fund details for this currency" } },
        { "recordedBalance", kBookBalance },
        { "analysis",
          { "财务分析", "Analisis keuangan", "Phân tích tài chính", "Financial analysis" } },
        { "incomeExpenseAnalysis",
          { "收支分析", "Analisis arus kas", "Phân tích dòng tiền", "Cash flow analysis" } },
        { "purposeTab", { "用途", "Keperluan", "Mục đích", "Purpose" } },
        { "timeTab", { "时间", "Waktu", "Thời gian", "Time" } },
        { "accountsTab", { "账户", "Akun", "Tài khoản", "Accounts" } },
        { "accountDistribution",
          { "资金账户分布", "Dana per akun", "Tiền theo tài khoản", "Funds by account" } },
        { "reserveAccount",
          { "员工账户", "Akun karyawan", "Tài khoản nhân viên", "Employee account" } },
        { "currentOwner",
          { "当前负责人", "Penanggung jawab saat ini", "Người phụ trách hiện tại",
            "Current responsible person" } },
        { "reservesIncluded",
          { "员工账户中的资金已计入账面余额。",
            "Dana di akun karyawan sudah termasuk dalam saldo buku.",
            "Tiền trong tài khoản nhân viên đã nằm trong số dư sổ sách.",
            "Funds in employee accounts are already included in the book balance." } },
        { "balanceDelta",
          { "较期初余额变动", "Perubahan dari saldo awal", "Thay đổi so với số dư đầu kỳ",
            "Change from opening balance" } },
        { "periodReview",
          { "收支凭证情况", "Kelengkapan bukti pemasukan dan pengeluaran", "Chứng từ thu chi",
            "Income and expense documentation" } },
        { "reviewIncomplete",
          { "部分数据不完整，暂无法完整统计凭证记录数。",
            "Sebagian data belum lengkap. Jumlah catatan bukti belum dapat dihitung sepenuhnya.",
            "Một số dữ liệu chưa đầy đủ. Chưa thể tính đủ số giao dịch cần chứng từ.",
            "Some data is incomplete. The documentation record count cannot yet be calculated in "
            "full." } },
        { "noMaterialGaps",
          { "本期收支没有缺少凭证或分类的记录。",
            "Tidak ada pemasukan atau pengeluaran periode ini yang kurang bukti atau kategori.",
            "Kỳ này không có khoản thu chi nào thiếu chứng từ hoặc danh mục.",
            "No missing documents or categories for income and expenses in this period." } },
        { "allCurrencies", { "全部币种", "Semua mata uang", "Tất cả tiền tệ", "All currencies" } },
        { "originalCurrencies",
          { "各币种分别显示，金额不跨币种相加。",
            "Setiap mata uang ditampilkan terpisah. Jumlah tidak digabung antarmata uang.",
            "Mỗi tiền tệ hiển thị riêng. Không cộng số tiền giữa các tiền tệ.",
            "Each currency is shown separately. Amounts are not added across currencies." } },
        { "closingBalance",
          { "期末账面余额", "Saldo buku akhir", "Số dư sổ sách cuối kỳ", "Closing book balance" } },
        { "openingBalance",
          { "期初账面余额", "Saldo buku awal", "Số dư sổ sách đầu kỳ", "Opening book balance" } },
        { "income", kIncome },
        { "expense", { "支出", "Pengeluaran", "Chi", "Expenses" } },
        { "net", { "结余", "Selisih", "Chênh lệch", "Surplus" } },
        { "netHint",
          { "结余＝收入－支出，不代表利润。", "Selisih = pemasukan − pengeluaran, bukan laba.",
            "Chênh lệch = thu − chi, không phải lợi nhuận.",
            "Surplus = income − expenses, not profit." } },
        { "asOf", { "截至", "Hingga", "Đến ngày", "As of" } },
        { "before", { "早于", "Sebelum", "Trước ngày", "Before" } },
        { "scope", { "统计口径", "Dasar perhitungan", "Cơ sở tính", "Calculation basis" } },
        { "rules", kCashRules },
        { "balanceRules",
          { "余额按截止日前已记录的记录重新计算，不代表实际资金已核实，也不是账户的当前余额。",
            "Saldo dihitung ulang per tanggal batas dari catatan yang ada. Ini tidak berarti dana "
            "aktual sudah diverifikasi dan bukan saldo akun saat ini.",
            "Số dư được tính lại đến ngày chốt từ các giao dịch đã ghi. Điều này không có nghĩa "
            "tiền thực tế đã được xác minh và không phải số dư hiện tại của tài khoản.",
            "The balance is recalculated as of the cutoff date from recorded entries. It does not "
            "mean actual funds have been verified and is not the account's current balance." } },
        { "futurePeriod",
          { "所选期间尚未开始", "Periode yang dipilih belum dimulai", "Kỳ đã chọn chưa bắt đầu",
            "The selected period has not started" } },
        { "futureHint",
          { "请选择当前期间或已结束的期间，查看实际记录的数据。",
            "Pilih periode berjalan atau periode yang sudah selesai untuk melihat data yang "
            "tercatat.",
            "Chọn kỳ hiện tại hoặc kỳ đã kết thúc để xem dữ liệu đã ghi thực tế.",
            "Select the current period or a completed period to view actual recorded data." } },
        { "unavailable",
          { "此范围暂无法完整汇总", "Cakupan ini belum dapat diringkas sepenuhnya",
            "Chưa thể tổng hợp đầy đủ phạm vi này",
            "This scope cannot currently be summarized in full" } },
        { "incomplete",
          { "历史记录或期初余额依据不完整。请刷新或检查授权范围。缺失的金额不会显示为零。",
            "Riwayat catatan atau bukti saldo awal belum lengkap. Muat ulang atau periksa cakupan "
            "izin. Jumlah yang hilang tidak ditampilkan sebagai nol.",
            "Lịch sử giao dịch hoặc căn cứ số dư đầu kỳ chưa đầy đủ. Hãy làm mới hoặc kiểm tra "
            "phạm vi được cấp quyền. Số tiền bị thiếu không hiển thị là 0.",
            "Historical records or opening balance evidence are incomplete. Refresh or check the "
            "authorized scope. Missing amounts are not shown as zero." } },
        { "invalidDates",
          { "部分记录的日期无法参与计算，请检查相关记录。",
            "Tanggal sebagian catatan tidak dapat dipakai dalam perhitungan. Periksa catatan "
            "tersebut.",
            "Ngày của một số giao dịch không dùng được để tính. Hãy kiểm tra các giao dịch đó.",
            "Some record dates cannot be used in calculations. Check the affected records." } },
        { "unsupportedCurrency",
          { "所选账户不支持此币种", "Akun yang dipilih tidak mendukung mata uang ini",
            "Tài khoản đã chọn không hỗ trợ tiền tệ này",
            "The selected account does not support this currency" } },
        { "noAccounts",
          { "没有已授权的资金账户", "Tidak ada akun dana yang diizinkan",
            "Không có tài khoản tiền được cấp quyền", "No authorized fund accounts available" } },
        { "chooseCurrency",
          { "查看此币种", "Lihat mata uang ini", "Xem tiền tệ này", "View this currency" } },
        { "trend", { "资金流趋势", "Tren arus kas", "Xu hướng dòng tiền", "Cash flow trend" } },
        { "groupedByDay", { "按日", "Per hari", "Theo ngày", "By day" } },
        { "groupedByMonth", { "按月", "Per bulan", "Theo tháng", "By month" } },
        { "dailyDetails", { "每日明细", "Rincian harian", "Chi tiết theo ngày", "Daily details" } },
        { "monthlyDetails",
          { "每月明细", "Rincian bulanan", "Chi tiết theo tháng", "Monthly details" } },
        { "notOccurred", { "尚未发生", "Belum terjadi", "Chưa phát sinh", "Not yet occurred" } },
        { "futureDatesHint",
          { "这些日期尚未到来", "Tanggal-tanggal ini belum tiba", "Những ngày này chưa đến",
            "These future dates have not occurred yet" } },
        { "clearChartSelection",
          { "清除图表选择", "Hapus pilihan grafik", "Bỏ chọn trên biểu đồ",
            "Clear chart selection" } },
        { "noTrend",
          { "本期没有资金流记录。", "Tidak ada catatan arus kas pada periode ini.",
            "Kỳ này không có giao dịch dòng tiền.", "No cash flow records in this period." } },
        { "trendHint",
          { "选择一个时间段，查看其金额及对应记录。",
            "Pilih rentang waktu untuk melihat jumlah dan catatan di baliknya.",
            "Chọn một khoảng thời gian để xem số tiền và các giao dịch tạo nên số tiền đó.",
            "Select a time interval to view its amounts and underlying records." } },
        { "period", { "期间", "Periode", "Kỳ", "Period" } },
        { "kind", { "类型", "Jenis", "Loại", "Type" } },
        { "amount", { "金额", "Jumlah", "Số tiền", "Amount" } },
        { "bucketDetails",
          { "按时间段查看", "Lihat per rentang waktu", "Xem theo khoảng thời gian",
            "View by time interval" } },
        { "records", { "查看记录", "Lihat catatan", "Xem giao dịch", "View records" } },
        { "expenseCategories",
          { "流出分类", "Kategori arus keluar", "Danh mục tiền ra", "Outflow categories" } },
        { "incomeCategories",
          { "流入分类", "Kategori arus masuk", "Danh mục tiền vào", "Inflow categories" } },
        { "noCategories",
          { "此范围没有匹配的收支记录。",
            "Tidak ada catatan pemasukan atau pengeluaran yang cocok dalam cakupan ini.",
            "Không có giao dịch thu chi phù hợp trong phạm vi này.",
            "No matching income or expense records in this scope." } },
        { "negativeCategory",
          { "金额为负表示本期冲销超过该分类本期的记录。条形按绝对值比较。",
            "Jumlah negatif berarti pembalikan periode ini melebihi catatan periode ini untuk "
            "kategori tersebut. Batang membandingkan nilai absolut.",
            "Số âm nghĩa là giao dịch đảo trong kỳ vượt quá giao dịch trong kỳ của danh mục này. "
            "Các thanh so sánh giá trị tuyệt đối.",
            "A negative amount means this period's reversals exceed this period's records for "
            "the category. Bars compare absolute amounts." } },
        { "balanceChange",
          { "账面余额变动", "Perubahan saldo buku", "Biến động số dư sổ sách",
            "Change in book balance" } },
        { "capitalContribution",
          { "股东出资净额", "Setoran modal pemegang saham bersih", "Góp vốn ròng của cổ đông",
            "Net shareholder contributions" } },
        { "distribution",
          { "分红资金变动", "Pergerakan dana dividen", "Biến động tiền cổ tức",
            "Dividend fund movements" } },
        { "transfer",
          { "内部划拨净额", "Transfer internal bersih", "Điều chuyển nội bộ ròng",
            "Net internal transfers" } },
        { "exchange",
          { "换汇净变动", "Pergerakan bersih penukaran valuta", "Biến động ròng do đổi tiền",
            "Net currency exchange movement" } },
        { "opening",
          { "本期新增期初余额", "Saldo awal yang ditambahkan periode ini",
            "Số dư đầu kỳ thêm trong kỳ", "Opening balances added this period" } },
        { "other",
          { "其他账面余额变动", "Pergerakan saldo buku lainnya", "Biến động số dư sổ sách khác",
            "Other book balance movements" } },
        { "bridgeHint",
          { "期末余额＝期前余额＋结余＋期初录入及其更正。出资、分红、划拨和换汇已计入资金流量，不重"
            "复"
            "相加。",
            "Saldo akhir = saldo sebelum periode + selisih + saldo awal yang dicatat beserta "
            "koreksinya. Modal, dividen, transfer dan valuta sudah termasuk arus dana dan tidak "
            "dijumlahkan lagi.",
            "Số dư cuối kỳ = số dư trước kỳ + chênh lệch + số dư khởi tạo và điều chỉnh. Góp vốn, "
            "cổ tức, điều chuyển và đổi tiền đã nằm trong dòng tiền, không cộng thêm.",
            "Closing balance = balance before the period + surplus + opening entries and their "
            "corrections. Contributions, dividends, transfers and exchange are already included "
            "in cash flows and are not added again." } },
        { "missingReceipts",
          { "缺少凭证的记录", "Catatan tanpa bukti", "Giao dịch thiếu chứng từ",
            "Records without documents" } },
        { "uncategorizedRecords",
          { "未分类记录", "Catatan tanpa kategori", "Giao dịch chưa phân loại",
            "Uncategorized records" } },
        { "recordCount", { "笔记录", "catatan", "giao dịch", "records" } },
        { "reserves", { "员工账户", "Akun karyawan", "Tài khoản nhân viên", "Employee accounts" } },
        { "reserveHint",
          { "员工账户余额、日常支出和销售退款采用相同的截止日、币种和查看权限。退款不计为支出。",
            "Saldo akun karyawan, pengeluaran harian, dan pengembalian penjualan memakai tanggal "
            "batas, mata uang, dan izin lihat yang sama. Pengembalian tidak dihitung sebagai "
            "pengeluaran.",
            "Số dư tài khoản nhân viên, chi thường ngày và hoàn tiền bán hàng dùng cùng ngày chốt, "
            "tiền tệ và quyền xem. Hoàn tiền không tính là chi.",
            "Employee account balances, daily expenses, and sales refunds use the same cutoff "
            "date, currency, and viewing permissions. Refunds are not counted as expenses." } },
        { "balanceShort", kBookBalance },
        { "expenseShort",
          { "本期支出", "Pengeluaran periode ini", "Chi trong kỳ", "Expenses this period" } },
        { "more", { "展开", "Perluas", "Mở rộng", "Expand" } },
        { "less", { "收起", "Ciutkan", "Thu gọn", "Collapse" } },
        { "recordDetail",
          { "记录详情", "Detail catatan", "Chi tiết giao dịch", "Record details" } },
        { "countScope",
          { "仅统计此范围内可见的记录", "Hanya catatan terlihat dalam cakupan ini yang dihitung",
            "Chỉ tính các giao dịch được xem trong phạm vi này",
            "Only visible records within this scope are counted" } },
        { "noMatchingRecords",
          { "此金额没有对应的记录", "Tidak ada catatan di balik jumlah ini",
            "Không có giao dịch nào tạo nên số tiền này",
            "No underlying records for this amount" } },
    };
    // Hands out a reference to the static object, not a copy, so repeated lookups do not duplicate
    // the many strings. The reference stays valid until static objects are destroyed at program
    // exit; a caller may keep it, but should not use it from the destructor of a static object
    // that was completed before this table, since that destructor runs after the table is gone. A
    // change of language needs no rebuild, because each entry carries all four languages and the
    // choice is made at lookup.
    return words;
}

// Looks up a key in two steps, first in this table and then in LedgerV3Copy, and returns the first
// text found. The order matters: a key added to this table hides an entry of the same name in
// LedgerV3Copy for callers of this function, while callers that go to LedgerV3Copy directly still
// get the text from there. Keys are plain strings, so the compiler does not notice when one is
// renamed in the table but not at its callers; such a call compiles and simply takes the second
// step. Search the callers for the literal key before renaming or removing an entry.
QString text(const QString &key, const QString &locale)
{
    // The result of find() tests false when the table has no such entry, and it is read only
    // inside this branch, so a miss is never dereferenced. The first call also builds the table.
    // For example, "income" is found and yields the kIncome text for the locale, "Income" in
    // English, and LedgerV3Copy is not asked. "expenses" is not a key here, only "expense" is, so
    // the test fails and the search goes on below. An empty key takes the same way, as no entry
    // has one.
    if (const auto found = table().find(key, locale))
        return *found;
    // Key and locale go on unchanged, so both steps work for the same language, and the answer is
    // returned as it comes. This function adds no placeholder and no warning of its own: whatever
    // a key unknown to both tables shows on the page is decided further down the chain. That is
    // also why a page can use one function for its own words and for the general ledger words,
    // without knowing which table holds a key. Keep this call outside the branch above, or a key
    // that is missing here would leave the function without a return value.
    return LedgerV3Copy::text(key, locale);
}

} // namespace FinanceCopy
