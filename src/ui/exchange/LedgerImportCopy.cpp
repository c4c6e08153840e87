/*
 * Holds the wording of the ledger import page in four languages and turns a key plus a locale into
 * a finished sentence. A caller hands text() a key, a locale and arguments already formatted as
 * strings; text() looks the wording up through table() and copies it out character by character,
 * putting arguments in where placeholders stand. The table is built once and only read afterwards,
 * so calls share no changing state and can come in any order. Keys, placeholders and argument
 * order form an unchecked contract with callers: the compiler notices no mismatch.
 */
#include "exchange/LedgerImportCopy.h"

namespace LedgerImportCopy {

// Builds the table on the first call and hands out the same object from then on. Being a local
// static, it is initialised when first needed, and the language guarantees that this happens once
// even if several threads arrive together.
const WordTable &table()
{
    // Each row is a key followed by its texts in fixed order: Chinese, Indonesian, Vietnamese,
    // English. Position alone tells the languages apart, so swapping two texts compiles and shows
    // the wrong language. All four texts of a row need the same placeholders in the same order,
    // because arguments are matched by position: "progress" takes the confirmed number first and
    // the total second in every language. Adjacent literals join without a gap, so a sentence
    // split over source lines carries its own space before the closing quote, which Chinese does
    // not need.
    static const WordTable words{
        { "title",
          { "导入历史账目", "Impor riwayat buku kas", "Nhập sổ giao dịch cũ",
            "Import historical ledger" } },
        { "purpose",
          { "把公司使用 Brinvale 之前的账目导入进来。",
            "Impor catatan dari masa sebelum perusahaan memakai Brinvale.",
            "Nhập các giao dịch từ trước khi công ty dùng Brinvale.",
            "Bring in records from before the company used Brinvale." } },
        { "rules",
          { "每一行按其内容识别，重新选择同一文件不会把同一行记两次。请按日期从早到晚排列；账户和分"
            "类名称须"
            "与本公司一致；日期写作 YYYY-MM-DD，金额使用小数点。",
            "Setiap baris dikenali dari isinya, jadi memilih berkas yang sama lagi tidak mencatat "
            "baris dua kali. Urutkan baris dari tanggal terlama ke terbaru; nama akun dan "
            "kategori harus sama dengan milik perusahaan; tulis tanggal sebagai YYYY-MM-DD dan "
            "gunakan titik desimal pada jumlah.",
            "Mỗi dòng được nhận diện theo nội dung, nên chọn lại cùng tệp sẽ không ghi một dòng "
            "hai lần. Sắp xếp các dòng từ cũ đến mới; tên tài khoản và danh mục phải khớp với "
            "công ty; ghi ngày theo dạng YYYY-MM-DD và dùng dấu chấm thập phân cho số tiền.",
            "Brinvale recognises each row by its content, so choosing the same file again never "
            "records a row twice. Sort rows from oldest to newest; account and category names "
            "must match the company's; write dates as YYYY-MM-DD and use a decimal point in "
            "amounts." } },
        { "incomeExpenseGuide",
          { "收入、支出：填写账户、币种、金额和分类，三个目标列留空。",
            "Pemasukan dan pengeluaran: isi akun, mata uang, jumlah, dan kategori; kosongkan "
            "ketiga kolom tujuan.",
            "Thu và chi: điền tài khoản, tiền tệ, số tiền và danh mục; để trống ba cột đích.",
            "Income and expense: fill account, currency, amount and category; leave the three "
            "target columns empty." } },
        { "transferGuide",
          { "内部划拨：填写转出账户和目标账户，使用同一币种，目标币种和目标金额留空。",
            "Transfer internal: isi akun sumber dan akun tujuan dalam satu mata uang; kosongkan "
            "mata uang tujuan dan jumlah tujuan.",
            "Chuyển nội bộ: điền tài khoản nguồn và tài khoản đích cùng một tiền tệ; để trống "
            "tiền tệ đích và số tiền đích.",
            "Internal transfer: name the source and target accounts in one currency; leave "
            "target currency and target amount empty." } },
        { "exchangeGuide",
          { "换汇：填写转出账户和金额、目标账户、目标币种以及实际到账金额。",
            "Penukaran: isi akun dan jumlah sumber, akun tujuan, mata uang tujuan, serta jumlah "
            "yang benar-benar diterima.",
            "Đổi tiền: điền tài khoản và số tiền nguồn, tài khoản đích, tiền tệ đích và số tiền "
            "thực nhận.",
            "Currency exchange: fill the source account and amount, the target account, the "
            "target currency and the amount actually received." } },
        { "openingGuide",
          { "期初余额：仅用于开始使用本系统之前已有的资金，不属于经营收入。",
            "Saldo awal: hanya untuk dana yang sudah ada sebelum memakai Brinvale; bukan "
            "pemasukan usaha.",
            "Số dư đầu kỳ: chỉ dành cho tiền đã có trước khi dùng Brinvale, không phải doanh "
            "thu kinh doanh.",
            "Opening balance: only for funds held before using Brinvale; it is not operating "
            "income." } },
        { "openStart",
          { "尚未确认记账起始日：可以先导入较早的账目，再把起始日设为最早一笔的日期。",
            "Tanggal mulai pembukuan belum dikonfirmasi: impor dulu catatan lama, lalu tetapkan "
            "tanggal mulai ke tanggal catatan paling awal.",
            "Chưa xác nhận ngày bắt đầu ghi sổ: có thể nhập các giao dịch cũ trước, rồi đặt "
            "ngày bắt đầu là ngày của giao dịch sớm nhất.",
            "No bookkeeping start date is confirmed yet: you can import older records first, "
            "then set the start date to the earliest record's date." } },
        { "lockedStart",
          { "已确认的记账起始日为 %@；起始日锁定后，不能导入更早的账目。",
            "Tanggal mulai yang dikonfirmasi adalah %@; catatan sebelum tanggal terkunci "
            "tersebut tidak dapat diimpor.",
            "Ngày bắt đầu đã xác nhận là %@; không thể nhập giao dịch trước ngày đã khóa này.",
            "The confirmed bookkeeping start date is %@. Records before this locked date cannot "
            "be imported." } },
        { "choose", { "选择 CSV 文件", "Pilih berkas CSV", "Chọn tệp CSV", "Choose CSV file" } },
        // The chooser's second file type, plain text files: "<this> (*.txt)".
        { "textFiles", { "文本", "Teks", "Văn bản", "Text" } },
        { "close", { "关闭", "Tutup", "Đóng", "Close" } },
        { "ready",
          { "已检查，可导入 %d 笔", "%d catatan siap diimpor", "%d bản ghi sẵn sàng nhập",
            "%d records are ready to import" } },
        { "invalid",
          { "发现 %d 个问题，尚未写入数据", "Ditemukan %d masalah; belum ada data ditulis",
            "Phát hiện %d vấn đề; chưa ghi dữ liệu",
            "%d issues found; no data has been written" } },
        { "import", { "导入 %d 笔", "Impor %d catatan", "Nhập %d bản ghi", "Import %d records" } },
        { "progress",
          { "已确认 %d / %d 笔", "%d / %d catatan terkonfirmasi", "Đã xác nhận %d / %d bản ghi",
            "%d / %d records confirmed" } },
        { "confirmTitle",
          { "导入这些历史账目？", "Impor catatan riwayat ini?", "Nhập các giao dịch cũ này?",
            "Import these historical records?" } },
        { "confirmHint",
          { "账目将使用文件中的日期，并计入对应期间的报表。",
            "Catatan memakai tanggal dalam berkas dan masuk ke laporan periode tersebut.",
            "Các giao dịch mang ngày trong tệp và được tính vào báo cáo của các kỳ đó.",
            "Records take the dates in the file and count in the reports of those periods." } },
        { "confirm", { "导入", "Impor", "Nhập", "Import" } },
        { "cancel", { "取消", "Batal", "Hủy", "Cancel" } },
        { "done",
          { "已成功导入 %d 笔。", "%d catatan berhasil diimpor.", "Đã nhập thành công %d bản ghi.",
            "%d records imported successfully." } },
        { "interrupted",
          { "导入在确认 %d 笔后中断。修正问题后可重新选择同一文件，已确认行不会重复。",
            "Impor terhenti setelah %d catatan. Pilih lagi berkas yang sama setelah memperbaiki "
            "masalah; baris terkonfirmasi tidak diduplikasi.",
            "Quá trình nhập dừng sau %d bản ghi. Có thể chọn lại cùng tệp sau khi sửa; các dòng "
            "đã xác nhận không bị trùng.",
            "Import stopped after %d confirmed records. You can select the same file again after "
            "fixing the issue; confirmed rows will not be duplicated." } },
        { "replayed",
          { "以下行此前已记账，本次未重复记账：第 %@ 行。",
            "Sudah tercatat sebelumnya, tidak dicatat lagi: baris %@.",
            "Đã ghi trước đó, không ghi lại: dòng %@.",
            "Already recorded, not recorded again: lines %@." } },
        { "lineSeparator", { "、", ", ", ", ", ", " } },
        { "line", { "第 %d 行：", "Baris %d: ", "Dòng %d: ", "Line %d: " } },
        { "more", { "另有 %d 个问题", "%d masalah lainnya", "Còn %d vấn đề", "%d more issues" } },
        { "encoding",
          { "文件必须是 UTF-8 编码。", "Berkas harus berkode UTF-8.", "Tệp phải dùng mã hóa UTF-8.",
            "The file must use UTF-8 encoding." } },
        { "csv",
          { "CSV 引号或换行格式不正确。", "Format kutip atau baris CSV tidak valid.",
            "Dấu ngoặc kép hoặc dòng CSV không hợp lệ.",
            "The CSV quoting or line format is invalid." } },
        { "header",
          { "表头与下载模板不一致。", "Header tidak cocok dengan templat.",
            "Tiêu đề cột không khớp mẫu.", "The header does not match the downloaded template." } },
        { "columns",
          { "列数不正确。", "Jumlah kolom salah.", "Số cột không đúng.",
            "The column count is incorrect." } },
        { "date",
          { "日期无效，请使用 YYYY-MM-DD。", "Tanggal tidak valid; gunakan YYYY-MM-DD.",
            "Ngày không hợp lệ; dùng YYYY-MM-DD.", "Invalid date; use YYYY-MM-DD." } },
        { "beforeStart",
          { "日期早于已确认并锁定的记账起始日。",
            "Tanggal lebih awal dari tanggal mulai pembukuan yang telah dikonfirmasi dan "
            "dikunci.",
            "Ngày sớm hơn ngày bắt đầu ghi sổ đã xác nhận và khóa.",
            "The date is before the confirmed and locked bookkeeping start date." } },
        { "dateOrder",
          { "请按日期从早到晚排列。", "Urutkan tanggal dari paling lama ke terbaru.",
            "Hãy sắp xếp ngày từ cũ đến mới.", "Sort rows from oldest to newest." } },
        { "type",
          { "类型仅支持收入、支出、内部划拨、换汇、期初余额。",
            "Jenis harus pemasukan, pengeluaran, transfer internal, penukaran, atau saldo awal.",
            "Loại phải là thu, chi, chuyển nội bộ, đổi tiền hoặc số dư đầu kỳ.",
            "Type must be Income, Expense, Internal Transfer, Currency Exchange, or Opening "
            "Balance." } },
        { "account",
          { "账户不存在、重名或无查看权限。",
            "Akun tidak ada, namanya ganda, atau tidak dapat dilihat.",
            "Tài khoản không tồn tại, trùng tên hoặc không có quyền xem.",
            "The account is missing, ambiguous, or not visible." } },
        { "currency",
          { "币种不属于该账户。", "Mata uang tidak tersedia pada akun.",
            "Tiền tệ không thuộc tài khoản.", "The currency is not available on the account." } },
        { "amount",
          { "金额必须是大于零的有效数字。", "Jumlah harus valid dan lebih dari nol.",
            "Số tiền phải hợp lệ và lớn hơn 0.",
            "Amount must be a valid number greater than zero." } },
        { "category",
          { "分类不存在、重名或类型不匹配。",
            "Kategori tidak ada, namanya ganda, atau jenisnya salah.",
            "Danh mục không tồn tại, trùng tên hoặc sai loại.",
            "The category is missing, ambiguous, or has the wrong type." } },
        { "permission",
          { "当前身份没有该账户的相应记账权限。", "Akun ini tidak mengizinkan tindakan tersebut.",
            "Tài khoản không cấp quyền ghi tương ứng.",
            "Your current identity lacks the required account permission." } },
        { "targetAccount",
          { "请填写唯一且可见的目标账户。", "Isi akun tujuan yang unik dan terlihat.",
            "Nhập tài khoản đích duy nhất và có thể xem.",
            "Enter a unique, visible target account." } },
        { "sameAccount",
          { "内部划拨的两个账户不能相同。", "Akun sumber dan tujuan transfer harus berbeda.",
            "Hai tài khoản chuyển nội bộ phải khác nhau.",
            "Internal transfer accounts must be different." } },
        { "targetCurrency",
          { "目标币种不正确或目标账户不支持。", "Mata uang tujuan tidak valid atau tidak didukung.",
            "Tiền tệ đích không hợp lệ hoặc không được hỗ trợ.",
            "The target currency is invalid or unsupported by the target account." } },
        { "targetAmount",
          { "目标金额必须是大于零的有效数字。", "Jumlah tujuan harus valid dan lebih dari nol.",
            "Số tiền đích phải hợp lệ và lớn hơn 0.",
            "Target amount must be a valid number greater than zero." } },
        { "empty",
          { "文件没有可导入的数据行。", "Berkas tidak memiliki baris data.",
            "Tệp không có dòng dữ liệu.", "The file has no data rows." } },
        { "tooLarge",
          { "文件不能超过 5 MB。", "Berkas tidak boleh melebihi 5 MB.",
            "Tệp không được vượt quá 5 MB.", "The file cannot exceed 5 MB." } },
    };
    // The reference stays valid until the program ends, since the static outlives every caller.
    // Limits and formats named in the texts, such as 5 MB or YYYY-MM-DD, are wording only;
    // changing them here alters no check.
    return words;
}

// Fills placeholders from left to right, each taking the next argument. "%d / %d records
// confirmed" with "3" and "10" becomes "3 / 10 records confirmed"; with "3" alone it becomes "3 /
// %d records confirmed". The letter after the percent sign makes no difference: "%d" and "%@" both
// insert the string as given, with no number check or locale formatting, so callers convert
// numbers first. Keys need not be literals in the code, since the issue list passes whatever an
// issue's message holds, so searching for a quoted key does not reveal every use.
QString text(const QString &key, const QString &locale, const QStringList &arguments)
{
    // Keeps its own optional for the whole call, because the format reference below points into
    // it. Binding that reference to a temporary result instead would leave it dangling.
    const std::optional<QString> found = table().find(key, locale);
    // Arguments are dropped on this path, even if the key itself contains "%d". The page can
    // therefore show a ready-made message through the same call as a keyed one.
    if (!found)
        return key;
    // One pass over the table's text: an argument is inserted, never read again as a format.
    const QString &format = *found;
    QString out;
    // The extra 16 characters are only a starting capacity that spares reallocations for short
    // arguments such as counts. Longer ones, like a joined list of line numbers, still fit because
    // the string grows as needed.
    out.reserve(format.size() + 16);
    // Index of the argument to use next. It moves only when a placeholder is filled, so it also
    // equals the number filled so far. It is signed like the list's size, which keeps the
    // comparison below free of mixed signedness.
    qsizetype next = 0;
    // Walks the table's text and not the growing result, which is what keeps inserted arguments
    // from being scanned. An argument "5%d" therefore appears exactly as "5%d".
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        // The bounds test has to come before the look at the following character, otherwise a text
        // ending in "%" would read past its end. There is no escape for a percent sign: in "%%d"
        // the first "%" is copied, and the second starts a placeholder, so the argument "7" gives
        // "%7". A lone "%" before any other character is plain text.
        if (c == u'%' && i + 1 < format.size()
            && (format.at(i + 1) == u'd' || format.at(i + 1) == u'@')) {
            // When the arguments have run out, control falls through to the plain copy below,
            // which writes the "%" now and the letter on the next round. An empty list is thus
            // valid for texts without placeholders.
            if (next < arguments.size()) {
                out += arguments.at(next++);
                // Steps onto the placeholder's letter, and the loop's own increment then steps
                // past it. Without this the "d" or "@" would be printed after the argument.
                ++i;
                continue;
            }
        }
        // Reached for ordinary characters and for placeholders left unfilled. Copying one UTF-16
        // unit at a time keeps Chinese and accented Vietnamese text intact, since units are
        // neither dropped nor reordered.
        out += c;
    }
    return out;
}

} // namespace LedgerImportCopy
