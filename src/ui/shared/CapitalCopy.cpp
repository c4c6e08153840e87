/*
 * Supplies the wording of the capital pages in Chinese, Indonesian, Vietnamese and English, looked
 * up by key and locale. There are two tables: a general one, and a smaller one for the analysis
 * texts whose lookup falls back to the general one for keys it does not hold. The general table
 * takes a few of its rows from the dividend table while it is being built, so dependencies run one
 * way: analysis to capital to dividends. Each table is built the first time it is asked for and is
 * constant afterwards, so callers need no setup call and may start with either namespace.
 */
#include "shared/CapitalCopy.h"

#include "shared/DividendsCopy.h"

namespace {

// A word the capital pages share with the dividend pages: the dividend table's four texts.
WordTable::Row dividendsWord(const char *key)
{
    // The same key serves both sides: it finds the texts in the dividend table and names the new
    // row here. dividendsWord("currency") therefore yields a row called "currency" with the
    // dividend table's wording, and a key renamed there must be renamed in the calls below as
    // well. Nothing here checks that the lookup succeeded, so the key has to exist in that table.
    // QLatin1String reads the bytes as Latin-1 without converting them from UTF-8, so keys must
    // stay plain ASCII, unlike the texts.
    return { key, DividendsCopy::table().rows().value(QLatin1String(key)) };
}

} // namespace

namespace CapitalCopy {

// The table is a static inside the function, so it is built by the first call rather than at
// program start, and concurrent first calls wait for a single construction. Building it calls
// DividendsCopy::table() through dividendsWord, which makes that table ready first whatever the
// order of the source files. For the same reason DividendsCopy::table() must not call back into
// this function: entering a static's initialisation again before it has finished is undefined
// behaviour.
const WordTable &table()
{
    // Each literal row is a key followed by its texts in a fixed order: Chinese, Indonesian,
    // Vietnamese, English. Position alone tells the languages apart, so a new row must keep that
    // order. Adjacent string literals join into one text and only a comma starts the next
    // language; dropping a comma would merge two languages and shift those after it. Amount labels
    // must agree with settlementFormula: an entitlement of 100 may be 30 of advances applied, 50
    // paid and 20 payable. Settled covers the first two, 80, because offsets count as settled.
    static const WordTable words{
        { "viewPermissionRequired",
          { "需要查阅权限", "Perlu izin melihat", "Cần quyền xem",
            "Viewing permission required" } },
        { "capitalPermissionHelp",
          { "公司已启用出资功能，但你尚无出资与持股查阅权限。请由有权管理者在“设置 → 成员账号 → "
            "更多权限 → "
            "出资与持股权限”中开启查阅。启用功能不会自动授权。",
            "Fitur modal aktif, tetapi Anda belum memiliki izin melihat modal dan kepemilikan. "
            "Minta pengelola berwenang mengaktifkan izin lihat di Pengaturan → Akun anggota → Izin "
            "lainnya → Izin modal dan kepemilikan. Mengaktifkan fitur tidak memberikan izin "
            "otomatis.",
            "Công ty đã bật góp vốn nhưng bạn chưa có quyền xem vốn và sở hữu. Nhờ người quản lý "
            "có quyền bật quyền xem trong Cài đặt → Tài khoản thành viên → Quyền khác → Quyền góp "
            "vốn và sở hữu. Bật tính năng không tự cấp quyền.",
            "Contributions are enabled, but you do not have permission to view contributions and "
            "ownership. Ask an authorized manager to enable viewing under Settings → Member "
            "accounts → More permissions → Capital and ownership permissions. Enabling a feature "
            "does not grant access." } },
        { "dividendPermissionHelp",
          { "公司已启用分红功能，但你尚无分红查阅权限。请由有权管理者在“设置 → 成员账号 → 更多权限 "
            "→ "
            "分红权限”中开启查阅。启用功能不会自动授权。",
            "Fitur dividen aktif, tetapi Anda belum memiliki izin melihat dividen. Minta pengelola "
            "berwenang mengaktifkan izin lihat di Pengaturan → Akun anggota → Izin lainnya → Izin "
            "dividen. Mengaktifkan fitur tidak memberikan izin otomatis.",
            "Công ty đã bật cổ tức nhưng bạn chưa có quyền xem. Nhờ người quản lý có quyền bật "
            "quyền xem trong Cài đặt → Tài khoản thành viên → Quyền khác → Quyền cổ tức. Bật tính "
            "năng không tự cấp quyền.",
            "Dividends are enabled, but you do not have permission to view them. Ask an authorized "
            "manager to enable viewing under Settings → Member accounts → More permissions → "
            "Dividend permissions. Enabling a feature does not grant access." } },
        { "allCurrencies", { "全部币种", "Semua mata uang", "Tất cả tiền tệ", "All currencies" } },
        { "periodPaid",
          { "本期净支付", "Dibayar bersih periode ini", "Đã trả ròng kỳ này",
            "Net paid this period" } },
        { "currentUnpaid",
          { "当前待付", "Belum dibayar saat ini", "Hiện chưa trả", "Currently unpaid" } },
        { "currentAdvance",
          { "未抵扣预支", "Uang muka belum diperhitungkan", "Tạm ứng chưa cấn trừ",
            "Unapplied advances" } },
        { "totalEntitled",
          { "累计应分", "Total dialokasikan", "Tổng được phân bổ", "Total allocated" } },
        { "financialSettingsHint",
          { "功能启用与停用统一在“设置 → 财务功能”中管理。",
            "Aktifkan atau nonaktifkan fitur di Pengaturan → Fitur keuangan.",
            "Bật hoặc tắt tính năng tại Cài đặt → Tính năng tài chính.",
            "Enable or disable features in Settings → Financial features." } },
        { "historyMode",
          { "历史与未结余额", "Riwayat dan saldo terutang", "Lịch sử và số dư chưa quyết toán",
            "History and outstanding balances" } },
        { "historyModeHint",
          { "查看有权限的历史记录。已有分红仍可付款、抵扣预支、退回或更正；此处不能新建出资、分配或"
            "预支。",
            "Lihat catatan riwayat yang diizinkan. Dividen yang ada masih dapat dibayar, "
            "diperhitungkan dengan uang muka, dikembalikan, atau dikoreksi. Modal, alokasi, dan "
            "uang muka baru tidak dapat dibuat di sini.",
            "Xem các bản ghi lịch sử được phép. Cổ tức hiện có vẫn có thể thanh toán, cấn trừ tạm "
            "ứng, hoàn trả hoặc sửa sai. Không thể tạo góp vốn, phân bổ hay tạm ứng mới tại đây.",
            "View authorized historical records. Existing dividends can still be paid, offset "
            "against advances, returned, or corrected. New contributions, allocations, and "
            "advances cannot be created here." } },
        { "contributionsDisabled",
          { "股东出资已停用", "Setoran modal pemegang saham dinonaktifkan",
            "Góp vốn cổ đông đã tắt", "Shareholder contributions are disabled" } },
        { "dividendsDisabled",
          { "分红已停用", "Dividen dinonaktifkan", "Cổ tức đã tắt", "Dividends are disabled" } },
        { "disabledDraftHint",
          { "草稿已保留。重新启用功能后可新增记录；结果未确认的已提交请求仍可核对。",
            "Draf Anda tetap tersimpan. Aktifkan kembali fitur untuk menambah catatan baru. "
            "Permintaan terkirim yang hasilnya belum pasti masih dapat diperiksa.",
            "Bản nháp của bạn được giữ lại. Bật lại tính năng để thêm bản ghi mới. Các yêu cầu đã "
            "gửi chưa xác nhận kết quả vẫn có thể kiểm tra.",
            "Your draft has been kept. Re-enable the feature to add new records. Submitted "
            "requests with unconfirmed results can still be checked." } },
        { "disabledSettlementHint",
          { "历史记录已保留，已有分红仍可按权限结算。",
            "Catatan riwayat tetap tersimpan. Dividen yang ada masih dapat diselesaikan sesuai "
            "izin Anda.",
            "Bản ghi lịch sử được giữ lại. Cổ tức hiện có vẫn có thể quyết toán theo quyền của "
            "bạn.",
            "Historical records are preserved. Existing dividends can still be settled according "
            "to your permissions." } },
        { "featuresDisabled",
          { "财务功能未启用", "Fitur keuangan belum diaktifkan", "Tính năng tài chính chưa bật",
            "Financial features are not enabled" } },
        { "title", { "资本", "Modal", "Vốn", "Capital" } },
        { "overview", { "概览", "Ringkasan", "Tổng quan", "Overview" } },
        { "contributions", { "出资", "Setoran modal", "Góp vốn", "Contributions" } },
        { "export",
          { "导出资本记录", "Ekspor catatan modal", "Xuất bản ghi vốn",
            "Export capital records" } },
        { "dividends", { "分红", "Dividen", "Cổ tức", "Dividends" } },
        { "capitalPeople",
          { "股东 / 合伙人", "Pemegang saham / mitra", "Cổ đông / đối tác",
            "Shareholders / partners" } },
        { "contributed",
          { "累计登记出资", "Total modal tercatat", "Tổng vốn góp đã ghi",
            "Total recorded contributions" } },
        { "periodContribution",
          { "本期实际出资", "Setoran nyata periode ini", "Góp vốn thực tế kỳ này",
            "Actual contributions this period" } },
        { "companyFunds",
          { "公司账面余额", "Saldo buku perusahaan", "Số dư sổ sách công ty",
            "Company book balance" } },
        { "ownership",
          { "持股比例", "Persentase kepemilikan", "Tỷ lệ sở hữu", "Ownership percentage" } },
        { "dividendRatio",
          { "默认分红比例", "Rasio dividen bawaan", "Tỷ lệ cổ tức mặc định",
            "Default dividend ratio" } },
        { "settledDividend",
          { "累计已结分红", "Total dividen diselesaikan", "Tổng cổ tức đã quyết toán",
            "Total settled dividends" } },
        { "paymentPeriod",
          { "付款期间", "Periode pembayaran", "Kỳ thanh toán", "Payment period" } },
        dividendsWord("allocationPeriod"),
        { "allPeriods",
          { "全部分配期间", "Semua periode alokasi", "Tất cả kỳ phân bổ",
            "All allocation periods" } },
        { "cashBreakdown",
          { "实际资金变动", "Pergerakan dana nyata", "Biến động tiền thực tế",
            "Actual fund movements" } },
        { "currentPosition",
          { "待付分红 · 含往期", "Dividen belum dibayar · termasuk sebelumnya",
            "Cổ tức còn phải trả · gồm kỳ trước", "Dividends payable · Including prior periods" } },
        { "settled", { "已结", "Diselesaikan", "Đã quyết toán", "Settled" } },
        { "paidFormal", { "已付款", "Dibayar", "Đã thanh toán", "Paid" } },
        { "applied",
          { "已抵扣预支", "Uang muka diperhitungkan", "Tạm ứng đã cấn trừ", "Advances applied" } },
        dividendsWord("entitlement"),
        { "unpaid", { "待付", "Belum dibayar", "Còn phải trả", "Payable" } },
        { "status", { "状态", "Status", "Trạng thái", "Status" } },
        { "complete", { "已结清", "Lunas", "Đã quyết toán xong", "Fully settled" } },
        { "open", { "待结算", "Menunggu penyelesaian", "Chờ quyết toán", "Awaiting settlement" } },
        { "created", { "创建日期", "Tanggal dibuat", "Ngày tạo", "Date created" } },
        { "new", { "新增", "Tambah", "Thêm", "Add" } },
        { "set", { "设置", "Atur", "Thiết lập", "Set up" } },
        { "edit", { "编辑", "Ubah", "Sửa", "Edit" } },
        { "recordContribution",
          { "登记出资", "Catat setoran modal", "Ghi góp vốn", "Record contribution" } },
        { "manage", { "资料与规则", "Data dan aturan", "Hồ sơ và quy tắc", "Details and rules" } },
        { "sourceUses",
          { "资金来源与用途", "Sumber dan penggunaan dana", "Nguồn và sử dụng tiền",
            "Sources and uses of funds" } },
        { "expenseUses",
          { "支出用途", "Tujuan pengeluaran", "Mục đích chi", "Expenses purposes" } },
        { "opening",
          { "期初账面余额", "Saldo buku awal", "Số dư sổ sách đầu kỳ", "Opening book balance" } },
        { "closing",
          { "期末账面余额", "Saldo buku akhir", "Số dư sổ sách cuối kỳ", "Closing book balance" } },
        { "historyMissing",
          { "尚未录入历史出资，累计金额不完整。",
            "Modal historis belum dimasukkan. Total kumulatif belum lengkap.",
            "Chưa nhập vốn góp lịch sử. Tổng lũy kế chưa đầy đủ.",
            "Historical contributions have not been entered. The cumulative total is "
            "incomplete." } },
        { "confirmZeroHistory",
          { "如历史出资均为零，请确认零历史基线",
            "Jika semua modal historis nol, konfirmasi dasar historis nol",
            "Nếu toàn bộ vốn góp lịch sử bằng không, hãy xác nhận mốc lịch sử bằng không",
            "If all historical contributions are zero, confirm a zero historical baseline" } },
        { "ownershipDateHint",
          { "确认后自当前记账日期起生效，旧版本保留。",
            "Setelah dikonfirmasi, berlaku mulai tanggal pembukuan saat ini. Versi sebelumnya "
            "tetap disimpan.",
            "Sau khi xác nhận, áp dụng từ ngày ghi sổ hiện tại. Các phiên bản trước được giữ lại.",
            "Once confirmed, this takes effect on the current bookkeeping date. Previous versions "
            "are retained." } },
        { "allContributions",
          { "全部出资记录", "Semua catatan setoran modal", "Tất cả bản ghi góp vốn",
            "All contribution records" } },
        { "byPeriod", { "按期间查看", "Lihat per periode", "Xem theo kỳ", "View by period" } },
        { "newCashTotal",
          { "新增现金出资合计", "Total setoran tunai baru", "Tổng góp vốn tiền mới",
            "Total new cash contributions" } },
        { "capitalHistory",
          { "历史基线与持股记录", "Dasar historis dan catatan kepemilikan",
            "Mốc lịch sử và bản ghi sở hữu", "Historical baseline and ownership records" } },
        { "showSidebar",
          { "在导航中显示资本", "Tampilkan Modal di navigasi", "Hiện Vốn trong thanh điều hướng",
            "Show Capital in navigation" } },
        dividendsWord("visibilityHint"),
        { "changeOwnership",
          { "设置持股信息", "Atur informasi kepemilikan", "Thiết lập thông tin sở hữu",
            "Set ownership information" } },
        { "dividendRules",
          { "分红规则与记录", "Aturan dan catatan dividen", "Quy tắc và bản ghi cổ tức",
            "Dividend rules and records" } },
        { "openDividend",
          { "打开分红记录", "Buka catatan dividen", "Mở bản ghi cổ tức",
            "Open dividend records" } },
        { "notSet", { "未设置", "Belum diatur", "Chưa thiết lập", "Not set" } },
        { "noContributions",
          { "暂无出资记录", "Belum ada catatan setoran modal", "Chưa có bản ghi góp vốn",
            "No contribution records yet" } },
        { "contributionHint",
          { "登记股东或合伙人实际投入公司的资金。",
            "Catat dana yang benar-benar disetor pemegang saham atau mitra ke perusahaan.",
            "Ghi nhận số tiền cổ đông hoặc đối tác thực sự góp vào công ty.",
            "Record funds actually contributed to the company by shareholders or partners." } },
        { "scope", { "截至", "Per tanggal", "Tính đến", "As of" } },
        dividendsWord("currency"),
        { "period", { "记录期间", "Periode catatan", "Kỳ ghi nhận", "Record period" } },
        { "all", { "全部", "Semua", "Tất cả", "All" } },
        { "viewAll",
          { "查看全部记录", "Lihat semua catatan", "Xem tất cả bản ghi", "View all records" } },
        { "name", { "出资人", "Penyetor", "Người góp", "Person" } },
        dividendsWord("amount"),
        { "positiveAmount",
          { "请输入大于零的实际出资金额。",
            "Masukkan jumlah setoran nyata yang lebih besar dari nol.",
            "Nhập số tiền góp vốn thực tế lớn hơn không.",
            "Enter an actual contribution amount greater than zero." } },
        { "baselineInvalid",
          { "历史出资不能为负数；如全部为零，请确认零基线。",
            "Modal historis tidak boleh negatif. Jika semuanya nol, konfirmasi dasar nol.",
            "Vốn góp lịch sử không được âm. Nếu tất cả bằng không, hãy xác nhận mốc bằng không.",
            "Historical contributions cannot be negative. If all are zero, confirm the zero "
            "baseline." } },
        { "requiredInput",
          { "请填写名称或补全必填信息。", "Masukkan nama atau lengkapi data wajib.",
            "Nhập tên hoặc điền đủ thông tin bắt buộc.",
            "Enter a name or complete the required details." } },
        { "date", { "日期", "Tanggal", "Ngày", "Date" } },
        dividendsWord("account"),
        dividendsWord("receipt"),
        { "note", { "备注", "Catatan", "Ghi chú", "Note" } },
        { "basis", { "计算口径", "Dasar perhitungan", "Cơ sở tính", "Calculation basis" } },
        { "settlementFormula",
          { "应分 = 已抵扣 + 已付款 + 待付。确认分配不改变账户余额。",
            "Hak dividen = uang muka diperhitungkan + sudah dibayar + belum dibayar. Konfirmasi "
            "alokasi tidak mengubah saldo akun.",
            "Được phân bổ = đã cấn trừ + đã thanh toán + còn phải trả. Xác nhận phân bổ không "
            "đổi số dư.",
            "Entitlement = advances applied + paid + payable. Confirming an allocation does not "
            "change account balances." } },
        { "historyBasis",
          { "历史出资基线", "Dasar modal historis", "Mốc vốn góp lịch sử",
            "Historical contribution baseline" } },
        { "historyBasisHint",
          { "仅登记已计入以往账簿或期初余额的出资，不会增加账户余额。",
            "Hanya catat setoran yang sudah termasuk dalam pembukuan lama atau saldo awal. Ini "
            "tidak menambah saldo akun.",
            "Chỉ ghi vốn góp đã có trong sổ sách trước hoặc số dư đầu kỳ. Việc này không làm "
            "tăng số dư tài khoản.",
            "Only record contributions already included in previous books or opening balances. "
            "This does not increase account balances." } },
        { "ownershipHint",
          { "持股信息单独维护，不随出资金额或分红比例自动变化。",
            "Informasi kepemilikan dikelola terpisah dan tidak berubah otomatis mengikuti jumlah "
            "setoran atau rasio dividen.",
            "Thông tin sở hữu được quản lý riêng, không tự thay đổi theo số vốn góp hay tỷ lệ cổ "
            "tức.",
            "Ownership information is maintained separately. It does not change automatically "
            "with contribution amounts or dividend ratios." } },
        { "copyOwnership",
          { "按持股比例填入", "Isi dari persentase kepemilikan", "Điền theo tỷ lệ sở hữu",
            "Fill from ownership percentages" } },
        { "copyOwnershipHint",
          { "仅填入当前默认分红规则，之后的持股变更不会自动同步。",
            "Ini hanya mengisi aturan dividen bawaan saat ini. Perubahan kepemilikan berikutnya "
            "tidak disinkronkan otomatis.",
            "Chỉ điền vào quy tắc cổ tức mặc định hiện tại. Thay đổi sở hữu sau này sẽ không tự "
            "đồng bộ.",
            "This fills the current default dividend rule only. Later ownership changes will not "
            "sync automatically." } },
        { "effectiveDate", { "生效日期", "Tanggal berlaku", "Ngày hiệu lực", "Effective date" } },
        { "history", { "变更记录", "Riwayat perubahan", "Lịch sử thay đổi", "Change history" } },
        { "sumRatio", { "比例合计", "Total persentase", "Tổng tỷ lệ", "Total percentage" } },
        { "sourcePrivate",
          { "公司资金仅向有权查看公司财务的用户显示。",
            "Dana perusahaan hanya ditampilkan kepada pengguna yang berwenang melihat keuangan "
            "perusahaan.",
            "Tiền của công ty chỉ hiển thị với người dùng được phép xem tài chính công ty.",
            "Company funds are shown only to users authorized to view company finances." } },
        { "recordedNotProfit",
          { "出资与已结分红分别列示，均不代表可分配利润。",
            "Modal dan dividen yang diselesaikan dilaporkan terpisah. Keduanya bukan laba yang "
            "dapat dibagikan.",
            "Vốn góp và cổ tức đã quyết toán được báo cáo riêng. Cả hai không phải lợi nhuận được "
            "chia.",
            "Contributions and settled dividends are reported separately. They do not represent "
            "distributable profit." } },
    };
    // The reference points at the function's own static, so it stays valid until statics are
    // destroyed at exit, and callers can use it without copying the table. All languages sit in
    // the one table and the locale is given only at lookup, so a change of language needs no
    // rebuild. The borrowed dividend rows are fetched during construction alone; later calls come
    // straight here without running dividendsWord again.
    return words;
}

// Returns the text by value for one key and one locale. Nothing is remembered between calls, so a
// widget that has already been given a text keeps the old language until its owner asks again with
// the new locale. Keys are matched as strings at run time, which means the compiler does not
// notice a misspelt or removed key; when renaming one, search for its uses, including those that
// arrive through CapitalAnalysisCopy::text.
QString text(const QString &key, const QString &locale)
{
    // This is the last step of the lookup chain, so it uses textOrKey, which has to produce a
    // string even for a key without a row, where the analysis lookup uses find and can move on.
    // The dividend table is not searched here: only the keys copied in through dividendsWord, such
    // as "amount" or "receipt", are reachable. A capital page that needs another dividend word
    // needs another dividendsWord row in the table above.
    return table().textOrKey(key, locale);
}

} // namespace CapitalCopy

namespace CapitalAnalysisCopy {

// A separate table, not an extension of the general one: it holds just the texts that are new or
// worded differently for the analysis. Asking this table directly therefore misses the general
// words; callers who want the full vocabulary go through text() below. Building it touches neither
// the capital nor the dividend table, so those are built only when a lookup falls through or
// another caller needs them.
const WordTable &table()
{
    // Rows follow the same language order as the general table. A key repeated from there
    // overrides it for analysis callers only: "contributionHint" is in both, and here it explains
    // that ownership is not inferred from amounts, while the general one says what to record.
    // Before adding a key, check whether the general table has it, since a match silently replaces
    // that wording here. The texts also fix a rule for figures shown beside them: unpaid 500 and
    // advances 200 stay two amounts, and are not netted to 300.
    static const WordTable words{
        { "overviewHint",
          { "按原币查看出资、持股与分红结算。登记出资含历史资料；已结分红包含抵扣，均不代表公司可分"
            "配利润。",
            "Lihat modal, kepemilikan, dan penyelesaian dividen per mata uang. Modal terdaftar "
            "mencakup riwayat; dividen diselesaikan mencakup perhitungan, bukan laba yang dapat "
            "dibagikan.",
            "Xem góp vốn, sở hữu và quyết toán cổ tức theo nguyên tệ. Vốn ghi nhận gồm dữ liệu "
            "lịch sử; cổ tức đã quyết toán gồm cấn trừ, không phải lợi nhuận được chia.",
            "View contributions, ownership and dividend settlement in each original currency. "
            "Recorded contributions include historical entries; settled dividends include "
            "offsets. Neither is distributable profit." } },
        { "contributionPosition",
          { "出资与持股", "Modal dan kepemilikan", "Góp vốn và sở hữu",
            "Contributions and ownership" } },
        { "dividendPosition",
          { "分红结算", "Penyelesaian dividen", "Quyết toán cổ tức", "Dividend settlement" } },
        { "cutoffUnpaid",
          { "截至该日待付", "Belum dibayar pada tanggal ini", "Chưa trả đến ngày này",
            "Unpaid at cutoff" } },
        { "cutoffAdvance",
          { "截至该日未抵扣预支", "Uang muka tersisa pada tanggal ini",
            "Tạm ứng chưa cấn trừ đến ngày này", "Unapplied advances at cutoff" } },
        { "cutoffSettled",
          { "截至该日已结分红", "Dividen diselesaikan pada tanggal ini",
            "Cổ tức đã quyết toán đến ngày này", "Settled dividends at cutoff" } },
        { "contributionHint",
          { "登记出资与持股比例分别维护，不按金额自动推算持股。",
            "Modal terdaftar dan persentase kepemilikan dikelola terpisah; kepemilikan tidak "
            "dihitung otomatis dari jumlah.",
            "Vốn ghi nhận và tỷ lệ sở hữu được quản lý riêng; không tự suy ra sở hữu từ số tiền.",
            "Recorded contributions and ownership percentages are maintained separately; "
            "ownership is not inferred from amounts." } },
        { "dividendHint",
          { "待付与预支分别列示，不能直接相减当作已结。展开参与人查看结算构成。",
            "Kewajiban dan uang muka ditampilkan terpisah, bukan saling dikurangi sebagai "
            "penyelesaian. Buka peserta untuk rinciannya.",
            "Chưa trả và tạm ứng được hiển thị riêng, không trừ trực tiếp để coi là đã quyết "
            "toán. Mở người tham gia để xem chi tiết.",
            "Unpaid amounts and advances remain separate; subtracting them is not settlement. "
            "Expand a participant for the breakdown." } },
        { "noCapitalPeople",
          { "尚无出资参与人", "Belum ada peserta modal", "Chưa có người góp vốn",
            "No contribution participants yet" } },
        { "noDividendPeople",
          { "尚无分红参与人", "Belum ada peserta dividen", "Chưa có người nhận cổ tức",
            "No dividend participants yet" } },
        { "setupPeopleHint",
          { "在“资料与规则”中设置参与人，再登记出资或安排分红。",
            "Atur peserta di Data dan aturan sebelum mencatat modal atau dividen.",
            "Thiết lập người tham gia trong Dữ liệu và quy tắc trước khi ghi vốn hoặc cổ tức.",
            "Set up participants in Data and rules before recording contributions or arranging "
            "dividends." } },
        { "ownershipCurrent",
          { "截至该日登记持股", "Kepemilikan terdaftar pada tanggal ini",
            "Sở hữu ghi nhận đến ngày này", "Recorded ownership at cutoff" } },
        { "openCurrentDividends",
          { "查看当前分红结算", "Lihat penyelesaian dividen saat ini",
            "Xem quyết toán cổ tức hiện tại", "View current dividend settlement" } },
    };
    // As with the general table, this is a reference to a constant static that lives until exit.
    // The two functions share a name and differ only by namespace, so an unqualified table()
    // inside CapitalAnalysisCopy means this one. That is what lets the lookup below search these
    // rows first without naming the namespace.
    return words;
}

// Looks in two places in a fixed order, the analysis rows and then the general ones, so analysis
// callers can pass keys of either table without knowing which holds them. For English,
// "contributionHint" is answered from the analysis table and the general row of that name is not
// reached. "ownership" has no row here, so it falls through and gives "Ownership percentage".
// Reversing the order would make the general "contributionHint" hide the analysis one.
QString text(const QString &key, const QString &locale)
{
    // find is used instead of textOrKey because it can report that there is no match; a lookup
    // that answered every key with some string would end the search here and the general words
    // would not be reached. The condition tests whether there is a result, not what the text
    // contains. The text is returned as a QString by value, so the caller does not depend on
    // found, which exists only within this if statement.
    if (const auto found = table().find(key, locale))
        return *found;
    // The qualified name matters: a plain text(key, locale) would call this same function again
    // and recurse without end for every key missing from the analysis table. The locale is passed
    // on unchanged, so the fallback answers in the language that was asked for. A borrowed word
    // such as "currency" comes through here too, from the row the general table copied from the
    // dividend one. A key in neither table gets whatever CapitalCopy::text gives for an unknown
    // key.
    return CapitalCopy::text(key, locale);
}

} // namespace CapitalAnalysisCopy
