/*
 * Keeps the wording of settlements in four languages and finds it by key and locale. Other code
 * asks through text(), which searches the one table that table() builds and shares.
 */
#include "ledger/LedgerSettlementCopy.h"

namespace LedgerSettlementCopy {

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The language guarantees a single construction even if threads make the first call
// together.
const WordTable &table()
{
    // Each key lists its wordings in one fixed order, Chinese, Indonesian, Vietnamese, English;
    // nothing marks the language, so a new entry must follow it. Long sentences are split into
    // adjacent literals that join without a separator, hence the space that ends a piece. Keys are
    // matched as text by the settlement code and the detail sheet, so renaming one means changing
    // it there too. The "nonCash" wording is also part of what the ledger search looks through, so
    // editing it changes which searches match.
    static const WordTable words{
        { "offset", { "预支抵扣", "Potongan uang muka", "Cấn trừ tạm ứng", "Advance offset" } },
        { "offsetReversal",
          { "撤销预支抵扣", "Pembatalan potongan uang muka", "Hoàn tác cấn trừ tạm ứng",
            "Advance offset reversed" } },
        { "nonCash",
          { "非现金结算", "Penyelesaian non-tunai", "Quyết toán phi tiền mặt",
            "Non-cash settlement" } },
        { "cashImpact",
          { "本记录只减少待付分红与未抵扣预支，不产生新的资金收支，也不再次扣减账户余额。",
            "Catatan ini hanya mengurangi dividen terutang dan uang muka yang belum dipotong. "
            "Tidak ada arus kas baru atau pengurangan saldo lagi.",
            "Bản ghi này chỉ giảm cổ tức phải trả và khoản tạm ứng chưa cấn trừ. Không phát sinh "
            "dòng tiền mới hoặc trừ số dư lần nữa.",
            "This record reduces the dividend payable and unapplied advance only. It creates no "
            "new cash flow and does not deduct an account balance again." } },
        { "reversedImpact",
          { "本次抵扣后来已撤销，当前不再减少待付分红或未抵扣预支；历史记录保留，未产生资金收支。",
            "Potongan ini kemudian dibatalkan dan tidak lagi mengurangi dividen terutang atau "
            "uang muka yang belum dipotong. Riwayat tetap disimpan tanpa arus kas.",
            "Khoản cấn trừ này đã được hoàn tác, hiện không còn giảm cổ tức phải trả hoặc tạm ứng "
            "chưa cấn trừ. Lịch sử được giữ lại và không phát sinh dòng tiền.",
            "This offset was later reversed and no longer reduces the dividend payable or "
            "unapplied advance. Its history remains and no cash flow was created." } },
        { "reversalImpact",
          { "本记录恢复待付分红与未抵扣预支，不产生新的资金收支，也不改变账户余额。",
            "Catatan ini memulihkan dividen terutang dan uang muka yang belum dipotong. Tidak ada "
            "arus kas baru atau perubahan saldo akun.",
            "Bản ghi này khôi phục cổ tức phải trả và khoản tạm ứng chưa cấn trừ. Không phát sinh "
            "dòng tiền mới hoặc thay đổi số dư tài khoản.",
            "This record restores the dividend payable and unapplied advance. It creates no new "
            "cash flow and does not change an account balance." } },
        { "amount", { "抵扣金额", "Jumlah potongan", "Số tiền cấn trừ", "Offset amount" } },
        { "batch", { "分配归属期", "Periode alokasi", "Kỳ phân bổ", "Allocation period" } },
        { "advanceDate",
          { "原预支日期", "Tanggal uang muka asal", "Ngày tạm ứng gốc", "Original advance date" } },
        { "recordedAt", { "记录时间", "Waktu dicatat", "Thời gian ghi nhận", "Recorded at" } },
        { "status", { "状态", "Status", "Trạng thái", "Status" } },
        { "active", { "已生效", "Aktif", "Đã có hiệu lực", "Applied" } },
        { "reversed", { "已撤销", "Dibatalkan", "Đã hoàn tác", "Reversed" } },
        { "noAccount",
          { "不归属资金账户", "Tidak terkait akun dana", "Không thuộc tài khoản tiền",
            "No fund account" } },
        { "noReceipt", { "不适用", "Tidak berlaku", "Không áp dụng", "N/A" } },
        { "details",
          { "结算详情", "Detail penyelesaian", "Chi tiết quyết toán", "Settlement details" } },
        { "close", { "关闭", "Tutup", "Đóng", "Close" } },
    };
    return words;
}

QString text(const QString &key, const QString &locale)
{
    // A mistyped key does not fail: it appears on screen as its own name.
    return table().textOrKey(key, locale);
}

} // namespace LedgerSettlementCopy
