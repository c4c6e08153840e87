/*
 * Supplies the wording for reordering a company's categories: the buttons, the hint, the prompt
 * before unsaved changes are dropped, and the messages for a changed list or an unconfirmed save.
 * text() passes a key and a locale on to the one shared table.
 */
#include "categories/CategoryOrderCopy.h"

namespace CategoryOrderCopy {

// The table is built on the first call and then reused, so the returned reference stays valid
// while the program runs.
const WordTable &table()
{
    // Each row lists Chinese, Indonesian, Vietnamese and English in that order. Position alone
    // ties a text to its language, so a new row must keep it. Neighbouring literals join without a
    // space, so a split line carries its own: "yang " and "nonaktif" give "yang nonaktif".
    static const WordTable words{
        { "sort", { "公司排序", "Urutan perusahaan", "Thứ tự công ty", "Company order" } },
        { "sortHint",
          { "调整当前收支类型的全部类别顺序，包含停用项。保存后全公司共用，不影响个人固定。",
            "Atur semua kategori untuk jenis pemasukan atau pengeluaran ini, termasuk yang "
            "nonaktif. Urutan berlaku untuk perusahaan, bukan sematan pribadi.",
            "Sắp xếp mọi danh mục của loại thu hoặc chi này, gồm mục ngừng dùng. Công ty dùng "
            "chung, không đổi mục ghim cá nhân.",
            "Reorder all categories for this income or expense type, including inactive ones. "
            "The saved order is shared by the company and does not affect personal pins." } },
        { "resetOrder",
          { "恢复原顺序", "Pulihkan urutan", "Khôi phục thứ tự", "Restore original order" } },
        { "up", { "上移", "Naik", "Lên", "Move up" } },
        { "down", { "下移", "Turun", "Xuống", "Move down" } },
        { "orderChanged",
          { "类别或顺序已变化。请关闭后刷新，再重新排序。",
            "Kategori atau urutannya telah berubah. Tutup, muat ulang, lalu atur kembali.",
            "Danh mục hoặc thứ tự đã thay đổi. Đóng, tải lại rồi sắp xếp lại.",
            "The categories or their order have changed. Close, refresh, and reorder them "
            "again." } },
        { "orderUnknown",
          { "排序保存结果尚未确认。请关闭并刷新核对，避免重复提交。",
            "Hasil penyimpanan urutan belum pasti. Tutup dan muat ulang untuk memeriksa; jangan "
            "kirim ulang.",
            "Chưa xác nhận kết quả lưu thứ tự. Đóng và tải lại để kiểm tra, tránh gửi lại.",
            "The save result is unconfirmed. Close and refresh to check before submitting "
            "again." } },
        { "discardOrder",
          { "放弃尚未保存的排序？", "Buang urutan yang belum disimpan?", "Bỏ thứ tự chưa lưu?",
            "Discard the unsaved order?" } },
        { "discard", { "放弃修改", "Buang perubahan", "Bỏ thay đổi", "Discard changes" } },
        { "keep", { "继续编辑", "Lanjutkan mengedit", "Tiếp tục sửa", "Keep editing" } },
        { "noSiblings",
          { "此类型暂无类别", "Belum ada kategori untuk jenis ini", "Loại này chưa có danh mục",
            "No categories for this type yet" } },
    };
    return words;
}

QString text(const QString &key, const QString &locale)
{
    return table().textOrKey(key, locale);
}

} // namespace CategoryOrderCopy
