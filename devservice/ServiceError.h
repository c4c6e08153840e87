#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// A refusal of a request, sent as {"error":{"code","message"}} with its HTTP status. Domain
// refusals are always 4xx: the client reads a 5xx as "the change may have been applied".
struct ServiceError : std::exception
{
    int status = 400;
    QString code;
    QString message;

    ServiceError(int status, QString code, QString message)
        : status(status), code(std::move(code)), message(std::move(message))
    {
    }
    const char *what() const noexcept override { return "service error"; }

    // The JSON body: {"error":{"code":…,"message":…}}.
    [[nodiscard]] QByteArray envelope() const;
    // A complete HTTP/1.1 answer carrying the envelope that closes the connection, for refusals
    // written straight to a socket before any request reached the router. To a HEAD request it
    // is the head alone, without the envelope or its length.
    [[nodiscard]] QByteArray closingAnswer(const char *reason, bool toHeadRequest) const;
    // The same, ending the connection only when `closes`: one of several answers written straight
    // to a connection, which says it closes on the last of them alone.
    [[nodiscard]] QByteArray answer(const char *reason, bool toHeadRequest, bool closes) const;

    static ServiceError invalidInput(const QString &message)
    {
        return { 400, QStringLiteral("invalid_input"), message };
    }
    static ServiceError unauthorized()
    {
        return { 401, QStringLiteral("unauthorized"), QStringLiteral("Sign in again.") };
    }
    static ServiceError forbidden(const QString &message)
    {
        return { 403, QStringLiteral("forbidden"), message };
    }
    // Too many of something at once or within a window; the client may try again later.
    static ServiceError rateLimited(const QString &message)
    {
        return { 429, QStringLiteral("rate_limited"), message };
    }
    static ServiceError notFound(const QString &what)
    {
        return { 404, QStringLiteral("not_found"), what + QStringLiteral(" not found.") };
    }
    // A new account whose address is taken, or looks like one that is: the one answer for both,
    // so that it tells no more than an existing address's does.
    static ServiceError emailExists()
    {
        return { 409, QStringLiteral("email_exists"),
                 QStringLiteral("This e-mail address is already registered.") };
    }
};
