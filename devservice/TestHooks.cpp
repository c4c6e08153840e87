// Endpoints under "_test/" for tests and for trying the client by hand. They exist only when
// the service runs with --test-hooks.
#include "HttpFrontend.h"

#include "RouteBodies.h"

#include "ServiceError.h"

#include "model/JsonCodec.h"

#include <QHttpServerRequest>
#include <QUrlQuery>

namespace {

// Filled by position in the mail route below. All four members are texts, so a changed order here
// would still compile and put values under the wrong keys.
struct MailReply
{
    QString code;
    QString purpose;
    QString subject;
    QString body;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "code", &MailReply::code },
                           Json::Field{ "purpose", &MailReply::purpose },
                           Json::Field{ "subject", &MailReply::subject },
                           Json::Field{ "body", &MailReply::body } };
    }
};

struct FaultRequest
{
    QString method;
    QString path;
    QString mode;
    // Left out, it counts as 0.
    std::optional<qint64> delayMs;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "method", &FaultRequest::method },
                           Json::Field{ "path", &FaultRequest::path },
                           Json::Field{ "mode", &FaultRequest::mode },
                           Json::Field{ "delayMs", &FaultRequest::delayMs } };
    }
};

struct ClockRequest
{
    qint64 advanceSeconds = 0;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "advanceSeconds", &ClockRequest::advanceSeconds } };
    }
};

struct MailSwitchRequest
{
    bool available = true;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "available", &MailSwitchRequest::available } };
    }
};

struct StoredAddressRequest
{
    QString email;
    QString stored;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "email", &StoredAddressRequest::email },
                           Json::Field{ "stored", &StoredAddressRequest::stored } };
    }
};

struct PasswordHoldRequest
{
    bool held = false;
    std::optional<qint64> release; // while held: how many more tasks may start, each in its turn
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "held", &PasswordHoldRequest::held },
                           Json::Field{ "release", &PasswordHoldRequest::release } };
    }
};

// The fixed answer of the hooks that only act and have nothing to report.
ServiceReply done()
{
    return { 200, QByteArrayLiteral("{\"ok\":true}") };
}

} // namespace

// All of these routes are registered with false, so they work without a session. Some handlers
// capture this, because the armed faults and the request counts are held by the front end and not
// by the service; the front end must outlive its routes.
void HttpFrontend::addTestHooks()
{
    BookkeepingService &s = m_service;
    // Takes effect when the hooks are added, not with a request, so that mail is already being
    // kept before the first read through lastMessage() below.
    s.mailbox().setKeepInMemory(true);

    m_router.add("GET", QStringLiteral("_test/mail"), false, [&s](ServiceCall &call) {
        // FullyDecoded matters for addresses with escaped characters: "a%2Bb" has to become "a+b"
        // to match the recipient. A bare "+" stays a plus, as QUrlQuery does not read it as a
        // space.
        const QString email = QUrlQuery(call.request.url())
                                  .queryItemValue(QStringLiteral("email"), QUrl::FullyDecoded);
        const auto message = s.mailbox().lastMessage(email);
        // No mail for the address is an error of its own, so a test can tell it from a message
        // with empty fields.
        if (!message)
            throw ServiceError::notFound(QStringLiteral("Mail"));
        return ServiceReply{ 200,
                             Json::encode(MailReply{ message->code, message->purpose,
                                                     message->subject, message->body }) };
    });
    // Shares its path with the read above; the method decides between reading mail and switching
    // the mailbox on or off.
    m_router.add("POST", QStringLiteral("_test/mail"), false, [&s](ServiceCall &call) {
        s.mailbox().setAvailable(decodeBody<MailSwitchRequest>(call).available);
        return done();
    });
    m_router.add("POST", QStringLiteral("_test/applications/{}/approve"), false,
                 [&s](ServiceCall &call) {
                     // Approving and rejecting run the same call and differ only in this flag, so
                     // a test goes through the service's own decision step.
                     s.decideApplication(call.arguments.at(0), true);
                     return done();
                 });
    m_router.add("POST", QStringLiteral("_test/applications/{}/reject"), false,
                 [&s](ServiceCall &call) {
                     s.decideApplication(call.arguments.at(0), false);
                     return done();
                 });
    m_router.add("POST", QStringLiteral("_test/stored-address"), false, [&s](ServiceCall &call) {
        const auto request = decodeBody<StoredAddressRequest>(call);
        s.storeOlderAddress(request.email, request.stored);
        return done();
    });
    // The service's reset covers only its own state. The faults and counts are cleared beside it,
    // or a fault armed by one test would still strike in the next.
    m_router.add("POST", QStringLiteral("_test/reset"), false, [this, &s](ServiceCall &) {
        s.reset();
        m_faults.clear();
        m_requestCounts.clear();
        return done();
    });
    m_router.add("GET", QStringLiteral("_test/requests"), false, [this](ServiceCall &call) {
        const QUrlQuery query(call.request.url());
        // The key is the method, a space and the path: "GET" and "v1/snapshot" give "GET
        // v1/snapshot". It must have the form under which the requests are counted, and the path
        // is used as given, without the removal of a leading slash that the fault route does.
        const QByteArray key = query.queryItemValue(QStringLiteral("method")).toLatin1() + ' '
            + query.queryItemValue(QStringLiteral("path"), QUrl::FullyDecoded).toUtf8();
        // value() gives 0 for a key that was never counted and adds no entry for it. A number
        // needs no escaping, so the JSON is written by hand.
        return ServiceReply{ 200,
                             "{\"count\":" + QByteArray::number(m_requestCounts.value(key)) + '}' };
    });
    m_router.add("POST", QStringLiteral("_test/clock"), false, [&s](ServiceCall &call) {
        const qint64 seconds = decodeBody<ClockRequest>(call).advanceSeconds;
        // Zero is let through and changes nothing. The upper bound is 315,360,000 seconds, ten
        // years of 365 days, and holds for each request, not for their sum.
        if (seconds < 0 || seconds > 10LL * 365 * 24 * 3600)
            throw ServiceError::invalidInput(QStringLiteral("The clock only moves forward."));
        s.clock().advance(seconds);
        return done();
    });
    m_router.add("POST", QStringLiteral("_test/passwords"), false, [&s](ServiceCall &call) {
        const auto request = decodeBody<PasswordHoldRequest>(call);
        // A missing release counts as 0 and passes. The bound of 1,000 also keeps the cast to int
        // below from losing anything.
        if (request.release.value_or(0) < 0 || request.release.value_or(0) > 1000)
            throw ServiceError::invalidInput(QStringLiteral("Release 0 to 1,000 tasks."));
        // The hold is set first, so that a release in the same request applies to the state it
        // asks for: held with release 2 lets two more tasks start.
        s.passwords().setHeld(request.held);
        if (request.release)
            s.passwords().release(int(*request.release));
        return done();
    });
    m_router.add("POST", QStringLiteral("_test/faults"), false, [this](ServiceCall &call) {
        const auto request = decodeBody<FaultRequest>(call);
        const auto mode = FaultPlan::modeFromText(request.mode);
        // An unknown mode and a delay outside 0 to 120,000 ms get the same answer. The check must
        // stay ahead of the use of *mode and of the cast to int below.
        if (!mode || request.delayMs.value_or(0) < 0 || request.delayMs.value_or(0) > 120000)
            throw ServiceError::invalidInput(QStringLiteral("Unknown fault."));
        // Routes are registered without a leading slash, so "/v1/snapshot" and "v1/snapshot" are
        // made to arm the same fault. Only one slash is taken off.
        QString path = request.path;
        if (path.startsWith(QLatin1Char('/')))
            path.remove(0, 1);
        m_faults.arm({ request.method.toLatin1(), path, *mode, int(request.delayMs.value_or(0)) });
        return done();
    });
}
