#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// The entry form's own refusals of a draft, found before anything is sent. Thrown by the input
// builder and worded with message(); not an APIError and carries no status or code.
class EntryValidationError : public std::exception
{
public:
    enum class Case {
        reserveInsufficient, // an employee account holds less than the amount
        reserveUnknown, // an employee account has no balance in the currency
        destinationRequired, // the destination is not one of those offered
        categoryRequired, // no active category of the kind is chosen
        accountRequired, // no account, or the account does not hold the currency
        positiveAmount, // less than one minor unit
        openingUnavailable, // the opening-balance rules refuse the account and currency now
    };

    explicit EntryValidationError(Case errorCase);
    [[nodiscard]] static EntryValidationError reserveInsufficient(qint64 available,
                                                                  const QString &currency);
    [[nodiscard]] static EntryValidationError reserveUnknown(const QString &currency);

    [[nodiscard]] Case errorCase() const { return m_case; }
    [[nodiscard]] qint64 available() const { return m_available; }
    [[nodiscard]] const QString &currency() const { return m_currency; }

    // The text shown on the form, in the language of an interface locale.
    [[nodiscard]] QString message(const QString &locale) const;
    const char *what() const noexcept override { return m_description.constData(); }

    friend bool operator==(const EntryValidationError &a, const EntryValidationError &b)
    {
        return a.m_case == b.m_case && a.m_available == b.m_available
            && a.m_currency == b.m_currency;
    }

private:
    Case m_case;
    qint64 m_available = 0;
    QString m_currency;
    QByteArray m_description;
};
