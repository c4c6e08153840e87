#pragma once

#include "BookkeepingService.h"
#include "ServiceRouter.h"

#include "model/JsonCodec.h"

// How the routes read a request body and answer with a record. An empty body reads as "{}", so
// commands whose members are all optional need none.
template <class T> T decodeBody(const ServiceCall &call)
{
    return Json::decode<T>(call.body.trimmed().isEmpty() ? QByteArrayLiteral("{}") : call.body);
}

template <class T> ServiceReply ok(const T &value)
{
    return { 200, Json::encode(value) };
}

// Snapshot answers go through the service's encoder (see SnapshotEncoder), never the plain one.
ServiceReply ok(const LedgerSnapshot &) = delete;
inline ServiceReply ok(BookkeepingService &service, const LedgerSnapshot &snapshot)
{
    return { 200, service.encode(snapshot) };
}
// Sign-in answers keep their snapshot for the session's next read (see encodedSignIn).
ServiceReply ok(const AuthResponse &) = delete;
inline ServiceReply ok(BookkeepingService &service, const AuthResponse &reply)
{
    return { 200, service.encodedSignIn(reply) };
}

// A request that waits for its password task (see PasswordStep), queued with the other tasks of
// its connection: answered when the task is done, with `encode` making the reply of what the
// step's finish returns; never answered when the connection goes before the task starts.
template <class T, class Encode>
ServiceReply afterPassword(BookkeepingService &service, PasswordStep<T> step, Encode encode)
{
    ServiceReply reply;
    reply.later = [&service, step = std::move(step), encode](const QObject *connection,
                                                             const ServiceReply::Answer &answer) {
        service.passwords().run(
            connection, step.task,
            [&service, finish = step.finish, encode, answer](const PasswordOutcome &outcome) {
                // Other requests ran meanwhile, and this one changes what they may have kept.
                service.noteChange();
                answer([&] { return encode(finish(outcome)); });
            },
            step.abandon);
    };
    return reply;
}
