/*
 * Turns a dividend failure code into its raw name and its localized text, and a raw name back into
 * a code. One table pairs codes with names, and the message table is keyed by those same names, so
 * what() feeds rawValue(), which in turn finds the text.
 */
#include "books/DividendError.h"

#include "language/WordTable.h"

#include <array>
#include <utility>

namespace {

// A new code needs a row here, a larger array size and a message entry under the same name; a size
// larger than the rows given would leave null names for the lookups to read.
constexpr std::array<std::pair<DividendError::Code, const char *>, 5> kNames{ {
    { DividendError::Code::invalidAmount, "invalidAmount" },
    { DividendError::Code::invalidShares, "invalidShares" },
    { DividendError::Code::participantUnavailable, "participantUnavailable" },
    { DividendError::Code::invalidState, "invalidState" },
    { DividendError::Code::amountOverflow, "amountOverflow" },
} };

const WordTable &dividendErrorMessages()
{
    // Built on the first call and kept. The texts stand in the order Chinese, Indonesian,
    // Vietnamese, English, with nothing but position to mark the language.
    static const WordTable table{
        { "invalidAmount",
          { "分红金额必须大于零且在允许范围内。",
            "Jumlah dividen harus lebih dari nol dan dalam batas yang diizinkan.",
            "Số tiền cổ tức phải lớn hơn 0 và nằm trong giới hạn cho phép.",
            "The dividend amount must be greater than zero and within the allowed range." } },
        { "invalidShares",
          { "参与比例合计必须为 100%，最多保留两位小数。",
            "Total rasio partisipasi harus 100%, dengan paling banyak dua angka desimal.",
            "Tổng tỷ lệ tham gia phải bằng 100%, tối đa hai chữ số thập phân.",
            "Participating ratios must total 100%, with no more than two decimal places." } },
        { "participantUnavailable",
          { "参与人不存在或已停用。", "Peserta tidak tersedia atau tidak aktif.",
            "Người tham gia không tồn tại hoặc đã ngừng hoạt động.",
            "A participant is unavailable or inactive." } },
        { "invalidState",
          { "分红记录不一致，请刷新后检查。",
            "Catatan dividen tidak konsisten. Muat ulang lalu periksa kembali.",
            "Hồ sơ cổ tức không nhất quán. Hãy làm mới rồi kiểm tra lại.",
            "The dividend records are inconsistent. Refresh and check them." } },
        { "amountOverflow",
          { "分红合计过大，无法计算。", "Total dividen terlalu besar untuk dihitung.",
            "Tổng cổ tức quá lớn, không thể tính.",
            "The dividend total is too large to calculate." } },
    };
    return table;
}

} // namespace

const char *DividendError::what() const noexcept
{
    for (const auto &[code, name] : kNames) {
        if (code == m_code)
            return name;
    }
    // Reached for a code without a row: what() is noexcept and has to return some string.
    return "invalidState";
}

QString DividendError::rawValue() const
{
    return QString::fromLatin1(what());
}

std::optional<DividendError::Code> DividendError::fromRawValue(const QString &raw)
{
    for (const auto &[code, name] : kNames) {
        // The match is exact and case-sensitive: "invalidShares" gives its code, "InvalidShares"
        // gives nullopt.
        if (raw == QLatin1String(name))
            return code;
    }
    return std::nullopt;
}

QString DividendError::friendlyMessage(const QString &locale) const
{
    return dividendErrorMessages().textOrKey(rawValue(), locale);
}
