/*
 * Holds the on-screen wording of the financial settings as one table of short keys, each with the
 * same message in Chinese, Indonesian, Vietnamese and English. A lookup goes from text() to
 * table(), which builds the entries on its first call and hands out the same object afterwards;
 * the table then picks the wording for the locale. The entries are constant once built, so the two
 * functions can be called in any order. Many messages tell the user bookkeeping rules, such as
 * what stays possible after a feature is switched off, so a change to such a rule needs a matching
 * change in all four languages.
 */
#include "shared/FinancialSettingsCopy.h"

namespace FinancialSettingsCopy {

// Gives the whole table by reference, so a caller can make several lookups on it or pass it on
// without copying the texts. The reference may be kept, because the table lives until static
// objects are destroyed at program exit; code that runs later than that, such as the destructor of
// another static object, must not use it. The table is const, so a word can be added or changed
// only in the list below, and a change there reaches every caller.
const WordTable &table()
{
    // The language of a text is given by its position alone, in the order Chinese, Indonesian,
    // Vietnamese, English; two swapped texts would still compile and show the wrong language. Long
    // texts are split into adjacent literals, which the compiler joins without a space, so a piece
    // ends with its own space where words meet: "according to " before "their individual
    // permissions.". The Chinese pieces join without one. Numbers follow the language too: the
    // historyBasisHint example, 100,000 less 30,000 leaving 70,000, is written 100.000, 30.000 and
    // 70.000 in Indonesian and Vietnamese.
    static const WordTable words{
        { "settings", { "设置", "Pengaturan", "Cài đặt", "Settings" } },
        { "companySettings",
          { "公司设置", "Pengaturan perusahaan", "Cài đặt công ty", "Company settings" } },
        { "preferences",
          { "我的记账偏好", "Preferensi pembukuan saya", "Tùy chọn ghi sổ của tôi",
            "My bookkeeping preferences" } },
        { "features",
          { "财务功能", "Fitur keuangan", "Tính năng tài chính", "Financial features" } },
        { "featuresHint",
          { "按公司需要开启功能。成员仍按各自的权限查看和操作。",
            "Aktifkan fitur sesuai kebutuhan perusahaan. Anggota tetap melihat dan bertindak "
            "sesuai izin masing-masing.",
            "Bật các tính năng phù hợp với công ty. Thành viên vẫn xem và thao tác theo quyền "
            "riêng của mình.",
            "Enable features to suit your company. Members still view and act according to "
            "their individual permissions." } },
        { "contributions",
          { "股东出资", "Setoran modal pemegang saham", "Góp vốn cổ đông",
            "Shareholder contributions" } },
        { "contributionsHint",
          { "记录股东出资、持股比例和出资历史。出资金额与分红比例相互独立。",
            "Catat setoran modal pemegang saham, persentase kepemilikan, dan riwayat setoran. "
            "Jumlah setoran dan rasio dividen tidak saling terkait.",
            "Ghi nhận vốn góp của cổ đông, tỷ lệ sở hữu và lịch sử góp vốn. Số vốn góp và tỷ lệ "
            "cổ tức độc lập với nhau.",
            "Record shareholder contributions, ownership percentages, and contribution history. "
            "Contribution amounts and dividend ratios are independent." } },
        { "dividends",
          { "分红管理", "Manajemen dividen", "Quản lý cổ tức", "Dividend management" } },
        { "dividendsHint",
          { "按比例分配、预支和结算分红。可独立于股东出资单独开启。",
            "Alokasikan, beri uang muka, dan selesaikan dividen berdasarkan rasio. Dapat "
            "diaktifkan terpisah dari setoran modal.",
            "Phân bổ, tạm ứng và quyết toán cổ tức theo tỷ lệ. Có thể bật riêng, không phụ thuộc "
            "góp vốn cổ đông.",
            "Allocate, advance, and settle dividends by ratio. This can be enabled independently "
            "of shareholder contributions." } },
        { "enabled", { "已开启", "Aktif", "Đã bật", "Enabled" } },
        { "disabled", { "已关闭", "Nonaktif", "Đã tắt", "Disabled" } },
        { "bothDisabled",
          { "出资和分红均已关闭", "Setoran modal dan dividen sama-sama nonaktif",
            "Góp vốn và cổ tức đều đã tắt", "Contributions and dividends are both disabled" } },
        { "navigationBoth",
          { "导航中显示“资本”，包含概览、出资和分红。",
            "Modal tampil di navigasi dengan Ringkasan, Setoran, dan Dividen.",
            "Mục Vốn hiện trong thanh điều hướng, gồm Tổng quan, Góp vốn và Cổ tức.",
            "Capital appears in navigation with Overview, Contributions, and Dividends." } },
        { "navigationContribution",
          { "导航中显示“资本”，直接打开出资。",
            "Modal tampil di navigasi dan langsung membuka Setoran.",
            "Mục Vốn hiện trong thanh điều hướng và mở thẳng Góp vốn.",
            "Capital appears in navigation and opens Contributions directly." } },
        { "navigationDividend",
          { "导航中显示“分红”，直接打开分红。",
            "Dividen tampil di navigasi dan langsung membuka Dividen.",
            "Mục Cổ tức hiện trong thanh điều hướng và mở thẳng Cổ tức.",
            "Dividends appears in navigation and opens Dividends directly." } },
        { "navigationNone",
          { "导航中不显示“资本”。日常记账和财务报表照常可用。",
            "Modal disembunyikan dari navigasi. Pembukuan harian dan laporan keuangan tetap "
            "tersedia.",
            "Mục Vốn bị ẩn khỏi thanh điều hướng. Ghi sổ hằng ngày và báo cáo tài chính vẫn "
            "dùng được.",
            "Capital is hidden from navigation. Daily bookkeeping and financial reports remain "
            "available." } },
        { "navigationHint",
          { "实际显示的入口还取决于当前成员的查看权限。",
            "Menu yang benar-benar tampil juga bergantung pada izin lihat anggota saat ini.",
            "Các mục thực sự hiển thị còn tùy vào quyền xem của thành viên hiện tại.",
            "The entries actually shown also depend on the current member's viewing "
            "permissions." } },
        { "legacyFeaturesHint",
          { "保存后，公司导航将按上方开关显示；在此之前仍沿用原有导航设置。",
            "Setelah disimpan, navigasi perusahaan mengikuti sakelar di atas. Sampai saat itu, "
            "pengaturan navigasi sebelumnya tetap dipakai.",
            "Sau khi lưu, điều hướng của công ty sẽ theo các công tắc ở trên. Trước đó, cài đặt "
            "điều hướng cũ vẫn được dùng.",
            "After saving, company navigation will follow the switches above. Until then, the "
            "previous navigation settings remain in use." } },
        { "history",
          { "历史记录与未结余额", "Riwayat dan saldo terutang", "Lịch sử và số dư còn tồn",
            "History and outstanding balances" } },
        { "historyHint",
          { "关闭后不能再新增出资、分配或预支，历史记录保留。已有分红仍可按权限支付、冲抵预支、"
            "退回或更正。",
            "Menonaktifkan menghentikan setoran, alokasi, atau uang muka baru. Catatan lama tetap "
            "disimpan. Dividen yang ada masih dapat dibayar, dikompensasikan dengan uang muka, "
            "dikembalikan, atau dikoreksi sesuai izin.",
            "Khi tắt, không thể thêm góp vốn, phân bổ hay tạm ứng mới. Dữ liệu cũ vẫn được giữ. "
            "Cổ tức hiện có vẫn có thể chi trả, bù trừ tạm ứng, hoàn lại hoặc sửa theo quyền.",
            "Disabling stops new contributions, allocations, or advances. Historical records are "
            "kept. Existing dividends can still be paid, offset against advances, returned, or "
            "corrected according to permissions." } },
        { "cashUnchanged",
          { "这些开关不会改变余额、历史交易或已导出的数据。",
            "Sakelar ini tidak mengubah saldo, transaksi lama, atau data yang diekspor.",
            "Các công tắc này không làm thay đổi số dư, giao dịch cũ hay dữ liệu đã xuất.",
            "These switches do not change balances, historical transactions, or exported "
            "data." } },
        { "save", { "保存设置", "Simpan pengaturan", "Lưu cài đặt", "Save settings" } },
        { "saved", { "设置已保存", "Pengaturan tersimpan", "Đã lưu cài đặt", "Settings saved" } },
        { "retry",
          { "确认原请求结果", "Periksa hasil permintaan", "Kiểm tra kết quả yêu cầu cũ",
            "Check original request result" } },
        { "unknown",
          { "结果尚未确认。再次确认只核对同一请求，请勿重复操作。",
            "Hasil belum pasti. Periksa kembali permintaan yang sama; jangan membuat operasi "
            "baru.",
            "Chưa xác nhận kết quả. Chỉ kiểm tra lại cùng yêu cầu, không tạo thao tác mới.",
            "The result is unconfirmed. Checking again only checks the same request. Do not "
            "repeat the operation." } },
        { "conflict",
          { "设置已被其他成员更新。你的填写已保留，请核对后重新保存。",
            "Anggota lain mengubah pengaturan. Isian Anda disimpan; periksa sebelum menyimpan "
            "lagi.",
            "Thành viên khác đã đổi cài đặt. Giữ nội dung bạn nhập; kiểm tra rồi lưu lại.",
            "Another member has updated the settings. Your choices have been kept. Review them "
            "before saving again." } },
        { "latestSettings",
          { "公司最新设置", "Pengaturan perusahaan terbaru", "Cài đặt công ty mới nhất",
            "Latest company settings" } },
        { "loadLatest",
          { "采用最新设置", "Gunakan pengaturan terbaru", "Dùng cài đặt mới nhất",
            "Use latest settings" } },
        { "confirmSelection",
          { "确认应用我的选择", "Terapkan pilihan saya", "Xác nhận áp dụng lựa chọn của tôi",
            "Confirm my choices" } },
        { "reviewSelection",
          { "上方仍是你的选择。请与最新设置比较，确认要应用的组合。",
            "Pilihan Anda tetap ditampilkan di atas. Bandingkan dengan pengaturan terbaru "
            "sebelum menerapkan kombinasi tersebut.",
            "Phía trên vẫn là lựa chọn của bạn. So sánh với cài đặt mới nhất rồi xác nhận tổ hợp "
            "muốn áp dụng.",
            "Your choices are still shown above. Compare them with the latest settings and "
            "confirm the combination to apply." } },
        { "readOnly",
          { "只有具备公司设置权限的成员可以修改。",
            "Hanya anggota dengan izin mengelola perusahaan yang dapat mengubahnya.",
            "Chỉ thành viên có quyền quản lý công ty được sửa.",
            "Only members with company settings permission can make changes." } },
        { "setup", { "记账初始化", "Mulai pembukuan", "Khởi tạo sổ sách", "Bookkeeping setup" } },
        { "setupHint",
          { "无论从公司成立开始还是中途启用，都用起始日和各账户期初余额建立账本。",
            "Baik dimulai sejak perusahaan berdiri maupun belakangan, siapkan buku besar dengan "
            "tanggal mulai dan saldo awal tiap akun.",
            "Dù bắt đầu từ khi thành lập công ty hay về sau, hãy thiết lập sổ với ngày bắt đầu và "
            "số dư đầu kỳ của từng tài khoản.",
            "Whether starting at company formation or later, set up the ledger with a start date "
            "and each account's opening balance." } },
        { "notInitialized",
          { "尚未确认起始日", "Tanggal mulai belum ditetapkan", "Chưa xác nhận ngày bắt đầu",
            "Start date not yet confirmed" } },
        { "initialized",
          { "起始日已确认", "Tanggal mulai sudah ditetapkan", "Đã xác nhận ngày bắt đầu",
            "Start date confirmed" } },
        { "startDate",
          { "记账起始日", "Tanggal mulai pembukuan", "Ngày bắt đầu ghi sổ",
            "Bookkeeping start date" } },
        { "startMode", { "起始方式", "Titik awal", "Điểm bắt đầu", "Starting point" } },
        { "fromBeginning",
          { "从公司成立开始", "Sejak perusahaan berdiri", "Từ khi thành lập công ty",
            "From company formation" } },
        { "fromExisting",
          { "从已有经营开始", "Dari usaha yang sudah berjalan", "Từ hoạt động kinh doanh sẵn có",
            "From an existing business" } },
        { "beginningHint",
          { "出资在实际到账时记录，不要再把同一笔资金记为期初余额。",
            "Catat setoran modal saat dana benar-benar diterima. Jangan catat dana yang sama "
            "sebagai saldo awal juga.",
            "Ghi nhận góp vốn khi tiền thực sự về tài khoản. Không ghi cùng khoản tiền đó thành số "
            "dư đầu kỳ.",
            "Record contributions when the funds are actually received. Avoid also recording the "
            "same funds as an opening balance." } },
        { "existingHint",
          { "先记录开始使用账本时账户剩余的资金。历史出资可选择补录，不会再次增加账户余额。",
            "Catat dulu dana yang tersisa saat mulai memakai buku besar. Setoran modal lama dapat "
            "ditambahkan bila perlu tanpa menambah saldo akun lagi.",
            "Trước tiên ghi số tiền còn lại khi bắt đầu dùng sổ. Có thể bổ sung vốn góp trước đây "
            "nếu muốn, không làm tăng số dư tài khoản thêm lần nữa.",
            "First record the funds remaining when you start using the ledger. Historical "
            "contributions can be added optionally without increasing account balances "
            "again." } },
        { "dateLocked",
          { "起始日确认后不可更改。确认不会新增交易，也不会重算已有记录。",
            "Tanggal mulai tidak dapat diubah setelah dikonfirmasi. Konfirmasi tidak menambah "
            "transaksi atau menghitung ulang catatan yang ada.",
            "Ngày bắt đầu được cố định sau khi xác nhận. Việc xác nhận không thêm giao dịch hay "
            "tính lại các bản ghi hiện có.",
            "The start date is fixed after confirmation. Confirming does not add transactions or "
            "recalculate existing records." } },
        { "dateLimit",
          { "起始日不能晚于最早的已有交易日或今天。",
            "Tanggal mulai tidak boleh setelah transaksi paling awal atau hari ini.",
            "Ngày bắt đầu không được muộn hơn giao dịch sớm nhất hiện có hoặc hôm nay.",
            "The start date cannot be later than the earliest existing transaction or "
            "today." } },
        { "openingElsewhere",
          { "期初余额已记在 %1，而期初余额应记在记账起始日。请以该日为起始日；若要从其他日期开始，"
            "请先冲正这些期初余额，确认起始日后再重新录入。",
            "Saldo awal sudah tercatat pada %1, padahal saldo awal berada pada tanggal mulai "
            "pembukuan. Pilih hari itu sebagai tanggal mulai, atau untuk mulai pada hari lain, "
            "balik dulu saldo awal tersebut lalu masukkan lagi setelah tanggal mulai "
            "dikonfirmasi.",
            "Số dư đầu kỳ đã được ghi vào %1, trong khi số dư đầu kỳ phải nằm ở ngày bắt đầu ghi "
            "sổ. Hãy chọn ngày đó làm ngày bắt đầu, hoặc để bắt đầu vào ngày khác, hãy đảo các "
            "số dư đầu kỳ đó trước rồi nhập lại sau khi xác nhận ngày bắt đầu.",
            "Opening balances are already recorded on %1, and opening balances belong on the "
            "bookkeeping start date. Choose that day as the start date or, to start on another "
            "day, first reverse those opening balances and enter them again once the start is "
            "confirmed." } },
        { "confirmStart",
          { "确认起始日", "Konfirmasi tanggal mulai", "Xác nhận ngày bắt đầu",
            "Confirm start date" } },
        { "opening",
          { "账户期初余额", "Saldo awal akun", "Số dư đầu kỳ của tài khoản",
            "Account opening balances" } },
        { "openingHint",
          { "按币种分别填写起始日开始记账前的实际余额。余额为零时可直接开始记账。",
            "Masukkan saldo sebenarnya sebelum pembukuan dimulai pada tanggal mulai, terpisah "
            "untuk tiap mata uang. Jika saldonya nol, Anda bisa langsung mulai mencatat "
            "transaksi.",
            "Nhập số dư thực tế trước khi bắt đầu ghi sổ vào ngày bắt đầu, riêng cho từng loại "
            "tiền. Nếu số dư bằng không, có thể bắt đầu ghi giao dịch ngay.",
            "Enter the actual balance before bookkeeping begins on the start date, separately "
            "for each currency. If the balance is zero, you can start recording transactions "
            "directly." } },
        { "openingScope",
          { "仅显示你可查看的账户。录入期初余额还需要该账户的期初余额权限。",
            "Hanya akun yang dapat Anda lihat yang ditampilkan. Mencatat saldo awal juga "
            "memerlukan izin saldo awal untuk akun tersebut.",
            "Chỉ hiện các tài khoản bạn được xem. Nhập số dư đầu kỳ còn cần quyền số dư đầu kỳ "
            "của tài khoản đó.",
            "Only accounts you can view are shown. Recording an opening balance also requires "
            "that account's opening balance permission." } },
        { "openingRecorded",
          { "期初余额已录入", "Saldo awal sudah dicatat", "Đã ghi số dư đầu kỳ",
            "Opening balance recorded" } },
        { "openingNotRecorded",
          { "期初余额未录入", "Saldo awal belum dicatat", "Chưa ghi số dư đầu kỳ",
            "Opening balance not recorded" } },
        { "openingUnknown",
          { "期初余额依据不完整", "Bukti saldo awal belum lengkap",
            "Căn cứ số dư đầu kỳ chưa đầy đủ", "Opening balance evidence is incomplete" } },
        { "enterOpening",
          { "录入期初余额", "Masukkan saldo awal", "Nhập số dư đầu kỳ", "Enter opening balance" } },
        { "openingAmount",
          { "实际期初余额", "Saldo awal sebenarnya", "Số dư đầu kỳ thực tế",
            "Actual opening balance" } },
        { "openingDate",
          { "期初余额日期", "Tanggal saldo awal", "Ngày số dư đầu kỳ", "Opening balance date" } },
        { "openingNotIncome",
          { "期初余额只用于建立余额，不是收入，也不是股东出资。",
            "Saldo awal hanya menetapkan saldo. Ini bukan pemasukan maupun setoran modal "
            "pemegang saham.",
            "Số dư đầu kỳ chỉ dùng để xác lập số dư, không phải thu nhập hay vốn góp của cổ "
            "đông.",
            "An opening balance only establishes the balance. It is not income or a shareholder "
            "contribution." } },
        { "openingLegacyDate",
          { "尚未设置记账起始日，本次期初余额将使用今天的日期。公司管理员可先在设置中确认起始日。",
            "Tanggal mulai pembukuan belum ditetapkan, jadi saldo awal ini memakai tanggal hari "
            "ini. Admin perusahaan dapat menetapkan tanggal mulai di Pengaturan terlebih dahulu.",
            "Chưa đặt ngày bắt đầu ghi sổ nên số dư đầu kỳ này dùng ngày hôm nay. Quản trị viên "
            "công ty có thể xác nhận ngày bắt đầu trong Cài đặt trước.",
            "No bookkeeping start date has been set, so this opening balance uses today. A "
            "company administrator can confirm the start date in Settings first." } },
        { "openingUnavailable",
          { "当前无法为该账户录入期初余额。请检查你的权限或已有的期初余额记录。",
            "Saldo awal untuk akun ini belum dapat dimasukkan sekarang. Periksa izin Anda atau "
            "catatan saldo awal yang sudah ada.",
            "Hiện chưa thể nhập số dư đầu kỳ cho tài khoản này. Hãy kiểm tra quyền của bạn hoặc "
            "bản ghi số dư đầu kỳ đã có.",
            "An opening balance cannot be entered for this account right now. Check your "
            "permissions or existing opening balance records." } },
        { "openingDateChanged",
          { "记账起始日已变更。你填写的金额和备注已保留，请载入最新日期后核对。",
            "Tanggal mulai pembukuan telah berubah. Jumlah dan catatan Anda tetap disimpan. Muat "
            "tanggal terbaru lalu periksa kembali.",
            "Ngày bắt đầu ghi sổ đã thay đổi. Số tiền và ghi chú của bạn vẫn được giữ. Hãy tải "
            "ngày mới nhất rồi kiểm tra lại.",
            "The bookkeeping start date has changed. Your amount and note have been kept. Load "
            "the latest date and review them." } },
        { "loadOpeningDate",
          { "载入最新期初日期", "Muat tanggal saldo awal terbaru", "Tải ngày số dư đầu kỳ mới nhất",
            "Load latest opening balance date" } },
        { "accounts",
          { "管理资金账户", "Kelola akun dana", "Quản lý tài khoản tiền",
            "Manage fund accounts" } },
        { "historyBasis",
          { "历史出资明细（可选）", "Rincian setoran modal lama (opsional)",
            "Chi tiết vốn góp trước đây (không bắt buộc)",
            "Historical contribution details (optional)" } },
        { "historyBasisHint",
          { "例如：出资 100,000、已支出 30,000，则期初余额填 70,000，历史出资填 100,000。两者不会"
            "相加计入余额。不清楚的历史可以留空。",
            "Misalnya, jika setoran 100.000 dan sudah terpakai 30.000, isi saldo awal 70.000 dan "
            "setoran lama 100.000. Keduanya tidak dijumlahkan ke saldo. Riwayat yang tidak "
            "diketahui boleh dikosongkan.",
            "Ví dụ: góp 100.000 và đã chi 30.000 thì nhập số dư đầu kỳ 70.000 và vốn góp trước "
            "đây 100.000. Hai số này không cộng dồn vào số dư. Lịch sử không rõ có thể để trống.",
            "For example, if 100,000 was contributed and 30,000 spent, enter 70,000 as the "
            "opening balance and 100,000 as historical contributions. These are not added "
            "together to the balance. Unknown history can be left blank." } },
        { "historicalDividendHint",
          { "已支付的分红不要重复记录。暂不支持期初导入历史未付分红或预支，请勿把它们重复记为新的"
            "支付。",
            "Jangan catat ulang dividen yang sudah dibayar. Impor awal dividen lama yang belum "
            "dibayar atau uang muka belum didukung. Jangan menggandakannya sebagai pembayaran "
            "baru.",
            "Không ghi lại cổ tức đã trả. Chưa hỗ trợ nhập đầu kỳ cổ tức chưa trả hoặc khoản tạm "
            "ứng trước đây. Đừng ghi trùng chúng thành khoản chi mới.",
            "Do not record previously paid dividends again. Opening imports of historical unpaid "
            "dividends or advances are not supported yet. Do not duplicate them as new "
            "payments." } },
        { "discardTitle",
          { "关闭并保留已保存的设置？", "Tutup dan pertahankan pengaturan tersimpan?",
            "Đóng và giữ cài đặt đã lưu?", "Close and keep saved settings?" } },
        { "discardHint",
          { "本次未保存的填写将丢弃；未确认的请求仍可能已经成功。",
            "Isian belum tersimpan akan dibuang; permintaan yang belum pasti mungkin telah "
            "berhasil.",
            "Nội dung chưa lưu sẽ bị bỏ; yêu cầu chưa xác nhận có thể đã thành công.",
            "Unsaved changes from this session will be discarded. Unconfirmed requests may "
            "already have succeeded." } },
        { "close", { "关闭", "Tutup", "Đóng", "Close" } },
        { "keepEditing", { "继续编辑", "Lanjutkan mengedit", "Tiếp tục sửa", "Keep editing" } },
    };
    // Returning a reference to a local is valid here only because it is static; without that word
    // the table would be destroyed on return and callers would read freed memory. C++ also runs
    // the initialisation of such a local once, even when two threads make the first call together:
    // the second waits until the table is complete.
    return words;
}

// Looks up one message and returns it as stored, without filling in placeholders. The text of
// "openingElsewhere" still contains %1 in each language, so its caller has to put the day in, for
// example with QString::arg. Keys are plain strings that the compiler does not check: a misspelled
// "savee" causes no error but appears on screen as "savee" where "Save settings" was meant. A key
// renamed in the table must therefore be renamed at its callers in the same change.
QString text(const QString &key, const QString &locale)
{
    // Goes through table() and not through a copy of its own, so both ways of reading the words
    // give the same text. The first call also pays for building all the entries; later calls only
    // look up.
    return table().textOrKey(key, locale);
}

} // namespace FinancialSettingsCopy
