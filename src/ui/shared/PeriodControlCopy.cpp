/*
 * Supplies the wording of the period controls: the units, the steps to neighbouring periods, the
 * date choice and the week rule. Every lookup reads one shared table, built when first needed.
 */
#include "shared/PeriodControlCopy.h"

namespace PeriodControlCopy {

const WordTable &table()
{
    // Keys for a step join a direction and a unit with a hyphen, as in "previous-month"; all nine
    // pairs of current, previous and next with week, month and year are present. A new unit needs
    // its own three rows besides the plain one. Wordings run Chinese, Indonesian, Vietnamese,
    // English.
    static const WordTable words{
        { "period", { "统计周期", "Periode statistik", "Kỳ thống kê", "Reporting period" } },
        { "week", { "周", "Minggu", "Tuần", "Week" } },
        { "month", { "月", "Bulan", "Tháng", "Month" } },
        { "year", { "年", "Tahun", "Năm", "Year" } },
        { "current-week", { "本周", "Minggu ini", "Tuần này", "This week" } },
        { "current-month", { "本月", "Bulan ini", "Tháng này", "This month" } },
        { "current-year", { "本年", "Tahun ini", "Năm nay", "This year" } },
        { "previous-week", { "上一周", "Minggu sebelumnya", "Tuần trước", "Previous week" } },
        { "previous-month", { "上个月", "Bulan sebelumnya", "Tháng trước", "Previous month" } },
        { "previous-year", { "上一年", "Tahun sebelumnya", "Năm trước", "Previous year" } },
        { "next-week", { "下一周", "Minggu berikutnya", "Tuần sau", "Next week" } },
        { "next-month", { "下个月", "Bulan berikutnya", "Tháng sau", "Next month" } },
        { "next-year", { "下一年", "Tahun berikutnya", "Năm sau", "Next year" } },
        { "chooseDate", { "选择日期…", "Pilih tanggal…", "Chọn ngày…", "Choose date…" } },
        { "date", { "选择日期", "Pilih tanggal", "Chọn ngày", "Choose date" } },
        { "show", { "查看此周期", "Lihat periode ini", "Xem kỳ này", "View this period" } },
        { "weekRule",
          { "每周按周一至周日统计。", "Minggu dihitung dari Senin hingga Minggu.",
            "Mỗi tuần tính từ thứ Hai đến Chủ nhật.", "Weeks run from Monday to Sunday." } },
    };
    return words;
}

QString text(const QString &key, const QString &locale)
{
    // An unlisted pair such as "next-day" comes back as the key itself.
    return table().textOrKey(key, locale);
}

} // namespace PeriodControlCopy
