/*
 * Refuses a bad request value by throwing, so the code after a check can rely on it; knownCurrency
 * alone answers with a bool. The checks keep no state, and those that return text hand back the
 * trimmed form.
 */
#include "RequestChecks.h"

#include "ServiceError.h"

#include "books/CapitalMath.h"
#include "money/CurrencyInfo.h"
#include "rules/ShownName.h"

namespace RequestChecks {

namespace {

constexpr qsizetype kMaxKeyLength = 128;

} // namespace

bool knownCurrency(const QString &code)
{
    for (const CurrencyInfo &info : CurrencyInfo::supported()) {
        if (info.code == code)
            return true;
    }
    return false;
}

void requireDay(const QString &day)
{
    if (!CapitalMath::validDay(day))
        throw ServiceError::invalidInput(QStringLiteral("The day is not a calendar day."));
}

void requireKey(const QString &key)
{
    // The limit counts the key as sent, outer blanks included: 128 characters and one space are
    // refused.
    if (key.trimmed().isEmpty() || key.size() > kMaxKeyLength)
        throw ServiceError::invalidInput(QStringLiteral("An idempotency key is required."));
}

void requireNote(const std::optional<QString> &note)
{
    // An absent or empty note passes.
    if (note && note->size() > kMaxNoteLength)
        throw ServiceError::invalidInput(QStringLiteral("The note is too long."));
}

QString checkedName(const QString &name, qsizetype limit, const QString &message)
{
    const std::optional<ShownName::Problem> problem = ShownName::problem(name, limit);
    // Tested first, since the check below catches every problem and would answer with the caller's
    // message.
    if (problem == ShownName::Problem::character)
        throw ServiceError::invalidInput(
            QStringLiteral("A name may not hold line breaks, tabs, text direction controls or "
                           "other control characters."));
    if (problem)
        throw ServiceError::invalidInput(message);
    return ShownName::trimmed(name);
}

QString trimmed(const std::optional<QString> &text, bool required, qsizetype maxLength)
{
    const QString out = text.value_or(QString()).trimmed();
    // Measured after trimming; an absent text is empty by now and passes unless required.
    if ((required && out.isEmpty()) || out.size() > maxLength)
        throw ServiceError::invalidInput(QStringLiteral("A required text is blank or too long."));
    return out;
}

} // namespace RequestChecks
