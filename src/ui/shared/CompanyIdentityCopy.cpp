/*
 * Holds the wording, in four languages, for two related areas: a member's own display name, and
 * the member accounts that wait for activation. The first entries follow a name edit through its
 * outcomes, from an invalid name or an unconfirmed save to a conflict with a change made elsewhere
 * and the choice between the two names. The later ones cover creating an account, handing over its
 * activation code, showing its state and revoking the code. Callers reach a sentence by its key
 * through `text`, which reads the one constant table built here.
 */
#include "shared/CompanyIdentityCopy.h"

namespace CompanyIdentityCopy {

// The table is built on the first call, and the language guarantees that this happens once even
// when several threads arrive together. The returned reference stays valid until the program shuts
// down, so callers need no copy of it.
const WordTable &table()
{
    // Each row gives Chinese, Indonesian, Vietnamese and English in that order. Neighbouring
    // literals without a comma between them are joined into one sentence, so a long text split
    // over lines must keep the space at the break, and a comma lost between two languages would
    // merge them and shift the rest of the row. The bounds 1–120 in "nameInvalid" are written out
    // in all four sentences, not filled in, so a changed limit means editing each of them.
    // "activationHint" quotes the login page's option by name and has to follow if that option is
    // renamed.
    static const WordTable words{
        { "profile", { "个人资料", "Profil saya", "Hồ sơ cá nhân", "Personal profile" } },
        { "loginEmail", { "登录邮箱", "Email masuk", "Email đăng nhập", "Login email" } },
        { "displayName", { "显示名称", "Nama tampilan", "Tên hiển thị", "Display name" } },
        { "profileHint",
          { "显示名称用于公司内识别，不改变登录邮箱或账号权限。",
            "Nama tampilan digunakan di perusahaan. Email masuk dan izin akun tidak berubah.",
            "Tên hiển thị dùng để nhận diện trong công ty; không thay đổi email đăng nhập hoặc "
            "quyền tài khoản.",
            "Your display name identifies you within the company. It does not change your login "
            "email or account permissions." } },
        { "nameInvalid",
          { "请输入 1–120 个字符的显示名称。", "Masukkan nama tampilan sepanjang 1–120 karakter.",
            "Nhập tên hiển thị từ 1 đến 120 ký tự.",
            "Enter a display name containing 1–120 characters." } },
        { "nameControlCharacter",
          { "名称不能包含换行、制表符、文字方向控制符或其他控制字符。",
            "Nama tidak boleh memuat baris baru, tab, kontrol arah teks, atau karakter kontrol "
            "lain.",
            "Tên không được chứa dấu xuống dòng, tab, ký tự điều khiển hướng chữ hoặc ký tự điều "
            "khiển khác.",
            "The name must not contain line breaks, tabs, text direction controls, or other "
            "control characters." } },
        { "nameUnknown",
          { "保存结果尚未确认。请先检查当前资料，避免覆盖其他修改。",
            "Hasil simpan belum terkonfirmasi. Periksa profil terkini sebelum mengubahnya lagi.",
            "Chưa xác nhận được kết quả lưu. Hãy kiểm tra hồ sơ hiện tại để tránh ghi đè thay "
            "đổi khác.",
            "The save result is unconfirmed. Check your current profile before making changes "
            "that might overwrite other updates." } },
        { "checkProfile",
          { "检查当前资料", "Periksa profil terkini", "Kiểm tra hồ sơ hiện tại",
            "Check current profile" } },
        { "nameUnchanged",
          { "当前资料仍是原名称，草稿已保留，可核对后再次保存。",
            "Profil masih memakai nama semula. Draf dipertahankan; periksa lalu simpan kembali.",
            "Hồ sơ vẫn dùng tên ban đầu. Đã giữ bản nháp; hãy kiểm tra rồi lưu lại.",
            "Your profile still has the original name. Your draft has been kept; review it before "
            "saving again." } },
        { "nameConflict",
          { "当前名称已在其他操作中更新，请选择要保留的内容。",
            "Nama telah berubah melalui tindakan lain. Pilih nama yang ingin dipertahankan.",
            "Tên hiện tại đã được thay đổi ở thao tác khác. Hãy chọn nội dung muốn giữ.",
            "Your name has been updated by another action. Choose which version to keep." } },
        { "currentName", { "当前名称", "Nama terkini", "Tên hiện tại", "Current name" } },
        { "useCurrentName",
          { "采用当前名称", "Gunakan nama terkini", "Dùng tên hiện tại", "Use current name" } },
        { "keepDraft",
          { "保留草稿继续编辑", "Lanjutkan dengan draf", "Giữ bản nháp để sửa tiếp",
            "Keep draft and continue editing" } },
        { "members", { "成员账号", "Akun anggota", "Tài khoản thành viên", "Member accounts" } },
        { "create", { "创建账号", "Buat akun", "Tạo tài khoản", "Create account" } },
        { "activated", { "已激活", "Sudah diaktifkan", "Đã kích hoạt", "Activated" } },
        { "pending", { "待激活", "Menunggu aktivasi", "Chờ kích hoạt", "Awaiting activation" } },
        { "expired", { "已过期", "Kedaluwarsa", "Đã hết hạn", "Expired" } },
        { "expires", { "有效期至", "Berlaku hingga", "Có hiệu lực đến", "Valid until" } },
        { "loading",
          { "正在读取待激活账号…", "Memuat akun yang menunggu aktivasi…",
            "Đang tải tài khoản chờ kích hoạt…", "Loading accounts awaiting activation…" } },
        { "nonePending",
          { "暂无待激活账号", "Tidak ada akun menunggu aktivasi",
            "Không có tài khoản chờ kích hoạt", "No accounts awaiting activation" } },
        { "revoke", { "撤销激活", "Cabut aktivasi", "Thu hồi kích hoạt", "Revoke activation" } },
        { "revokeTitle",
          { "撤销此账号的激活码？", "Cabut kode aktivasi akun ini?",
            "Thu hồi mã kích hoạt tài khoản này?", "Revoke this account's activation code?" } },
        { "revokeHint",
          { "撤销后原激活码失效，不影响已激活成员或账务记录。",
            "Kode lama tidak berlaku setelah dicabut. Anggota aktif dan catatan keuangan tidak "
            "berubah.",
            "Mã cũ sẽ hết hiệu lực sau khi thu hồi. Thành viên đã kích hoạt và sổ sách không bị "
            "thay đổi.",
            "Revoking makes the old code invalid. Activated members and financial records are "
            "unaffected." } },
        { "created",
          { "账号已创建，等待本人激活", "Akun dibuat, menunggu aktivasi pemiliknya",
            "Đã tạo tài khoản, chờ người dùng kích hoạt",
            "Account created; awaiting activation by the user" } },
        { "activationHint",
          { "请将激活码交给本人，在登录页选择“加入公司”并自行设置密码。尚未发送邮件。",
            "Berikan kode kepada pemilik akun. Pilih “Gabung perusahaan” di halaman masuk dan "
            "buat kata sandi sendiri. Email belum dikirim.",
            "Hãy giao mã cho người dùng. Chọn “Tham gia công ty” tại trang đăng nhập và tự đặt "
            "mật khẩu. Chưa gửi email.",
            "Give the code to the user. They should select “Join company” on the login page and "
            "set their own password. No email has been sent." } },
        { "pendingScope",
          { "仅显示本公司的未激活账号；激活码只在创建时显示。",
            "Hanya akun perusahaan yang belum diaktifkan ditampilkan. Kode hanya ditampilkan saat "
            "dibuat.",
            "Chỉ hiển thị tài khoản chưa kích hoạt của công ty. Mã chỉ hiện lúc tạo.",
            "Only this company's unactivated accounts are shown. Activation codes are displayed "
            "only when created." } },
        { "revokeUnknown",
          { "撤销结果尚未确认，请刷新待激活列表后核对。",
            "Hasil pencabutan belum terkonfirmasi. Muat ulang daftar aktivasi dan periksa.",
            "Chưa xác nhận được việc thu hồi. Hãy tải lại danh sách chờ kích hoạt và kiểm tra.",
            "The revocation result is unconfirmed. Refresh the activation list and check." } },
    };
    return words;
}

// The sentences hold no placeholders, so the result can be shown as it is; a date or a name goes
// beside it, as after "expires". Some keys differ by little: "create" labels the action while
// "created" reports that it is done, and "expired" is an account's state while "expires"
// introduces the end of its validity.
QString text(const QString &key, const QString &locale)
{
    // The language is passed in on each call and not remembered here, so a view that redraws after
    // a language switch gets the new wording without any reset of the table.
    return table().textOrKey(key, locale);
}

} // namespace CompanyIdentityCopy
