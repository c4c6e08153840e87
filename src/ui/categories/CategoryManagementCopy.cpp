/*
 * Supplies the title of the bookkeeping categories page in four languages, looked up by key and
 * locale in a table built on first use.
 */
#include "categories/CategoryManagementCopy.h"

namespace CategoryManagementCopy {

const WordTable &table()
{
    static const WordTable words{
        { "title",
          { "我的记账类别", "Kategori pencatatan saya", "Danh mục ghi sổ của tôi",
            "My bookkeeping categories" } },
    };
    return words;
}

QString text(const QString &key, const QString &locale)
{
    return table().textOrKey(key, locale);
}

} // namespace CategoryManagementCopy
