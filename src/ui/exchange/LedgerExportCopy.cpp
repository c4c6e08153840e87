/*
 * Holds the export page's wording in four languages and turns a failed export into a sentence the
 * member can read. Lookups go through text, which asks the one shared table for a key in a locale.
 * The error function sorts an exception by type and then by code, and takes its own sentences from
 * that same table, so the keys it names must stay in step with the rows.
 */
#include "exchange/LedgerExportCopy.h"

#include "csv/LedgerExportScope.h"
#include "service/APIError.h"

namespace LedgerExportCopy {

// A row is a key followed by its Chinese, Indonesian, Vietnamese and English wording, in that
// order. Only the position tells the languages apart, so two swapped strings would still compile
// and show up in the wrong language. A new row has to keep the order and fill the four places.
// Where a row holds %@, the four wordings all carry it, because the number stands at a different
// place in the sentence from one language to the next.
const WordTable &table()
{
    // A function-local static is built on the first call, and the language makes that safe when
    // threads race for it. Later calls reuse the same object.
    static const WordTable words{
        { "title",
          { "导出账本明细", "Ekspor rincian buku kas", "Xuất chi tiết sổ giao dịch",
            "Export ledger details" } },
        { "subtitle",
          { "按当前权限导出原币分录，可先核对范围和记录数。",
            "Ekspor entri mata uang asli sesuai izin saat ini. Tinjau cakupan dan jumlah catatan "
            "terlebih dahulu.",
            "Xuất bút toán theo nguyên tệ trong phạm vi quyền hiện tại. Hãy kiểm tra phạm vi và "
            "số bản ghi trước.",
            "Export original-currency entries within your current permissions. Review the scope "
            "and record count first." } },
        { "range", { "导出范围", "Cakupan ekspor", "Phạm vi xuất", "Export scope" } },
        { "dateRange", { "日期范围", "Rentang tanggal", "Khoảng ngày", "Date range" } },
        { "allHistory", { "全部历史", "Semua riwayat", "Toàn bộ lịch sử", "All history" } },
        { "thisMonth", { "本月", "Bulan ini", "Tháng này", "This month" } },
        { "thisYear", { "本年", "Tahun ini", "Năm nay", "This year" } },
        { "start", { "开始", "Mulai", "Bắt đầu", "Start" } },
        { "end", { "结束", "Selesai", "Kết thúc", "End" } },
        { "accounts", { "账户", "Akun", "Tài khoản", "Accounts" } },
        { "currencies", { "币种", "Mata uang", "Tiền tệ", "Currencies" } },
        { "types", { "记录类型", "Jenis catatan", "Loại bản ghi", "Record types" } },
        { "selectAll", { "全选", "Pilih semua", "Chọn tất cả", "Select all" } },
        { "clear", { "清除", "Kosongkan", "Bỏ chọn", "Clear" } },
        { "selected", { "已选 %@", "%@ dipilih", "Đã chọn %@", "%@ selected" } },
        { "content", { "文件内容", "Isi file", "Nội dung tệp", "File contents" } },
        { "csvDetail", { "明细 CSV", "CSV rincian", "CSV chi tiết", "Detailed CSV" } },
        { "csvHint",
          { "每个账户分录一行，保留原币、金额最小单位、经办人、分类、备注、冲销与关联编号。",
            "Satu baris per entri akun, termasuk mata uang asli, unit terkecil, petugas, "
            "kategori, catatan, pembalikan, dan referensi.",
            "Mỗi bút toán tài khoản một dòng, giữ nguyên tệ, đơn vị nhỏ nhất, người ghi, danh "
            "mục, ghi chú, đảo giao dịch và mã liên kết.",
            "One row per account entry, preserving original currency, minor units, operator, "
            "category, notes, reversals, and references." } },
        { "receiptIndex",
          { "加入凭证索引", "Sertakan indeks bukti", "Kèm chỉ mục chứng từ",
            "Include receipt index" } },
        { "receiptHint",
          { "写入凭证数量和文件名，不导出图片文件。",
            "Menyertakan jumlah dan nama file bukti, bukan file gambarnya.",
            "Ghi số lượng và tên tệp chứng từ, không xuất tệp hình ảnh.",
            "Adds receipt counts and filenames; image files are not exported." } },
        { "preview", { "导出预览", "Pratinjau ekspor", "Xem trước khi xuất", "Export preview" } },
        { "records", { "%@ 笔记录", "%@ catatan", "%@ bản ghi", "%@ records" } },
        { "entries", { "%@ 条分录", "%@ entri", "%@ bút toán", "%@ entries" } },
        { "accountCount", { "%@ 个账户", "%@ akun", "%@ tài khoản", "%@ accounts" } },
        { "receipts", { "%@ 个凭证", "%@ bukti", "%@ chứng từ", "%@ receipts" } },
        { "separateCurrencies",
          { "各币种独立保留，不跨币种合计。",
            "Setiap mata uang dipertahankan terpisah tanpa total lintas mata uang.",
            "Mỗi tiền tệ được giữ riêng, không cộng gộp giữa các tiền tệ.",
            "Currencies remain separate and are never combined into one total." } },
        { "permissionHint",
          { "生成前会重新检查公司、身份、权限和所选数据；如有变化，需要核对后重新导出。",
            "Perusahaan, identitas, izin, dan data terpilih diperiksa lagi sebelum file dibuat. "
            "Jika berubah, tinjau lalu ekspor ulang.",
            "Công ty, danh tính, quyền và dữ liệu đã chọn sẽ được kiểm tra lại trước khi tạo "
            "tệp. Nếu thay đổi, hãy kiểm tra rồi xuất lại.",
            "Company, identity, permissions, and selected data are checked again before the "
            "file is created. If anything changed, review and export again." } },
        { "invalidRange",
          { "结束日期不能早于开始日期。", "Tanggal selesai tidak boleh sebelum tanggal mulai.",
            "Ngày kết thúc không được trước ngày bắt đầu.",
            "The end date cannot be earlier than the start date." } },
        { "emptySelection",
          { "至少选择一个账户、币种和记录类型。",
            "Pilih setidaknya satu akun, mata uang, dan jenis catatan.",
            "Chọn ít nhất một tài khoản, tiền tệ và loại bản ghi.",
            "Select at least one account, currency, and record type." } },
        { "noRecords",
          { "当前范围没有可导出的记录。",
            "Tidak ada catatan yang dapat diekspor dalam cakupan ini.",
            "Không có bản ghi nào để xuất trong phạm vi này.",
            "There are no records to export in this scope." } },
        { "export", { "导出 %@ 笔", "Ekspor %@ catatan", "Xuất %@ bản ghi", "Export %@ records" } },
        { "preparing", { "正在核对…", "Memeriksa…", "Đang kiểm tra…", "Checking…" } },
        { "changed",
          { "账本数据已变化。请核对最新记录数后重新导出。",
            "Data buku kas berubah. Tinjau jumlah catatan terbaru lalu ekspor ulang.",
            "Dữ liệu sổ đã thay đổi. Kiểm tra số bản ghi mới nhất rồi xuất lại.",
            "Ledger data changed. Review the latest record count, then export again." } },
        { "scopeChanged",
          { "当前公司、身份或导出范围已变化，请重新打开导出。",
            "Perusahaan, identitas, atau cakupan ekspor berubah. Buka kembali ekspor.",
            "Công ty, danh tính hoặc phạm vi xuất đã thay đổi. Hãy mở lại chức năng xuất.",
            "The company, identity, or export scope changed. Reopen the export sheet." } },
        { "failed",
          { "无法生成导出文件，请重试。", "File ekspor tidak dapat dibuat. Coba lagi.",
            "Không thể tạo tệp xuất. Vui lòng thử lại.",
            "The export file could not be created. Try again." } },
    };
    // The reference stays good until the program ends, so callers may hold on to it without
    // copying the table.
    return words;
}

// The result is still a template where the row has a %@: "records" gives "%@ records" in English,
// and the caller puts the count in. A mistyped key shows up as that key on the page rather than
// stopping it.
QString text(const QString &key, const QString &locale)
{
    return table().textOrKey(key, locale);
}

// An exception_ptr cannot be inspected directly, so the failure is thrown again here and sorted by
// the catch clauses. The rethrown exception does not leave this function, which makes it usable
// from inside another catch block, as evaluate on the page model does with std::current_exception.
QString error(const std::exception_ptr &failure, const QString &locale)
{
    try {
        // Rethrowing a null pointer is undefined, hence the check. With a null failure the try
        // block ends quietly and the last line answers with the "failed" sentence.
        if (failure)
            std::rethrow_exception(failure);
    } catch (const APIError &apiError) {
        // These two codes get the page's own sentences because the member has something particular
        // to do: check the new count, or open the export again.
        if (apiError.code() == LedgerExportCode::kChanged)
            return text(QStringLiteral("changed"), locale);
        if (apiError.code() == LedgerExportCode::kScopeChanged)
            return text(QStringLiteral("scopeChanged"), locale);
        // This stands inside a handler, so the catch-all below does not cover it: an exception
        // thrown while the message is built would go on to the caller.
        return apiError.friendlyMessage(locale);
    } catch (...) {
    }
    // Reached by a null failure and by exceptions that are not an APIError. Their details are
    // dropped, and the member only reads that the file could not be made.
    return text(QStringLiteral("failed"), locale);
}

} // namespace LedgerExportCopy
