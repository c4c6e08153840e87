#include "service/APIClient.h"

#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

#include <QCoroNetworkReply>

#include <algorithm>
#include <cstring>

namespace {

// A jar that keeps nothing and offers nothing: the bearer token is the only credential.
class RefusingCookieJar : public QNetworkCookieJar
{
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl &) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie> &, const QUrl &) override { return false; }
};

// A request body that can be read once only. Before Qt's HTTP layer resends a request whose
// connection broke, it rewinds the body; this one cannot be rewound, so the resend becomes
// QNetworkReply::ContentReSendError and nothing reaches the service a second time.
class OneShotBody : public QIODevice
{
public:
    OneShotBody(QByteArray data, QObject *parent) : QIODevice(parent), m_data(std::move(data))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override
    {
        return m_data.size() - m_read + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = std::min<qint64>(maxSize, m_data.size() - m_read);
        if (count <= 0)
            return maxSize > 0 ? -1 : 0; // the end: the body is sent
        std::memcpy(data, m_data.constData() + m_read, size_t(count));
        m_read += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_read = 0;
};

// True when fewer bytes arrived than the answer announced. When the connection closes after
// every byte that came was already read, Qt can end the exchange without an error and hand over
// the cut body. A compressed answer announces its compressed length, so it is not compared.
bool isCutShort(const QNetworkReply &reply, qsizetype received)
{
    const QVariant announced = reply.header(QNetworkRequest::ContentLengthHeader);
    return announced.isValid() && !reply.hasRawHeader("Content-Encoding")
        && received < announced.toLongLong();
}

struct DeleteLater
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

// True for the errors Qt derives from the status line of an answer that arrived whole; every
// other error means the exchange broke before a complete answer (refused, reset, time-out, TLS,
// or a resend that a one-shot body refused).
bool isAnswerError(QNetworkReply::NetworkError error)
{
    return error == QNetworkReply::NoError
        || (error >= QNetworkReply::ContentAccessDenied
            && error <= QNetworkReply::UnknownContentError
            && error != QNetworkReply::ContentReSendError)
        || error == QNetworkReply::ProtocolInvalidOperationError
        || (error >= QNetworkReply::InternalServerError
            && error <= QNetworkReply::UnknownServerError);
}

// True when the connection closed before any byte of the answer arrived: the request may not
// have reached the service, or its answer was lost. Qt reports it as a closed or reset
// connection, or as a resend the one-shot body refused.
bool closedUnanswered(const QNetworkReply &reply)
{
    const QNetworkReply::NetworkError error = reply.error();
    return !reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()
        && (error == QNetworkReply::RemoteHostClosedError
            || error == QNetworkReply::UnknownNetworkError
            || error == QNetworkReply::ContentReSendError);
}

// The parts of an address as written, before any normalisation (RFC 3986, appendix B).
struct RawAddress
{
    QString scheme;
    std::optional<QString> authority;
    QString path;
    bool hasQuery = false;
    bool hasFragment = false;
};

RawAddress splitAddress(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(?:([^:/?#]+):)?(?://([^/?#]*))?([^?#]*)(\\?[^#]*)?(#.*)?$"),
        QRegularExpression::DotMatchesEverythingOption);
    const auto match = pattern.match(text);
    RawAddress raw;
    raw.scheme = match.captured(1);
    if (match.capturedStart(2) >= 0)
        raw.authority = match.captured(2);
    raw.path = match.captured(3);
    raw.hasQuery = match.capturedStart(4) >= 0;
    raw.hasFragment = match.capturedStart(5) >= 0;
    return raw;
}

// The host of an authority without user information, as written: "[::1]:8080" gives "[::1]".
QString hostOf(const QString &authority)
{
    if (authority.startsWith(QLatin1Char('['))) {
        const qsizetype close = authority.indexOf(QLatin1Char(']'));
        return close < 0 ? authority : authority.left(close + 1);
    }
    const qsizetype colon = authority.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? authority : authority.left(colon);
}

bool isLoopbackHost(const QString &host)
{
    return host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1")
        || host == QLatin1String("::1") || host == QLatin1String("[::1]");
}

// A bearer token is sent as a header value; anything beyond visible ASCII (a line break above
// all) could end the header and add others, so such a token is never sent.
bool isSendableToken(const QString &token)
{
    return std::all_of(token.cbegin(), token.cend(),
                       [](QChar c) { return c.unicode() >= 0x21 && c.unicode() <= 0x7E; });
}

[[noreturn]] void rejectAddress()
{
    throw APIError(0, APIErrorCode::kInvalidServerURL);
}

} // namespace

// The HTTP session shared by a client and its copies: one network access manager and the
// exchanges running on it, so that cancelAll() can reach them.
class APIClient::Session
{
public:
    struct Exchange
    {
        QPointer<QNetworkReply> reply;
        bool cancelled = false;
        bool timedOut = false;
    };

    explicit Session(APIClient::Timeouts timeouts) : m_timeouts(timeouts) { configure(m_manager); }

    // A manager of its own, with no connection yet: what is sent through it goes on a new one.
    // A child of the session's, so that it goes with the session should its deletion not have
    // come yet.
    std::unique_ptr<QNetworkAccessManager, DeleteLater> freshManager()
    {
        std::unique_ptr<QNetworkAccessManager, DeleteLater> manager(
            new QNetworkAccessManager(&m_manager));
        configure(*manager);
        return manager;
    }

    QNetworkAccessManager m_manager;
    APIClient::Timeouts m_timeouts;
    QSet<Exchange *> m_running;

private:
    static void configure(QNetworkAccessManager &manager)
    {
        manager.setCache(nullptr);
        manager.setCookieJar(new RefusingCookieJar(&manager));
        manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        manager.setStrictTransportSecurityEnabled(false);
    }
};

APIClient::APIClient(QUrl baseURL) : APIClient(std::move(baseURL), Timeouts{}) { }

APIClient::APIClient(QUrl baseURL, Timeouts timeouts)
    : m_baseURL(std::move(baseURL)), m_session(std::make_shared<Session>(timeouts))
{
}

QUrl APIClient::validatedURL(const QString &text)
{
    const QString trimmed = text.trimmed();
    const QUrl url(trimmed, QUrl::StrictMode);
    if (trimmed.isEmpty() || !url.isValid())
        rejectAddress();
    // QUrl lower-cases scheme and host; the policy compares them as the user wrote them.
    const RawAddress raw = splitAddress(trimmed);
    if (!raw.authority)
        rejectAddress();
    if (raw.authority->contains(QLatin1Char('@')) || raw.hasQuery || raw.hasFragment)
        rejectAddress();
    const QString host = hostOf(*raw.authority);
    if (host.isEmpty() || url.host().isEmpty())
        rejectAddress();
    if (!raw.path.isEmpty() && raw.path != QLatin1String("/"))
        rejectAddress();
    if (raw.scheme == QLatin1String("https"))
        return url;
    if (raw.scheme == QLatin1String("http") && isLoopbackHost(host))
        return url;
    rejectAddress();
}

QCoro::Task<QByteArray> APIClient::bytes(QString path, QString method, std::optional<QString> token,
                                         std::optional<QByteArray> body, Resend resend,
                                         QByteArray reuse) const
{
    // The exchange works on its own copy, so it never depends on this object staying alive.
    return exchange(*this, std::move(path), std::move(method), std::move(token), std::move(body),
                    resend, std::move(reuse));
}

void APIClient::cancelAll() const
{
    QList<QPointer<QNetworkReply>> replies;
    for (Session::Exchange *running : std::as_const(m_session->m_running)) {
        running->cancelled = true;
        replies.append(running->reply);
    }
    // Aborting resumes the waiting exchange through the reply's signal; queue it so that no
    // exchange finishes, and frees its state, while this loop still walks the set.
    for (const QPointer<QNetworkReply> &reply : std::as_const(replies)) {
        if (reply)
            QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    }
}

QCoro::Task<QByteArray> APIClient::exchange(APIClient client, QString path, QString method,
                                            std::optional<QString> token,
                                            std::optional<QByteArray> body, Resend resend,
                                            QByteArray reuse)
{
    // The stored address is checked again, but the request is built from it, not from the result.
    (void)validatedURL(client.m_baseURL.toString(QUrl::FullyEncoded));

    if (token && !isSendableToken(*token))
        throw APIError(0, APIErrorCode::kNoSession);

    QUrl address = client.m_baseURL;
    QString joined = address.path(QUrl::FullyEncoded);
    if (!joined.endsWith(QLatin1Char('/')))
        joined += QLatin1Char('/');
    // Decoded mode: a "?" or "#" in the path is path data, never the start of a query.
    address.setPath(joined + path, QUrl::DecodedMode);

    Session &session = *client.m_session;
    QNetworkRequest request(address);
    request.setRawHeader("Accept", "application/json");
    if (token)
        request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
    if (body)
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/json"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setTransferTimeout(int(session.m_timeouts.transfer.count()));

    const QByteArray verb = method.toLatin1();
    if (body) {
        // Streamed from a body that cannot be rewound, so that Qt never sends it a second time by
        // itself: Qt must not buffer it (which would make it replayable), and needs the length to
        // stream it. A request without a body Qt may send again.
        request.setHeader(QNetworkRequest::ContentLengthHeader, body->size());
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    }
    const auto send = [&](QNetworkAccessManager &manager) {
        if (!body)
            return manager.sendCustomRequest(request, verb, static_cast<QIODevice *>(nullptr));
        auto *device = new OneShotBody(*body, nullptr);
        QNetworkReply *sent = manager.sendCustomRequest(request, verb, device);
        device->setParent(sent);
        return sent;
    };

    Session::Exchange state;
    session.m_running.insert(&state);
    struct Unregister
    {
        Session &session;
        Session::Exchange *state;
        ~Unregister() { session.m_running.remove(state); }
    } unregister{ session, &state };

    // The deadline covers both sends of a keyed command.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &deadline, [&state] {
        state.timedOut = true;
        // Queued for the same reason as in cancelAll(): the timer must not be destroyed while
        // it is still emitting.
        if (state.reply)
            QMetaObject::invokeMethod(state.reply, &QNetworkReply::abort, Qt::QueuedConnection);
    });
    deadline.start(session.m_timeouts.overall);

    // Declared before the reply, which it may own, so that the reply goes first.
    std::unique_ptr<QNetworkAccessManager, DeleteLater> fresh;
    std::unique_ptr<QNetworkReply, DeleteLater> reply(send(session.m_manager));
    state.reply = reply.get();
    co_await reply.get();
    // A kept-alive connection the service closed just as the command went out: the key makes a
    // second send safe, as the service answers a repeat as it answered the first. It goes once, on
    // a new connection, as the session's other kept-alive connections may be as stale.
    if (resend == Resend::allowed && body && !state.cancelled && !state.timedOut
        && closedUnanswered(*reply)) {
        fresh = session.freshManager();
        reply.reset(send(*fresh));
        state.reply = reply.get();
        co_await reply.get();
    }
    deadline.stop();

    if (state.cancelled)
        throw APICancelled();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (state.timedOut || !isAnswerError(reply->error()))
        throw APIError(0, APIErrorCode::kNetwork);
    if (!status.isValid())
        throw APIError(0, APIErrorCode::kInvalidResponse);

    const qint64 code = status.toLongLong();
    // Read into an array with room past its end, so that the codec parses a large answer (the
    // snapshot) where it lies instead of copying it first.
    QByteArray answer = std::move(reuse);
    if (answer.isDetached())
        answer.resize(0); // keeps the allocation; nothing old is copied when it grows
    else
        answer = QByteArray(); // shared: growing it would copy what it holds
    const auto available = qsizetype(reply->bytesAvailable());
    // With a little room to grow, the memory of one answer holds the next, slightly longer one.
    const qsizetype needed = available + qsizetype(simdjson::SIMDJSON_PADDING);
    if (answer.capacity() < needed)
        answer.reserve(needed + available / 16);
    answer.resize(available);
    answer.resize(qsizetype(qMax<qint64>(0, reply->read(answer.data(), available))));
    answer.append(reply->readAll()); // nothing, unless more arrived than was announced
    if (isCutShort(*reply, answer.size()))
        throw APIError(0, APIErrorCode::kNetwork);
    if (code >= 200 && code <= 299)
        co_return answer;
    throw APIError::fromErrorAnswer(code, answer);
}
