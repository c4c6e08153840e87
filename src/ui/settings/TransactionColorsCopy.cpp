/*
 * Holds the words of the colour page in four languages and looks them up by key and locale. Both
 * functions use one table that is built on first use.
 */
#include "settings/TransactionColorsCopy.h"

namespace TransactionColorsCopy {

// The table is a function-local static: C++ builds it once, even with several threads calling, and
// the returned reference stays valid while the program runs.
const WordTable &table()
{
    // Each entry lists Chinese, Indonesian, Vietnamese and English in that order, and a new entry
    // must keep it. Adjacent literals are joined without a gap, hence the space at the end of a
    // broken line.
    static const WordTable words{
        { "title", { "记账颜色", "Warna pencatatan", "Màu ghi sổ", "Transaction colors" } },
        { "scope",
          { "管理员为公司统一设置四种记账颜色，所有成员看到同一套颜色。类别库图标默认保持黑白。",
            "Admin menetapkan empat warna pencatatan untuk perusahaan. Semua anggota melihat "
            "warna yang sama. Ikon katalog tetap monokrom.",
            "Quản trị viên đặt bốn màu ghi sổ dùng chung cho công ty. Mọi thành viên thấy cùng "
            "một bộ màu. Biểu tượng danh mục vẫn đơn sắc.",
            "Administrators set four shared transaction colors for the company. Every member "
            "sees the same colors. Category icons remain monochrome." } },
        { "saving", { "正在保存…", "Menyimpan…", "Đang lưu…", "Saving…" } },
        { "choose", { "选择颜色", "Pilih warna", "Chọn màu", "Choose color" } },
        { "default",
          { "恢复此类型默认色", "Pulihkan warna bawaan jenis ini",
            "Khôi phục màu mặc định của loại này", "Restore default color for this type" } },
        { "unknown",
          { "暂未确认颜色是否已保存，可重试同一设置。",
            "Penyimpanan warna belum terkonfirmasi. Coba lagi pengaturan yang sama.",
            "Chưa xác nhận đã lưu màu. Có thể thử lại cùng thiết lập.",
            "The color save result is unconfirmed. You can retry the same selection." } },
        { "retry", { "重试保存", "Coba simpan lagi", "Thử lưu lại", "Retry saving" } },
    };
    return words;
}

QString text(const QString &key, const QString &locale)
{
    return table().textOrKey(key, locale);
}

} // namespace TransactionColorsCopy
