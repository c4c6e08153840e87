#include "foundation/FileDialogCopy.h"

namespace FileDialogCopy {

const WordTable &table()
{
    static const WordTable words{
        // The labels and buttons.
        { "Look in:", { "查找范围：", "Lihat di:", "Tìm trong:", "Look in:" } },
        { "File &name:", { "文件名(&N)：", "&Nama berkas:", "&Tên tệp:", "File &name:" } },
        { "Files of type:", { "文件类型：", "Jenis berkas:", "Loại tệp:", "Files of type:" } },
        { "&Save", { "保存(&S)", "&Simpan", "&Lưu", "&Save" } },
        { "&Open", { "打开(&O)", "&Buka", "&Mở", "&Open" } },
        { "Save", { "保存", "Simpan", "Lưu", "Save" } },
        { "Open", { "打开", "Buka", "Mở", "Open" } },
        { "Cancel", { "取消", "Batal", "Hủy", "Cancel" } },
        // A window title, where the chooser was given none.
        { "Save As", { "另存为", "Simpan sebagai", "Lưu thành", "Save As" } },
        // The tool buttons' tips, then the names a screen reader gives them.
        { "Back", { "后退", "Kembali", "Quay lại", "Back" } },
        { "Forward", { "前进", "Maju", "Tiến tới", "Forward" } },
        { "Parent Directory", { "上级文件夹", "Folder induk", "Thư mục cha", "Parent Directory" } },
        { "Create New Folder",
          { "新建文件夹", "Buat folder baru", "Tạo thư mục mới", "Create New Folder" } },
        { "List View", { "列表视图", "Tampilan daftar", "Dạng danh sách", "List View" } },
        { "Detail View", { "详情视图", "Tampilan rincian", "Dạng chi tiết", "Detail View" } },
        { "Go back", { "后退", "Kembali", "Quay lại", "Go back" } },
        { "Go forward", { "前进", "Maju", "Tiến tới", "Go forward" } },
        { "Go to the parent directory",
          { "转到上级文件夹", "Ke folder induk", "Đến thư mục cha",
            "Go to the parent directory" } },
        { "Create a New Folder",
          { "新建一个文件夹", "Buat folder baru", "Tạo thư mục mới", "Create a New Folder" } },
        { "Change to list view mode",
          { "切换到列表视图", "Beralih ke tampilan daftar", "Chuyển sang dạng danh sách",
            "Change to list view mode" } },
        { "Change to detail view mode",
          { "切换到详情视图", "Beralih ke tampilan rincian", "Chuyển sang dạng chi tiết",
            "Change to detail view mode" } },
        { "List of places and bookmarks",
          { "位置和书签列表", "Daftar tempat dan penanda", "Danh sách vị trí và dấu trang",
            "List of places and bookmarks" } },
        { "Sidebar", { "侧边栏", "Bilah samping", "Thanh bên", "Sidebar" } },
        { "Files", { "文件", "Berkas", "Tệp", "Files" } },
        // The "look in" list: the places visited before, and the machine's root.
        { "Recent Places", { "最近位置", "Tempat terakhir", "Vị trí gần đây", "Recent Places" } },
        { "Computer", { "计算机", "Komputer", "Máy tính", "Computer" } },
        // The file list's column heads, and the header menu's entries ("Show " and a head).
        { "Name", { "名称", "Nama", "Tên", "Name" } },
        { "Size", { "大小", "Ukuran", "Kích thước", "Size" } },
        { "Type", { "类型", "Jenis", "Loại", "Type" } },
        { "Date Modified", { "修改日期", "Tanggal diubah", "Ngày sửa đổi", "Date Modified" } },
        { "Show ", { "显示 ", "Tampilkan ", "Hiện ", "Show " } },
        // What a folder, a drive and a file are in the type column; %1: a file's extension.
        { "Folder", { "文件夹", "Folder", "Thư mục", "Folder" } },
        { "Drive", { "驱动器", "Diska", "Ổ đĩa", "Drive" } },
        { "%1 File", { "%1 文件", "Berkas %1", "Tệp %1", "%1 File" } },
        { "File", { "文件", "Berkas", "Tệp", "File" } },
        // The context menus of the file list and the sidebar, and the name of a new folder.
        { "&Rename", { "重命名(&R)", "&Ganti nama", "Đổi &tên", "&Rename" } },
        { "&Delete", { "删除(&D)", "&Hapus", "&Xóa", "&Delete" } },
        { "Show &hidden files",
          { "显示隐藏文件(&H)", "Tampilkan berkas &tersembunyi", "Hiện tệp &ẩn",
            "Show &hidden files" } },
        { "&New Folder", { "新建文件夹(&N)", "Folder &baru", "Thư mục &mới", "&New Folder" } },
        { "New Folder", { "新建文件夹", "Folder baru", "Thư mục mới", "New Folder" } },
        { "Remove", { "移除", "Hapus", "Gỡ bỏ", "Remove" } },
        // The file-type list when the chooser was given no filter.
        { "All Files (*)",
          { "所有文件 (*)", "Semua berkas (*)", "Tất cả tệp (*)", "All Files (*)" } },
        // The file name field's own menu.
        { "&Undo", { "撤销(&U)", "&Urungkan", "&Hoàn tác", "&Undo" } },
        { "&Redo", { "重做(&R)", "U&langi", "&Làm lại", "&Redo" } },
        { "Cu&t", { "剪切(&T)", "&Potong", "&Cắt", "Cu&t" } },
        { "&Copy", { "复制(&C)", "&Salin", "&Sao chép", "&Copy" } },
        { "&Paste", { "粘贴(&P)", "&Tempel", "&Dán", "&Paste" } },
        { "Delete", { "删除", "Hapus", "Xóa", "Delete" } },
        { "Select All", { "全选", "Pilih semua", "Chọn tất cả", "Select All" } },
        // What a spin box's (a date field's) menu adds to its field's.
        { "&Select All", { "全选(&S)", "&Pilih semua", "&Chọn tất cả", "&Select All" } },
        { "&Step up", { "升高(&S)", "&Naikkan", "&Tăng", "&Step up" } },
        { "Step &down", { "降低(&D)", "&Turunkan", "&Giảm", "Step &down" } },
    };
    return words;
}

std::optional<QString> find(const QString &source, const QString &locale)
{
    return table().find(source, locale);
}

} // namespace FileDialogCopy
