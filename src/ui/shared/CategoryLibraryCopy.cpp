/*
 * Holds the add-category library's texts in four languages and looks them up by key. The table is
 * built once and shared by its readers; text() goes through it, and table() hands out the same
 * rows directly.
 */
#include "shared/CategoryLibraryCopy.h"

namespace CategoryLibraryCopy {

const WordTable &table()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The words of a row are told apart by position alone: Chinese, Indonesian, Vietnamese,
    // English. Swapping two of them still compiles but shows the wrong language, so a new row must
    // keep this order.
    static const WordTable words{
        { "add", { "添加类别", "Tambah kategori", "Thêm danh mục", "Add category" } },
        { "addIncome",
          { "添加收入类别", "Tambah kategori pemasukan", "Thêm danh mục thu",
            "Add income category" } },
        { "addExpense",
          { "添加支出类别", "Tambah kategori pengeluaran", "Thêm danh mục chi",
            "Add expense category" } },
        { "myCategories", { "我的类别", "Kategori saya", "Danh mục của tôi", "My categories" } },
        { "library",
          { "企业类别库", "Pustaka bisnis", "Thư viện doanh nghiệp",
            "Business category library" } },
        { "company",
          { "公司已有", "Milik perusahaan", "Đã có trong công ty", "Company categories" } },
        { "custom", { "自定义类别", "Kategori khusus", "Danh mục tùy chỉnh", "Custom category" } },
        { "search",
          { "搜索类别，如饮用水、邮费", "Cari kategori, mis. air minum",
            "Tìm danh mục, như nước uống",
            "Search categories, such as drinking water or postage" } },
        { "all", { "全部用途", "Semua keperluan", "Mọi mục đích", "All uses" } },
        { "browseGroup",
          { "浏览企业用途", "Jelajahi keperluan bisnis", "Duyệt mục đích doanh nghiệp",
            "Browse business uses" } },
        { "personalHint",
          { "只添加到你的记账页，其他人可按需选用。",
            "Ditambahkan ke halaman Anda saja. Anggota lain dapat memilihnya sendiri.",
            "Chỉ thêm vào trang ghi sổ của bạn. Người khác tự chọn khi cần.",
            "Added to your entry screen only. Other members can choose it as needed." } },
        { "addedHint",
          { "已加入我的类别，可以继续添加。",
            "Ditambahkan ke kategori saya. Anda dapat menambah lagi.",
            "Đã thêm vào danh mục của tôi. Bạn có thể thêm tiếp.",
            "Added to my categories. You can keep adding more." } },
        { "selected", { "已选用", "Dipilih", "Đã chọn", "Selected" } },
        { "archived",
          { "公司已停用", "Dinonaktifkan perusahaan", "Công ty đã ngừng dùng",
            "Disabled by company" } },
        { "noMatch",
          { "没有找到合适的类别", "Tidak ditemukan kategori yang sesuai",
            "Không tìm thấy danh mục phù hợp", "No suitable categories found" } },
        { "customHint",
          { "可以自定义名称和图标。", "Buat nama dan ikon sendiri.",
            "Bạn có thể tự đặt tên và biểu tượng.", "Create your own name and icon." } },
        { "revoked",
          { "当前没有此类型的类别添加权限。",
            "Anda tidak memiliki izin menambah kategori jenis ini.",
            "Bạn hiện không có quyền thêm loại danh mục này.",
            "You do not currently have permission to add this category type." } },
    };
    return words;
}

// Keys are plain strings that the compiler can't check. A mistyped one such as "serch" comes back
// as "serch" and shows on screen, so renaming a row means changing its callers too.
QString text(const QString &key, const QString &locale)
{
    return table().textOrKey(key, locale);
}

} // namespace CategoryLibraryCopy
