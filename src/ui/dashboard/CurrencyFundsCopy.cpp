/*
 * Supplies the wording about the funds of one currency: the comparison with the previous period,
 * the account balances, the period's activity, the pending documentation and the notes for figures
 * that cannot be given. text passes the key and locale on to one shared table. Callers and table
 * are tied only by the key strings, so a key renamed here but not at its callers makes them show
 * the key itself.
 */
#include "dashboard/CurrencyFundsCopy.h"

#include "shared/FinanceCopyTexts.h"

namespace CurrencyFundsCopy {

const WordTable &table()
{
    // Columns run Chinese, Indonesian, Vietnamese, English. Position alone ties a text to its
    // language, so swapped columns still compile and show the wrong one. Adjacent literals join
    // without a separator, so a sentence split over lines needs its space inside the quotes. The
    // entry "previous" takes its words from FinanceCopyTexts, and a change there shows here too.
    // The table is built once, on the first call.
    static const WordTable words{
        { "pendingMaterials",
          { "待补资料", "Dokumen yang perlu dilengkapi", "Thông tin cần bổ sung",
            "Missing documentation" } },
        { "recordUnit", { "笔", "catatan", "giao dịch", "records" } },
        { "pendingScope",
          { "仅核对此币种本期可见记录的凭证与收支分类，含历史退款凭证。",
            "Memeriksa bukti dan kategori catatan yang terlihat untuk mata uang dan periode ini, "
            "termasuk bukti pengembalian lama.",
            "Kiểm tra chứng từ và danh mục của giao dịch được xem theo tiền tệ và kỳ này, gồm "
            "chứng từ hoàn tiền trước đây.",
            "Checks receipts and income/expense categories only for visible records in this "
            "currency and period, including receipts for legacy refunds." } },
        { "comparison",
          { "与上期对比", "Bandingkan dengan periode sebelumnya", "So sánh với kỳ trước",
            "Compare with previous period" } },
        { "current", { "本期", "Periode ini", "Kỳ này", "Current period" } },
        { "previous", FinanceCopyTexts::kPreviousPeriod },
        { "difference", { "增减额", "Selisih", "Chênh lệch", "Change" } },
        { "comparisonUnavailable",
          { "暂无可比数据。", "Data yang dapat dibandingkan belum tersedia.",
            "Chưa có dữ liệu để so sánh.", "No comparable data is available." } },
        { "differenceUnavailable",
          { "增减额超出可显示范围。", "Selisih melebihi batas tampilan.",
            "Chênh lệch vượt phạm vi hiển thị.", "The change exceeds the display range." } },
        { "unequalRanges",
          { "上期可用天数较少；增减额按上述实际范围计算。",
            "Jumlah hari yang tersedia pada periode sebelumnya lebih sedikit; selisih dihitung "
            "menurut rentang aktual di atas.",
            "Kỳ trước có ít ngày hơn; chênh lệch được tính theo các khoảng thực tế nêu trên.",
            "Fewer days are available in the previous period. Changes use the actual ranges "
            "shown above." } },
        { "accounts", { "账户资金", "Dana per akun", "Tiền theo tài khoản", "Funds by account" } },
        { "noAccounts",
          { "当前没有可查看的此币种账户。",
            "Tidak ada akun yang dapat dilihat dalam mata uang ini.",
            "Hiện không có tài khoản được xem bằng tiền tệ này.",
            "No accounts in this currency are currently available to view." } },
        { "unknown",
          { "部分账户数据不完整，暂不能确认此币种合计；已知的账户余额仍列在下方。",
            "Sebagian data akun belum lengkap sehingga total mata uang ini belum dapat "
            "dipastikan. Saldo akun yang diketahui tetap ditampilkan di bawah.",
            "Một số dữ liệu tài khoản chưa đầy đủ nên chưa thể xác nhận tổng tiền tệ này. Số dư "
            "đã biết vẫn được liệt kê bên dưới.",
            "Some account data is incomplete, so the currency total cannot yet be confirmed. "
            "Known account balances are shown below." } },
        { "accountUnknown",
          { "暂不能确认此账户余额。", "Saldo akun ini belum dapat dipastikan.",
            "Chưa thể xác nhận số dư tài khoản này.",
            "This account balance cannot yet be confirmed." } },
        { "future",
          { "尚未到此周期，余额与流水暂不可汇总。",
            "Periode ini belum dimulai; saldo dan aktivitas belum dapat dirangkum.",
            "Kỳ này chưa bắt đầu; chưa thể tổng hợp số dư và giao dịch.",
            "This period has not started. Balances and activity cannot yet be summarized." } },
        { "periodActivity",
          { "本期流水", "Aktivitas periode ini", "Giao dịch trong kỳ", "Period activity" } },
        { "knownActivity",
          { "已知可见流水", "Aktivitas terlihat yang diketahui", "Giao dịch đã biết được xem",
            "Known visible activity" } },
        { "allActivity", { "查看账本", "Lihat buku kas", "Xem sổ", "View ledger" } },
    };
    return words;
}

QString text(const QString &key, const QString &locale)
{
    // Unlike EnterpriseCategoryCopy::text, this hands the locale over as given, so a spelling such
    // as "en-us" reaches the table unreduced and the table's own matching decides which column is
    // read.
    return table().textOrKey(key, locale);
}

} // namespace CurrencyFundsCopy
