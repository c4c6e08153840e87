#pragma once

#include <exception>

// The failure of a capital calculation or a capital form.
class CapitalError : public std::exception
{
public:
    enum class Kind {
        invalidState, // the book or the input is inconsistent
        invalidAmount, // an amount the form cannot accept
        amountOverflow, // a total leaves the range amounts may take
    };

    explicit CapitalError(Kind kind) : m_kind(kind) { }
    [[nodiscard]] Kind kind() const { return m_kind; }
    const char *what() const noexcept override;

    friend bool operator==(const CapitalError &a, const CapitalError &b)
    {
        return a.m_kind == b.m_kind;
    }

private:
    Kind m_kind;
};
