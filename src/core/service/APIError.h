#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <exception>
#include <optional>

// The one error record of the client: the service's refusals, failures of the HTTP exchange and
// the client's own refusals all travel as this exception. The service's `message` is carried for
// diagnosis but never shown; users read friendlyMessage(), which comes from the built-in table.
class APIError : public std::exception
{
public:
    APIError(qint64 status, QString code, QString message = {});

    // The HTTP status of the failed answer; 0 when the failure was found in the client.
    [[nodiscard]] qint64 status() const { return m_status; }
    [[nodiscard]] const QString &code() const { return m_code; }
    [[nodiscard]] const QString &message() const { return m_message; }

    // The key of the message table for this record: the code when the table knows it, else the
    // status class, else the client's own code, else "unknown".
    [[nodiscard]] QString messageKey() const;
    // One sentence for the user in the language of `locale` (any identifier; Chinese when it
    // names none of the four languages). Never fails and never includes the service's message.
    [[nodiscard]] QString friendlyMessage(const QString &locale) const;
    // The Chinese sentence, whatever the interface language.
    [[nodiscard]] QString localizedDescription() const;
    // UTF-8 of localizedDescription().
    const char *what() const noexcept override { return m_description.constData(); }

    // The error of a non-2xx answer: the service's error envelope {"error":{"code","message"}}
    // when the body is one, otherwise "HTTP_ERROR" with an empty message; the status is kept.
    [[nodiscard]] static APIError fromErrorAnswer(qint64 status, QByteArrayView body);
    // The service's error envelope carrying `code` and `message`, as the service writes it.
    [[nodiscard]] static QByteArray envelope(const QString &code, const QString &message);
    // A right the member lacks, found before sending (403 "forbidden").
    [[nodiscard]] static APIError forbidden();
    // A request the client refuses to send (status 0, "INVALID_INPUT").
    [[nodiscard]] static APIError invalidInput();
    // The APIError a caught failure holds, if it is one.
    [[nodiscard]] static std::optional<APIError> from(const std::exception_ptr &failure);

    friend bool operator==(const APIError &a, const APIError &b)
    {
        return a.m_status == b.m_status && a.m_code == b.m_code && a.m_message == b.m_message;
    }

private:
    qint64 m_status;
    QString m_code;
    QString m_message;
    QByteArray m_description;
};

// Codes the client raises itself (status 0 unless noted); the service's codes are its own.
namespace APIErrorCode {
inline const QString kBusy = QStringLiteral("BUSY");
inline const QString kNoSession = QStringLiteral("NO_SESSION");
inline const QString kNetwork = QStringLiteral("NETWORK");
inline const QString kInvalidResponse = QStringLiteral("INVALID_RESPONSE");
inline const QString kInvalidServerURL = QStringLiteral("INVALID_SERVER_URL");
inline const QString kInvalidInput = QStringLiteral("INVALID_INPUT");
inline const QString kUnknown = QStringLiteral("UNKNOWN");
inline const QString kAlreadyAuthenticated = QStringLiteral("ALREADY_AUTHENTICATED");
// A missing right, whether the service or the client found it.
inline const QString kForbidden = QStringLiteral("forbidden");
// The company or member changed while the capital export read the company afresh.
inline const QString kCapitalExportScopeChanged = QStringLiteral("CAPITAL_EXPORT_SCOPE_CHANGED");
// An error answer whose body is not the service's envelope; raised with the answer's status.
inline const QString kHTTPError = QStringLiteral("HTTP_ERROR");
} // namespace APIErrorCode
