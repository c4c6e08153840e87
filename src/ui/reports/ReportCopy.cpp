/*
 * Holds, in four languages, the wording for an account that can no longer be viewed, in a table
 * built on first use.
 */
#include "reports/ReportCopy.h"

namespace ReportCopy {

const WordTable &table()
{
    static const WordTable words{
        { "scopeUnavailable",
          { "账户已不可查看", "Akun tidak dapat diakses", "Không còn quyền xem tài khoản",
            "Account no longer accessible" } },
    };
    return words;
}

QString text(const QString &key, const QString &locale)
{
    return table().textOrKey(key, locale);
}

} // namespace ReportCopy
