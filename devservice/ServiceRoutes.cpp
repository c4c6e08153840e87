// The endpoints of the service and the records each one reads and answers.
#include "HttpFrontend.h"

#include "RouteBodies.h"

#include "ServiceError.h"

#include "model/JsonCodec.h"

#include <QHttpServerRequest>

#include <type_traits>

namespace {

// The type of the value held in the variant picks the overload at compile time: an AuthResponse
// goes through the ok that also takes the service, as in the login route, and any other
// alternative through the plain ok. Both branches must give a ServiceReply, since std::visit needs
// one return type for all alternatives.
template <class... T>
ServiceReply okEither(BookkeepingService &service, const std::variant<T...> &value)
{
    return std::visit(
        [&service](const auto &item) {
            // item is a const reference, so decltype(item) alone would never equal AuthResponse
            // and an AuthResponse would take the plain branch. Stripping the reference and the
            // const makes the comparison work.
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(item)>, AuthResponse>)
                return ok(service, item);
            else
                return ok(item);
        },
        value);
}

} // namespace

// Each route is a method, a path without a leading slash, a flag and a handler. The flag is true
// exactly for the handlers that use call.token, directly or through session(). A "{}" in the path
// is read back as call.arguments.at(0), so a handler may only ask for an argument that its path
// has.
void HttpFrontend::addServiceRoutes()
{
    // The handlers run long after this function has returned. Capturing this reference by
    // reference binds them to the service object itself and not to the local name, so they stay
    // valid for as long as the service lives.
    BookkeepingService &s = m_service;
    // find() answers null for an empty or unknown token and the result is dereferenced at once, so
    // this may only be called in routes registered with true. The reference leads into the session
    // table: a handler works on the live session, and must not hold on to it across a change of
    // the table.
    auto session = [&s](ServiceCall &call) -> SessionTable::Session & {
        return *s.sessions().find(call.token);
    };

    m_router.add("POST", QStringLiteral("v1/auth/login"), false, [&s](ServiceCall &call) {
        // The reply is not built here but in the callback, which afterPassword gets together with
        // the result of the login.
        return afterPassword(s, s.login(decodeBody<Login>(call)),
                             [&s](const AuthResponse &reply) { return ok(s, reply); });
    });
    m_router.add("POST", QStringLiteral("v1/auth/register"), false, [&s](ServiceCall &call) {
        // Registering has more than one kind of result, so the callback is generic and okEither
        // picks the reply for the one that came out.
        return afterPassword(s, s.registerUser(decodeBody<Registration>(call)),
                             [&s](const auto &reply) { return okEither(s, reply); });
    });
    m_router.add("POST", QStringLiteral("v1/auth/logout"), true, [&s](ServiceCall &call) {
        // The token is passed on as it is, without looking up its session, because the session is
        // what ends here.
        s.logout(call.token);
        return ok(OK{ true });
    });
    m_router.add("POST", QStringLiteral("v1/auth/access/start"), false, [&s](ServiceCall &call) {
        return ok(s.startAccess(decodeBody<AccessStartRequest>(call)));
    });
    m_router.add("POST", QStringLiteral("v1/auth/access/verify"), false, [&s](ServiceCall &call) {
        return ok(s.verifyAccess(decodeBody<AccessVerifyRequest>(call)));
    });
    m_router.add("POST", QStringLiteral("v1/auth/access/complete"), false, [&s](ServiceCall &call) {
        return afterPassword(s, s.completeAccess(decodeBody<AccessCompleteRequest>(call)),
                             [&s](const auto &reply) { return okEither(s, reply); });
    });
    m_router.add("POST", QStringLiteral("v1/demo"), false, [&s](ServiceCall &call) {
        // Sample companies are for trying the client on this machine only.
        if (!call.request.remoteAddress().isLoopback())
            throw ServiceError::forbidden(QStringLiteral("Sample companies are local only."));
        // The check above throws before the body is decoded, so a caller from another machine gets
        // the refusal whatever it sent.
        return ok(s, s.startDemo(decodeBody<DemoRequest>(call)));
    });

    m_router.add("GET", QStringLiteral("v1/snapshot"), true, [&s, session](ServiceCall &call) {
        // The snapshot comes already encoded, so the reply is put together by hand; ok() is for
        // records that still have to be encoded.
        return ServiceReply{ 200, s.encodedSnapshot(session(call)) };
    });
    m_router.add("GET", QStringLiteral("v1/me/companies"), true,
                 [&s, session](ServiceCall &call) { return ok(s.companies(session(call))); });
    m_router.add(
        "POST", QStringLiteral("v1/me/companies/switch"), true, [&s, session](ServiceCall &call) {
            // C++ leaves open which argument is evaluated first, the session or the decoded body,
            // so neither may rely on the other having run.
            return ok(s, s.switchCompany(session(call), decodeBody<SwitchCompanyRequest>(call)));
        });
    m_router.add("POST", QStringLiteral("v1/me/companies"), true, [&s, session](ServiceCall &call) {
        return ok(s.applyForCompany(session(call), decodeBody<CompanyApplicationRequest>(call)));
    });
    m_router.add(
        "POST", QStringLiteral("v1/me/invitation"), true, [&s, session](ServiceCall &call) {
            return ok(s.previewInvitation(session(call), decodeBody<InvitationCodeRequest>(call)));
        });

    m_router.add("POST", QStringLiteral("v1/invites"), true, [&s, session](ServiceCall &call) {
        return ok(s.invite(session(call), decodeBody<Invite>(call)));
    });
    m_router.add("GET", QStringLiteral("v1/invites"), true,
                 [&s, session](ServiceCall &call) { return ok(s.invitations(session(call))); });
    m_router.add(
        "POST", QStringLiteral("v1/invites/accept"), true, [&s, session](ServiceCall &call) {
            return ok(s,
                      s.acceptInvitation(session(call), decodeBody<InvitationCodeRequest>(call)));
        });
    m_router.add("POST", QStringLiteral("v1/invites/{}/revoke"), true,
                 [&s, session](ServiceCall &call) {
                     // The path alone names the invitation, so no body is decoded.
                     return ok(s.revokeInvitation(session(call), call.arguments.at(0)));
                 });

    m_router.add("PATCH", QStringLiteral("v1/members/{}"), true, [&s, session](ServiceCall &call) {
        // The session tells who is asking and the path argument which member is changed; the two
        // need not be the same person.
        return ok(
            s, s.updateMember(session(call), call.arguments.at(0), decodeBody<MemberUpdate>(call)));
    });
    m_router.add("PATCH", QStringLiteral("v1/settings"), true, [&s, session](ServiceCall &call) {
        return ok(s, s.updateSettings(session(call), decodeBody<SettingsUpdate>(call)));
    });
    m_router.add("PATCH", QStringLiteral("v1/me/profile"), true, [&s, session](ServiceCall &call) {
        // No id is in the path, unlike for members: the session alone tells whose profile it is.
        return ok(s, s.updateProfile(session(call), decodeBody<ProfileUpdate>(call)));
    });
    m_router.add(
        "PATCH", QStringLiteral("v1/me/category-preferences"), true,
        [&s, session](ServiceCall &call) {
            return ok(s,
                      s.setCategoryPreference(session(call), decodeBody<CategorySelection>(call)));
        });
    m_router.add("PATCH", QStringLiteral("v1/company/transaction-colors"), true,
                 [&s, session](ServiceCall &call) {
                     return ok(s,
                               s.setTransactionColor(session(call),
                                                     decodeBody<TransactionColorSelection>(call)));
                 });
}
