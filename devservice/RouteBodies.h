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
