#pragma once

#include <QNetworkReply>
#include <QString>

#include <exception>

// A failure of the HTTP transport itself, as a raw reply reports it, for code that works with
// a reply directly instead of through the service client (which turns these into "NETWORK").
struct NetworkReplyFailure : std::exception
{
    explicit NetworkReplyFailure(QNetworkReply::NetworkError error) : code(error) { }
    [[nodiscard]] const char *what() const noexcept override { return "network reply failure"; }

    QNetworkReply::NetworkError code;
};

// True for the transport failures that mean the service could not be reached: refused, host
// not found, connection dropped, no network, timed out.
[[nodiscard]] bool isConnectionFailure(QNetworkReply::NetworkError code);

// The one message a page shows for a failure it caught: a service or money error's own
// message; for a transport failure that means the service is unreachable, a fixed text chosen
// by the exact locale; anything else the service table's general failure text. Never fails.
[[nodiscard]] QString ledgerError(const std::exception_ptr &error, const QString &locale);

// True when the failure is a deliberate cancellation, which is no failure to report.
[[nodiscard]] bool isCancellation(const std::exception_ptr &error);
