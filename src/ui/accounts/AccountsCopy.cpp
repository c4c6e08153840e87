/*
 * Supplies fixed interface texts for the accounts screens in four languages, looked up by a string
 * key and a locale. A caller such as AccountSheet passes the store's current locale with each
 * request, and text() hands both to one shared table that is built on first use and never changed
 * afterwards. Nothing here remembers a language, so a screen shows another one only when it asks
 * again, which is why the sheet fetches its search placeholder anew in renderDraft(). Keys are
 * plain strings that the compiler cannot check, so an entry and its callers have to be renamed
 * together.
 */
#include "accounts/AccountsCopy.h"

namespace AccountsCopy {

// Returns the one table by reference instead of exposing a global object. Because the table is
// local to the function, it is built when first asked for, so code running during static
// initialisation elsewhere can use it without depending on the order in which source files are
// initialised. C++ also guarantees that the construction happens once, even if two threads make
// the first call together. The result is const: callers may keep the reference while the program
// runs, but cannot add or change words through it.
const WordTable &table()
{
    // Each entry is a key followed by four texts in a fixed order: Chinese, Indonesian,
    // Vietnamese, English. The order is the only thing that ties a text to its language, so
    // swapping two texts compiles and shows the wrong language. Commas separate languages, while
    // neighbouring literals without a comma are joined into one text: the English currencyHint is
    // two literals, and the space before the closing quote of the first keeps "currencies" and
    // "and" apart. Chinese pieces, as in fundingHint, join without a space. A comma lost between
    // two languages would merge them and leave the entry one text short.
    static const WordTable words{
        { "currencySearch",
          { "搜索币种名称或代码", "Cari nama atau kode mata uang", "Tìm tên hoặc mã tiền tệ",
            "Search currency name or code" } },
        { "operating",
          { "经营账户", "Rekening operasional", "Tài khoản hoạt động", "Operating account" } },
        { "employee", { "员工专属", "Khusus karyawan", "Dành cho nhân viên", "Employee account" } },
        { "addCurrency", { "添加币种", "Tambah mata uang", "Thêm tiền tệ", "Add currency" } },
        { "currencyAccess",
          { "我确认新增币种沿用此账户现有成员的权限。",
            "Saya menyetujui izin akun yang ada berlaku untuk mata uang baru.",
            "Tôi xác nhận quyền tài khoản hiện tại áp dụng cho tiền tệ mới.",
            "I confirm existing account permissions apply to added currencies." } },
        { "currencyHint",
          { "新增币种余额从零开始；已有资金请单独录入期初。已有币种和流水不会删除或转换。",
            "Saldo baru mulai dari nol; catat saldo awal secara terpisah. Riwayat tidak diubah.",
            "Số dư mới bắt đầu từ 0; nhập số dư đầu kỳ riêng. Lịch sử không thay đổi.",
            "New currencies start at zero. Record opening funds separately. Existing currencies "
            "and history remain unchanged." } },
        { "currencyFunding",
          { "新增员工账户币种须有同币种退回账户及获授权的拨款来源。",
            "Mata uang baru memerlukan rekening pengembalian dan sumber dana berizin yang sesuai.",
            "Tiền tệ mới cần tài khoản hoàn trả và nguồn cấp quỹ được phép cùng tiền tệ.",
            "New employee currencies require a matching return account and authorized funding "
            "source." } },
        { "single",
          { "单币种账户", "Akun satu mata uang", "Tài khoản một tiền tệ",
            "Single-currency account" } },
        { "multi",
          { "多币种账户", "Akun multi mata uang", "Tài khoản đa tiền tệ",
            "Multi-currency account" } },
        { "singleHint",
          { "只记录一种币种的余额。", "Catat saldo dalam satu mata uang.",
            "Ghi số dư bằng một loại tiền tệ.", "Record a balance in one currency." } },
        { "multiHint",
          { "同一账户内，各币种余额分别记录。",
            "Saldo tiap mata uang dicatat terpisah dalam satu akun.",
            "Ghi riêng số dư từng tiền tệ trong cùng tài khoản.",
            "Keep a separate balance for each currency within the same account." } },
        { "mode", { "账户模式", "Jenis akun", "Loại tài khoản", "Account mode" } },
        { "namePlaceholder",
          { "例如：公司资金、员工备用金", "Contoh: Dana perusahaan, Kas karyawan",
            "Ví dụ: Tiền công ty, Tiền tạm ứng",
            "For example: Company funds, Employee petty cash" } },
        { "empty",
          { "创建资金账户，分别记录余额与每一笔收支。",
            "Buat akun dana untuk mencatat saldo dan transaksi.",
            "Tạo tài khoản tiền để ghi số dư và giao dịch.",
            "Create a fund account to record balances and every transaction." } },
        { "unassigned",
          { "尚未分配资金账户，请联系公司管理员。",
            "Belum ada akun dana. Hubungi admin perusahaan.",
            "Chưa được cấp tài khoản tiền. Liên hệ quản trị viên công ty.",
            "No fund account has been assigned. Contact your company administrator." } },
        { "assignedMember",
          { "已指定成员", "Anggota telah ditetapkan", "Đã chỉ định thành viên",
            "Assigned member" } },
        { "actions", { "账户操作", "Tindakan akun", "Thao tác tài khoản", "Account actions" } },
        { "unknown",
          { "余额未知", "Saldo belum diketahui", "Chưa biết số dư", "Balance unknown" } },
        { "archiveTitle",
          { "归档资金账户？", "Arsipkan akun dana?", "Lưu trữ tài khoản tiền?",
            "Archive this fund account?" } },
        { "archiveHint",
          { "归档后保留全部历史记录，不再用于新记账。",
            "Riwayat tetap tersimpan. Akun tidak dipakai untuk transaksi baru.",
            "Giữ toàn bộ lịch sử. Không dùng tài khoản cho giao dịch mới.",
            "All history is retained. This account will no longer be available for new "
            "entries." } },
        { "archiveUnknownBalance",
          { "部分币种余额未知，请刷新后再确认是否可归档。",
            "Saldo sebagian mata uang belum diketahui. Muat ulang sebelum memeriksa apakah akun "
            "dapat diarsipkan.",
            "Chưa biết số dư của một số tiền tệ. Tải lại rồi kiểm tra xem tài khoản có thể lưu trữ "
            "hay không.",
            "Some currency balances are unknown. Refresh before checking whether this account can "
            "be archived." } },
        { "archiveBalance",
          { "各币种余额归零后可归档", "Saldo semua mata uang harus nol",
            "Số dư mọi tiền tệ phải bằng không",
            "All currency balances must be zero before archiving" } },
        { "advance",
          { "作为员工备用金", "Gunakan sebagai kas karyawan", "Dùng làm tiền tạm ứng",
            "Use as employee petty cash" } },
        { "advanceHint",
          { "选择责任成员。创建时会同时授予此账户的查看和记账权限。",
            "Pilih penanggung jawab. Pembuatan akun sekaligus memberi akses melihat dan mencatat "
            "di akun ini.",
            "Chọn người phụ trách. Khi tạo tài khoản, người này đồng thời được quyền xem và ghi "
            "giao dịch tại đây.",
            "Choose the responsible member. Creating this account also grants access to view and "
            "record in it." } },
        { "advanceGrantedAccess",
          { "创建后可查看并记入此账户；其它账户权限不变。",
            "Setelah dibuat, dapat melihat dan mencatat di akun ini. Akses akun lain tidak "
            "berubah.",
            "Sau khi tạo, được xem và ghi vào tài khoản này. Quyền ở tài khoản khác không đổi.",
            "The member can view and record in this account once created. Other account "
            "permissions stay unchanged." } },
        { "advanceAdminAccess",
          { "管理员已可查看并记入全部公司账户；此处记录其备用金责任归属。",
            "Admin sudah dapat melihat dan mencatat di semua akun perusahaan. Pilihan ini "
            "menetapkan tanggung jawab kas kecil.",
            "Quản trị viên đã có quyền xem và ghi ở mọi tài khoản công ty. Lựa chọn này ghi nhận "
            "trách nhiệm quỹ tạm ứng.",
            "This identifies the person responsible for petty cash. Account access follows their "
            "explicitly granted permissions." } },
        { "fundingOperators",
          { "拨款负责人", "Petugas pemberi dana", "Người cấp quỹ", "Funding operators" } },
        { "fundingHint",
          { "所选人员必须已获公司资金账户的转出权限。保存后，此备用金账户会出现在他们的划拨目标中；"
            "不会授予查看余额或员工记账权限。",
            "Orang yang dipilih harus memiliki izin transfer keluar dari rekening dana perusahaan. "
            "Setelah disimpan, akun kas ini tersedia sebagai tujuan pendanaan tanpa memberi akses "
            "saldo atau pencatatan karyawan.",
            "Người được chọn phải có quyền chuyển ra từ tài khoản tiền công ty. Sau khi lưu, tài "
            "khoản tạm ứng này sẽ xuất hiện làm đích cấp quỹ mà không cấp quyền xem số dư hay ghi "
            "sổ của nhân viên.",
            "Selected people must already have transfer-out access to a company funds account. "
            "After saving, this petty-cash account appears as a funding destination without "
            "granting balance visibility or employee bookkeeping access." } },
        { "noFundingOperator",
          { "暂无可用拨款人。请先给老板、合伙人或财务授予同币种公司账户的转出权限。",
            "Belum ada petugas yang dapat memberi dana. Beri pemilik, mitra, atau bagian keuangan "
            "izin transfer keluar dari rekening perusahaan dengan mata uang yang sama.",
            "Chưa có người có thể cấp quỹ. Hãy cấp cho chủ sở hữu, đối tác hoặc tài chính quyền "
            "chuyển ra từ tài khoản công ty cùng tiền tệ.",
            "No funding operator is available. First grant an owner, partner or finance member "
            "transfer-out access to a company account in the same currency." } },
        { "fundingUnavailable",
          { "当前无可用资金来源", "Sumber dana tidak tersedia", "Không có nguồn tiền khả dụng",
            "No available funding source" } },
        { "zeroHint",
          { "此账户从零余额开始。若已有资金，创建后可在对应币种的菜单记录期初余额。",
            "Akun dimulai dengan saldo nol. Untuk dana yang sudah ada, catat saldo awal melalui "
            "menu mata uang setelah membuat akun.",
            "Tài khoản bắt đầu từ số dư không. Nếu đã có tiền, ghi số dư đầu kỳ trong menu tiền tệ "
            "sau khi tạo tài khoản.",
            "This account starts at zero. To record existing funds, use Opening balance in the "
            "currency menu after creating the account." } },
        { "createZero",
          { "创建零余额账户", "Buat akun bersaldo nol", "Tạo tài khoản số dư không",
            "Create zero-balance account" } },
        { "needTwoCurrencies",
          { "多币种账户请至少选择两种币种。",
            "Pilih minimal dua mata uang untuk akun multi mata uang.",
            "Chọn ít nhất hai tiền tệ cho tài khoản đa tiền tệ.",
            "Choose at least two currencies for a multi-currency account." } },
        { "unknownCreation",
          { "创建结果尚未确认。请关闭后刷新账户列表核对，避免重复创建。",
            "Hasil pembuatan belum pasti. Tutup lalu muat ulang daftar akun sebelum membuat lagi.",
            "Chưa xác nhận kết quả tạo. Đóng và tải lại danh sách trước khi tạo lại.",
            "The creation result is unconfirmed. Close and refresh the account list to check "
            "before creating another account." } },
        { "employeeOperator",
          { "员工角色的成员只能担任员工专属账户的经办人。",
            "Anggota berperan karyawan hanya dapat menjadi pelaksana akun khusus karyawan.",
            "Thành viên có vai trò nhân viên chỉ có thể phụ trách tài khoản dành riêng cho nhân "
            "viên.",
            "An employee can only operate an employee account." } },
        { "discardTitle",
          { "放弃新账户？", "Batalkan akun baru?", "Bỏ tài khoản mới?",
            "Discard this new account?" } },
        { "discard", { "放弃填写", "Buang isian", "Bỏ nội dung", "Discard" } },
        { "keepEditing", { "继续填写", "Lanjutkan mengisi", "Tiếp tục nhập", "Keep editing" } },
    };
    // Some of these texts state rules as well as labels: needTwoCurrencies asks for at least two
    // currencies, archiveBalance for zero balances, and employeeOperator limits who may operate
    // which account. The table enforces none of this, so when such a rule changes, its sentence
    // has to change in all four languages. The texts contain no placeholders to fill in; a name or
    // an amount has to be added by the caller. Returning the reference is sound because the static
    // object outlives the call.
    return words;
}

// Takes the locale as an argument on each call, so the same key can be drawn in different
// languages without any state to reset. For example, AccountSheet::cancel() asks for
// "discardTitle" and "discard" with one locale value read beforehand, which keeps the question and
// its confirming button in the same language. The key is matched as written in the table, for
// instance "discard" for the button and "discardTitle" for the question, so a new text needs its
// entry in the table before a caller can show it.
QString text(const QString &key, const QString &locale)
{
    // A key without an entry comes back unchanged instead of as an empty text or an error: asking
    // for "discardAll", which is not in the table, yields "discardAll" on the screen. A raw key in
    // the interface therefore points to a misspelled or removed entry. Callers cannot tell this
    // case from a real text by the result alone, so they should not use the return value to test
    // whether a key exists.
    return table().textOrKey(key, locale);
}

} // namespace AccountsCopy
