/*
 * Finds the first text of a command that exceeds its length limit and words the refusal in the
 * requested language. The limits come from the included headers and the sentences from the table
 * here; `tooLong` joins the two, so a changed limit needs no new wording.
 */
#include "shared/CommandTextLimit.h"

#include "model/CommandTextLimits.h"
#include "rules/ShownName.h"

#include <QLocale>

namespace CommandTextLimit {

const WordTable &table()
{
    // Each row gives Chinese, Indonesian, Vietnamese and English in that order, with %1 standing
    // for the limit.
    static const WordTable words{
        { "noteTooLong",
          { "备注不能超过 %1 个字符。", "Catatan tidak boleh lebih dari %1 karakter.",
            "Ghi chú không được dài quá %1 ký tự.",
            "The note cannot be longer than %1 characters." } },
        { "reasonTooLong",
          { "原因不能超过 %1 个字符。", "Alasan tidak boleh lebih dari %1 karakter.",
            "Lý do không được dài quá %1 ký tự.",
            "The reason cannot be longer than %1 characters." } },
        { "nameTooLong",
          { "名称不能超过 %1 个字符。", "Nama tidak boleh lebih dari %1 karakter.",
            "Tên không được dài quá %1 ký tự.", "The name cannot be longer than %1 characters." } },
        { "periodTooLong",
          { "期间不能超过 %1 个字符。", "Periode tidak boleh lebih dari %1 karakter.",
            "Kỳ không được dài quá %1 ký tự.",
            "The period cannot be longer than %1 characters." } },
    };
    return words;
}

QString tooLong(const QString &key, qsizetype limit, const QString &locale)
{
    // The number is grouped as the language does it: 2000 becomes "2,000" in English and "2.000"
    // in Indonesian.
    return table().textOrKey(key, locale).arg(QLocale(locale).toString(limit));
}

std::optional<QString> refusal(const CommandTexts &texts, const QString &locale)
{
    const auto message = [&](const char *key, qsizetype limit) {
        return tooLong(QLatin1String(key), limit, locale);
    };
    // The rows refer to the caller's texts without copying them, which holds because the array
    // ends with this call. Two rows share one sentence but have different limits.
    const struct
    {
        const std::optional<QString> &text;
        const char *key;
        qsizetype limit;
    } trimmedTexts[] = {
        { texts.reason, "reasonTooLong", CommandTextLimits::kShortText },
        { texts.period, "periodTooLong", CommandTextLimits::kShortText },
        { texts.entryReversalReason, "reasonTooLong", CommandTextLimits::kEntryReversalReason },
    };
    // A name is measured as every name other members see is (ShownName).
    if (texts.name && !ShownName::fits(*texts.name, ShownName::kParticipantName))
        return message("nameTooLong", ShownName::kParticipantName);
    // Spaces at either end do not count here, while the note below is measured whole: three
    // trailing spaces on a text exactly at its limit pass for a reason and are refused for a note.
    // `size` counts UTF-16 units, so an emoji outside the basic plane takes two.
    for (const auto &checked : trimmedTexts) {
        if (checked.text && checked.text->trimmed().size() > checked.limit)
            return message(checked.key, checked.limit);
    }
    if (texts.note && texts.note->size() > CommandTextLimits::kNote)
        return message("noteTooLong", CommandTextLimits::kNote);
    return std::nullopt;
}

} // namespace CommandTextLimit
