/*
 * Holds the few words of the settings directory in one table, each key with its Chinese,
 * Indonesian, Vietnamese and English text in that order, and looks them up by key and locale.
 */
#include "settings/SettingsDirectoryCopy.h"

namespace SettingsDirectoryCopy {

const WordTable &table()
{
    // Built on the first call and shared by reference afterwards. The order of the four texts must
    // be the same in every entry, since nothing here labels them.
    static const WordTable words{
        { "switchCompany", { "切换企业", "Ganti perusahaan", "Chuyển công ty", "Switch company" } },
        { "emptyPane",
          { "选择左侧设置项目，在这里查看或修改。",
            "Pilih pengaturan di sebelah kiri untuk melihat atau mengeditnya di sini.",
            "Chọn một mục bên trái để xem hoặc chỉnh sửa tại đây.",
            "Choose a setting from the left to view or edit it here." } },
        { "signOutTrialHint",
          { "试用账本退出后无法再次打开，其中的记录将不再可用。",
            "Uji coba tidak dapat dibuka lagi: setelah keluar, catatannya tidak tersedia lagi.",
            "Không thể mở lại bản dùng thử: sau khi đăng xuất, các giao dịch trong đó sẽ không "
            "còn.",
            "A trial cannot be opened again: after you log out, its records are no longer "
            "available." } },
    };
    return words;
}

QString text(const QString &key, const QString &locale)
{
    return table().textOrKey(key, locale);
}

} // namespace SettingsDirectoryCopy
