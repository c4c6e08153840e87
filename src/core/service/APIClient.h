#pragma once

#include "model/JsonCodec.h"
#include "service/APICancelled.h"
#include "service/APIError.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

// The client's only way to the bookkeeping service: a base address and one HTTP session.
// Each call sends one JSON request and classifies the answer: a 2xx body is handed back;
// everything else becomes an APIError, or APICancelled after cancelAll().
//
// The session keeps nothing between exchanges: no cache, no cookies, and no redirect is ever
// followed (a 3xx answer is a failure), so the bearer token never travels to another address.
// Bodies, tokens and headers are never logged, and TLS errors are never ignored.
// Qt's HTTP layer resends a request by itself when its connection breaks before any answer byte,
// POST included, though not in every such case (a kept-alive connection reset just as the request
// arrives ends it with an error). No body is left to Qt to resend: every request with a body is
// sent so that Qt cannot replay it. A command under an idempotency key (Resend::allowed) is sent
// once more by this client, on a new connection, when its connection closed before any byte of
// its answer arrived, as the service answers a repeat under the key as it answered the first;
// every other request with a body, and a second such close, ends with "NETWORK": a create without
// a key must never happen twice without the user knowing.
//
// A client is a cheap value; copies share the session, which lives as long as any copy and as
// any exchange still running on it. Use it on the thread that made it (the interface thread).
// The methods the client sends.
namespace HTTPMethod {
inline const QString kGet = QStringLiteral("GET");
inline const QString kPost = QStringLiteral("POST");
inline const QString kPatch = QStringLiteral("PATCH");
inline const QString kDelete = QStringLiteral("DELETE");
} // namespace HTTPMethod

class APIClient
{
public:
    struct Timeouts
    {
        // An exchange that moves no data for this long fails with "NETWORK".
        std::chrono::milliseconds transfer{ std::chrono::seconds(60) };
        // No exchange runs longer than this, however slowly data trickles in.
        std::chrono::milliseconds overall{ std::chrono::seconds(90) };
    };

    // Builds the session; touches no network. The address is not validated here: bytes() checks
    // it again before every exchange.
    explicit APIClient(QUrl baseURL);
    APIClient(QUrl baseURL, Timeouts timeouts);

    // The service address policy: trims blanks and line breaks at both ends, then accepts an
    // address with a host, without user, password, query or fragment, whose path is "" or "/",
    // whose scheme is exactly "https", or exactly "http" with one of the loopback hosts
    // "localhost", "127.0.0.1", "::1" or "[::1]". Scheme and host are compared on the text as
    // written, letter case included. Throws APIError(0, "INVALID_SERVER_URL").
    [[nodiscard]] static QUrl validatedURL(const QString &text);

    [[nodiscard]] const QUrl &baseURL() const { return m_baseURL; }

    // Whether a request with a body is sent once more when its connection closed before any byte
    // of its answer arrived (see above).
    enum class Resend {
        refused, // the default: a repeat could change something twice
        allowed, // keyed: the service answers a repeat as it answered the first
    };

    // One exchange. `path` is relative to the base address ("v1/snapshot"); `method` is sent as
    // given. Sends "Accept: application/json", "Authorization: Bearer <token>" only with a token
    // and "Content-Type: application/json" only with a body. Returns the body of a 2xx answer
    // (possibly empty). Throws APIError:
    //   0 "INVALID_SERVER_URL"  the base address no longer passes the policy (nothing is sent);
    //   0 "NO_SESSION"          the token holds characters a header cannot carry (nothing is sent);
    //   0 "NETWORK"             no answer: connection, TLS, time-out, dropped connection;
    //   status + service code   an error answer carrying the service's error envelope;
    //   status "HTTP_ERROR"     any other non-2xx answer, 3xx included;
    // and APICancelled when cancelAll() ended it.
    // `reuse` is memory for the answer: an array nobody else holds lends its allocation, so a
    // caller that takes one large answer after another (an import) does not fault in fresh
    // memory for each; its contents are dropped either way.
    [[nodiscard]] QCoro::Task<QByteArray> bytes(QString path, QString method,
                                                std::optional<QString> token = std::nullopt,
                                                std::optional<QByteArray> body = std::nullopt,
                                                Resend resend = Resend::refused,
                                                QByteArray reuse = {}) const;

    // bytes(), then the 2xx body decoded as Reply; a body that does not decode is
    // APIError(0, "INVALID_RESPONSE"), although the service may have applied the change.
    template <class Reply>
    [[nodiscard]] QCoro::Task<Reply> request(QString path, QString method,
                                             std::optional<QString> token = std::nullopt,
                                             std::optional<QByteArray> body = std::nullopt) const
    {
        return decodedAnswer<Reply>(
            bytes(std::move(path), std::move(method), std::move(token), std::move(body)));
    }

    // request() with a body record encoded by the codec.
    template <class Reply, class Body>
    [[nodiscard]] QCoro::Task<Reply> send(QString path, QString method,
                                          std::optional<QString> token, const Body &body) const
    {
        return request<Reply>(std::move(path), std::move(method), std::move(token),
                              Json::encode(body));
    }

    // The decoding step of request(), for callers that received the bytes themselves.
    // Handed over (moved), the answer's bytes go once they are parsed, before the records are
    // read: a snapshot's text is tens of megabytes on a large company.
    template <class Reply> [[nodiscard]] static Reply decodeAnswer(QByteArray bytes)
    {
        return decodeAnswer<Reply>(std::move(bytes), [](Json::Element, QByteArrayView) {});
    }
    // The same; `inspect` sees the parsed answer and its text first (see Json::decode).
    template <class Reply, class Inspect>
    [[nodiscard]] static Reply decodeAnswer(QByteArray bytes, Inspect &&inspect)
    {
        try {
            return Json::decode<Reply>(std::move(bytes), std::forward<Inspect>(inspect));
        } catch (const Json::DecodeError &) {
            throw APIError(0, APIErrorCode::kInvalidResponse);
        }
    }

    // Ends every exchange now running on this client's session (and its copies') with
    // APICancelled, whether or not its answer has arrived yet.
    void cancelAll() const;

    class Session;

private:
    template <class Reply> static QCoro::Task<Reply> decodedAnswer(QCoro::Task<QByteArray> exchange)
    {
        QByteArray answer = co_await std::move(exchange);
        co_return decodeAnswer<Reply>(std::move(answer));
    }

    static QCoro::Task<QByteArray> exchange(APIClient client, QString path, QString method,
                                            std::optional<QString> token,
                                            std::optional<QByteArray> body, Resend resend,
                                            QByteArray reuse);

    QUrl m_baseURL;
    std::shared_ptr<Session> m_session;
};
