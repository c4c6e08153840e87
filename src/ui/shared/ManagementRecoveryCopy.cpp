/*
 * Holds the wording for a management form's unconfirmed save in one table and looks up single
 * texts by key and locale. The table is built on the first lookup and then shared by every later
 * one. In the recovery panel, "unknown" becomes the notice and "check" the button label. Keys are
 * plain strings matched at run time, so renaming one here means changing its callers too.
 */
#include "shared/ManagementRecoveryCopy.h"

namespace ManagementRecoveryCopy {

const WordTable &table()
{
    // Initialised on the first call and kept until the program ends, which is why a reference can
    // be handed out. Each row gives its wording in the same order: Chinese, Indonesian,
    // Vietnamese, English. A new row must keep that order, or a reader gets another language's
    // text.
    static const WordTable words{
        { "unknown",
          { "保存结果尚未确认，已锁定本次修改。请先刷新核对，避免重复交接或覆盖授权。",
            "Hasil simpan belum terkonfirmasi; perubahan dikunci. Muat ulang untuk memeriksa agar "
            "serah terima atau izin tidak ditimpa.",
            "Chưa xác nhận kết quả lưu; thay đổi đã khóa. Tải lại để kiểm tra, tránh bàn giao lặp "
            "hoặc ghi đè quyền.",
            "The save result is unconfirmed. Changes are locked. Refresh to check before "
            "repeating a handover or overwriting permissions." } },
        { "check",
          { "刷新并核对保存结果", "Muat ulang dan periksa hasil", "Tải lại và kiểm tra kết quả lưu",
            "Refresh and check save result" } },
        { "unchanged",
          { "已刷新：服务器设置仍与修改前一致。草稿已保留，可核对后再次保存。",
            "Sudah dimuat ulang: pengaturan server masih sama seperti semula. Draf tersimpan; "
            "periksa sebelum menyimpan lagi.",
            "Đã tải lại: cài đặt máy chủ vẫn như trước. Bản nháp được giữ; kiểm tra trước khi lưu "
            "lại.",
            "Refreshed: server settings are unchanged. Your draft is retained; review it before "
            "saving again." } },
        { "conflict",
          { "已刷新，但最新设置与原设置及本次请求均不同。已保持锁定，请关闭后重新打开核对。",
            "Pengaturan terbaru berbeda dari kondisi awal dan permintaan ini. Tetap terkunci; "
            "tutup dan buka ulang untuk memeriksa.",
            "Cài đặt mới khác cả trạng thái trước và yêu cầu này. Vẫn khóa; đóng rồi mở lại để "
            "kiểm tra.",
            "The latest settings differ from both the original settings and this request. "
            "Changes remain locked. Close and reopen to review." } },
        { "managementNeedsView",
          { "公司管理需要同时授予公司查阅。请明确勾选查阅或取消管理权限。",
            "Pengelolaan perusahaan juga memerlukan izin melihat perusahaan. Pilih izin lihat atau "
            "hapus izin kelola.",
            "Quản lý công ty cần đồng thời có quyền xem công ty. Chọn quyền xem hoặc bỏ quyền "
            "quản lý.",
            "Company management also requires company viewing permission. Explicitly enable "
            "viewing or remove management permission." } },
    };
    return words;
}

QString text(const QString &key, const QString &locale)
{
    // A mistyped key raises no error: the lookup falls back to the key, so "unchangd" would appear
    // on screen as that word.
    return table().textOrKey(key, locale);
}

} // namespace ManagementRecoveryCopy
