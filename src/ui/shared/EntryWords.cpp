/*
 * Supplies wording for bookkeeping entries and turns a currency code into a label such as "US
 * dollar USD". One table, built on first use, serves both lookups: text() reads a row directly,
 * while currency() first checks that the code is supported and has a row, then fetches the name
 * through text(). Both give back the string they received when they find nothing, so unknown input
 * shows as it is and not as a blank. Which currencies count comes from CurrencyInfo and their
 * names come from here, so the two lists have to be kept in step by hand.
 */
#include "shared/EntryWords.h"

#include "money/CurrencyInfo.h"

#include <algorithm>

namespace EntryWords {

// Built on the first call and shared from then on. Besides text(), currency() uses it to ask
// whether a row exists, a question textOrKey() cannot answer clearly, since a missing row and a
// text equal to its key would look the same.
const WordTable &table()
{
    // Currency rows use the code itself as key, because currency() looks its argument up
    // unchanged. Some texts are openings that need a value after them: reserveInsufficient ends in
    // a colon for the balance, and currencyChanged ends with "dalam" in Indonesian and "bằng" in
    // Vietnamese, so the currency must come next. files works the other way: its Chinese text
    // begins with a counter word and needs the number in front. compressionFailed names 10 MB in
    // four languages, so all four must follow a change of that limit.
    static const WordTable words{
        { "reserveInsufficient",
          { "备用金余额不足。此币种可用余额：", "Saldo kas karyawan tidak cukup. Saldo tersedia:",
            "Tiền tạm ứng không đủ. Số dư khả dụng:",
            "Insufficient petty cash. Available balance in this currency:" } },
        { "reserveUnknown",
          { "无法确认备用金可用余额，请刷新后重试。币种：",
            "Saldo kas karyawan belum diketahui. Muat ulang lalu coba lagi. Mata uang:",
            "Chưa xác định số dư tiền tạm ứng. Tải lại rồi thử lại. Tiền tệ:",
            "Unable to confirm the petty cash balance. Refresh and try again. Currency:" } },
        { "targetReselect",
          { "请重新选择有效的目标账户，不会自动改用其他账户。",
            "Pilih kembali akun tujuan yang valid. Akun lain tidak dipilih otomatis.",
            "Hãy chọn lại tài khoản đích hợp lệ. Không tự động đổi sang tài khoản khác.",
            "Select a valid destination account again. Another account will not be selected "
            "automatically." } },
        { "accountUnavailable",
          { "原账户已不可用于记账，请重新选择账户。",
            "Akun sebelumnya tidak dapat dipakai. Pilih akun kembali.",
            "Tài khoản trước không còn dùng để ghi sổ. Hãy chọn lại.",
            "The original account is no longer available for entries. Select an account again." } },
        { "IDR", { "印尼盾", "Rupiah", "Rupiah Indonesia", "Indonesian rupiah" } },
        { "VND", { "越南盾", "Dong Vietnam", "Đồng Việt Nam", "Vietnamese dong" } },
        { "CNY", { "人民币", "Yuan Tiongkok", "Nhân dân tệ", "Chinese yuan" } },
        { "USD", { "美元", "Dolar AS", "Đô la Mỹ", "US dollar" } },
        { "EUR", { "欧元", "Euro", "Euro", "Euro" } },
        { "SGD", { "新加坡元", "Dolar Singapura", "Đô la Singapore", "Singapore dollar" } },
        { "JPY", { "日元", "Yen Jepang", "Yên Nhật", "Japanese yen" } },
        { "THB", { "泰铢", "Baht Thailand", "Baht Thái", "Thai baht" } },
        { "MYR",
          { "马来西亚林吉特", "Ringgit Malaysia", "Ringgit Malaysia", "Malaysian ringgit" } },
        { "PHP", { "菲律宾比索", "Peso Filipina", "Peso Philippines", "Philippine peso" } },
        { "TWD", { "新台币", "Dolar Taiwan", "Đô la Đài Loan", "New Taiwan dollar" } },
        { "GBP", { "英镑", "Pound sterling", "Bảng Anh", "Pound sterling" } },
        { "PLN", { "波兰兹罗提", "Zloty Polandia", "Zloty Ba Lan", "Polish zloty" } },
        { "CZK", { "捷克克朗", "Koruna Ceko", "Koruna Séc", "Czech koruna" } },
        { "HUF", { "匈牙利福林", "Forint Hungaria", "Forint Hungary", "Hungarian forint" } },
        { "MXN", { "墨西哥比索", "Peso Meksiko", "Peso Mexico", "Mexican peso" } },
        { "BRL", { "巴西雷亚尔", "Real Brasil", "Real Brazil", "Brazilian real" } },
        { "RUB", { "俄罗斯卢布", "Rubel Rusia", "Rúp Nga", "Russian ruble" } },
        { "sent", { "转出", "Keluar", "Chuyển đi", "Sent" } },
        { "received", { "实到", "Diterima", "Thực nhận", "Received" } },
        { "currentBalance", { "当前余额", "Saldo saat ini", "Số dư hiện tại", "Current balance" } },
        { "selectAccount",
          { "选择资金账户", "Pilih akun dana", "Chọn tài khoản tiền", "Choose fund account" } },
        { "noAccount",
          { "尚未分配可记账的资金账户。", "Belum ada akun dana yang dapat dicatat.",
            "Chưa có tài khoản tiền được phép ghi.",
            "No fund account has been assigned for bookkeeping." } },
        { "frequentCategories",
          { "常用分类", "Kategori yang sering dipakai", "Danh mục thường dùng",
            "Frequent categories" } },
        { "allCategories", { "全部分类", "Semua kategori", "Tất cả danh mục", "All categories" } },
        { "searchCategory", { "搜索分类", "Cari kategori", "Tìm danh mục", "Search categories" } },
        { "file", { "文件", "Berkas", "Tệp", "File" } },
        { "photos", { "照片", "Foto", "Ảnh", "Photos" } },
        { "uploadedReceipt",
          { "已上传凭证", "Bukti diunggah", "Chứng từ đã tải lên", "Uploaded receipt" } },
        { "compressedUpload",
          { "压缩上传", "Unggah terkompresi", "Tải lên đã nén", "Compressed upload" } },
        { "uploadedCompressed",
          { "云端压缩凭证", "Bukti cloud terkompresi", "Chứng từ đám mây đã nén",
            "Compressed cloud receipt" } },
        { "compressionFailed",
          { "图片无法压缩或压缩后仍超过 10 MB，请选择更小或更清晰的文件。",
            "Gambar tidak dapat dikompresi atau masih lebih dari 10 MB. Pilih berkas yang lebih "
            "kecil atau lebih jelas.",
            "Không thể nén ảnh hoặc ảnh vẫn lớn hơn 10 MB. Hãy chọn tệp nhỏ hơn hoặc rõ hơn.",
            "The image could not be compressed or is still larger than 10 MB. Choose a smaller or "
            "clearer file." } },
        { "uploadedOriginal",
          { "原件已上传，可查看", "Dokumen asli diunggah, ketuk untuk melihat",
            "Đã tải bản gốc, chạm để xem", "Original uploaded; select to view" } },
        { "files", { "个文件", "berkas", "tệp", "files" } },
        { "receiptLater",
          { "可以先保存，稍后补充凭证。", "Simpan dulu, tambahkan bukti nanti.",
            "Có thể lưu trước và bổ sung chứng từ sau.",
            "You can save now and add receipts later." } },
        { "confirmExchange",
          { "确认换汇", "Konfirmasi penukaran", "Xác nhận đổi tiền", "Confirm exchange" } },
        { "confirmTransfer",
          { "确认转账", "Konfirmasi transfer", "Xác nhận chuyển tiền", "Confirm transfer" } },
        { "confirmReturn",
          { "确认退回", "Konfirmasi pengembalian", "Xác nhận trả quỹ", "Confirm return" } },
        { "confirmFunding",
          { "确认拨款", "Konfirmasi alokasi dana", "Xác nhận cấp quỹ", "Confirm funding" } },
        { "saveExpense", { "保存支出", "Simpan pengeluaran", "Lưu chi phí", "Save expense" } },
        { "saveIncome", { "保存收入", "Simpan pemasukan", "Lưu thu nhập", "Save income" } },
        { "saveOpening",
          { "保存期初余额", "Simpan saldo awal", "Lưu số dư đầu kỳ", "Save opening balance" } },
        { "afterSavingShort",
          { "记录后余额", "Saldo setelah dicatat", "Số dư sau khi ghi", "Balance after entry" } },
        { "more", { "更多", "Lainnya", "Thêm", "More" } },
        { "decimalSeparator",
          { "小数点", "Pemisah desimal", "Dấu thập phân", "Decimal separator" } },
        { "outgoingAmount", { "转出金额", "Jumlah keluar", "Số tiền chuyển", "Amount sent" } },
        { "currencyChanged",
          { "币种已变更，请重新填写金额：", "Mata uang berubah. Masukkan kembali jumlah dalam",
            "Tiền tệ đã thay đổi. Nhập lại số tiền bằng",
            "Currency changed. Enter the amount again in:" } },
        { "enteredRateHint",
          { "由实填金额计算，仅用于核对，非市场报价。",
            "Dihitung dari jumlah yang diisi untuk pemeriksaan, bukan kurs pasar.",
            "Tính từ số tiền đã nhập để đối chiếu, không phải tỷ giá thị trường.",
            "Calculated from the entered amounts for checking, not a market quote." } },
        { "openingHint",
          { "记录起始资金，不计入经营收入。",
            "Catat dana awal, tidak dihitung sebagai pendapatan usaha.",
            "Ghi số dư ban đầu, không tính là thu nhập kinh doanh.",
            "Record starting funds. This is not operating income." } },
        { "exchangeDirection",
          { "转出与实到分别入账", "Jumlah keluar dan diterima dicatat terpisah",
            "Ghi riêng số tiền chuyển và thực nhận",
            "Sent and received amounts are recorded separately" } },
        { "transferDirection",
          { "同币种划拨，双方金额相同", "Transfer satu mata uang dengan jumlah sama",
            "Chuyển cùng tiền tệ với số tiền bằng nhau",
            "Same-currency transfer with equal amounts on both sides" } },
        { "chooseAccount",
          { "请选择支持该币种的账户", "Pilih akun yang mendukung mata uang ini",
            "Chọn tài khoản hỗ trợ tiền tệ này",
            "Choose an account that supports this currency" } },
        { "optionalNote",
          { "备注（可选）", "Catatan (opsional)", "Ghi chú (không bắt buộc)", "Note (optional)" } },
        { "afterSaving",
          { "保存后账户余额预览", "Pratinjau saldo setelah disimpan", "Xem trước số dư sau khi lưu",
            "Balance preview after saving" } },
        { "noTarget",
          { "暂无支持此币种的目标账户", "Belum ada akun tujuan yang sesuai",
            "Chưa có tài khoản đích phù hợp", "No destination account supports this currency" } },
        { "balanceLimit",
          { "余额将超出支持范围", "Saldo akan melebihi batas", "Số dư sẽ vượt giới hạn",
            "The balance would exceed the supported range" } },
        { "discardTitle",
          { "放弃这份草稿？", "Buang draf ini?", "Bỏ bản nháp này?", "Discard this draft?" } },
        { "discard", { "放弃草稿", "Buang draf", "Bỏ bản nháp", "Discard draft" } },
        { "keepEditing",
          { "继续编辑", "Lanjutkan mengedit", "Tiếp tục chỉnh sửa", "Keep editing" } },
        { "discardMessage",
          { "未保存的内容将丢失，已上传凭证不会自动删除。",
            "Isian belum tersimpan akan hilang. Bukti yang diunggah tidak dihapus otomatis.",
            "Nội dung chưa lưu sẽ mất. Chứng từ đã tải lên không tự động bị xóa.",
            "Unsaved content will be lost. Uploaded receipts are not deleted automatically." } },
        { "uncertain",
          { "保存结果尚未确认。内容已锁定，请重试原请求以避免重复记账。",
            "Hasil simpan belum pasti. Isian dikunci; ulangi permintaan yang sama agar tidak "
            "tercatat dua kali.",
            "Chưa xác nhận kết quả lưu. Nội dung đã khóa; thử lại yêu cầu cũ để tránh ghi trùng.",
            "The save result is unconfirmed. Content is locked. Retry the original request to "
            "avoid duplicate entries." } },
        { "retryOriginal",
          { "重试原请求", "Ulangi permintaan yang sama", "Thử lại yêu cầu cũ",
            "Retry original request" } },
        { "uncertainDiscard",
          { "保存可能已完成。关闭后请刷新账本核对，确认前不要重新录入同一笔。",
            "Data mungkin sudah tersimpan. Setelah menutup, muat ulang dan periksa sebelum "
            "mencatat lagi.",
            "Giao dịch có thể đã lưu. Sau khi đóng, tải lại và kiểm tra trước khi nhập lại.",
            "The entry may already have been saved. Close and refresh the ledger to check before "
            "entering the same transaction again." } },
    };
    // The table is const, so callers can read rows but not add or replace them at run time; a new
    // word needs a new row above.
    return words;
}

// Finds one entry text. Some wording commits the caller to a behaviour: uncertain says that the
// content is locked and that the original request is to be retried, so it fits only where the
// fields really are locked and the retry repeats the same request. retryOriginal and
// uncertainDiscard belong to that state too, whereas discardMessage says that unsaved content will
// be lost, which would mislead when the save may already have gone through.
QString text(const QString &key, const QString &locale)
{
    return table().textOrKey(key, locale);
}

// Makes a label from the translated name, a space and the code. "JPY" in English becomes "Japanese
// yen JPY" if CurrencyInfo lists it; a code that is not listed, such as "XYZ", comes back as
// "XYZ". The code stays in the label because a name can be less exact: the Indonesian name for IDR
// is just "Rupiah". The result is for display and should not be stored or compared as a code.
QString currency(const QString &code, const QString &locale)
{
    // Only the currency rows are asked: a text that happens to equal another key stays as it is.
    const QList<CurrencyInfo> &supported = CurrencyInfo::supported();
    // Scans the supported list until a code matches; an empty list gives false. The comparison is
    // exact and case-sensitive, so "usd" does not match an entry "USD" and would be shown as
    // typed. The lambda may capture by reference because any_of finishes with it before this
    // statement ends.
    const bool named = std::any_of(supported.cbegin(), supported.cend(),
                                   [&](const CurrencyInfo &info) { return info.code == code; });
    // Both conditions are needed. Without the first, the key "more" would turn into "More more" in
    // English. Without the second, a supported currency that has no row would get its own code
    // back from text() and show it twice, as in "XYZ XYZ". With both, a currency newly added to
    // CurrencyInfo shows its plain code until a row is added here.
    if (!named || !table().contains(code))
        return code;
    // The row is known to exist here, so text() yields a name and not the key. The order of name,
    // space and code is the same in all four languages.
    return text(code, locale) + QLatin1Char(' ') + code;
}

} // namespace EntryWords
