/*
 * Turns a capital failure into the user's text: the error's case name picks a row of a fixed
 * table, and the locale picks the wording within it.
 */
#include "books/CapitalErrorMessage.h"

#include "language/WordTable.h"

namespace {

const WordTable &capitalErrorMessages()
{
    // Built on the first call and kept, so the returned reference stays valid. Every row runs
    // Chinese, Indonesian, Vietnamese, English; its key must equal the what() text, so a renamed
    // case needs its row renamed too.
    static const WordTable table{
        { "invalidState",
          { "资本信息不完整或不一致，请刷新后检查。",
            "Informasi modal tidak lengkap atau tidak konsisten. Muat ulang lalu periksa kembali.",
            "Thông tin vốn không đầy đủ hoặc không nhất quán. Hãy làm mới rồi kiểm tra lại.",
            "The capital information is incomplete or inconsistent. Refresh and check it." } },
        { "invalidAmount",
          { "资本金额无效。", "Jumlah modal tidak valid.", "Số tiền vốn không hợp lệ.",
            "The capital amount is not valid." } },
        { "amountOverflow",
          { "资本合计过大，无法计算。", "Total modal terlalu besar untuk dihitung.",
            "Tổng vốn quá lớn, không thể tính.", "The capital total is too large to calculate." } },
    };
    return table;
}

} // namespace

QString capitalErrorMessage(const CapitalError &error, const QString &locale)
{
    // what() is the case name, which keys the table.
    return capitalErrorMessages().textOrKey(QString::fromLatin1(error.what()), locale);
}
