#pragma once

#include <QHashFunctions>
#include <QString>

#include <exception>

// The failure of a capital calculation or of a capital form's input. Pages catch it and show
// either its localized message or, for a summary, no figures at all.
class CapitalError : public std::exception
{
public:
    enum class Code { invalidState, invalidAmount, amountOverflow };

    explicit CapitalError(Code code) noexcept : m_code(code) { }

    [[nodiscard]] Code code() const noexcept { return m_code; }
    // The case name, e.g. "invalidState".
    [[nodiscard]] const char *what() const noexcept override;
    // The user's text for the failure in the language of an interface locale.
    [[nodiscard]] QString friendlyMessage(const QString &locale) const;

    friend bool operator==(const CapitalError &a, const CapitalError &b) noexcept
    {
        return a.m_code == b.m_code;
    }

private:
    Code m_code;
};

inline size_t qHash(const CapitalError &error, size_t seed = 0) noexcept
{
    return qHash(int(error.code()), seed);
}
