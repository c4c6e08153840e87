/*
 * Answers the discard question's texts from a small table built on first use, with no further
 * table to fall back on.
 */
#include "shared/SettingsEditorCopy.h"

namespace SettingsEditorCopy {

const WordTable &table()
{
    // The texts stand in the order Chinese, Indonesian, Vietnamese, English.
    static const WordTable words{
        { "discardTitle",
          { "放弃尚未保存的修改？", "Buang perubahan yang belum disimpan?", "Bỏ thay đổi chưa lưu?",
            "Discard unsaved changes?" } },
        { "discard", { "放弃修改", "Buang perubahan", "Bỏ thay đổi", "Discard changes" } },
        { "keep", { "继续编辑", "Lanjutkan mengedit", "Tiếp tục sửa", "Keep editing" } },
    };
    return words;
}

QString text(const QString &key, const QString &locale)
{
    return table().textOrKey(key, locale);
}

} // namespace SettingsEditorCopy
