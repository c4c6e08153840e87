/*
 * Holds the interface texts of the app's shell in Chinese, Indonesian, Vietnamese and English:
 * sign-in, navigation, language choice, receipt cache, categories, members, invitations and
 * exports. Callers ask text() for a key in a locale; it looks in the table built by table() and
 * hands a key it does not find there to L, with the same locale. The table is built once and only
 * read afterwards, so the order of calls does not matter. The rows carry whole sentences without
 * placeholders, so a text is shown as it stands.
 */
#include "foundation/ShellCopy.h"

#include "foundation/L.h"

namespace ShellCopy {

// Gives out the one table that text() searches. Keeping it inside the function means it is built
// when first asked for, so code that runs while other globals are still being initialised can
// already use it. A row is a key followed by its four wordings, and callers refer to it by that
// key alone: renaming a key here without its callers raises no compile error, it merely makes
// text() take the other path, through L.
const WordTable &table()
{
    // The wordings stand in the order Chinese, Indonesian, Vietnamese, English: "cancel" has
    // "Batal" second, "Hủy" third and "Cancel" last. They are plain strings, so two swapped by
    // mistake still compile and show the wrong language. A long wording is split into adjacent
    // literals that the compiler joins with nothing between them: each piece of a spaced language
    // must keep its trailing space, while the Chinese pieces of "cacheExplanation" join without
    // one. A comma slipped in between two pieces would make them separate entries.
    static const WordTable words{
        { "authPurpose",
          { "为公司记录多币种收入、支出与资金往来。",
            "Catat pemasukan, pengeluaran, dan arus dana multimata uang untuk perusahaan Anda.",
            "Ghi thu, chi và dòng tiền đa tiền tệ cho công ty của bạn.",
            "Multi-currency income, expenses, and fund records for your company." } },
        { "authFeatureCollaboration",
          { "账户分开管理，员工按权限协作", "Akun terpisah, kolaborasi dengan karyawan sesuai izin",
            "Tách riêng tài khoản, cộng tác với nhân viên theo quyền",
            "Keep separate accounts and collaborate with employees according to permissions" } },
        { "authFeatureTrace",
          { "换汇两端金额都保留，分类与凭证可追溯",
            "Kedua jumlah penukaran tersimpan, kategori dan bukti dapat ditelusuri",
            "Giữ cả hai số tiền khi đổi tiền, danh mục và chứng từ có thể truy vết",
            "Keep both exchange amounts, with traceable categories and supporting documents" } },
        { "authFeatureReports",
          { "按周、月、年查看原币收支",
            "Lihat pemasukan dan pengeluaran dalam mata uang asli per minggu, bulan, dan tahun",
            "Xem thu chi theo nguyên tệ theo tuần, tháng và năm",
            "View income and expenses in original currencies by week, month, and year" } },
        { "profile", { "我", "Saya", "Tôi", "Me" } },
        { "expandSidebar",
          { "展开侧边栏", "Bentangkan bilah samping", "Mở rộng thanh bên", "Expand sidebar" } },
        { "collapseSidebar",
          { "收起侧边栏", "Ciutkan bilah samping", "Thu gọn thanh bên", "Collapse sidebar" } },
        { "minimizeWindow", { "最小化", "Minimalkan", "Thu nhỏ", "Minimize" } },
        { "zoomWindow", { "缩放", "Perbesar", "Phóng to", "Zoom" } },
        { "backToLedger", { "返回账本", "Kembali ke buku", "Trở lại sổ", "Back to ledger" } },
        { "recordDetail",
          { "记录详情", "Rincian catatan", "Chi tiết giao dịch", "Record details" } },
        { "managementIconTag", { "标签", "Label", "Nhãn", "Tag" } },
        { "managementIconIncome", { "收入", "Pemasukan", "Thu nhập", "Income" } },
        { "managementEditCategory",
          { "编辑分类", "Ubah kategori", "Sửa danh mục", "Edit category" } },
        { "managementContentLanguageMismatch",
          { "当前界面语言未启用为公司内容语言。请按字段所示语言填写；既有其他语言名称会保留。",
            "Bahasa antarmuka belum diaktifkan untuk konten perusahaan. Isi sesuai bahasa pada "
            "label; nama lama dalam bahasa lain tetap tersimpan.",
            "Ngôn ngữ giao diện chưa được bật cho nội dung công ty. Nhập theo ngôn ngữ ghi trên "
            "trường; tên cũ ở các ngôn ngữ khác được giữ lại.",
            "The current interface language is not enabled for company content. Enter each field "
            "in its labeled language. Existing names in other languages will be retained." } },
        { "managementExporting", { "正在生成…", "Sedang membuat…", "Đang tạo…", "Generating…" } },
        { "managementNoExport",
          { "当前没有可导出的记录。", "Belum ada transaksi yang dapat diekspor.",
            "Hiện không có giao dịch để xuất.", "There are no records available to export." } },
        { "managementExportScope",
          { "请选择日期、账户、币种和记录类型，核对记录数量后再生成文件。导出始终遵循当前权限。",
            "Pilih tanggal, akun, mata uang, dan jenis catatan, lalu periksa jumlah catatan "
            "sebelum membuat file. Ekspor selalu mengikuti izin saat ini.",
            "Chọn ngày, tài khoản, tiền tệ và loại giao dịch, rồi kiểm tra số giao dịch trước khi "
            "tạo tệp. Việc xuất luôn theo quyền hiện tại.",
            "Choose dates, accounts, currencies, and record types, then review the record count "
            "before creating the file. Exports always follow current permissions." } },
        { "managementExportConfirm", { "生成 CSV", "Buat CSV", "Tạo CSV", "Generate CSV" } },
        { "managementCopied", { "已复制", "Disalin", "Đã sao chép", "Copied" } },
        { "managementInviteValidity",
          { "七天内有效，此邀请码只能配合受邀邮箱使用。",
            "Berlaku tujuh hari. Kode undangan ini hanya dapat dipakai dengan email yang diundang.",
            "Có hiệu lực bảy ngày. Mã mời này chỉ dùng được với email được mời.",
            "Valid for seven days. This invitation code can only be used with the invited email "
            "address." } },
        { "managementInviteUnconfirmed",
          { "未收到邀请码，生成结果尚未确认。请关闭此页；再次生成会创建一个新邀请码，不能找回这次结"
            "果。",
            "Kode belum diterima dan hasil pembuatan belum pasti. Tutup halaman ini. Membuat lagi "
            "akan menghasilkan kode baru, bukan memulihkan hasil ini.",
            "Chưa nhận được mã và chưa xác nhận kết quả tạo. Hãy đóng trang. Tạo lại sẽ sinh mã "
            "mới, không khôi phục kết quả lần này.",
            "No invitation code was received and the result is unconfirmed. Close this page. "
            "Generating again creates a new code and cannot recover this result." } },
        { "managementInactiveEffect",
          { "保存后该成员将不能继续访问公司服务；历史记录保留。",
            "Setelah disimpan, anggota tidak dapat melanjutkan akses layanan perusahaan. Riwayat "
            "tetap tersimpan.",
            "Sau khi lưu, thành viên không thể tiếp tục truy cập dịch vụ công ty. Lịch sử được giữ "
            "lại.",
            "After saving, this member will no longer be able to access company services. "
            "Historical records are retained." } },
        { "managementNoAccountEffect",
          { "未选择账户。该成员将无可用账户，之后可由管理员授权。",
            "Belum ada akun yang dipilih. Anggota tidak memiliki akun yang dapat digunakan; admin "
            "dapat memberi akses kemudian.",
            "Chưa chọn tài khoản. Thành viên sẽ chưa có tài khoản để dùng; quản trị viên có thể "
            "cấp quyền sau.",
            "No accounts are selected. The member will have no usable accounts; an administrator "
            "can authorize them later." } },
        { "managementAdministratorScope",
          { "管理员可以管理公司账户、分类和普通成员；查阅和记账仍需对应的明确权限。",
            "Admin dapat mengelola akun, kategori, dan anggota biasa perusahaan. Melihat dan "
            "mencatat tetap memerlukan izin eksplisit yang sesuai.",
            "Quản trị viên có thể quản lý tài khoản, danh mục và thành viên thường của công ty. "
            "Xem và ghi sổ vẫn cần quyền tương ứng được cấp rõ ràng.",
            "Administrators can manage company accounts, categories, and regular members. Viewing "
            "and bookkeeping actions still require the corresponding explicit permissions." } },
        { "exampleIdentity",
          { "试用账号", "Akun uji coba", "Tài khoản dùng thử", "Trial account" } },
        { "availableLanguageHint",
          { "这些语言用于公司内容，例如分类名称；本设备的界面语言另行选择。",
            "Bahasa ini dipakai untuk konten perusahaan, seperti nama kategori. Bahasa antarmuka "
            "perangkat ini dipilih terpisah.",
            "Các ngôn ngữ này dùng cho nội dung công ty, như tên danh mục. Ngôn ngữ giao diện của "
            "thiết bị này được chọn riêng.",
            "These languages are used for company content, such as category names. The interface "
            "language for this device is selected separately." } },
        { "categoryCreationUnconfirmed",
          { "创建结果尚未确认。请关闭此页并刷新分类列表核对，避免重复创建。",
            "Hasil pembuatan belum pasti. Tutup halaman ini dan muat ulang kategori sebelum "
            "membuat lagi.",
            "Chưa xác nhận kết quả tạo. Đóng trang này và tải lại danh mục trước khi tạo lại.",
            "The creation result is unconfirmed. Close this page and refresh the category list to "
            "check before creating another one." } },
        { "joinIdentity", { "账号状态", "Status akun", "Trạng thái tài khoản", "Account status" } },
        { "existingAccount",
          { "已有账号", "Akun yang sudah ada", "Tài khoản hiện có", "Existing account" } },
        { "newAccount", { "新注册", "Pendaftaran baru", "Đăng ký mới", "New registration" } },
        { "ledger", { "账本", "Buku kas", "Sổ giao dịch", "Ledger" } },
        { "accounts", { "账户", "Akun", "Tài khoản", "Accounts" } },
        { "summary", { "汇总", "Ringkasan", "Tổng hợp", "Summary" } },
        { "overview", { "概览", "Ikhtisar", "Tổng quan", "Overview" } },
        { "company", { "公司", "Perusahaan", "Công ty", "Company" } },
        { "openingLedger",
          { "正在打开账本…", "Membuka buku kas…", "Đang mở sổ…", "Opening ledger…" } },
        { "example", { "试用", "Uji coba", "Dùng thử", "Trial" } },
        { "login", { "登录", "Masuk", "Đăng nhập", "Log in" } },
        { "register", { "创建公司", "Buat perusahaan", "Tạo công ty", "Create company" } },
        { "join", { "加入公司", "Gabung perusahaan", "Tham gia công ty", "Join company" } },
        { "signInTitle",
          { "登录公司账本", "Masuk ke buku perusahaan", "Đăng nhập sổ công ty",
            "Log in to the company ledger" } },
        { "createTitle",
          { "建立公司的第一本账", "Buat buku kas perusahaan", "Tạo sổ đầu tiên cho công ty",
            "Create your company's first ledger" } },
        { "joinTitle",
          { "与团队一起记账", "Catat bersama tim", "Ghi sổ cùng đội ngũ",
            "Bookkeeping with your team" } },
        { "signInSubtitle",
          { "用自己的身份，记录每一笔资金。",
            "Gunakan akun sendiri untuk mencatat setiap transaksi.",
            "Dùng tài khoản riêng để ghi từng giao dịch.",
            "Use your own identity to record every fund movement." } },
        { "accessMethod", { "登录方式", "Cara masuk", "Cách đăng nhập", "Login method" } },
        { "tryExample", { "体验 Brinvale", "Coba Brinvale", "Dùng thử Brinvale", "Try Brinvale" } },
        { "connection",
          { "连接设置", "Pengaturan koneksi", "Cài đặt kết nối", "Connection settings" } },
        { "emailPlaceholder",
          { "输入邮箱地址", "Masukkan alamat email", "Nhập địa chỉ email",
            "Enter email address" } },
        { "countries",
          { "使用国家／地区", "Negara / wilayah penggunaan", "Quốc gia / khu vực sử dụng",
            "Countries / regions of use" } },
        { "countriesHint",
          { "可多选，用于分类名称等公司内容的语言；账户币种另行设置。",
            "Pilih beberapa lokasi untuk bahasa konten, seperti nama kategori. Mata uang akun "
            "diatur terpisah.",
            "Chọn nhiều nơi để xác định ngôn ngữ nội dung, như tên danh mục. Tiền tệ tài khoản "
            "được thiết lập riêng.",
            "Select multiple locations for content languages, such as category names. Account "
            "currencies are configured separately." } },
        { "languageZH",
          { "简体中文", "Bahasa Tionghoa Sederhana", "Tiếng Trung giản thể",
            "Simplified Chinese" } },
        { "languageID", { "印度尼西亚语", "Bahasa Indonesia", "Tiếng Indonesia", "Indonesian" } },
        { "languageEN", { "英语", "Bahasa Inggris", "Tiếng Anh", "English" } },
        { "languageVI", { "越南语", "Bahasa Vietnam", "Tiếng Việt", "Vietnamese" } },
        { "currentLanguage",
          { "当前显示语言", "Bahasa tampilan saat ini", "Ngôn ngữ hiển thị hiện tại",
            "Current display language" } },
        { "availableLanguages",
          { "公司内容语言", "Bahasa konten perusahaan", "Ngôn ngữ nội dung công ty",
            "Company content languages" } },
        { "languagePreference",
          { "成员语言偏好", "Preferensi bahasa anggota", "Ngôn ngữ ưu tiên của thành viên",
            "Member language preference" } },
        { "systemLanguage",
          { "系统语言设置", "Pengaturan bahasa sistem", "Cài đặt ngôn ngữ hệ thống",
            "System language settings" } },
        { "languageExplanation",
          { "选择本设备的界面语言，立即生效。系统权限提示和部分系统窗口仍使用系统设置中的语言。",
            "Pilih bahasa antarmuka untuk perangkat ini. Perubahan langsung berlaku. Permintaan "
            "izin sistem dan beberapa jendela sistem tetap memakai bahasa di pengaturan sistem.",
            "Chọn ngôn ngữ giao diện cho thiết bị này. Thay đổi có hiệu lực ngay. Thông báo quyền "
            "và một số cửa sổ hệ thống vẫn dùng ngôn ngữ trong cài đặt hệ thống.",
            "Choose the interface language for this device. Changes take effect immediately. "
            "System permission prompts and some system windows still use the language in system "
            "settings." } },
        { "languageMacSteps",
          { "桌面设置 → 区域与语言 → 语言，选择后注销并重新登录，Brinvale 即随之改变。",
            "Pengaturan desktop → Wilayah & Bahasa → Bahasa, lalu keluar dan masuk kembali agar "
            "Brinvale mengikutinya.",
            "Cài đặt màn hình nền → Vùng & Ngôn ngữ → Ngôn ngữ, rồi đăng xuất và đăng nhập lại để "
            "Brinvale áp dụng.",
            "Desktop settings → Region & Language → Language, then log out and back in for "
            "Brinvale to follow it." } },
        { "languageIOSSteps",
          { "以 LANGUAGE 环境变量启动 Brinvale（例如 LANGUAGE=vi），只会改变本应用的显示语言。",
            "Jalankan Brinvale dengan variabel lingkungan LANGUAGE (misalnya LANGUAGE=vi). Ini "
            "hanya mengubah bahasa tampilan aplikasi ini.",
            "Khởi động Brinvale với biến môi trường LANGUAGE (ví dụ LANGUAGE=vi). Việc này chỉ "
            "đổi ngôn ngữ hiển thị của riêng ứng dụng này.",
            "Start Brinvale with the LANGUAGE environment variable set (for example LANGUAGE=vi). "
            "This changes the display language for this app only." } },
        { "languagePreferenceHint",
          { "保存成员偏好不会改变本设备的界面语言；界面语言请在应用内另行选择。",
            "Menyimpan preferensi anggota tidak mengubah bahasa antarmuka perangkat ini. Pilih "
            "bahasa antarmuka secara terpisah di aplikasi.",
            "Lưu ngôn ngữ ưu tiên của thành viên không đổi ngôn ngữ giao diện của thiết bị này. "
            "Hãy chọn ngôn ngữ giao diện riêng trong ứng dụng.",
            "Saving a member preference does not change this device's interface language. Choose "
            "the interface language separately in the app." } },
        { "companyBasics",
          { "公司资料", "Data perusahaan", "Thông tin công ty", "Company details" } },
        { "workspaceManagement",
          { "协作管理", "Manajemen kolaborasi", "Quản lý cộng tác", "Collaboration management" } },
        { "personal",
          { "个人设置", "Pengaturan pribadi", "Cài đặt cá nhân", "Personal settings" } },
        { "data", { "数据", "Data", "Dữ liệu", "Data" } },
        { "exportTable",
          { "导出账目明细", "Ekspor rincian buku", "Xuất chi tiết sổ", "Export ledger details" } },
        { "importLedger",
          { "导入历史账目", "Impor buku lama", "Nhập sổ cũ", "Import historical ledger" } },
        { "downloadImportTemplate",
          { "下载导入格式", "Unduh format impor", "Tải mẫu nhập", "Download import format" } },
        { "bilingualTemplate", { "中英双语", "Tionghoa–Inggris", "Trung–Anh", "Chinese–English" } },
        { "storage", { "存储", "Penyimpanan", "Lưu trữ", "Storage" } },
        { "deviceCache",
          { "本设备凭证缓存", "Cache bukti di perangkat ini",
            "Bộ nhớ đệm chứng từ trên thiết bị này", "Receipt cache on this device" } },
        { "cacheExplanation",
          { "凭证在需要时从云端下载并缓存在本设备。清除缓存不会删除云端凭证或账目，再次查看时会重新"
            "下载。",
            "Bukti diunduh dari cloud saat diperlukan dan disimpan di perangkat ini. Menghapus "
            "cache tidak menghapus bukti cloud atau catatan buku; bukti diunduh lagi saat dilihat.",
            "Chứng từ được tải từ đám mây khi cần và lưu đệm trên thiết bị này. Xóa bộ nhớ đệm "
            "không xóa chứng từ trên đám mây hay sổ sách; chúng sẽ được tải lại khi xem.",
            "Receipts are downloaded from the cloud when needed and cached on this device. "
            "Clearing the cache does not delete cloud receipts or ledger records; they download "
            "again when viewed." } },
        { "clearCache", { "清除缓存", "Hapus cache", "Xóa bộ nhớ đệm", "Clear cache" } },
        { "clearCacheTitle",
          { "清除本设备凭证缓存？", "Hapus cache bukti di perangkat ini?",
            "Xóa bộ nhớ đệm chứng từ trên thiết bị?", "Clear this device's receipt cache?" } },
        { "clearCacheHint",
          { "仅移除本地下载副本，云端凭证和账目保持不变。",
            "Hanya salinan unduhan lokal yang dihapus. Bukti cloud dan catatan tetap ada.",
            "Chỉ bản sao đã tải xuống trên thiết bị bị xóa. Chứng từ trên đám mây và sổ sách không "
            "đổi.",
            "Only downloaded local copies are removed. Cloud receipts and ledger records remain "
            "unchanged." } },
        { "done", { "完成", "Selesai", "Xong", "Done" } },
        { "cancel", { "取消", "Batal", "Hủy", "Cancel" } },
        { "signOutTitle",
          { "退出当前公司？", "Keluar dari perusahaan ini?", "Đăng xuất khỏi công ty này?",
            "Log out of this company?" } },
        { "signOutHint",
          { "账目保留，下次登录可继续查看。",
            "Catatan tetap tersimpan dan tersedia saat masuk kembali.",
            "Giao dịch được giữ lại để xem khi đăng nhập lại.",
            "Your records are kept and will be available when you log in again." } },
        { "exampleTitle",
          { "当前为独立试用账本", "Buku uji coba terpisah", "Đang dùng sổ dùng thử riêng",
            "You are using a separate trial ledger" } },
        { "newExample",
          { "重新开始试用", "Mulai ulang uji coba", "Bắt đầu lại bản dùng thử", "Restart trial" } },
        { "newExampleHint",
          { "将按当前界面语言创建一套新的独立试用数据。",
            "Data uji coba baru akan dibuat sesuai bahasa antarmuka saat ini.",
            "Dữ liệu dùng thử độc lập mới sẽ được tạo theo ngôn ngữ giao diện hiện tại.",
            "A new isolated trial dataset will be created in the current interface language." } },
        { "categoryName", { "分类名称", "Nama kategori", "Tên danh mục", "Category name" } },
        { "optionalTranslations",
          { "其他语言名称（可选）", "Nama dalam bahasa lain (opsional)",
            "Tên bằng ngôn ngữ khác (tùy chọn)", "Names in other languages (optional)" } },
        { "translationHint",
          { "未填写译名时保留原名，内容不会自动翻译。",
            "Jika terjemahan tidak diisi, nama asli tetap dipakai. Konten tidak diterjemahkan "
            "otomatis.",
            "Nếu không nhập bản dịch, tên gốc được giữ nguyên. Nội dung không được dịch tự động.",
            "If a translation is not entered, the original name is kept. Content is not translated "
            "automatically." } },
        { "selectIcon", { "选择图标", "Pilih ikon", "Chọn biểu tượng", "Select icon" } },
        { "iconOffice",
          { "办公用品", "Perlengkapan kantor", "Văn phòng phẩm", "Office supplies" } },
        { "iconTransport", { "交通", "Transportasi", "Đi lại", "Transport" } },
        { "iconMeals", { "餐饮", "Makan", "Ăn uống", "Meals" } },
        { "iconHome", { "场地", "Tempat usaha", "Mặt bằng", "Premises" } },
        { "iconPeople", { "人员", "Orang", "Nhân sự", "People" } },
        { "iconService", { "服务", "Jasa", "Dịch vụ", "Services" } },
        { "iconPurchase", { "采购", "Pembelian", "Mua hàng", "Purchasing" } },
        { "iconOther", { "其他", "Lainnya", "Khác", "Other" } },
        { "iconLogistics", { "物流", "Logistik", "Hậu cần", "Logistics" } },
        { "iconSoftware", { "软件", "Perangkat lunak", "Phần mềm", "Software" } },
        { "iconMarketing", { "市场推广", "Pemasaran", "Tiếp thị", "Marketing" } },
        { "iconFee", { "手续费", "Biaya transaksi", "Phí giao dịch", "Transaction fees" } },
        { "archiveCategoryHint",
          { "停用后，新记录将不再提供此分类，历史记录会保留。",
            "Setelah dinonaktifkan, kategori ini tidak ditawarkan untuk catatan baru. Catatan lama "
            "tetap tersimpan.",
            "Sau khi ngừng dùng, danh mục này không còn được đề xuất cho giao dịch mới. Giao dịch "
            "cũ vẫn được giữ.",
            "Once deactivated, this category will not be offered for new entries. Historical "
            "records are kept." } },
        { "memberScope",
          { "账户访问范围", "Cakupan akses akun", "Phạm vi truy cập tài khoản",
            "Account access scope" } },
        { "allCompanyAccounts",
          { "公司全部账户", "Semua akun perusahaan", "Tất cả tài khoản công ty",
            "All company accounts" } },
        { "selectedAccountsHint",
          { "成员只能按明确授予的查阅与操作权限访问所选账户。",
            "Anggota hanya dapat mengakses akun terpilih sesuai izin melihat dan tindakan yang "
            "diberikan secara eksplisit.",
            "Thành viên chỉ truy cập các tài khoản đã chọn theo quyền xem và thao tác được cấp rõ "
            "ràng.",
            "Members can access selected accounts only according to the viewing and action "
            "permissions explicitly granted to them." } },
        { "administratorHint",
          { "管理员可以管理公司账户、分类和普通成员。",
            "Admin dapat mengelola akun, kategori, dan anggota biasa perusahaan.",
            "Quản trị viên có thể quản lý tài khoản, danh mục và thành viên thường của công ty.",
            "Administrators can manage company accounts, categories, and regular members." } },
        { "noAuthorizedAccounts",
          { "尚未授权任何账户", "Belum ada akun yang diizinkan",
            "Chưa được cấp quyền tài khoản nào", "No accounts authorized yet" } },
        { "savedInvitation", { "邀请码", "Kode undangan", "Mã mời", "Invitation code" } },
        { "copyInvitation",
          { "复制邀请码", "Salin kode undangan", "Sao chép mã mời", "Copy invitation code" } },
        { "inviteManualHint",
          { "将邀请码交给对应成员，在登录页选择“加入公司”，用受邀邮箱登录或注册。",
            "Berikan kode kepada anggota. Pilih Gabung perusahaan, lalu masuk atau daftar dengan "
            "email yang diundang.",
            "Gửi mã cho thành viên. Chọn Tham gia công ty, rồi đăng nhập hoặc đăng ký bằng email "
            "được mời.",
            "Give the invitation code to the intended member. They should select “Join company” on "
            "the login page and log in or register with the invited email address." } },
        { "inviteDone", { "完成", "Selesai", "Xong", "Done" } },
        { "edit", { "编辑", "Ubah", "Sửa", "Edit" } },
        { "manage", { "管理", "Kelola", "Quản lý", "Manage" } },
        { "noCategories",
          { "此类型暂无分类", "Belum ada kategori jenis ini", "Chưa có danh mục thuộc loại này",
            "No categories of this type yet" } },
        { "originalName", { "原名", "Nama asli", "Tên gốc", "Original name" } },
        { "inactive", { "已停用", "Tidak aktif", "Ngừng hoạt động", "Inactive" } },
    };
    // The reference stays valid until the program's statics are destroyed, so a caller may keep it
    // rather than copy the table. Some rows depend on each other's words. "inviteManualHint"
    // quotes the label in "join" in all four languages, so rewording "join" means rewording the
    // hint too. "administratorHint" repeats the opening sentence of
    // "managementAdministratorScope", and both "cacheExplanation" and "clearCacheHint" promise
    // that cloud receipts survive clearing. Go by a row's words, not its key: "languageMacSteps"
    // describes desktop settings with a log-out, and "languageIOSSteps" describes the LANGUAGE
    // environment variable.
    return words;
}

// Looks in two places in a fixed order, this table and then L, so a caller need not know which of
// them holds a key. The order matters when both know the same key: the row here wins. Adding a row
// can therefore change a text that used to come from L, and removing one sends its key to L
// instead of failing. For example, "done" is answered from its row here, and without that row the
// same call would return whatever L gives for "done".
QString text(const QString &key, const QString &locale)
{
    // The condition asks whether the lookup gave a result, not whether the wording has any
    // characters, and the result is dereferenced only inside that branch. A row whose wording was
    // left blank would thus be returned blank rather than passed on to L, so leave a row out
    // altogether if L is meant to answer for its key.
    if (auto found = table().find(key, locale))
        return *found;
    // Reached only when the lookup above gave nothing. The key goes on unchanged and with the
    // caller's locale, so both sources are asked for the same language. What L returns is passed
    // back as it is, with no check here that it found the key, so a misspelt key is not reported
    // at this point.
    return L{ locale }(key);
}

} // namespace ShellCopy
