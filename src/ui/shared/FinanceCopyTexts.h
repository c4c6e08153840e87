/*
 * Holds the money wording that several word tables enter under their own keys, so that one edit
 * here reaches each table using the constant. Short labels come first, then the two long rules
 * that explain how the labelled figures relate. The constants are inline, so all source files that
 * include the header share one object for each text, and constexpr, so they are ready before any
 * table is built from them at run time.
 */
#pragma once

#include "language/WordTable.h"

// Texts that more than one money word table gives, each under its own key there. One definition
// each keeps the summary, the reports, the account sheet and the export saying the same thing.
namespace FinanceCopyTexts {

// The texts stand in the order Chinese, Indonesian, Vietnamese, English, here and in the constants
// below; a swapped pair would still compile.
inline constexpr LocalizedText kIncome{ "收入", "Pemasukan", "Thu", "Income" };
inline constexpr LocalizedText kExpenses{ "支出", "Pengeluaran", "Chi", "Expenses" };
// By the formula in kCashRules this is income − expenses and not profit: 500 in and 620 out give
// −120.
inline constexpr LocalizedText kSurplus{ "结余", "Selisih", "Chênh lệch", "Surplus" };
inline constexpr LocalizedText kAmount{ "金额", "Jumlah", "Số tiền", "Amount" };
inline constexpr LocalizedText kBookBalance{ "账面余额", "Saldo buku", "Số dư sổ sách",
                                             "Book balance" };
// The starting term of kBridgeRule. With 1000 here, a surplus of −120 and 50 in opening entries,
// the closing balance is 930.
inline constexpr LocalizedText kBalanceBeforePeriod{ "期前余额", "Saldo sebelum periode",
                                                     "Số dư trước kỳ", "Balance before period" };
// Includes the date it stands with, while kBefore excludes it: "as of 31 March" and "before 1
// April" mean the same cutoff.
inline constexpr LocalizedText kAsOf{ "截至", "Hingga", "Đến ngày", "As of" };
inline constexpr LocalizedText kBefore{ "早于", "Sebelum", "Trước ngày", "Before" };
inline constexpr LocalizedText kComparisonPeriod{ "对比期间", "Periode pembanding", "Kỳ so sánh",
                                                  "Comparison period" };
inline constexpr LocalizedText kPreviousPeriod{ "上期", "Periode sebelumnya", "Kỳ trước",
                                                "Previous period" };
inline constexpr LocalizedText kNotOccurred{ "尚未发生", "Belum terjadi", "Chưa phát sinh",
                                             "Not yet occurred" };
inline constexpr LocalizedText kCurrencyExchange{ "换汇", "Penukaran valuta", "Đổi tiền",
                                                  "Currency exchange" };

// What the cash figures count: the rule under the summary's scope help, the cash analysis and
// the exported report.
inline constexpr LocalizedText kCashRules{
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

// How the closing balance follows from the one before the period.
inline constexpr LocalizedText kBridgeRule{
    "期末余额＝期前余额＋结余＋期初录入及其更正。出资、分红、划拨和换汇已计入资金流量，不重复"
    "相加。",
    "Saldo akhir = saldo sebelum periode + selisih + saldo awal yang dicatat beserta koreksinya. "
    "Modal, dividen, transfer dan valuta sudah termasuk arus dana dan tidak dijumlahkan lagi.",
    "Số dư cuối kỳ = số dư trước kỳ + chênh lệch + số dư khởi tạo và điều chỉnh. Góp vốn, cổ "
    "tức, điều chuyển và đổi tiền đã nằm trong dòng tiền, không cộng thêm.",
    "Closing balance = balance before the period + surplus + opening entries and their "
    "corrections. Contributions, dividends, transfers and exchange are already included in cash "
    "flows and are not added again."
};

} // namespace FinanceCopyTexts
