/*
 * Holds the wording for a member's role, viewing scope, bookkeeping duty and assigned accounts,
 * and looks it up by key and locale. text() passes each request to the one table that table()
 * builds and shares. The entries are display text only: hints such as the one on changing a role
 * describe what happens to permissions, but nothing here grants or removes them. When the
 * behaviour they describe changes, the wording has to be changed along with it, in each of the
 * four languages.
 */
#include "foundation/MemberAccessCopy.h"

namespace MemberAccessCopy {

// Builds the table on the first call and returns the same object on later ones. As a local static
// it is initialised once, even when several threads make the first call together, and it needs no
// set-up from the caller. The reference stays valid until the program's statics are destroyed, so
// callers can use it without copying the table.
const WordTable &table()
{
    // Each entry is a key and its wording in a fixed order: Chinese, Indonesian, Vietnamese,
    // English. The strings carry no language mark, so swapping two would show the wrong language
    // without a compile error. Long texts are split into adjacent literals that the compiler joins
    // as they stand: the Indonesian, Vietnamese and English pieces need their space at the break,
    // while a Chinese piece has none, since a space there would show in the middle of a word.
    // "assigned" and "accounts" share their English wording but differ in the other three
    // languages, so they cannot be merged into one key.
    static const WordTable words{
        { "role", { "成员身份", "Peran anggota", "Vai trò thành viên", "Member role" } },
        { "owner", { "公司所有者", "Pemilik perusahaan", "Chủ sở hữu công ty", "Company owner" } },
        { "partner", { "合伙人", "Mitra", "Đối tác", "Partner" } },
        { "finance", { "财务", "Keuangan", "Tài chính", "Finance" } },
        { "employee", { "员工", "Karyawan", "Nhân viên", "Employee" } },
        { "legacy",
          { "原有身份（保留权限）", "Peran lama (izin tetap)", "Vai trò cũ (giữ quyền)",
            "Existing role (permissions retained)" } },
        { "scope", { "查看范围", "Cakupan akses", "Phạm vi xem", "Viewing scope" } },
        { "all", { "全公司", "Seluruh perusahaan", "Toàn công ty", "Whole company" } },
        { "assigned",
          { "指定账户", "Rekening yang ditugaskan", "Tài khoản được giao", "Assigned accounts" } },
        { "record",
          { "负责记账", "Bertugas mencatat", "Phụ trách ghi sổ", "Bookkeeping enabled" } },
        { "accounts",
          { "负责账户", "Rekening tanggung jawab", "Tài khoản phụ trách", "Assigned accounts" } },
        { "dailyHint",
          { "开启后可录入所选公司账户的收入、支出并上传凭证。划拨、换汇及期初等在更多权限中设置。",
            "Aktifkan untuk mencatat pemasukan, pengeluaran dan bukti pada rekening terpilih. "
            "Transfer, penukaran dan saldo awal ada di izin lainnya.",
            "Bật để ghi thu, chi và chứng từ cho tài khoản đã chọn. Chuyển khoản, đổi tiền và số "
            "dư đầu kỳ nằm trong quyền khác.",
            "Enable income, expenses and receipts for selected company accounts. Configure "
            "transfers, exchange and opening balances under more permissions." } },
        { "employeeHint",
          { "员工仅查阅本人专属账户、记录支出、上传凭证和退回余款。新成员激活后，请到账户中指定为专"
            "属账户经办人。",
            "Karyawan hanya melihat rekening khusus sendiri, mencatat pengeluaran, mengunggah "
            "bukti dan mengembalikan sisa dana. Setelah aktivasi, tetapkan sebagai pelaksana "
            "rekening khusus.",
            "Nhân viên chỉ xem tài khoản riêng, ghi chi, tải chứng từ và trả quỹ dư. Sau kích "
            "hoạt, chỉ định làm người phụ trách tài khoản riêng.",
            "Employees only view their dedicated accounts, record expenses, attach receipts and "
            "return funds. After activation, assign them to a dedicated account." } },
        { "advanced", { "高级权限", "Izin lanjutan", "Quyền nâng cao", "Advanced permissions" } },
        { "advancedHint",
          { "通常按身份、查看范围、负责记账和负责账户即可完成配置。只有需要拆分资金、更正、期初、分"
            "红或出资职责时才进入高级权限。",
            "Biasanya cukup atur peran, cakupan akses, tugas pembukuan, dan rekening. Buka izin "
            "lanjutan hanya untuk memisahkan tugas dana, koreksi, saldo awal, dividen, atau modal.",
            "Thông thường chỉ cần vai trò, phạm vi xem, nhiệm vụ ghi sổ và tài khoản phụ trách. "
            "Chỉ mở quyền nâng cao khi cần tách nhiệm vụ tiền, sửa sai, số dư đầu kỳ, cổ tức hoặc "
            "góp vốn.",
            "Role, viewing scope, bookkeeping and assigned accounts cover normal setup. Open "
            "advanced permissions only to separate funds, corrections, opening balances, dividends "
            "or capital duties." } },
        { "advancedSummary",
          { "系统内部仍保留精确权限，日常配置按职责组合显示。",
            "Sistem tetap menyimpan izin terperinci; pengaturan harian ditampilkan sebagai "
            "kelompok tugas.",
            "Hệ thống vẫn giữ quyền chi tiết; cấu hình thường ngày được hiển thị theo nhóm nhiệm "
            "vụ.",
            "The system retains precise permissions internally while everyday setup is shown as "
            "responsibility groups." } },
        { "readOnly", { "仅查阅", "Hanya lihat", "Chỉ xem", "View only" } },
        { "choose",
          { "请选择至少一个负责账户", "Pilih setidaknya satu rekening",
            "Chọn ít nhất một tài khoản", "Select at least one assigned account" } },
        { "changeRole",
          { "调整成员身份", "Ubah peran anggota", "Đổi vai trò thành viên",
            "Change member role" } },
        { "changeHint",
          { "所有者和合伙人默认查阅全公司，财务默认查阅指定账户。改为员工会清除公司及特殊权限，只保"
            "留本人专属账户的日常操作。保存后生效。",
            "Pemilik dan mitra melihat seluruh perusahaan; keuangan melihat rekening terpilih. "
            "Beralih ke karyawan menghapus izin perusahaan dan izin khusus, hanya menyisakan "
            "rekening khusus sendiri. Berlaku setelah disimpan.",
            "Chủ sở hữu và đối tác xem toàn công ty; tài chính xem tài khoản được giao. Đổi sang "
            "nhân viên xóa quyền công ty và quyền đặc biệt, chỉ giữ tài khoản riêng. Có hiệu lực "
            "khi lưu.",
            "Owners and partners default to company-wide viewing; finance to assigned accounts. "
            "Changing to employee removes company and special permissions, retaining only their "
            "dedicated accounts. Changes take effect on save." } },
        { "existingHint",
          { "原有权限已保留，展开更多权限可核对；更换身份需要明确确认。",
            "Izin lama dipertahankan. Periksa di izin lainnya; perubahan peran perlu konfirmasi.",
            "Giữ nguyên quyền hiện có. Xem trong quyền khác; đổi vai trò cần xác nhận.",
            "Existing permissions are retained. Review them under more permissions; role changes "
            "require confirmation." } },
        { "ownOnly",
          { "本人专属账户", "Rekening khusus sendiri", "Tài khoản riêng của bản thân",
            "Own dedicated accounts" } },
        { "manageEmployee",
          { "请先由所有者取消管理授权并交接公司账户，再改为员工。",
            "Pemilik harus mencabut izin pengelolaan dan menyerahkan rekening perusahaan sebelum "
            "beralih ke karyawan.",
            "Chủ sở hữu cần thu hồi quyền quản lý và bàn giao tài khoản công ty trước khi đổi sang "
            "nhân viên.",
            "The owner must remove management access and hand over company accounts before "
            "changing to employee." } },
    };
    return words;
}

// Callers name a wording by its key, such as "owner" or "dailyHint", and these are plain strings
// that the compiler does not check: renaming a key in the table means finding its callers by
// search. Key and locale are passed on unchanged, so how a locale is matched, and what comes back
// for a key that is not in the table, is settled in textOrKey().
QString text(const QString &key, const QString &locale)
{
    return table().textOrKey(key, locale);
}

} // namespace MemberAccessCopy
