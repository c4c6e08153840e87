#include "RequestChecks.h"

#include "ServiceError.h"

#include "books/CapitalMath.h"
#include "money/CurrencyInfo.h"
#include "rules/TextCharacters.h"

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
    if (key.trimmed().isEmpty() || key.size() > kMaxKeyLength)
        throw ServiceError::invalidInput(QStringLiteral("An idempotency key is required."));
}

void requireNote(const std::optional<QString> &note)
{
    if (note && note->size() > kMaxNoteLength)
        throw ServiceError::invalidInput(QStringLiteral("The note is too long."));
}

void requireNameCharacters(const QString &name)
{
    if (TextCharacters::holdsControlCharacter(name))
        throw ServiceError::invalidInput(
            QStringLiteral("A name may not hold line breaks, tabs or other control characters."));
}

QString checkedName(const QString &name, const QString &message)
{
    const QString out = name.trimmed();
    if (out.isEmpty() || out.size() > kMaxNameLength)
        throw ServiceError::invalidInput(message);
    requireNameCharacters(out);
    return out;
}

QString trimmed(const std::optional<QString> &text, bool required, qsizetype maxLength)
{
    const QString out = text.value_or(QString()).trimmed();
    if ((required && out.isEmpty()) || out.size() > maxLength)
        throw ServiceError::invalidInput(QStringLiteral("A required text is blank or too long."));
    return out;
}

} // namespace RequestChecks
