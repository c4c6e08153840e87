#include "shell/WorkspaceCopy.h"

#include "foundation/L.h"

namespace WorkspaceCopy {

const WordTable &table()
{
    static const WordTable words{
        { "reports", { "报表", "Laporan", "Báo cáo", "Reports" } },
        { "settings", { "设置", "Pengaturan", "Cài đặt", "Settings" } },
        { "notInitialized",
          { "尚未确认起始日", "Tanggal mulai belum ditetapkan", "Chưa xác nhận ngày bắt đầu",
            "Start date not yet confirmed" } },
        { "sessionNotice", { "会话提示", "Informasi sesi", "Thông tin phiên", "Session notice" } },
        { "setup", { "记账初始化", "Mulai pembukuan", "Khởi tạo sổ sách", "Bookkeeping setup" } },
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
