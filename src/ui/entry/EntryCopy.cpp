/*
 * Holds a fixed set of phrases in Chinese, Indonesian, Vietnamese and English and finds them by
 * key and locale. The table is built on the first call of table() and then shared by reference,
 * and text() is a lookup in that same table.
 */
#include "entry/EntryCopy.h"

namespace EntryCopy {

const WordTable &table()
{
    // The language of a phrase is told by its position alone, so a new entry must keep the order
    // of the others. Neighbouring literals are joined without a gap: a line broken after a word
    // needs its trailing space, as "transaksi " followed by "asal" shows.
    static const WordTable words{
        { "clearSearch", { "清除搜索", "Hapus pencarian", "Xóa tìm kiếm", "Clear search" } },
        { "previewFailed",
          { "预览失败", "Pratinjau gagal", "Xem trước thất bại", "Preview failed" } },
        { "retry", { "重试", "Ulangi", "Thử lại", "Retry" } },
        { "saveCopy",
          { "保存副本或分享", "Simpan salinan atau bagikan", "Lưu bản sao hoặc chia sẻ",
            "Save a copy or share" } },
        { "linkUnavailable",
          { "当前记录状态或权限不允许关联凭证。",
            "Status catatan atau izin saat ini tidak mengizinkan penautan bukti.",
            "Trạng thái giao dịch hoặc quyền hiện tại không cho phép gắn chứng từ.",
            "The current record status or your permissions do not allow linking documents." } },
        { "correctEntry", { "更正记录", "Koreksi transaksi", "Sửa giao dịch", "Correct entry" } },
        { "correctEntryHint",
          { "已入账金额不直接改写。冲销会保留原记录并生成反向记录；之后请重新记一笔正确记录。",
            "Jumlah yang sudah dibukukan tidak diubah langsung. Pembalikan menyimpan transaksi "
            "asal dan membuat transaksi lawan; setelah itu catat transaksi yang benar.",
            "Số tiền đã ghi sổ không bị sửa trực tiếp. Đảo giao dịch sẽ giữ bản gốc và tạo bút "
            "toán ngược; sau đó hãy ghi giao dịch đúng.",
            "Posted amounts are not overwritten. Reversal keeps the original and adds an "
            "opposite entry; then record the correct entry." } },
        { "correctTransferHint",
          { "整笔划转会同时冲销转出与转入，两边账户恢复到划转前；原记录仍保留。之后再记一笔正确划转"
            "。",
            "Seluruh transfer dibalik pada rekening asal dan tujuan sehingga keduanya kembali ke "
            "keadaan sebelum transfer. Catatan awal tetap disimpan; setelah itu catat transfer "
            "yang benar.",
            "Toàn bộ khoản chuyển sẽ được đảo ở cả tài khoản chuyển đi và nhận vào để hai bên trở "
            "về trạng thái trước giao dịch. Bản gốc vẫn được giữ; sau đó hãy ghi khoản chuyển "
            "đúng.",
            "The whole transfer is reversed on both accounts so each returns to its "
            "pre-transfer state. The original remains in the ledger; then record the correct "
            "transfer." } },
    };
    return words;
}

// A mistyped key does not fail: asking for "retri" shows "retri" on screen, which makes the slip
// visible.
QString text(const QString &key, const QString &locale)
{
    return table().textOrKey(key, locale);
}

} // namespace EntryCopy
