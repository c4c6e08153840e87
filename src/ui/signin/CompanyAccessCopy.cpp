/*
 * Keeps the company sheet's words in one table and looks them up by key and locale. Each row gives
 * its texts in the order Chinese, Indonesian, Vietnamese, English; a new row must keep that order,
 * since nothing else in it tells the languages apart.
 */
#include "signin/CompanyAccessCopy.h"

namespace CompanyAccessCopy {

const WordTable &table()
{
    // Built on the first call and shared by later ones; C++ runs this initialisation once even
    // when several threads arrive together.
    static const WordTable words{
        { "title", { "切换企业", "Ganti perusahaan", "Chuyển công ty", "Switch company" } },
        { "joinedCompaniesTitle",
          { "你的企业", "Perusahaan Anda", "Công ty của bạn", "Your companies" } },
        { "addCompanyTitle",
          { "添加企业", "Tambahkan perusahaan", "Thêm công ty", "Add a company" } },
        { "invitationTitle",
          { "使用邀请码加入企业", "Gabung dengan kode undangan", "Tham gia bằng mã mời",
            "Join with an invitation code" } },
        { "createAnotherTitle",
          { "创建另一个企业", "Buat perusahaan lain", "Tạo công ty khác",
            "Create another company" } },
        { "companyScopeHint",
          { "每个企业的账本和成员各自独立；切换只改变当前使用的企业。",
            "Setiap perusahaan punya buku dan anggota sendiri; beralih hanya mengganti "
            "perusahaan yang aktif.",
            "Mỗi công ty có sổ sách và thành viên riêng; chuyển đổi chỉ thay đổi công ty đang "
            "dùng.",
            "Each company keeps its own ledger and members; switching only changes which "
            "company is active." } },
    };
    return words;
}

QString text(const QString &key, const QString &locale)
{
    return table().textOrKey(key, locale);
}

} // namespace CompanyAccessCopy
