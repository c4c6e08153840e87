#pragma once

#include "AnswerText.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QHttpServerRequest;
class QObject;

// One answer of the service: status and JSON body; or, for a request that waits for work done
// off the service's thread, where to give its answer later.
struct ServiceReply
{
    // Takes what makes the later answer (which may throw a refusal, as a handler may), on the
    // service's thread; called once.
    using Answer = std::function<void(const std::function<ServiceReply()> &)>;

    int status = 200;
    AnswerText body;
    QByteArray contentType = QByteArrayLiteral("application/json");
    // Set when the answer comes later: the front end calls it at once with the connection the
    // request came on (work done for it is shared by connection) and where the answer goes, and
    // the connection carries out nothing more until the answer is there.
    std::function<void(const QObject *connection, const Answer &)> later = {};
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
        qsizetype maxBodyBytes = 0; // 0: the server's limit for routes with or without a session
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
