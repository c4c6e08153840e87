/*
 * Holds the wording for bookkeeping entries in two separate in-memory tables, one for entries in
 * general and one for refunds, and finds a text by key and locale. A caller passes a key to the
 * text() of one namespace, which asks the table of that same namespace and hands back the words to
 * show. Each table is built on its first use and stays unchanged afterwards, so no set-up call is
 * needed. The two share no rows: a refund key given to the entry lookup comes back as the bare
 * key.
 */
#include "shared/EntryCopy.h"

namespace EntryCopy {

// Hands out the one entry table by reference and builds it on the first call. Because it is a
// local static and not a namespace-level object, it is ready even when another static object asks
// for it during start-up, and C++ guarantees that threads arriving together for the first time
// build it once. The header declares it too, so other code can query the table directly instead of
// going through text().
const WordTable &table()
{
    // A row is a key and its text in Chinese, Indonesian, Vietnamese and English, in that order.
    // All four are plain literals, so swapping two still compiles and shows the wrong language.
    // Long texts are split into adjacent literals that are joined with nothing between them, so
    // the blank must stay inside the quotes: "jumlah, " and "akun, " give "jumlah, akun, ". Some
    // rows quote others: pinOverflow names the label in showPersonalPins, and incomeHint the title
    // in entryTransferTitle, so reword them together. pinFull spells out the limit of 8 in all
    // four languages.
    static const WordTable words{
        { "digitalReceipt", { "电子票据", "Bukti digital", "Phiếu điện tử", "Digital receipt" } },
        { "shareReceipt", { "分享票据", "Bagikan bukti", "Chia sẻ phiếu", "Share receipt" } },
        { "receiptReady",
          { "你的品牌票据已生成", "Bukti bermerek Anda sudah siap",
            "Phiếu mang thương hiệu của bạn đã sẵn sàng", "Your branded receipt is ready" } },
        { "receiptShareHint",
          { "分享的是当前可见记录生成的图片，包含 Brinvale 标识、金额、账户与入账信息。",
            "Gambar dibuat dari catatan yang sedang dilihat dan memuat merek Brinvale, jumlah, "
            "akun, dan informasi pencatatan.",
            "Ảnh được tạo từ giao dịch đang xem, gồm thương hiệu Brinvale, số tiền, tài khoản và "
            "thông tin ghi sổ.",
            "The image uses the visible record and includes the Brinvale mark, amounts, accounts "
            "and posting details." } },
        { "receiptShareFailed",
          { "无法生成分享票据，请重试。", "Bukti untuk dibagikan tidak dapat dibuat. Coba lagi.",
            "Không thể tạo phiếu để chia sẻ. Vui lòng thử lại.",
            "The shareable receipt could not be created. Try again." } },
        { "paymentAccount", { "付款账户", "Akun pembayaran", "Tài khoản chi", "Payment account" } },
        { "receivingAccount",
          { "收款账户", "Akun penerimaan", "Tài khoản thu", "Receiving account" } },
        { "automaticEntryDate",
          { "日期与时间自动记录", "Tanggal dan waktu dicatat otomatis", "Ngày giờ được ghi tự động",
            "Date and time are recorded automatically" } },
        { "retainedEntryDate",
          { "重试保留原记账日期", "Percobaan ulang mempertahankan tanggal semula",
            "Thử lại giữ nguyên ngày ghi sổ", "Retries keep the original bookkeeping date" } },
        { "recordedTime", { "入账时间", "Waktu pencatatan", "Thời gian ghi sổ", "Recorded at" } },
        { "allCompanyCategories",
          { "全部分类", "Semua kategori", "Tất cả danh mục", "All categories" } },
        { "visibleCategories", { "显示", "Tampilkan", "Hiển thị", "Show" } },
        { "companyExpenseDirectory",
          { "我的支出类别", "Kategori pengeluaran saya", "Danh mục chi của tôi",
            "My expense categories" } },
        { "companyIncomeDirectory",
          { "我的收入类别", "Kategori pemasukan saya", "Danh mục thu của tôi",
            "My income categories" } },
        { "manageCompanyCategories",
          { "管理分类", "Kelola kategori", "Quản lý danh mục", "Manage categories" } },
        { "viewCompanyCategories",
          { "查看分类", "Lihat kategori", "Xem danh mục", "View categories" } },
        { "companyCategoryMaintainer",
          { "分类由公司管理员维护，你可以从所有可用分类中选择。",
            "Kategori dikelola oleh admin perusahaan. Anda dapat memilih dari semua kategori yang "
            "tersedia.",
            "Danh mục do quản trị viên công ty quản lý. Bạn có thể chọn trong tất cả danh mục hiện "
            "có.",
            "Company administrators maintain categories. You can choose from all available "
            "categories." } },
        { "companyDirectoryEmpty",
          { "尚未选用类别，点“添加类别”选择。",
            "Belum ada kategori dipilih. Ketuk Tambah kategori.",
            "Chưa chọn danh mục. Nhấn Thêm danh mục.",
            "No categories selected yet. Tap “Add category” to choose." } },
        { "searchAndPersonalPins",
          { "搜索分类", "Cari kategori", "Tìm danh mục", "Search categories" } },
        { "personalPinsOnly",
          { "固定只影响你自己的常用选择，不会改变公司的分类目录。",
            "Sematan hanya memengaruhi pilihan yang sering Anda pakai sendiri dan tidak mengubah "
            "daftar kategori perusahaan.",
            "Mục ghim chỉ ảnh hưởng đến lựa chọn thường dùng của riêng bạn, không thay đổi danh "
            "mục của công ty.",
            "Pins only affect your own frequently used choices. They do not change the company "
            "category directory." } },
        { "showPersonalPins", { "我的固定", "Sematan saya", "Mục ghim của tôi", "My pins" } },
        { "showCompanyDirectory",
          { "我的全部分类", "Semua kategori saya", "Tất cả danh mục của tôi",
            "All my categories" } },
        { "noPersonalPins",
          { "还没有固定的分类", "Belum ada kategori yang disematkan", "Chưa ghim danh mục nào",
            "No pinned categories yet" } },
        { "entryTransferTitle",
          { "内部划拨", "Transfer internal", "Chuyển nội bộ", "Internal transfer" } },
        { "entryAvailableTypes",
          { "当前可记：", "Jenis yang tersedia:", "Loại có thể ghi:", "Available types:" } },
        { "entryNoAvailableTypes",
          { "当前没有可记账的类型。", "Saat ini tidak ada jenis pencatatan yang tersedia.",
            "Hiện chưa có loại giao dịch nào có thể ghi.",
            "No bookkeeping types are currently available." } },
        { "entryTypePermissionHint",
          { "灰色类型暂无已授权的可用账户，请联系公司管理员配置。",
            "Jenis abu-abu belum memiliki akun aktif dengan izin yang sesuai. Hubungi admin "
            "perusahaan.",
            "Loại màu xám chưa có tài khoản đang hoạt động với quyền phù hợp. Liên hệ quản trị "
            "viên công ty.",
            "Disabled types have no available authorized accounts. Contact your company "
            "administrator to configure access." } },
        { "back", { "返回", "Kembali", "Quay lại", "Back" } },
        { "pinFull",
          { "此类型最多固定8项。请先取消一项，再固定此分类。",
            "Maksimal 8 sematan untuk jenis ini. Lepas satu sebelum menyematkan kategori ini.",
            "Tối đa 8 mục ghim cho loại này. Bỏ ghim một mục trước khi ghim mục này.",
            "You can pin up to 8 categories of this type. Unpin one before pinning this "
            "category." } },
        { "pinOverflow",
          { "原有固定已保留；请在“我的固定”中取消多余项后再新增。",
            "Sematan lama tetap disimpan. Hapus kelebihan di Sematan saya sebelum menambah yang "
            "baru.",
            "Các mục ghim cũ vẫn được giữ. Bỏ bớt trong Mục ghim của tôi trước khi ghim thêm.",
            "Your existing pins have been kept. Remove excess items in “My pins” before adding "
            "another." } },
        { "pinnedCount",
          { "本类型已固定", "Disematkan untuk jenis ini", "Đã ghim cho loại này",
            "Pinned for this type" } },
        { "noCategoryMatch",
          { "未找到分类", "Kategori tidak ditemukan", "Không tìm thấy danh mục",
            "No categories found" } },
        { "clearSearch", { "清除搜索", "Hapus pencarian", "Xóa tìm kiếm", "Clear search" } },
        { "afterBalance",
          { "记账后余额", "Saldo setelah pencatatan", "Số dư sau khi ghi",
            "Balance after recording" } },
        { "withdrawalHelp",
          { "提现怎么记", "Cara mencatat penarikan", "Cách ghi khoản rút tiền",
            "How to record a withdrawal" } },
        { "removeDraftReceipt",
          { "从草稿移除", "Hapus dari draf", "Gỡ khỏi bản nháp", "Remove from draft" } },
        { "previewFailed",
          { "预览失败", "Pratinjau gagal", "Xem trước thất bại", "Preview failed" } },
        { "saveCopy",
          { "保存副本或分享", "Simpan salinan atau bagikan", "Lưu bản sao hoặc chia sẻ",
            "Save a copy or share" } },
        { "uploadFailed", { "上传失败", "Unggahan gagal", "Tải lên thất bại", "Upload failed" } },
        { "linkUnavailable",
          { "当前记录状态或权限不允许关联凭证。",
            "Status catatan atau izin saat ini tidak mengizinkan penautan bukti.",
            "Trạng thái giao dịch hoặc quyền hiện tại không cho phép gắn chứng từ.",
            "The current record status or your permissions do not allow linking documents." } },
        { "confirmReversal",
          { "确认冲销", "Konfirmasi pembalikan", "Xác nhận đảo giao dịch", "Confirm reversal" } },
        { "correctEntry", { "更正记录", "Koreksi transaksi", "Sửa giao dịch", "Correct entry" } },
        { "correctEntryHint",
          { "已入账金额不直接改写。冲销会保留原记录并生成反向记录；之后请重新记一笔正确记录。",
            "Jumlah yang sudah dibukukan tidak diubah langsung. Pembalikan menyimpan transaksi "
            "asal dan membuat transaksi lawan; setelah itu catat transaksi yang benar.",
            "Số tiền đã ghi sổ không bị sửa trực tiếp. Đảo giao dịch sẽ giữ bản gốc và tạo bút "
            "toán ngược; sau đó hãy ghi giao dịch đúng.",
            "Posted amounts are not overwritten. Reversal keeps the original and adds an opposite "
            "entry; then record the correct entry." } },
        { "correctTransferHint",
          { "整笔划转会同时冲销转出与转入，两边账户恢复到划转前；原记录仍保留。之后再记一笔正确划转"
            "。",
            "Seluruh transfer dibalik pada rekening asal dan tujuan sehingga keduanya kembali ke "
            "keadaan sebelum transfer. Catatan awal tetap disimpan; setelah itu catat transfer "
            "yang benar.",
            "Toàn bộ khoản chuyển sẽ được đảo ở cả tài khoản chuyển đi và nhận vào để hai bên trở "
            "về trạng thái trước giao dịch. Bản gốc vẫn được giữ; sau đó hãy ghi khoản chuyển "
            "đúng.",
            "The whole transfer is reversed on both accounts so each returns to its pre-transfer "
            "state. The original remains in the ledger; then record the correct transfer." } },
        { "incomeHint",
          { "收到的提现只有在本账本中尚未记录过时才记为收入；账本内账户之间的资金往来请用内部划拨"
            "。",
            "Catat penarikan yang diterima sebagai pemasukan hanya jika belum pernah dicatat di "
            "buku ini. Untuk perpindahan dana antar-akun di buku ini, gunakan transfer internal.",
            "Chỉ ghi khoản rút tiền nhận được là thu nhập nếu khoản đó chưa được ghi trong sổ này. "
            "Với tiền chuyển giữa các tài khoản trong sổ, hãy dùng chuyển nội bộ.",
            "Record a received withdrawal as income only if it has not already been recorded in "
            "this ledger. Use an internal transfer for movements between accounts in the "
            "ledger." } },
        { "chooseCategory",
          { "请选择用途分类", "Pilih kategori keperluan", "Chọn danh mục mục đích",
            "Select a purpose category" } },
        { "categoryUnavailable",
          { "原分类已不可用，请重新选择。", "Kategori sebelumnya tidak tersedia. Pilih kembali.",
            "Danh mục trước không còn khả dụng. Hãy chọn lại.",
            "The previous category is no longer available. Select another one." } },
        { "noCategories",
          { "暂无可用分类，请联系管理员添加。",
            "Belum ada kategori. Hubungi admin untuk menambahkannya.",
            "Chưa có danh mục. Liên hệ quản trị viên để thêm.",
            "No categories are available. Ask an administrator to add one." } },
        { "pin",
          { "固定到常用分类", "Sematkan ke kategori yang sering dipakai",
            "Ghim vào danh mục thường dùng", "Pin to frequently used categories" } },
        { "unpin", { "取消固定", "Lepas sematan", "Bỏ ghim", "Unpin" } },
        { "pinHint",
          { "长按分类即可固定", "Tekan lama kategori untuk menyematkannya",
            "Nhấn giữ danh mục để ghim", "Press and hold a category to pin it" } },
        { "clear", { "清除", "Hapus", "Xóa", "Clear" } },
        { "delete", { "退格", "Hapus mundur", "Xóa lùi", "Backspace" } },
        { "hide", { "收起", "Ciutkan", "Thu gọn", "Collapse" } },
        { "backCategories",
          { "返回分类选择", "Kembali ke pilihan kategori", "Quay lại chọn danh mục",
            "Back to category selection" } },
        { "available", { "可用", "Tersedia", "Khả dụng", "Available" } },
        { "selectCurrency",
          { "选择币种", "Pilih mata uang", "Chọn loại tiền", "Select currency" } },
        { "enterAmount", { "输入金额", "Masukkan jumlah", "Nhập số tiền", "Enter amount" } },
        { "editNote", { "编辑备注", "Ubah catatan", "Sửa ghi chú", "Edit note" } },
        { "editDate", { "修改日期", "Ubah tanggal", "Đổi ngày", "Change date" } },
        { "closeEditor", { "完成编辑", "Selesai mengedit", "Chỉnh sửa xong", "Done editing" } },
        { "accountRequired",
          { "请选择资金账户及币种。", "Pilih akun dana dan mata uang.",
            "Chọn tài khoản tiền và loại tiền tệ.", "Select a fund account and currency." } },
        { "positiveAmount",
          { "请输入大于零的金额。", "Masukkan jumlah lebih dari nol.",
            "Nhập số tiền lớn hơn không.", "Enter an amount greater than zero." } },
        { "retry", { "重试", "Ulangi", "Thử lại", "Retry" } },
        { "selected", { "已选", "Dipilih", "Đã chọn", "Selected" } },
    };
    // This is the same object on each call, so a caller may keep the reference while the program
    // runs. It must not be used from code that runs after static objects have been destroyed at
    // exit.
    return words;
}

// Finds the entry wording for a key. Keys are handles, not summaries of the wording: in English
// "delete" gives "Backspace" and "searchAndPersonalPins" gives "Search categories", so read the
// row before reusing a key elsewhere. A misspelt key raises no error: "retri" in place of "retry"
// is returned as "retri" and would appear on the screen like that.
QString text(const QString &key, const QString &locale)
{
    // The texts hold no placeholders, so values have to be joined on outside: entryAvailableTypes
    // ends in a colon with the list still to follow, and pinnedCount is a caption without its
    // number.
    return table().textOrKey(key, locale);
}

} // namespace EntryCopy

namespace RefundEntryCopy {

// Builds the refund table once, in the same way as the entry table. Its static has the same name,
// words, but is a separate variable, so adding a row to one table leaves the other as it was. The
// separation also lets short keys such as "hint" and "save" stand for refund wording without
// meeting incomeHint or pinHint in one list.
const WordTable &table()
{
    // The languages come in the same order as in the entry table. reference and referenceLabel
    // differ only in the "required" mark, present in all four languages of the first; the second
    // suits places that show a stored value, where asking for input would be wrong. original and
    // external name two grounds for a refund: a linked income, or a business reference from
    // outside. hint promises that refunds are counted apart from daily expenses, so a change in
    // how they are totalled has to reach this text as well.
    static const WordTable words{
        { "basis", { "退款依据", "Dasar pengembalian", "Căn cứ hoàn tiền", "Refund basis" } },
        { "original", { "关联收入", "Pemasukan terkait", "Khoản thu liên quan", "Linked income" } },
        { "external",
          { "使用外部业务编号", "Gunakan referensi eksternal", "Dùng mã nghiệp vụ bên ngoài",
            "Use an external business reference" } },
        { "reference",
          { "退款业务编号（必填）", "Referensi pengembalian (wajib)",
            "Mã nghiệp vụ hoàn tiền (bắt buộc)", "Refund business reference (required)" } },
        { "referenceLabel",
          { "退款业务编号", "Referensi pengembalian", "Mã nghiệp vụ hoàn tiền",
            "Refund business reference" } },
        { "hint",
          { "登记实际退款与凭证。退款单独统计，不计日常开支。",
            "Catat pengembalian dan bukti. Dihitung terpisah dari biaya harian.",
            "Ghi hoàn tiền và chứng từ. Tính riêng với chi phí hằng ngày.",
            "Record the actual refund and supporting documents. Refunds are tracked separately "
            "and are not included in daily expenses." } },
        { "save", { "保存退款", "Simpan pengembalian", "Lưu hoàn tiền", "Save refund" } },
    };
    // Returning a reference avoids copying the rows, so text() can fetch the table anew on each
    // lookup instead of storing it.
    return words;
}

// Refund counterpart of EntryCopy::text(). Both have the same signature, so the compiler cannot
// notice a call to the wrong one. In English "save" gives "Save refund" here, but EntryCopy has no
// such row and returns "save"; the other way round, "retry" has a row there and comes back
// unchanged here. Neither lookup tries the other table.
QString text(const QString &key, const QString &locale)
{
    // The unqualified table() means the one in RefundEntryCopy only because this body sits inside
    // that namespace. Code moved into EntryCopy would still compile and would silently read the
    // entry rows.
    return table().textOrKey(key, locale);
}

} // namespace RefundEntryCopy
