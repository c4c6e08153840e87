/*
 * Looks words up in a table built on first use and shared afterwards; each entry lists Chinese,
 * Indonesian, Vietnamese and English, in that order.
 */
#include "dividends/DividendsCopy.h"

namespace DividendsCopy {

const WordTable &table()
{
    static const WordTable words{
        { "restricted",
          { "没有分红查看权限", "Tidak memiliki izin melihat dividen", "Không có quyền xem cổ tức",
            "No permission to view dividends" } },
        { "reversed", { "已冲销", "Dibatalkan", "Đã đảo", "Reversed" } },
    };
    return words;
}

QString text(const QString &key, const QString &locale)
{
    return table().textOrKey(key, locale);
}

} // namespace DividendsCopy
