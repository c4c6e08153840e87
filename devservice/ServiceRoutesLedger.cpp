// The endpoints of the ledger side (accounts, transactions, receipts, categories) and of the
// three books.
#include "HttpFrontend.h"

#include "RouteBodies.h"

#include "ServiceError.h"

#include "model/JsonCodec.h"

namespace {

// Base64 of a 10 MiB receipt plus the rest of the upload body.
constexpr qsizetype kMaxUploadBodyBytes = 14 * 1024 * 1024 + 64 * 1024;

} // namespace

// Every handler here starts from a session, so every route is registered with true. Where a path
// has a "{}", its argument names the existing record and the body only carries the change.
void HttpFrontend::addLedgerRoutes()
{
    BookkeepingService &s = m_service;
    // Dereferences the result of find(), which is null for a token without a session, so a route
    // registered with false must not use it.
    auto session = [&s](ServiceCall &call) -> SessionTable::Session & {
        return *s.sessions().find(call.token);
    };

    m_router.add("POST", QStringLiteral("v1/accounts"), true, [&s, session](ServiceCall &call) {
        return ok(s, s.createAccount(session(call), decodeBody<AccountCreate>(call)));
    });
    m_router.add("PATCH", QStringLiteral("v1/accounts/{}"), true, [&s, session](ServiceCall &call) {
        return ok(
            s,
            s.updateAccount(session(call), call.arguments.at(0), decodeBody<AccountUpdate>(call)));
    });

    m_router.add("POST", QStringLiteral("v1/transactions"), true, [&s, session](ServiceCall &call) {
        return ok(s, s.postTransaction(session(call), decodeBody<TransactionInput>(call)));
    });
    m_router.add("POST", QStringLiteral("v1/transactions/{}/reverse"), true,
                 [&s, session](ServiceCall &call) {
                     // The path names the transaction to reverse and the Reversal body carries the
                     // rest, so the two are passed on separately.
                     return ok(s,
                               s.reverseTransaction(session(call), call.arguments.at(0),
                                                    decodeBody<Reversal>(call)));
                 });
    m_router.add("POST", QStringLiteral("v1/transactions/{}/attachments"), true,
                 [&s, session](ServiceCall &call) {
                     return ok(s,
                               s.linkAttachments(session(call), call.arguments.at(0),
                                                 decodeBody<AttachmentLink>(call)));
                 });

    // The only route here that gives the router a body limit of its own. The numbers: 10 MiB are
    // 10,485,760 bytes, which Base64 turns into 13,981,016 characters. The limit is 14,745,600
    // bytes, so 764,584 are left for the other fields and the JSON around them. Raising the
    // receipt size means raising this limit by at least four thirds of the difference.
    m_router.add(
        "POST", QStringLiteral("v1/attachments"), true,
        [&s, session](ServiceCall &call) {
            return ok(s.uploadAttachment(session(call), decodeBody<Upload>(call)));
        },
        kMaxUploadBodyBytes);
    m_router.add("GET", QStringLiteral("v1/attachments/{}"), true,
                 [&s, session](ServiceCall &call) {
                     auto file = s.attachmentFile(session(call), call.arguments.at(0));
                     // The file goes out as its raw bytes under its own type, not wrapped in JSON
                     // as the other answers here are. The type is text in the record and has to be
                     // turned into bytes for the reply.
                     return ServiceReply{ 200, file.bytes, file.mime.toLatin1() };
                 });

    m_router.add("POST", QStringLiteral("v1/categories"), true, [&s, session](ServiceCall &call) {
        return ok(s.createCategory(session(call), decodeBody<CategoryCreate>(call)));
    });
    m_router.add("PATCH", QStringLiteral("v1/categories/{}"), true,
                 [&s, session](ServiceCall &call) {
                     return ok(s,
                               s.updateCategory(session(call), call.arguments.at(0),
                                                decodeBody<CategoryUpdate>(call)));
                 });
    // This path would also fit the pattern "v1/categories/{}" above, with "reorder" as the id. The
    // method keeps them apart: that one is PATCH, this one POST. A POST route with that pattern
    // would make the two overlap.
    m_router.add(
        "POST", QStringLiteral("v1/categories/reorder"), true, [&s, session](ServiceCall &call) {
            return ok(s, s.reorderCategories(session(call), decodeBody<CategoryReorder>(call)));
        });

    // The three command routes have no "{}" in their paths, so whatever a command acts on has to
    // come from its body or from the session. A new kind of command therefore needs no new route,
    // only a body that its record can carry.
    m_router.add("POST", QStringLiteral("v1/financial-settings/commands"), true,
                 [&s, session](ServiceCall &call) {
                     return ok(s,
                               s.submitFinancialSettings(
                                   session(call), decodeBody<FinancialSettingsCommand>(call)));
                 });
    m_router.add("POST", QStringLiteral("v1/capital/commands"), true,
                 [&s, session](ServiceCall &call) {
                     return ok(s, s.submitCapital(session(call), decodeBody<CapitalCommand>(call)));
                 });
    m_router.add(
        "POST", QStringLiteral("v1/dividends/commands"), true, [&s, session](ServiceCall &call) {
            return ok(s, s.submitDividend(session(call), decodeBody<DividendCommand>(call)));
        });
}
