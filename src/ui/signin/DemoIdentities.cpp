/*
 * Supplies the identity list that the selection sheet walks to build its rows, and the words for
 * each row. A title comes from the shared access copy and a description from the table here, so an
 * id added to the list needs an entry in both. List and table are built on first use and live
 * until the program ends, so the references handed out stay valid.
 */
#include "signin/DemoIdentities.h"

#include "foundation/AccessCopy.h"

namespace DemoIdentities {

const QStringList &ids()
{
    // The sheet draws a divider after a row unless its id equals the last one here, so ids must
    // not repeat.
    static const QStringList list{ QStringLiteral("viewer"), QStringLiteral("finance"),
                                   QStringLiteral("employee"), QStringLiteral("owner") };
    return list;
}

const WordTable &descriptions()
{
    // Texts stand in the order Chinese, Indonesian, Vietnamese, English; nothing in an entry names
    // its language, so a new entry must keep that order.
    static const WordTable words{
        { "viewer",
          { "查阅公司、下载数据，不记账", "Lihat perusahaan dan unduh; tanpa mencatat",
            "Xem công ty và tải dữ liệu; không ghi sổ",
            "View company data and download reports; no bookkeeping" } },
        { "finance",
          { "公司收支、换汇与向员工拨款", "Catat dana perusahaan, tukar dananya, isi dana karyawan",
            "Ghi thu chi công ty, đổi tiền và cấp quỹ nhân viên",
            "Record company income, expenses, exchanges and employee funding" } },
        { "employee",
          { "专属账户收支及退回余款", "Catat rekening sendiri dan kembalikan sisa dana",
            "Ghi thu chi tài khoản riêng và trả quỹ dư",
            "Record activity in assigned accounts and return unused funds" } },
        { "refund",
          { "登记客户退款及退回余款", "Catat pengembalian pelanggan dan sisa dana",
            "Ghi hoàn tiền khách hàng và trả quỹ dư",
            "Record customer refunds and return unused funds" } },
        { "owner",
          { "管理成员与授权；记账需另行配置", "Kelola anggota dan izin; pencatatan diatur terpisah",
            "Quản lý thành viên và quyền; cấp quyền ghi sổ riêng",
            "Manage members and permissions; bookkeeping requires separate authorization" } },
        { "isolated",
          { "每次创建独立试用账本，不影响公司正式账目。",
            "Setiap uji coba memakai buku terpisah dan tidak mengubah catatan perusahaan.",
            "Mỗi lần dùng thử tạo một sổ riêng và không ảnh hưởng sổ chính thức của công ty.",
            "Each trial uses a separate ledger and does not affect company records." } },
    };
    return words;
}

QString description(const QString &key, const QString &locale)
{
    return descriptions().textOrKey(key, locale);
}

QString title(const QString &id, const QString &locale)
{
    // For "viewer" the key looked up is "template.viewer".
    return AccessCopy::text(QStringLiteral("template.") + id, locale);
}

} // namespace DemoIdentities
