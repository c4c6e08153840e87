/*
 * Words the entry form's refusals in a requested language and keeps an English copy for what().
 * Each error stores that copy as UTF-8 when it is built, so what() only hands out a pointer and
 * has nothing to allocate or throw. message() looks its text up afresh for the locale it is given.
 */
#include "entry/EntryValidationError.h"

#include "money/Money.h"
#include "shared/EntryCopy.h"
#include "shared/EntryWords.h"
#include "shared/FinancialSettingsCopy.h"

// m_description is declared last in the class, so the other fields are already initialised when
// message() reads them here.
EntryValidationError::EntryValidationError(Case errorCase)
    : m_case(errorCase), m_description(message(QStringLiteral("en-US")).toUtf8())
{
}

EntryValidationError EntryValidationError::reserveInsufficient(qint64 available,
                                                               const QString &currency)
{
    EntryValidationError error(Case::reserveInsufficient);
    error.m_available = available;
    error.m_currency = currency;
    // The constructor worded the error with an amount of 0 and no currency, so the description is
    // built again now that both are set.
    error.m_description = error.message(QStringLiteral("en-US")).toUtf8();
    return error;
}

EntryValidationError EntryValidationError::reserveUnknown(const QString &currency)
{
    EntryValidationError error(Case::reserveUnknown);
    error.m_currency = currency;
    error.m_description = error.message(QStringLiteral("en-US")).toUtf8();
    return error;
}

QString EntryValidationError::message(const QString &locale) const
{
    switch (m_case) {
    case Case::reserveInsufficient:
        return EntryWords::text(QStringLiteral("reserveInsufficient"), locale) + QLatin1Char(' ')
            + Money::format(m_available, m_currency, locale);
    case Case::reserveUnknown:
        return EntryWords::text(QStringLiteral("reserveUnknown"), locale) + QLatin1Char(' ')
            + m_currency;
    case Case::destinationRequired:
        return EntryWords::text(QStringLiteral("targetReselect"), locale);
    case Case::categoryRequired:
        return EntryCopy::text(QStringLiteral("chooseCategory"), locale);
    case Case::accountRequired:
        return EntryCopy::text(QStringLiteral("accountRequired"), locale);
    case Case::positiveAmount:
        return EntryCopy::text(QStringLiteral("positiveAmount"), locale);
    case Case::openingUnavailable:
        return FinancialSettingsCopy::text(QStringLiteral("openingUnavailable"), locale);
    }
    // Reached only when m_case holds a value outside the enum, since each named case returns
    // above.
    return {};
}
