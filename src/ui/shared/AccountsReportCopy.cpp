/*
 * Supplies the words of the fund-movement report from one constant table of keys, each with its
 * text in four languages. A caller passes a key and a locale to the lookup function, which hands
 * both to the table; a caller that needs the table itself gets a reference to it. That table is
 * the only state here, it is filled on first use and not changed afterwards, so no call has to
 * come before another. Three entries take their texts from `FinanceCopyTexts` instead of spelling
 * them out, so their wording is edited there.
 */
#include "shared/AccountsReportCopy.h"

#include "shared/FinanceCopyTexts.h"

namespace AccountsReportCopy {

// The table is built on the first call rather than at program start, and C++ makes threads that
// arrive together wait until one of them has filled it. Later calls hand out the same object. Both
// ways in, this function and `text`, read the same entries, so a wording changed below changes for
// direct users of the table and for the key lookup alike.
const WordTable &table()
{
    // Texts stand in the order Chinese, Indonesian, Vietnamese, English; two swapped texts would
    // still compile and show the wrong language. Long texts are split into adjacent literals that
    // the compiler joins with nothing between, so a piece that ends between words carries the
    // space itself: "movements by " and "period." give "movements by period.". Some hints state
    // the report's arithmetic: with 1000 before the period, 500 in, 200 out and 100 of opening
    // entries, `openingHint` describes a closing balance of 1000 + 500 − 200 + 100 = 1400. Change
    // such a hint in all four languages together.
    static const WordTable words{
        { "title", { "资金账户", "Akun dana", "Tài khoản tiền", "Fund accounts" } },
        { "detail",
          { "账户资金明细", "Rincian dana akun", "Chi tiết tiền tài khoản",
            "Account fund details" } },
        { "intro",
          { "各币种独立显示。点选余额查看期间资金变动。",
            "Setiap mata uang ditampilkan terpisah. Pilih saldo untuk melihat pergerakan dana per "
            "periode.",
            "Mỗi tiền tệ hiển thị riêng. Chọn số dư để xem biến động tiền theo kỳ.",
            "Each currency is shown separately. Select a balance to view fund movements by "
            "period." } },
        { "currentBalance",
          { "当前账面余额", "Saldo tercatat saat ini", "Số dư ghi sổ hiện tại",
            "Current book balance" } },
        { "viewDetail",
          { "查看账户资金明细", "Lihat rincian dana akun", "Xem chi tiết tiền tài khoản",
            "View account fund details" } },
        { "movements",
          { "期间资金变动", "Pergerakan dana periode", "Biến động tiền trong kỳ",
            "Fund movements this period" } },
        { "opening", FinanceCopyTexts::kBalanceBeforePeriod },
        { "inflow",
          { "本期流入", "Dana masuk periode ini", "Tiền vào trong kỳ", "Inflows this period" } },
        { "outflow",
          { "本期流出", "Dana keluar periode ini", "Tiền ra trong kỳ", "Outflows this period" } },
        { "openingAdjustment",
          { "本期期初调整", "Penyesuaian saldo awal periode ini",
            "Điều chỉnh số dư đầu kỳ trong kỳ", "Opening entries this period" } },
        { "closing", { "期末余额", "Saldo akhir periode", "Số dư cuối kỳ", "Closing balance" } },
        { "asOfBalance",
          { "截至日余额", "Saldo pada tanggal batas", "Số dư đến ngày chốt",
            "Balance at cutoff" } },
        { "before", FinanceCopyTexts::kBefore },
        { "asOf", FinanceCopyTexts::kAsOf },
        { "flowHint",
          { "按此账户、此币种的资金方向统计，含内部划拨、换汇等实际资金变动；流入、流出不等于经营收"
            "入、支出。",
            "Dihitung menurut arah dana akun dan mata uang ini, termasuk transfer internal dan "
            "penukaran mata uang. Dana masuk/keluar berbeda dari pemasukan/pengeluaran "
            "operasional.",
            "Tính theo chiều biến động của tài khoản và tiền tệ này, gồm chuyển nội bộ và đổi "
            "ngoại tệ. Tiền vào/ra khác thu/chi hoạt động.",
            "Based on fund movements in this account and currency, including internal transfers "
            "and currency exchanges. Inflows and outflows are not operating income and "
            "expenses." } },
        { "openingHint",
          { "期初及其冲销不计流入、流出。本期发生的期初调整单列，余额关系为：期前＋流入－流出＋期初"
            "调整＝期末。",
            "Saldo awal dan pembalikannya tidak dihitung sebagai dana masuk/keluar. Penyesuaian "
            "dalam periode ditampilkan terpisah: saldo sebelum periode + masuk − keluar + "
            "penyesuaian saldo awal = saldo akhir.",
            "Số dư đầu kỳ và giao dịch đảo tương ứng không tính vào tiền vào/ra. Điều chỉnh trong "
            "kỳ hiển thị riêng: số dư trước kỳ + tiền vào − tiền ra + điều chỉnh đầu kỳ = số dư "
            "cuối kỳ.",
            "Opening entries and their reversals are excluded from inflows and outflows. Entries "
            "in this period are shown separately: balance before period + inflows − outflows + "
            "opening entries = closing balance." } },
        { "employeeTitle",
          { "员工账户使用", "Penggunaan akun karyawan", "Sử dụng tài khoản nhân viên",
            "Employee account activity" } },
        { "funding",
          { "公司拨入", "Dana dari perusahaan", "Công ty chuyển vào", "Company funding" } },
        { "used",
          { "日常支出", "Pengeluaran operasional", "Chi hoạt động", "Operating expenses" } },
        { "returned",
          { "退回公司", "Dikembalikan ke perusahaan", "Hoàn trả công ty", "Returned to company" } },
        { "employeeHint",
          { "拨入、支出和退回按本期记录并计入相应冲销。这里的“使用”仅指日常支出，历史退款、换汇等仍"
            "在上方资金变动中；不能仅用拨入减支出和退回推算余额。",
            "Pendanaan, pengeluaran, dan pengembalian mengikuti catatan periode ini beserta "
            "pembalikannya. Penggunaan di sini hanya pengeluaran operasional; pengembalian "
            "penjualan lama, penukaran, dan gerakan lain tetap masuk ringkasan dana di atas. Saldo "
            "tidak cukup dihitung dari pendanaan dikurangi pengeluaran dan pengembalian.",
            "Khoản cấp, chi và hoàn trả theo giao dịch trong kỳ, gồm các giao dịch đảo. Sử dụng ở "
            "đây chỉ là chi hoạt động; hoàn tiền bán hàng cũ, đổi ngoại tệ và biến động khác vẫn "
            "nằm trong phần trên. Không chỉ lấy khoản cấp trừ chi và hoàn trả để suy ra số dư.",
            "Funding, expenses, and returns include this period’s reversals. Usage here means "
            "operating expenses only; legacy sales refunds, exchanges, and other movements remain "
            "in the fund summary above. Funding less expenses and returns alone does not determine "
            "the balance." } },
        { "currentOperator",
          { "当前经办人", "Pelaksana saat ini", "Người phụ trách hiện tại", "Current operator" } },
        { "operatorHint",
          { "按账户记录统计；当前经办人不代表历史每笔支出的实际消费者。具体录入人请查看原记录。",
            "Ringkasan mengikuti catatan akun. Pelaksana saat ini bukan berarti pengguna dana pada "
            "setiap pengeluaran lama. Lihat catatan asli untuk anggota yang mencatatnya.",
            "Tổng hợp theo giao dịch tài khoản. Người phụ trách hiện tại không có nghĩa là người "
            "đã sử dụng tiền trong mọi khoản chi trước đây. Xem giao dịch gốc để biết người ghi "
            "sổ.",
            "This summary follows account records. The current operator is not necessarily the "
            "person who used funds for past expenses. View original records for the member who "
            "recorded them." } },
        { "unknown",
          { "此范围资料不完整，未知金额显示为“—”。仍可查看已知且获授权的记录。",
            "Data dalam cakupan ini belum lengkap; jumlah yang belum diketahui ditampilkan sebagai "
            "“—”. Catatan yang diketahui dan diizinkan tetap dapat dilihat.",
            "Dữ liệu trong phạm vi chưa đầy đủ; số tiền chưa rõ hiển thị “—”. Vẫn có thể xem giao "
            "dịch đã biết trong quyền được cấp.",
            "Information in this scope is incomplete. Unknown amounts appear as “—”. Known, "
            "authorized records remain available." } },
        { "beforeStart",
          { "所选期间早于记账起始日，不作为零余额或零流水期间。",
            "Periode ini sebelum tanggal mulai pembukuan; jangan dianggap sebagai saldo atau "
            "pergerakan nol.",
            "Kỳ này trước ngày bắt đầu ghi sổ; không coi là kỳ có số dư hay biến động bằng không.",
            "This period is before the bookkeeping start date. It is not treated as a period with "
            "zero balances or movements." } },
        { "partial",
          { "所选期间跨越记账起始日，起始日前资料未覆盖；仅展示可确认的已录入金额。",
            "Periode ini melintasi tanggal mulai pembukuan. Data sebelumnya tidak tercakup; hanya "
            "jumlah tercatat yang dapat dikonfirmasi ditampilkan.",
            "Kỳ này đi qua ngày bắt đầu ghi sổ. Dữ liệu trước ngày đó chưa được bao phủ; chỉ hiển "
            "thị số đã ghi có thể xác nhận.",
            "This period crosses the bookkeeping start date. Earlier history is not covered; only "
            "confirmed recorded amounts are shown." } },
        { "unconfirmed",
          { "尚未确认记账起始日；已有记录按实际范围展示，不把无记录期间视为完整零值。",
            "Tanggal mulai pembukuan belum dikonfirmasi. Catatan yang ada ditampilkan dalam "
            "cakupannya; periode tanpa catatan tidak dianggap lengkap dengan nilai nol.",
            "Chưa xác nhận ngày bắt đầu ghi sổ. Hiển thị giao dịch hiện có theo phạm vi thực tế; "
            "không coi kỳ không có giao dịch là kỳ đầy đủ bằng không.",
            "The bookkeeping start date is unconfirmed. Existing records are shown within their "
            "scope. Empty periods are not assumed to have complete zero values." } },
        { "future",
          { "所选期间尚未发生，请选择当前或以前期间。",
            "Periode ini belum terjadi. Pilih periode saat ini atau sebelumnya.",
            "Kỳ này chưa diễn ra. Chọn kỳ hiện tại hoặc trước đó.",
            "This period has not occurred yet. Choose the current or an earlier period." } },
        { "viewLedger",
          { "在账本中查看本期流水", "Lihat transaksi periode di buku",
            "Xem giao dịch trong kỳ ở sổ", "View period activity in ledger" } },
        { "viewRecords",
          { "查看本期流水", "Lihat transaksi periode", "Xem giao dịch trong kỳ",
            "View period activity" } },
        { "knownRecords",
          { "查看已知记录", "Lihat catatan yang diketahui", "Xem giao dịch đã biết",
            "View known records" } },
        { "restricted",
          { "此账户或币种已不在当前查阅权限内。",
            "Akun atau mata uang ini tidak lagi dapat dilihat dengan izin saat ini.",
            "Tài khoản hoặc tiền tệ này không còn trong quyền xem hiện tại.",
            "This account or currency is no longer within your viewing permissions." } },
        { "balanceHint",
          { "余额由已录入记录按截止日计算，不代表实际资金已核实。",
            "Saldo dihitung dari catatan hingga tanggal batas, bukan konfirmasi dana nyata.",
            "Số dư tính từ giao dịch đã ghi đến ngày chốt, không xác nhận tiền thực tế.",
            "Balances are calculated from recorded entries through the cutoff date. Actual funds "
            "have not been verified." } },
        { "scope",
          { "资金口径", "Dasar perhitungan dana", "Cách tính tiền", "Fund calculation basis" } },
    };
    // A reference to the static object goes out, so no call copies the entries and a caller may
    // keep the reference while the program runs. That holds only while `words` stays static: as a
    // plain local it would be gone on return and the reference would dangle. The const return type
    // keeps callers from altering a wording that other readers of the table share.
    return words;
}

// Key and locale go through unchanged: nothing is trimmed, folded to lower case or replaced by a
// fallback language here, so what an unfamiliar locale yields is decided by the table. No result
// is remembered either. Each call looks the text up again for the locale it is given, so a page
// that changes language has to ask for its texts anew.
QString text(const QString &key, const QString &locale)
{
    // The key `closing` finds its entry above, whose English text is "Closing balance". A key
    // without an entry, say `closingTotal`, comes back as `closingTotal`, so a misspelt or
    // forgotten key shows on the page as a raw word rather than as an empty label. Nothing is
    // thrown for it, so whoever renames a key in the table must rename it at the callers too.
    return table().textOrKey(key, locale);
}

} // namespace AccountsReportCopy
