#include "foundation/FileChooserCopy.h"

#include "language/WordTable.h"

namespace FileChooserCopy {

QString text(const QString &key, const QString &locale)
{
    static const WordTable words{
        // %1: the file's name.
        { "replaceTitle",
          { "“%1”已存在。要替换它吗？", "“%1” sudah ada. Ganti berkas itu?",
            "“%1” đã tồn tại. Thay thế tệp đó?", "“%1” already exists. Replace it?" } },
        { "replaceHint",
          { "替换后，这个文件原有的内容将被覆盖。", "Isi berkas yang ada akan ditimpa.",
            "Nội dung hiện có của tệp sẽ bị ghi đè.",
            "What the file holds now will be overwritten." } },
        { "replace", { "替换", "Ganti", "Thay thế", "Replace" } },
        { "cancel", { "取消", "Batal", "Hủy", "Cancel" } },
        // %1: the name as typed.
        { "notFound",
          { "找不到“%1”。请检查名称后重试。",
            "“%1” tidak ditemukan. Periksa namanya, lalu coba lagi.",
            "Không tìm thấy “%1”. Hãy kiểm tra tên rồi thử lại.",
            "“%1” could not be found. Check the name and try again." } },
        { "ok", { "好", "OK", "OK", "OK" } },
        // The file list's filter of one type: %1 its extension in capitals ("CSV"), %2 the
        // patterns of its names ("*.csv").
        { "typeFilter", { "%1 文件 (%2)", "Berkas %1 (%2)", "Tệp %1 (%2)", "%1 files (%2)" } },
    };
    return words.textOrKey(key, locale);
}

} // namespace FileChooserCopy
