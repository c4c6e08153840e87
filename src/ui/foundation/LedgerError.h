#pragma once

#include <QNetworkReply>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

// A failure of the HTTP transport itself, as a raw reply reports it, for code that works with
// a reply directly instead of through the service client.
struct NetworkReplyFailure : std::exception
{
    explicit NetworkReplyFailure(QNetworkReply::NetworkError error) : code(error) { }
    [[nodiscard]] const char *what() const noexcept override { return "network reply failure"; }

    QNetworkReply::NetworkError code;
};

// The error types that carry their own localized message, and the types that mean "the
// operation was cancelled". The service error and the money error register themselves here at
// start-up (one `addMessageType<T>()` call each), so this library does not depend on them.
namespace ErrorKinds {

using Translator
    = std::function<std::optional<QString>(const std::exception_ptr &, const QString &)>;
using Matcher = std::function<bool(const std::exception_ptr &)>;

// Translators are asked in registration order; the first answer wins.
void addTranslator(Translator translator);
void addCancellationMatcher(Matcher matcher);

// Every translator and matcher registered so far, for the tests that register their own.
void reset();

[[nodiscard]] std::optional<QString> translate(const std::exception_ptr &error,
                                               const QString &locale);
[[nodiscard]] bool isCancellation(const std::exception_ptr &error);

// A type with `QString friendlyMessage(const QString &locale) const`.
template <class Error> void addMessageType()
{
    addTranslator(
        [](const std::exception_ptr &error, const QString &locale) -> std::optional<QString> {
            try {
                std::rethrow_exception(error);
            } catch (const Error &known) {
                return known.friendlyMessage(locale);
            } catch (...) {
                return std::nullopt;
            }
        });
}

template <class Cancellation> void addCancellationType()
{
    addCancellationMatcher([](const std::exception_ptr &error) {
        try {
            std::rethrow_exception(error);
        } catch (const Cancellation &) {
            return true;
        } catch (...) {
            return false;
        }
    });
}

} // namespace ErrorKinds

// True for the transport failures that mean the service could not be reached: refused, host
// not found, connection dropped, no network, timed out.
[[nodiscard]] bool isConnectionFailure(QNetworkReply::NetworkError code);

// The one message a page shows for a failure it caught: a registered error type's own message;
// for a transport failure that means the service is unreachable, a fixed text chosen by the
// exact locale; anything else the general failure text. Never fails.
[[nodiscard]] QString ledgerError(const std::exception_ptr &error, const QString &locale);
