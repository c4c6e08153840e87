/*
 * Looks a key up in a small table of its own before the general lookup, so for a key known to both
 * this table's word is shown.
 */
#include "shell/WorkspaceCopy.h"

#include "foundation/L.h"

namespace WorkspaceCopy {

const WordTable &table()
{
    // Each row gives Chinese, Indonesian, Vietnamese and English, in that order.
    static const WordTable words{
        { "reports", { "报表", "Laporan", "Báo cáo", "Reports" } },
        { "sessionNotice", { "会话提示", "Informasi sesi", "Thông tin phiên", "Session notice" } },
    };
    return words;
}

QString text(const QString &key, const QString &locale)
{
    if (const auto found = table().find(key, locale))
        return *found;
    return L{ locale }(key);
}

} // namespace WorkspaceCopy
