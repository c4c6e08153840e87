#include "HttpFrontend.h"

#include "ServiceError.h"

#include "model/JsonCodec.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace {

ServiceReply errorReply(int status, const QString &code, const QString &message)
{
    return { status, ServiceError(status, code, message).envelope() };
}

using Headers = QList<QPair<QByteArray, QByteArray>>;

QString bearerToken(const Headers &headers)
{
    for (const auto &[name, value] : headers) {
        if (name.compare("Authorization", Qt::CaseInsensitive) != 0)
            continue;
        const QByteArray trimmed = value.trimmed();
        if (trimmed.size() > 7 && trimmed.left(7).compare("Bearer ", Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(trimmed.mid(7).trimmed());
    }
    return {};
}

// True for "application/json", with or without parameters such as a charset.
bool isJsonBody(const Headers &headers)
{
    for (const auto &[name, value] : headers) {
        if (name.compare("Content-Type", Qt::CaseInsensitive) == 0)
            return value.split(';').first().trimmed().compare("application/json",
                                                              Qt::CaseInsensitive)
                == 0;
    }
    return false;
}

// The reason phrase of the refusals refusalBeforeBody() gives.
const char *reasonPhrase(int status)
{
    switch (status) {
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 415:
        return "Unsupported Media Type";
    default:
        return "Bad Request";
    }
}

} // namespace

QByteArray HttpFrontend::methodName(QHttpServerRequest::Method method)
{
    using M = QHttpServerRequest::Method;
    switch (method) {
    case M::Get:
        return "GET";
    case M::Post:
        return "POST";
    case M::Patch:
        return "PATCH";
    case M::Put:
        return "PUT";
    case M::Delete:
        return "DELETE";
    case M::Head:
        return "HEAD";
    case M::Options:
        return "OPTIONS";
    default:
        return "OTHER";
    }
}

HttpFrontend::HttpFrontend(BookkeepingService &service, bool testHooks, QObject *parent)
    : QAbstractHttpServer(parent), m_service(service)
{
    addServiceRoutes();
    addLedgerRoutes();
    if (testHooks)
        addTestHooks();
}

quint16 HttpFrontend::listenGuarded(const QHostAddress &address, quint16 port,
                                    GuardedTcpServer::Limits limits)
{
    limits.smallBody = kMaxBodyBytes;
    auto *server = new GuardedTcpServer(
        [this](const RequestGate::Head &head) { return screen(head); }, limits, this);
    if (!server->listenOnAcceptThread(address, port)) {
        delete server;
        return 0;
    }
    bind(server);
    return server->serverPort();
}

qsizetype HttpFrontend::bodyLimit(const QByteArray &method, const QString &path) const
{
    const ServiceRouter::Match match = m_router.match(method, path);
    if (!match.route)
        return kMaxBodyBytes;
    if (match.route->maxBodyBytes > 0)
        return match.route->maxBodyBytes;
    return match.route->needsToken ? kMaxBodyBytes : kMaxSessionlessBodyBytes;
}

RequestGate::Sender HttpFrontend::sender(const QString &token)
{
    using Standing = RequestGate::Sender::Standing;
    const SessionTable::Session *session
        = token.isEmpty() ? nullptr : m_service.sessions().find(token);
    if (!session)
        return {};
    // Anyone can start a sample company: its sessions share what guests may hold, each company
    // its part of it.
    if (m_service.isSampleCompany(session->companyID))
        return { Standing::guest, session->companyID };
    return { Standing::member, session->userID };
}

RequestGate::Decision HttpFrontend::screen(const RequestGate::Head &head)
{
    RequestGate::Decision decision{ bodyLimit(head.method, head.path),
                                    {},
                                    sender(bearerToken(head.headers)) };
    // Without a body there is nothing to save by answering early; and an armed fault is played
    // on the request as it would be without this screen.
    if (!head.announcesBody || m_faults.isArmed(head.method, head.path))
        return decision;
    const auto refused = refusalBeforeBody(m_router.match(head.method, head.path), true,
                                           isJsonBody(head.headers), bearerToken(head.headers));
    if (refused) {
        if (!head.path.startsWith(QLatin1String("_test/")))
            ++m_requestCounts[head.method + ' ' + head.path.toUtf8()];
        decision.refusal
            = refused->closingAnswer(reasonPhrase(refused->status), head.method == "HEAD");
    }
    return decision;
}

std::optional<ServiceError> HttpFrontend::refusalBeforeBody(const ServiceRouter::Match &match,
                                                            bool carriesBody, bool json,
                                                            const QString &token)
{
    if (!match.route) {
        if (match.pathKnown)
            return ServiceError(405, QStringLiteral("method_not_allowed"),
                                QStringLiteral("This path does not take this method."));
        return ServiceError(404, QStringLiteral("not_found"), QStringLiteral("No such path."));
    }
    // A web page can send a form or plain text to loopback without asking first, but JSON
    // only after a preflight, which this service never grants.
    if (carriesBody && !json)
        return ServiceError(415, QStringLiteral("unsupported_media_type"),
                            QStringLiteral("Send the body as application/json."));
    if (match.route->needsToken && !m_service.sessions().find(token))
        return ServiceError::unauthorized();
    return std::nullopt;
}

bool HttpFrontend::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const QByteArray method = methodName(request.method());
    const bool headOnly = request.method() == QHttpServerRequest::Method::Head;
    QString path = request.url().path();
    if (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);

    if (!path.startsWith(QLatin1String("_test/")))
        ++m_requestCounts[method + ' ' + path.toUtf8()];
    // Checked on every request, so what expired (a receipt, an access code, a failed sign-in) is
    // gone before anyone asks for it.
    m_service.dropStaleReceipts();
    m_service.dropExpiredSignInState();
    const auto fault = m_faults.take(method, path);
    if (fault && fault->mode == FaultPlan::Mode::Unavailable) {
        // Refused before dispatch: nothing of the request is carried out.
        auto refused = makeResponder(request, socket);
        write(refused,
              errorReply(503, QStringLiteral("service_unavailable"),
                         QStringLiteral("Injected unavailability.")),
              headOnly);
        return true;
    }
    if (method != "GET")
        m_service.noteChange();
    const ServiceReply reply = dispatch(request, method, path);
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    if (!reply.later) {
        respond(socket, responder, reply, fault, headOnly);
        return true;
    }
    // The answer waits for work off the service's thread (a password hashed or checked). As for a
    // delayed fault, the connection carries out nothing more until it is written, so answers keep
    // their order, and the connection has one such piece of work under way at most.
    QPointer<QTcpSocket> alive(socket);
    GuardedTcpServer::setAnswerPending(socket, true);
    reply.later(socket, [this, responder, alive, fault, headOnly](const auto &make) {
        // Once its work has started, carried out whether or not the client is still there: a
        // failed sign-in counts all the same.
        const ServiceReply answer = carryOut(make);
        if (!alive)
            return;
        GuardedTcpServer::setAnswerPending(alive, false);
        if (alive->state() == QAbstractSocket::ConnectedState)
            respond(alive, responder, answer, fault, headOnly);
    });
    return true;
}

void HttpFrontend::respond(QTcpSocket *socket,
                           const std::shared_ptr<QHttpServerResponder> &responder,
                           const ServiceReply &reply, const std::optional<FaultPlan::Fault> &fault,
                           bool headOnly)
{
    if (!fault) {
        write(*responder, reply, headOnly);
        return;
    }
    switch (fault->mode) {
    case FaultPlan::Mode::Reset:
        // Carried out, then the connection is reset before any byte of the answer: the case in
        // which Qt's network layer would send the request again by itself.
        GuardedTcpServer::resetConnection(socket);
        break;
    case FaultPlan::Mode::Drop: {
        // The answer starts, then the connection closes mid-body. Closing before any byte would
        // not do: Qt's network layer silently resends such a request once.
        responder->writeStatusLine(QHttpServerResponder::StatusCode::Ok);
        responder->writeHeader("Content-Type", "application/json");
        responder->writeHeader("Content-Length", QByteArray::number(reply.body.size()));
        responder->writeBody(reply.body.joined().left(reply.body.size() / 2));
        socket->disconnectFromHost();
        break;
    }
    case FaultPlan::Mode::ServerError:
        write(*responder,
              errorReply(500, QStringLiteral("internal"), QStringLiteral("Injected failure.")),
              headOnly);
        break;
    case FaultPlan::Mode::Garbled:
        write(*responder, { 200, QByteArrayLiteral("{\"company\":{\"id\":\"x\",\"na") }, headOnly);
        break;
    case FaultPlan::Mode::Delay: {
        QPointer<QTcpSocket> alive(socket);
        GuardedTcpServer::setAnswerPending(socket, true);
        QTimer::singleShot(fault->delayMs, this, [responder, reply, alive, headOnly] {
            if (!alive)
                return;
            GuardedTcpServer::setAnswerPending(alive, false);
            if (alive->state() == QAbstractSocket::ConnectedState)
                write(*responder, reply, headOnly);
        });
        break;
    }
    case FaultPlan::Mode::Unavailable:
        break; // handled before dispatch
    }
}

void HttpFrontend::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    auto responder = makeResponder(request, socket);
    write(responder, errorReply(404, QStringLiteral("not_found"), QStringLiteral("No such path.")),
          request.method() == QHttpServerRequest::Method::Head);
}

ServiceReply HttpFrontend::dispatch(const QHttpServerRequest &request, const QByteArray &method,
                                    const QString &path)
{
    return carryOut([&] {
        const QByteArray body = request.body();
        const ServiceRouter::Match match = m_router.match(method, path);
        // The connection's gate refuses most oversized bodies unread; this catches the rest.
        if (body.size() > bodyLimit(method, path))
            return errorReply(413, QStringLiteral("payload_too_large"),
                              QStringLiteral("The request body is too large."));
        const bool carriesBody
            = method == "POST" || method == "PUT" || method == "PATCH" || !body.isEmpty();
        ServiceCall call{ request, match.arguments, body, bearerToken(request.headers()) };
        if (const auto refused
            = refusalBeforeBody(match, carriesBody, isJsonBody(request.headers()), call.token))
            throw *refused;
        if (!body.trimmed().isEmpty()) {
            try {
                Json::Document document(body);
            } catch (const Json::DecodeError &) {
                throw ServiceError::invalidInput(QStringLiteral("The body is not valid JSON."));
            }
        }
        return match.route->handler(call);
    });
}

ServiceReply HttpFrontend::carryOut(const std::function<ServiceReply()> &make)
{
    try {
        return make();
    } catch (const ServiceError &error) {
        return errorReply(error.status, error.code, error.message);
    } catch (const Json::DecodeError &) {
        return errorReply(400, QStringLiteral("invalid_input"),
                          QStringLiteral("The body does not have the expected fields."));
    } catch (const std::exception &) {
        return errorReply(500, QStringLiteral("internal"), QStringLiteral("Internal error."));
    }
}

void HttpFrontend::write(QHttpServerResponder &responder, const ServiceReply &reply, bool headOnly)
{
    QTcpSocket *socket = responder.socket();
    // The answer leaves in one write to the system, whenever it is written.
    const GuardedTcpServer::Gathering gathering(socket);
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
    responder.writeHeader("Content-Type", reply.contentType);
    responder.writeHeader("Cache-Control", "no-store");
    if (GuardedTcpServer::closesAfterAnswer(socket))
        responder.writeHeader("Connection", "close");
    // HEAD's length would be that of the answer to GET, which no route of the service shares
    // with HEAD: the head alone, without one.
    if (!headOnly)
        responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    responder.writeBody(QByteArray()); // ends the head
    if (headOnly)
        return;
    // The body's pieces go to the connection as they are, kept (shared, not copied) until they
    // are sent, where the responder would copy them: a receipt's bytes and a kept snapshot
    // answer are the very arrays the service holds, whoever else is sent them.
    for (const QByteArray &piece : reply.body.pieces())
        GuardedTcpServer::writeShared(socket, piece);
}
