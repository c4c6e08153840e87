#pragma once

#include "AnswerText.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QHttpServerRequest;

// One answer of the service: status and JSON body.
struct ServiceReply
{
    int status = 200;
    AnswerText body;
    QByteArray contentType = QByteArrayLiteral("application/json");
};

// What a route handler gets: the decoded path arguments, the body, and the bearer token as sent.
struct ServiceCall
{
    const QHttpServerRequest &request;
    QStringList arguments; // the "{}" segments of the pattern, in order
    QByteArray body;
    QString token;
};

// Routes by method and path pattern ("v1/invites/{}/revoke"). A path argument must be a plain
// identifier (letters, digits, "_" and "-"); anything else does not match, so a handler never
// sees a path that could name something outside its collection.
class ServiceRouter
{
public:
    using Handler = std::function<ServiceReply(ServiceCall &)>;

    struct Route
    {
        QByteArray method;
        QStringList segments;
        bool needsToken = true;
        Handler handler;
        qsizetype maxBodyBytes = 0; // 0: the server's general limit
    };

    struct Match
    {
        const Route *route = nullptr;
        QStringList arguments;
        bool pathKnown = false; // some route has this path, maybe with another method
    };

    void add(const QByteArray &method, const QString &pattern, bool needsToken, Handler handler,
             qsizetype maxBodyBytes = 0);
    [[nodiscard]] Match match(const QByteArray &method, const QString &path) const;

    [[nodiscard]] static bool isIdentifier(const QString &segment);

private:
    QList<Route> m_routes;
};
