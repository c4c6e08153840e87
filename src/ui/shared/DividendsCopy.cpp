/*
 * Supplies the wording of the dividend pages and editors, and of the dialog for creating a
 * dividend, in four languages. Each of the two namespaces has its own table and a text() that
 * reads only that table, so the same key can carry different words in each. A caller passes a key
 * and a locale; the table is built on the first lookup and reused after that. Keys are plain
 * strings that the compiler can't check, so a key and its callers have to be changed together.
 */
#include "shared/DividendsCopy.h"

namespace DividendsCopy {

// Several keys look alike but differ in use. "reverse" is the action, "reversal" the kind of
// record and "reversed" the state; "apply", "application" and "unapplied" follow the same pattern,
// as do "cancelBatch" and "cancelled", while "cancel" is the plain dialog button. "period" is the
// payment period and "allocationPeriod" the allocated one. "archived" reads "Inactive" and suits a
// participant, whereas "accountArchived" reads "Archived" and suits a fund account. Check the
// English text before reusing a key.
const WordTable &table()
{
    // Each entry is a key and four texts in the order Chinese, Indonesian, Vietnamese, English.
    // Long sentences are split into adjacent literals that the compiler joins as they stand, so
    // the space between words has to be inside one of the pieces: "Jumlah " followed by "belum"
    // works only because of its trailing space. Commas separate the languages; dropping one joins
    // two languages into a single text and leaves the entry one short. The texts have no
    // placeholders, and the sign in "100%" is an ordinary character, so figures and names have to
    // be shown beside a text and not put into it.
    static const WordTable words{
        { "scopeAll", { "全部", "Semua", "Tất cả", "All" } },
        { "scopeAllTime", { "全部时间", "Sepanjang waktu", "Toàn bộ thời gian", "All time" } },
        { "paymentList",
          { "付款与结算", "Pembayaran & penyelesaian", "Thanh toán & quyết toán",
            "Payments & settlements" } },
        { "scopeHint",
          { "分配按所属期间统计，付款按日期统计；待付与预支为当前余额。",
            "Alokasi memakai periode yang ditetapkan; pembayaran memakai tanggalnya. Jumlah "
            "belum dibayar dan uang muka adalah saldo saat ini.",
            "Phân bổ tính theo kỳ được gán; thanh toán tính theo ngày. Số chưa trả và tạm ứng là "
            "số dư hiện tại.",
            "Allocations use their assigned period; payments use their date. Unpaid amounts and "
            "advances are current balances." } },
        { "summaryList",
          { "分红汇总", "Ringkasan dividen", "Tổng hợp cổ tức", "Dividend summary" } },
        { "asOf",
          { "未结余额截至", "Saldo terutang per", "Số dư chưa quyết toán tính đến",
            "Outstanding balances as of" } },
        { "returned",
          { "本期退回", "Dikembalikan periode ini", "Đã hoàn trả kỳ này",
            "Returned this period" } },
        { "fundsInsufficient",
          { "所选资金账户余额不足。", "Saldo akun dana yang dipilih tidak cukup.",
            "Tài khoản quỹ đã chọn không đủ tiền.",
            "The selected fund account has insufficient funds." } },
        { "previousMonth", { "上个月", "Bulan sebelumnya", "Tháng trước", "Previous month" } },
        { "nextMonth", { "下个月", "Bulan berikutnya", "Tháng sau", "Next month" } },
        { "moreActions", { "更多操作", "Tindakan lain", "Thao tác khác", "More actions" } },
        { "reloadLatest",
          { "载入最新并重新核对", "Muat terbaru dan tinjau ulang", "Tải bản mới nhất và xem lại",
            "Load latest and review again" } },
        { "reloadHint",
          { "信息已被其他操作更新。请载入最新的参与人与比例，核对后再保存。",
            "Informasi telah diperbarui oleh tindakan lain. Muat peserta dan rasio terbaru, lalu "
            "tinjau sebelum menyimpan.",
            "Thông tin đã được cập nhật bởi thao tác khác. Hãy tải người tham gia và tỷ lệ mới "
            "nhất, rồi xem lại trước khi lưu.",
            "The information has been updated by another action. Load the latest participants and "
            "ratios, then review them before saving." } },
        { "accountArchived", { "已归档", "Diarsipkan", "Đã lưu trữ", "Archived" } },
        { "accountHidden",
          { "你当前无法查看原资金账户", "Anda saat ini tidak dapat melihat akun dana asal",
            "Bạn hiện không thể xem tài khoản quỹ gốc",
            "You cannot currently view the original fund account" } },
        { "originalDate",
          { "原请求记账日期", "Tanggal pembukuan permintaan asal", "Ngày ghi sổ của yêu cầu gốc",
            "Original request's bookkeeping date" } },
        { "calculationBasis",
          { "计算口径", "Dasar perhitungan", "Cơ sở tính", "Calculation basis" } },
        { "title", { "分红", "Dividen", "Cổ tức", "Dividends" } },
        { "allocate", { "新建分配", "Alokasi baru", "Phân bổ mới", "New allocation" } },
        { "advance", { "分红预支", "Uang muka dividen", "Tạm ứng cổ tức", "Dividend advance" } },
        { "payment", { "分红已付", "Dividen dibayar", "Cổ tức đã trả", "Dividend paid" } },
        { "pay", { "登记付款", "Catat pembayaran", "Ghi thanh toán", "Record payment" } },
        { "apply", { "抵扣预支", "Perhitungkan uang muka", "Cấn trừ tạm ứng", "Apply advance" } },
        { "application",
          { "预支抵扣", "Perhitungan uang muka", "Cấn trừ tạm ứng", "Advance offset" } },
        { "return", { "登记退回", "Catat pengembalian", "Ghi hoàn trả", "Record return" } },
        { "reversal", { "冲正", "Pembalikan", "Bút toán đảo", "Reversal" } },
        { "reverse", { "冲正记录", "Balik catatan", "Đảo bản ghi", "Reverse record" } },
        { "cancelBatch", { "取消分配", "Batalkan alokasi", "Hủy phân bổ", "Cancel allocation" } },
        { "participants",
          { "分红参与人", "Peserta dividen", "Người nhận cổ tức", "Dividend participants" } },
        { "settings", { "分红设置", "Pengaturan dividen", "Cài đặt cổ tức", "Dividend settings" } },
        { "addPerson",
          { "添加参与人", "Tambah peserta", "Thêm người tham gia", "Add participant" } },
        { "editPerson",
          { "编辑参与人", "Ubah peserta", "Sửa người tham gia", "Edit participant" } },
        { "name",
          { "个人或单位名称", "Nama orang atau badan", "Tên cá nhân hoặc tổ chức",
            "Person or entity name" } },
        { "ratio", { "分配比例", "Rasio alokasi", "Tỷ lệ phân bổ", "Allocation ratio" } },
        { "defaultRatio",
          { "默认分配比例", "Rasio alokasi bawaan", "Tỷ lệ phân bổ mặc định",
            "Default allocation ratio" } },
        { "linkMember",
          { "关联登录成员（可选）", "Tautkan anggota login (opsional)",
            "Liên kết thành viên đăng nhập (tùy chọn)", "Link a login member (optional)" } },
        { "unlinked",
          { "未关联登录账号", "Tidak ada akun login tertaut", "Chưa liên kết tài khoản đăng nhập",
            "No linked login account" } },
        { "participantHint",
          { "参与人无需注册或登录。默认比例仅用于新分配，历史记录保留原比例。",
            "Peserta tidak perlu mendaftar atau masuk. Rasio bawaan hanya berlaku untuk alokasi "
            "baru; catatan lama tetap memakai rasio aslinya.",
            "Người tham gia không cần đăng ký hay đăng nhập. Tỷ lệ mặc định chỉ áp dụng cho phân "
            "bổ mới; bản ghi cũ giữ nguyên tỷ lệ ban đầu.",
            "Participants do not need to register or log in. Default ratios apply only to new "
            "allocations; historical records retain their original ratios." } },
        { "archived", { "已停用", "Nonaktif", "Ngừng hoạt động", "Inactive" } },
        { "archive",
          { "停用参与人", "Nonaktifkan peserta", "Ngừng người tham gia",
            "Deactivate participant" } },
        { "showSidebar",
          { "在导航中显示分红", "Tampilkan Dividen di navigasi", "Hiện Cổ tức trong điều hướng",
            "Show Dividends in navigation" } },
        { "visibilityHint",
          { "隐藏只移除导航入口，记录与未结金额均保留。",
            "Menyembunyikan hanya menghapus entri navigasi. Catatan dan jumlah terutang tetap "
            "disimpan.",
            "Ẩn chỉ gỡ mục điều hướng. Bản ghi và số tiền chưa quyết toán vẫn được giữ lại.",
            "Hiding only removes the navigation entry. Records and outstanding amounts are "
            "retained." } },
        { "paid",
          { "本期净付款", "Dibayar bersih periode ini", "Đã trả ròng kỳ này",
            "Net amount paid this period" } },
        { "unpaid", { "当前待付", "Terutang saat ini", "Hiện phải trả", "Currently payable" } },
        { "unapplied",
          { "未抵扣预支", "Uang muka belum diperhitungkan", "Tạm ứng chưa cấn trừ",
            "Unapplied advances" } },
        { "actualPaymentHint",
          { "付款金额以实际支付为准。", "Jumlah pembayaran mengikuti yang benar-benar dibayar.",
            "Số tiền thanh toán theo số thực trả.",
            "Payment amounts follow what was actually paid." } },
        { "period", { "付款期间", "Periode pembayaran", "Kỳ thanh toán", "Payment period" } },
        { "allocationPeriod",
          { "分配期间", "Periode alokasi", "Kỳ phân bổ", "Allocation period" } },
        { "periodHint",
          { "例如：2026年9月。分配期间不改变自动记账日期。",
            "Contoh: September 2026. Periode alokasi tidak mengubah tanggal pembukuan otomatis.",
            "Ví dụ: tháng 9 năm 2026. Kỳ phân bổ không làm đổi ngày ghi sổ tự động.",
            "For example: September 2026. The allocation period does not change the automatic "
            "bookkeeping date." } },
        { "currency", { "币种", "Mata uang", "Tiền tệ", "Currency" } },
        { "total", { "分配总额", "Total alokasi", "Tổng phân bổ", "Total allocation" } },
        { "amount", { "金额", "Jumlah", "Số tiền", "Amount" } },
        { "entitlement", { "应分", "Hak dividen", "Được phân bổ", "Entitlement" } },
        { "outstanding", { "应付金额", "Jumlah terutang", "Số phải trả", "Amount payable" } },
        { "preview",
          { "分配预览", "Pratinjau alokasi", "Xem trước phân bổ", "Allocation preview" } },
        { "ratioSum", { "比例合计", "Total rasio", "Tổng tỷ lệ", "Total ratio" } },
        { "ratioInvalid",
          { "参与比例合计须为100%，且最多两位小数。",
            "Rasio peserta harus berjumlah 100%, dengan paling banyak dua angka desimal.",
            "Tổng tỷ lệ tham gia phải bằng 100%, tối đa hai chữ số thập phân.",
            "Participating ratios must total 100%, with no more than two decimal places." } },
        { "noCash",
          { "确认分配不扣减账户余额，实际付款请另行登记。",
            "Konfirmasi alokasi tidak mengurangi saldo akun. Catat pembayaran nyata secara "
            "terpisah.",
            "Xác nhận phân bổ không trừ số dư tài khoản. Hãy ghi thanh toán thực tế riêng.",
            "Confirming an allocation does not deduct from account balances. Record actual "
            "payments separately." } },
        { "account", { "资金账户", "Akun dana", "Tài khoản quỹ", "Fund account" } },
        { "choose", { "请选择", "Pilih", "Chọn", "Select" } },
        { "recipient", { "收款人", "Penerima", "Người nhận", "Recipient" } },
        { "batch", { "分配", "Alokasi", "Phân bổ", "Allocation" } },
        { "advanceRecord",
          { "预支记录", "Catatan uang muka", "Bản ghi tạm ứng", "Advance record" } },
        { "available", { "可用余额", "Saldo tersedia", "Số dư khả dụng", "Available balance" } },
        { "remaining",
          { "可抵扣 / 退回", "Tersedia untuk diperhitungkan / dikembalikan",
            "Có thể cấn trừ / hoàn trả", "Available to apply / return" } },
        { "note",
          { "备注（可选）", "Catatan (opsional)", "Ghi chú (tùy chọn)", "Note (optional)" } },
        { "reason", { "冲正原因", "Alasan pembalikan", "Lý do đảo", "Reversal reason" } },
        { "receipt", { "凭证", "Dokumen", "Chứng từ", "Document" } },
        { "automaticDate",
          { "保存时自动记录记账日期和时间",
            "Tanggal dan waktu pembukuan dicatat otomatis saat menyimpan",
            "Ngày và giờ ghi sổ được ghi tự động khi lưu",
            "The bookkeeping date and time are recorded automatically when saving" } },
        { "actualOnly",
          { "仅登记已实际发生的付款，本软件不会发起银行转账。",
            "Hanya catat pembayaran yang benar-benar terjadi. Perangkat lunak ini tidak "
            "melakukan transfer bank.",
            "Chỉ ghi các khoản thanh toán đã thực sự diễn ra. Phần mềm này không thực hiện "
            "chuyển khoản ngân hàng.",
            "Only record payments that have actually occurred. This software does not initiate "
            "bank transfers." } },
        { "applyHint",
          { "用分红预支抵扣同一人同币种的应分金额，不另行扣款。",
            "Perhitungkan uang muka dividen dengan hak orang yang sama dalam mata uang yang sama. "
            "Tidak ada dana tambahan yang dipotong.",
            "Cấn trừ tạm ứng cổ tức vào phần được phân bổ của cùng người, cùng tiền tệ. Không "
            "trừ thêm tiền.",
            "Apply a dividend advance against the same person’s entitlement in the same "
            "currency. No additional funds are deducted." } },
        { "returnHint",
          { "登记公司实际收到的预支退回。",
            "Catat pengembalian uang muka yang benar-benar diterima perusahaan.",
            "Ghi các khoản hoàn trả tạm ứng mà công ty thực sự đã nhận.",
            "Record advance returns that the company has actually received." } },
        { "save", { "保存", "Simpan", "Lưu", "Save" } },
        { "confirm",
          { "确认分配", "Konfirmasi alokasi", "Xác nhận phân bổ", "Confirm allocation" } },
        { "close", { "关闭", "Tutup", "Đóng", "Close" } },
        { "cancel", { "取消", "Batal", "Hủy", "Cancel" } },
        { "retry",
          { "重试原请求", "Ulangi permintaan asal", "Thử lại yêu cầu gốc",
            "Retry original request" } },
        { "unknownPermission",
          { "你的权限已变更，原请求结果未确认。请先核对原记录；权限恢复后可重试原请求。",
            "Izin Anda telah berubah dan hasil permintaan asal belum pasti. Periksa catatan asal "
            "terlebih dahulu. Anda dapat mengulangi permintaan asal setelah izin dipulihkan.",
            "Quyền của bạn đã thay đổi và kết quả của yêu cầu gốc chưa được xác nhận. Hãy kiểm "
            "tra bản ghi gốc trước. Bạn có thể thử lại yêu cầu gốc sau khi quyền được khôi phục.",
            "Your permissions have changed and the original request's result is unconfirmed. "
            "Check the original record first. You can retry the original request after your "
            "permissions are restored." } },
        { "uncertain",
          { "保存结果未确认，内容已锁定。请重试原请求，以免重复记录。",
            "Hasil penyimpanan belum pasti dan isian dikunci. Ulangi permintaan asal agar tidak "
            "tercatat ganda.",
            "Kết quả lưu chưa được xác nhận và nội dung đã bị khóa. Hãy thử lại yêu cầu gốc để "
            "tránh ghi trùng.",
            "The save result is unconfirmed and the content is locked. Retry the original "
            "request to avoid duplicate records." } },
        { "discard",
          { "放弃此草稿？", "Buang draf ini?", "Bỏ bản nháp này?", "Discard this draft?" } },
        { "discardHint",
          { "未保存的内容将丢失，已上传的凭证仍按原有权限管理。",
            "Isian yang belum disimpan akan hilang. Dokumen yang sudah diunggah tetap mengikuti "
            "izin yang ada.",
            "Nội dung chưa lưu sẽ bị mất. Chứng từ đã tải lên vẫn theo quyền hiện có.",
            "Unsaved content will be lost. Uploaded documents remain subject to their existing "
            "permissions." } },
        { "uncertainClose",
          { "结果未确认。关闭后请先刷新核对，再决定是否重新登记。",
            "Hasilnya belum pasti. Setelah menutup, muat ulang dan periksa sebelum memutuskan "
            "untuk mencatatnya lagi.",
            "Kết quả chưa được xác nhận. Sau khi đóng, hãy làm mới và kiểm tra trước khi quyết "
            "định ghi lại.",
            "The result is unconfirmed. After closing, refresh and check before deciding whether "
            "to record it again." } },
        { "restricted",
          { "无权查看分红", "Tidak ada izin melihat dividen", "Không có quyền xem cổ tức",
            "No permission to view dividends" } },
        { "writeRestricted",
          { "你的操作权限已变更，草稿已保留。请联系公司管理员。",
            "Izin tindakan Anda telah berubah. Draf Anda tetap tersimpan. Hubungi administrator "
            "perusahaan.",
            "Quyền thao tác của bạn đã thay đổi. Bản nháp được giữ lại. Hãy liên hệ quản trị "
            "viên công ty.",
            "Your action permissions have changed. Your draft has been kept. Contact your company "
            "administrator." } },
        { "noAccount",
          { "没有可用的已授权经营资金账户，请先配置分红付款权限。",
            "Tidak ada akun dana operasional yang diizinkan. Atur izin pembayaran dividen "
            "terlebih dahulu.",
            "Không có tài khoản quỹ kinh doanh được cấp quyền. Hãy cấu hình quyền thanh toán cổ "
            "tức trước.",
            "No authorized operating fund account is available. Configure dividend payment "
            "permissions first." } },
        { "noParticipants",
          { "请先设置分红参与人", "Atur peserta dividen terlebih dahulu",
            "Hãy thiết lập người nhận cổ tức trước", "Set up dividend participants first" } },
        { "noParticipantsHint",
          { "可以只设一位参与人，比例为100%，无需登录账号。",
            "Anda dapat memakai satu peserta dengan alokasi 100%. Peserta tidak perlu akun login.",
            "Có thể chỉ dùng một người tham gia với tỷ lệ 100%. Họ không cần tài khoản đăng nhập.",
            "You can use just one participant with a 100% allocation. They do not need a login "
            "account." } },
        { "noRecords",
          { "本期暂无记录", "Tidak ada catatan pada periode ini", "Không có bản ghi trong kỳ này",
            "No records in this period" } },
        { "noBatches",
          { "暂无分配", "Belum ada alokasi", "Chưa có phân bổ", "No allocations yet" } },
        { "records",
          { "付款与结算记录", "Catatan pembayaran dan penyelesaian",
            "Bản ghi thanh toán và quyết toán", "Payment and settlement records" } },
        { "batches", { "分配记录", "Catatan alokasi", "Bản ghi phân bổ", "Allocation records" } },
        { "cancelled", { "已取消", "Dibatalkan", "Đã hủy", "Cancelled" } },
        { "reversed", { "已冲正", "Dibalik", "Đã đảo", "Reversed" } },
        { "details", { "详情", "Rincian", "Chi tiết", "Details" } },
        { "export",
          { "导出分红记录", "Ekspor catatan dividen", "Xuất bản ghi cổ tức",
            "Export dividend records" } },
        { "exportHint",
          { "导出你有权查看的分红记录。", "Ekspor catatan dividen yang boleh Anda lihat.",
            "Xuất các bản ghi cổ tức bạn được phép xem.",
            "Exports the dividend records you may view." } },
        { "unknown",
          { "金额暂时无法核对", "Jumlah saat ini tidak dapat dicocokkan",
            "Hiện không thể đối chiếu số tiền", "The amount cannot currently be reconciled" } },
        { "selectRequired",
          { "请完整选择参与人、币种及关联记录。",
            "Pilih peserta, mata uang, dan catatan terkait secara lengkap.",
            "Hãy chọn đầy đủ người tham gia, tiền tệ và bản ghi liên quan.",
            "Select the participant, currency, and linked records completely." } },
        { "me", { "我", "Saya", "Tôi", "Me" } },
        { "cancelHint",
          { "仅可取消没有有效付款或已抵扣预支的分配，历史记录保留。",
            "Hanya alokasi tanpa pembayaran sah atau uang muka yang diperhitungkan yang dapat "
            "dibatalkan. Riwayatnya tetap disimpan.",
            "Chỉ hủy được phân bổ chưa có thanh toán hợp lệ hoặc tạm ứng đã cấn trừ. Lịch sử "
            "vẫn được giữ lại.",
            "Only allocations without valid payments or applied advances can be cancelled. Their "
            "history is retained." } },
        { "correctHint",
          { "冲正保留原记录；如有后续结算，请先处理关联记录。",
            "Pembalikan mempertahankan catatan asal. Jika ada penyelesaian berikutnya, selesaikan "
            "catatan terkait terlebih dahulu.",
            "Bút toán đảo giữ nguyên bản ghi gốc. Nếu có quyết toán sau đó, hãy xử lý các bản ghi "
            "liên quan trước.",
            "Reversals preserve the original record. If subsequent settlements exist, resolve the "
            "linked records first." } },
        { "openLedger",
          { "查看账本记录", "Lihat catatan buku besar", "Xem bản ghi sổ cái",
            "View ledger record" } },
        { "history", { "全部历史", "Semua riwayat", "Toàn bộ lịch sử", "All history" } },
        { "currencyOnly",
          { "按原币列示，不做换算。", "Ditampilkan per mata uang asal, tanpa konversi.",
            "Hiển thị theo nguyên tệ, không quy đổi.",
            "Shown in each original currency, without conversion." } },
        { "lockedIdentity",
          { "一旦存在分配或付款，其历史不能改归其他登录成员；可以解除关联。",
            "Setelah ada alokasi atau pembayaran, riwayatnya tidak dapat dialihkan ke anggota "
            "login lain. Anda dapat menghapus tautannya.",
            "Khi đã có phân bổ hoặc thanh toán, lịch sử không thể chuyển sang thành viên đăng "
            "nhập khác. Bạn có thể gỡ liên kết.",
            "Once an allocation or payment exists, its history cannot be reassigned to another "
            "login member. You may remove the link." } },
    };
    // The table is a function-local static: it is built once, at the first call, even if several
    // threads arrive together, and lives until the program ends. That makes the returned reference
    // fit to keep, and lets code that runs during start-up ask for a word without depending on the
    // order in which source files are initialised.
    return words;
}

// The editors lean on particular keys. DividendEditorFooter shows "automaticDate" and "cancel",
// and swaps its save title for "retry" while a held command is to be repeated. confirmDiscard asks
// "discard" with "close" and "cancel" as answers, and explains it with "uncertainClose" when a
// command is held or "discardHint" when none is. reportDroppedCommand compares the
// "uncertainClose" text with the error already showing, so that the same sentence isn't also set
// as a notice; this works because equal key and locale give equal text.
QString text(const QString &key, const QString &locale)
{
    // A key the table lacks comes back unchanged, with no error raised. "retry" in English gives
    // "Retry original request", but a misspelt "retyr" would appear on the button as "retyr".
    // After renaming a key, search for its old spelling in the callers, because neither the build
    // nor this call will point to the ones left behind.
    return table().textOrKey(key, locale);
}

} // namespace DividendsCopy

namespace DividendCreationCopy {

// A separate table lets the creation dialog use short keys that already mean something else in
// DividendsCopy: "title" is "New dividend" here and "Dividends" there. Merging the two would make
// those entries collide, so one of the keys would first need another name, along with its callers.
const WordTable &table()
{
    // Uses the same language order as the larger table above: Chinese, Indonesian, Vietnamese,
    // English. "retained" tells the member that entries stay when switching within the dialog, so
    // a change to that behaviour needs new wording in all four texts.
    static const WordTable words{
        { "new", { "新建", "Buat", "Tạo", "New" } },
        { "title", { "新建分红", "Buat dividen", "Tạo cổ tức", "New dividend" } },
        { "retained",
          { "切换保留已填内容。", "Isian tetap saat beralih.", "Giữ nội dung đã nhập khi chuyển.",
            "Switching keeps your entries." } },
    };
    // Built and kept in the same way as the larger table but independently of it: asking for a
    // creation word doesn't build the DividendsCopy words, or the other way round.
    return words;
}

// Knows only the three keys above. Words such as "cancel" or "save" have to be asked of
// DividendsCopy::text; asked here, they come back as the bare lower-case key, which in English is
// easily taken for a real label and shows as a mistake only in the other languages.
QString text(const QString &key, const QString &locale)
{
    // The unqualified table() resolves to the one in this namespace, although DividendsCopy has a
    // function of the same name. Moving this body to another namespace would change which words it
    // reads.
    return table().textOrKey(key, locale);
}

} // namespace DividendCreationCopy
