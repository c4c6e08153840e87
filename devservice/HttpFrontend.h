#pragma once

#include "BookkeepingService.h"
#include "FaultPlan.h"
#include "GuardedTcpServer.h"
#include "ServiceError.h"
#include "ServiceRouter.h"

#include <QAbstractHttpServer>
#include <QHash>
#include <QHttpServerRequest>

#include <functional>
#include <memory>
#include <optional>

class QHostAddress;

class QHttpServerResponder;

// The HTTP side of the service: checks size, JSON and token, routes to BookkeepingService,
// writes JSON answers and error envelopes, and plays armed faults. It never redirects.
class HttpFrontend : public QAbstractHttpServer
{
    Q_OBJECT

public:
    // Bodies past this size are refused with 413 before anything else looks at them.
    static constexpr qsizetype kMaxBodyBytes = 1024 * 1024;
    // The limit of the routes that need no session (sign-in, sign-up, access codes, sample
    // companies): their largest body, a sign-up with every text at the longest the service takes
    // and each character escaped, is under 8 KiB; a sign-in is well under 1 KiB.
    static constexpr qsizetype kMaxSessionlessBodyBytes = 16 * 1024;

    HttpFrontend(BookkeepingService &service, bool testHooks, QObject *parent = nullptr);

    // Listens on the address through a GuardedTcpServer; returns the port, 0 on failure.
    quint16 listenGuarded(const QHostAddress &address, quint16 port,
                          GuardedTcpServer::Limits limits);

    // The method's name on the wire; "OTHER" for one the service has no name for.
    static QByteArray methodName(QHttpServerRequest::Method method);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    // What the connection's gate makes of a head: the route's limit, who sends it, and for a head
    // that announces a body the refusal the request would earn anyway, given before its body is
    // read.
    RequestGate::Decision screen(const RequestGate::Head &head);
    [[nodiscard]] RequestGate::Sender sender(const QString &token);
    // The refusals a request earns by its route, type and token, in the order they apply.
    std::optional<ServiceError> refusalBeforeBody(const ServiceRouter::Match &match,
                                                  bool carriesBody, bool json,
                                                  const QString &token);
    ServiceReply dispatch(const QHttpServerRequest &request, const QByteArray &method,
                          const QString &path);
    // What `make` answers, or the error envelope of what it throws.
    static ServiceReply carryOut(const std::function<ServiceReply()> &make);
    // Writes the answer, playing the fault armed for its request.
    void respond(QTcpSocket *socket, const std::shared_ptr<QHttpServerResponder> &responder,
                 const ServiceReply &reply, const std::optional<FaultPlan::Fault> &fault,
                 bool headOnly);
    void addServiceRoutes();
    void addLedgerRoutes(); // accounts, transactions, receipts, categories and the books
    void addTestHooks();
    // Writes the answer, without its body for a HEAD request.
    static void write(QHttpServerResponder &responder, const ServiceReply &reply, bool headOnly);

    BookkeepingService &m_service;
    [[nodiscard]] qsizetype bodyLimit(const QByteArray &method, const QString &path) const;

    ServiceRouter m_router;
    FaultPlan m_faults;
    QHash<QByteArray, int> m_requestCounts; // "METHOD path" -> requests since the last reset
};
