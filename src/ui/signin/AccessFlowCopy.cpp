/*
 * Supplies the wording of the e-mail access-code flow in four languages. A lookup enters through
 * text(), which hands the key and locale to the one table that table() builds on its first call
 * and then keeps. The callers choose keys as plain strings: AccessFlowState asks for step captions
 * and two failure messages, AccessFlowView for titles, hints, labels and buttons. Nothing at
 * compile time ties those strings to the rows, so a key has to be renamed on both sides together.
 */
#include "signin/AccessFlowCopy.h"

namespace AccessFlowCopy {

const WordTable &table()
{
    // Each row lists its words in the same order: Chinese, Indonesian, Vietnamese, English. The
    // strings all have one type, so two swapped entries would compile and show the wrong language.
    // "stepEmail" and "verify" hold equal words but serve a caption and a button, so they can
    // change apart. The ten minutes in "sent" are written out in each language and need editing
    // four times.
    static const WordTable words{
        { "stepInvite", { "邀请信息", "Undangan", "Thông tin mời", "Invitation" } },
        { "stepEmail", { "验证邮箱", "Verifikasi email", "Xác minh email", "Verify email" } },
        { "stepAccount",
          { "确认账号", "Konfirmasi akun", "Xác nhận tài khoản", "Confirm account" } },
        { "changeEmail", { "更换邮箱", "Ubah email", "Đổi email", "Change email" } },
        { "resend", { "重新发送", "Kirim ulang", "Gửi lại", "Resend code" } },
        { "preview", { "查看邀请", "Lihat undangan", "Xem lời mời", "View invitation" } },
        { "forgot", { "忘记密码", "Lupa kata sandi", "Quên mật khẩu", "Forgot password" } },
        { "join", { "加入公司", "Gabung perusahaan", "Tham gia công ty", "Join company" } },
        { "hint",
          { "输入受邀邮箱和邀请码，验证后确认加入的公司。",
            "Masukkan email undangan dan kode untuk memverifikasi perusahaan.",
            "Nhập email và mã mời để xác minh công ty.",
            "Enter your invited email and invitation code to verify the company." } },
        { "resetHint",
          { "验证邮箱后设置新密码，所有设备需要重新登录。",
            "Verifikasi email lalu atur kata sandi baru. Semua perangkat perlu masuk lagi.",
            "Xác minh email rồi đặt mật khẩu mới. Các thiết bị phải đăng nhập lại.",
            "Verify your email and set a new password. All devices will need to log in "
            "again." } },
        { "send", { "发送验证码", "Kirim kode", "Gửi mã", "Send verification code" } },
        { "code", { "邮箱验证码", "Kode email", "Mã xác minh email", "Email verification code" } },
        { "verify", { "验证邮箱", "Verifikasi email", "Xác minh email", "Verify email" } },
        { "sent",
          { "验证码有效期为10分钟，请查看邮箱。", "Periksa email. Kode berlaku 10 menit.",
            "Kiểm tra email. Mã có hiệu lực 10 phút.",
            "Check your email. The code expires in 10 minutes." } },
        { "restart",
          { "重新发送或修改邮箱", "Kirim ulang atau ubah email", "Gửi lại hoặc đổi email",
            "Resend or change email" } },
        { "existing",
          { "邮箱已验证，输入现有账号密码即可加入。",
            "Email terverifikasi. Masukkan kata sandi akun Anda untuk bergabung.",
            "Đã xác minh email. Nhập mật khẩu tài khoản để tham gia.",
            "Email verified. Enter your existing password to join." } },
        { "new",
          { "邮箱已验证，设置用户名和密码后加入。",
            "Email terverifikasi. Atur nama pengguna dan kata sandi untuk bergabung.",
            "Đã xác minh email. Đặt tên người dùng và mật khẩu để tham gia.",
            "Email verified. Set your username and password to join." } },
        { "save", { "保存新密码", "Simpan kata sandi", "Lưu mật khẩu mới", "Save new password" } },
        { "done",
          { "密码已更新，请使用新密码登录。", "Kata sandi diperbarui. Silakan masuk.",
            "Đã cập nhật mật khẩu. Vui lòng đăng nhập.",
            "Password updated. Log in with your new password." } },
        { "mail",
          { "邮件服务尚不可用，请稍后重试。", "Layanan email belum tersedia. Coba lagi nanti.",
            "Dịch vụ email chưa sẵn sàng. Vui lòng thử lại sau.",
            "Email service is unavailable. Please try again later." } },
        { "invalid",
          { "验证已失效或验证码不正确，请重新验证。",
            "Verifikasi kedaluwarsa atau kode salah. Coba lagi.",
            "Xác minh hết hạn hoặc mã sai. Hãy xác minh lại.",
            "Verification expired or the code is incorrect. Verify again." } },
    };
    // The reference stays valid after the return because the table is a function-local static.
    return words;
}

QString text(const QString &key, const QString &locale)
{
    // A mistyped key raises no error: textOrKey returns the key, so the user would see a word such
    // as "resetHint" on the page.
    return table().textOrKey(key, locale);
}

} // namespace AccessFlowCopy
