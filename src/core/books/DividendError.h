#pragma once

#include <QHashFunctions>
#include <QString>

#include <exception>
#include <optional>

// The failure of a dividend calculation: the allocation split, the dividend book and its
// summaries. Pages catch it and show its localized message or no figures.
class DividendError : public std::exception
{
public:
    enum class Code {
        invalidAmount,
        invalidShares,
        participantUnavailable,
        invalidState,
        amountOverflow
    };

    explicit DividendError(Code code) noexcept : m_code(code) { }

    [[nodiscard]] Code code() const noexcept { return m_code; }
    // The raw value: the case name, e.g. "invalidShares".
    [[nodiscard]] QString rawValue() const;
    [[nodiscard]] static std::optional<Code> fromRawValue(const QString &raw);
    [[nodiscard]] const char *what() const noexcept override;
    // The user's text for the failure in the language of an interface locale.
    [[nodiscard]] QString friendlyMessage(const QString &locale) const;

    friend bool operator==(const DividendError &a, const DividendError &b) noexcept
    {
        return a.m_code == b.m_code;
    }

private:
    Code m_code;
};

inline size_t qHash(const DividendError &error, size_t seed = 0) noexcept
{
    return qHash(int(error.code()), seed);
}
