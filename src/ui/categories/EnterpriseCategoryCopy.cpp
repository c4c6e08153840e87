/*
 * Looks up the phrases of the category form and icon picker in one shared table. text reduces the
 * locale to a supported one first, then asks the table; a mistyped key shows up as raw text
 * instead of failing.
 */
#include "categories/EnterpriseCategoryCopy.h"

#include "language/AppLanguage.h"

namespace EnterpriseCategoryCopy {

const WordTable &table()
{
    // Columns run Chinese, Indonesian, Vietnamese, English. This is not the order in which the
    // category draft lists its languages, so a new entry must not follow that one. The table is
    // built once, on the first call.
    static const WordTable words{
        { "saveUnconfirmed",
          { "保存结果尚未确认。请关闭此窗口，刷新分类列表后核对，避免重复保存。",
            "Hasil penyimpanan belum terkonfirmasi. Tutup jendela ini, muat ulang daftar "
            "kategori, lalu periksa agar tidak menyimpan ulang.",
            "Chưa xác nhận được kết quả lưu. Hãy đóng cửa sổ này, tải lại danh sách phân loại "
            "rồi kiểm tra để tránh lưu lặp.",
            "The save result is unconfirmed. Close this window and refresh the category list "
            "to check before saving again." } },
        { "searchIcons",
          { "搜索图标用途", "Cari kegunaan ikon", "Tìm công dụng biểu tượng",
            "Search icon uses" } },
        { "iconKeepsHistory",
          { "修改图标会同步显示于历史记录，不改变分类归属或金额。",
            "Ikon baru juga tampil pada riwayat, tanpa mengubah kategori atau jumlah.",
            "Biểu tượng mới cũng hiện trong lịch sử, không đổi phân loại hay số tiền.",
            "The new icon also appears in historical entries. Category assignments and amounts "
            "stay unchanged." } },
    };
    return words;
}

QString text(const QString &key, const QString &locale)
{
    return table().textOrKey(key, AppLanguage::locale(locale));
}

} // namespace EnterpriseCategoryCopy
