/*
 * Supplies the texts for two sides of category handling: a member's own selection of categories,
 * and the upkeep of the company's shared ones. Lookups go through one table that is built on first
 * use and then only read. Besides labels it holds whole sentences that tell the user what hiding,
 * deactivating or losing a permission does, so a change to that behaviour needs a change to these
 * words as well.
 */
#include "shared/CategoryManagementCopy.h"

namespace CategoryManagementCopy {

// Some keys also exist in CategoryLibraryCopy with other words, so the namespace a caller picks
// matters. "archived" reads "Inactive" here but "Disabled by company" there, and "search" here
// speaks of company categories only. "noMatch" and "customHint" differ in the same way. Moving a
// call from one table to the other therefore compiles and finds a row, yet changes what the user
// reads.
const WordTable &table()
{
    // Each row lists Chinese, Indonesian, Vietnamese and English in that order. Long texts are
    // split into adjacent literals that the compiler joins, so the space before a closing quote is
    // part of the sentence, and a comma lost between two languages would merge them into one
    // entry. Some rows quote others: "personalEmptyHint" names the labels of "allAdded" and
    // "addCategory" in each language, so renaming either label means editing that hint too.
    // "additionRevoked" and "managementRevoked" both tell the user that the draft is kept while
    // editing and saving are blocked, which the pages showing them have to honour.
    static const WordTable words{
        { "title",
          { "我的记账类别", "Kategori pencatatan saya", "Danh mục ghi sổ của tôi",
            "My bookkeeping categories" } },
        { "companyTitle",
          { "公司类别管理", "Kelola kategori perusahaan", "Quản lý danh mục công ty",
            "Company categories" } },
        { "backPersonal",
          { "返回我的类别", "Kembali ke kategori saya", "Về danh mục của tôi",
            "Back to my categories" } },
        { "mySelected", { "我的选用", "Pilihan saya", "Tôi đang dùng", "My selection" } },
        { "allAdded", { "全部已添加", "Semua yang ditambahkan", "Tất cả đã thêm", "All added" } },
        { "personalHint",
          { "按习惯选用类别；取消显示只影响本人，不停用公司类别或更改历史账目。",
            "Pilih kategori sesuai kebutuhan. Menyembunyikan hanya berlaku untuk Anda; kategori "
            "perusahaan dan riwayat tetap ada.",
            "Chọn danh mục theo nhu cầu. Ẩn chỉ áp dụng cho bạn, không ngừng danh mục công ty "
            "hay đổi giao dịch cũ.",
            "Choose the categories you use. Hiding a category only affects your view; company "
            "categories and historical entries stay unchanged." } },
        { "personalFooter",
          { "选用设置仅影响本人", "Pilihan hanya berlaku untuk Anda",
            "Lựa chọn chỉ áp dụng cho bạn", "These selections only affect you" } },
        { "personalEmptyHint",
          { "可从“全部已添加”重新选用，也可通过“添加类别”选择企业类别或自定义。",
            "Pilih kembali dari Semua yang ditambahkan, atau gunakan Tambah kategori untuk "
            "pilihan usaha maupun kategori khusus.",
            "Chọn lại từ Tất cả đã thêm, hoặc dùng Thêm danh mục để chọn mẫu doanh nghiệp hay "
            "tự tạo.",
            "Select a category again from All added, or use Add category to choose a business "
            "template or create your own." } },
        { "hidePersonal", { "取消显示", "Sembunyikan", "Ẩn", "Hide" } },
        { "selectPersonal", { "选用", "Gunakan", "Chọn dùng", "Use category" } },
        { "savingSelection",
          { "正在保存选用设置…", "Menyimpan pilihan…", "Đang lưu lựa chọn…",
            "Saving selection…" } },
        { "selectionUnknown",
          { "选用设置结果尚未确认。可重试同一设置，或关闭后刷新核对。",
            "Hasil pilihan belum pasti. Coba ulang pengaturan yang sama, atau tutup dan muat "
            "ulang untuk memeriksa.",
            "Chưa xác nhận kết quả lựa chọn. Thử lại cùng thiết lập hoặc đóng rồi tải lại để "
            "kiểm tra.",
            "The selection result is unconfirmed. Retry the same selection, or close and "
            "refresh to check." } },
        { "retrySelection",
          { "重试选用设置", "Coba ulang pilihan", "Thử lưu lựa chọn lại", "Retry selection" } },
        { "addCategory", { "添加类别", "Tambah kategori", "Thêm danh mục", "Add category" } },
        { "customTitle",
          { "自定义类别", "Kategori khusus", "Danh mục tùy chỉnh", "Custom category" } },
        { "addOnlyHint",
          { "可添加类别；修改与排序由管理员维护。",
            "Anda dapat menambah kategori; pengubahan dan urutan dikelola admin.",
            "Bạn có thể thêm danh mục; quản trị viên sửa và sắp xếp.",
            "You can add categories. Administrators manage edits and ordering." } },
        { "additionRevoked",
          { "当前类型暂无添加类别权限。草稿保留，目前无法编辑或保存。",
            "Tidak ada izin menambah kategori untuk jenis ini. Draf tetap ada, tetapi belum "
            "dapat diedit atau disimpan.",
            "Hiện không có quyền thêm danh mục cho loại này. Giữ nguyên bản nháp, chưa thể sửa "
            "hoặc lưu.",
            "You no longer have permission to add this category type. Your draft is retained, "
            "but cannot currently be edited or saved." } },
        { "search",
          { "搜索公司分类", "Cari kategori perusahaan", "Tìm danh mục công ty",
            "Search company categories" } },
        { "active", { "使用中", "Aktif", "Đang dùng", "Active" } },
        { "archived", { "已停用", "Nonaktif", "Ngừng dùng", "Inactive" } },
        { "status", { "分类状态", "Status kategori", "Trạng thái danh mục", "Category status" } },
        { "sharedHint",
          { "公司成员共用，可自定义名称与图标。",
            "Dipakai bersama oleh anggota perusahaan. Nama dan ikon dapat disesuaikan.",
            "Thành viên công ty dùng chung. Có thể tùy chỉnh tên và biểu tượng.",
            "Shared by company members. Names and icons can be customized." } },
        { "archiveHint",
          { "已停用分类不用于新记账，历史记录保留。可在编辑中恢复。",
            "Kategori nonaktif tidak digunakan untuk catatan baru. Riwayat tetap ada dan "
            "kategori dapat diaktifkan melalui edit.",
            "Danh mục ngừng dùng không áp dụng cho giao dịch mới. Giữ nguyên lịch sử; có thể "
            "bật lại khi sửa.",
            "Inactive categories are not available for new entries. History is retained; "
            "reactivate a category by editing it." } },
        { "editHint",
          { "点击分类，修改名称、图标或停用状态。",
            "Pilih kategori untuk mengubah nama, ikon, atau status.",
            "Chọn danh mục để sửa tên, biểu tượng hoặc trạng thái.",
            "Select a category to edit its name, icon or status." } },
        { "readOnly",
          { "分类由公司管理员维护。", "Kategori dikelola admin perusahaan.",
            "Quản trị viên công ty quản lý danh mục.",
            "Categories are maintained by company administrators." } },
        { "managementRevoked",
          { "分类管理权限已撤销。草稿保留在此窗口中，目前无法编辑或保存。",
            "Izin mengelola kategori telah dicabut. Draf tetap ada di jendela ini, tetapi saat "
            "ini tidak dapat diedit atau disimpan.",
            "Quyền quản lý danh mục đã bị thu hồi. Bản nháp vẫn ở cửa sổ này, nhưng hiện không "
            "thể chỉnh sửa hoặc lưu.",
            "Category management permission has been revoked. Your draft remains in this "
            "window but cannot currently be edited or saved." } },
        { "shown", { "当前显示", "Ditampilkan", "Đang hiển thị", "Showing" } },
        { "empty", { "暂无分类", "Belum ada kategori", "Chưa có danh mục", "No categories yet" } },
        { "emptyHint",
          { "新建适合本公司的用途，也可以从企业预设开始。",
            "Buat kategori sesuai perusahaan, atau mulai dari pilihan kategori usaha.",
            "Tạo danh mục phù hợp với công ty hoặc dùng mẫu doanh nghiệp.",
            "Create categories for your company, or start with a business template." } },
        { "noMatch",
          { "没有匹配的分类", "Kategori tidak ditemukan", "Không tìm thấy danh mục",
            "No matching categories" } },
        { "namePlaceholder",
          { "例如：办公饮用水、售后邮费补助", "Misalnya air minum kantor, bantuan ongkir purnajual",
            "Ví dụ: nước uống văn phòng, hỗ trợ phí gửi hậu mãi",
            "For example: Office drinking water, After-sales postage allowance" } },
        { "customHint",
          { "按公司的实际用途命名，无需选择预设。",
            "Beri nama sesuai keperluan perusahaan, tanpa wajib memilih contoh.",
            "Đặt tên theo mục đích của công ty, không bắt buộc dùng mẫu.",
            "Name the category for its actual business use. A template is optional." } },
        { "presetOptional",
          { "从企业预设填写（可选）", "Isi dari pilihan usaha (opsional)",
            "Điền từ mẫu doanh nghiệp (tùy chọn)", "Use a business template (optional)" } },
        { "statusHint",
          { "停用后从记账选择中隐藏，历史账目仍保留此分类。",
            "Setelah nonaktif, kategori disembunyikan dari pilihan baru. Catatan lama tetap "
            "menyimpan kategorinya.",
            "Khi ngừng dùng, danh mục ẩn khỏi lựa chọn mới. Giao dịch cũ giữ nguyên danh mục.",
            "Inactive categories are hidden from new-entry selections. Historical entries "
            "retain their category." } },
    };
    // Callers share this one object by reference; it is const, so no page can alter the words
    // another page reads.
    return words;
}

// Takes the key and locale on each call and stores neither, so a page that changes its locale has
// to ask again for the texts it already shows.
QString text(const QString &key, const QString &locale)
{
    // An unknown key is not reported as an error: "titel" would appear on the page as "titel".
    return table().textOrKey(key, locale);
}

} // namespace CategoryManagementCopy
