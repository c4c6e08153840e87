#pragma once

#include <QString>

#include <exception>
#include <optional>

// The failure of reading a typed amount. It carries nothing but its case, so the caller can
// show friendlyMessage() in the interface language; what() gives the Chinese text.
class MoneyError : public std::exception
{
public:
    enum class Case {
        invalidFormat, // not an amount in the separators of the locale
        excessPrecision, // more decimal places than the currency has
        outOfRange, // magnitude above Money::maximumMinor or past 64 bits
        unsupportedCurrency, // the currency is not in the catalogue
    };

    explicit MoneyError(Case errorCase) noexcept : m_case(errorCase) { }

    [[nodiscard]] Case errorCase() const noexcept { return m_case; }

    // The case name, e.g. "invalidFormat"; fromRawValue() accepts exactly these four texts.
    [[nodiscard]] QString rawValue() const;
    [[nodiscard]] static std::optional<MoneyError> fromRawValue(const QString &rawValue);

    // The message in the language that `locale` resolves to; Chinese for anything unknown.
    [[nodiscard]] QString friendlyMessage(const QString &locale) const;

    const char *what() const noexcept override;

    friend bool operator==(const MoneyError &a, const MoneyError &b) noexcept
    {
        return a.m_case == b.m_case;
    }

private:
    Case m_case;
};

size_t qHash(const MoneyError &error, size_t seed = 0) noexcept;
