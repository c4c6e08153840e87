// The busy and error discipline of the store's operations, session expiry, the messages of
// failures, the page-facing runner and the identifier check for service paths.
#include "store/LedgerStoreOperation.h"

#include "money/MoneyError.h"
#include "service/APICancelled.h"
#include "service/APIError.h"

#include <algorithm>

namespace {

const QString kCompanyPending = QStringLiteral("company_pending");
const QString kCompanyRejected = QStringLiteral("company_rejected");

bool isAsciiIdentifierCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')
        || u == u'_' || u == u'-';
}

} // namespace

void LedgerStore::beginOperation()
{
    if (m_isBusy)
        throw APIError(0, APIErrorCode::kBusy);
    setBusy(true);
    setErrorMessage(std::nullopt);
}

QCoro::Task<void> LedgerStore::endFailedOperation(std::exception_ptr failure, bool publishError,
                                                  FailureWording wording)
{
    // A cancellation is the caller's own doing: no message, and the session stays.
    if (isCancellation(failure)) {
        setBusy(false);
        co_return;
    }
    // The message is made before the session is dropped, in the language in force now.
    std::optional<QString> worded;
    if (wording)
        worded = wording(failure, locale());
    const QString message = worded ? *worded : friendly(failure);
    co_await clearExpiredSession(failure);
    if (publishError)
        setErrorMessage(message);
    setBusy(false);
}

QCoro::Task<void> LedgerStore::clearExpiredSession(std::exception_ptr failure)
{
    const std::optional<APIError> error = APIError::from(failure);
    if (!error)
        co_return;
    if (error->status() != 401 && error->code() != kCompanyPending
        && error->code() != kCompanyRejected)
        co_return;
    // A sign-in that failed holds no token yet and has nothing to drop.
    if (!m_token)
        co_return;
    std::optional<QString> server;
    try {
        server = credentialServer();
    } catch (const APIError &) {
        // An unusable address has no saved session to delete; the memory is still cleared.
    }
    if (server) {
        try {
            co_await m_credentials->deleteSession(*server);
        } catch (...) {
            // The session ends in memory whatever the keychain says.
        }
    }
    clearMemory();
}

QString LedgerStore::friendly(std::exception_ptr failure,
                              const std::optional<QString> &locale) const
{
    const QString language = locale.value_or(this->locale());
    try {
        std::rethrow_exception(failure);
    } catch (const APIError &error) {
        return error.friendlyMessage(language);
    } catch (const MoneyError &error) {
        return error.friendlyMessage(language);
    } catch (...) {
        return APIError(0, APIErrorCode::kUnknown).friendlyMessage(language);
    }
}

bool LedgerStore::isCancellation(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const APICancelled &) {
        return true;
    } catch (...) {
        return false;
    }
}

QCoro::Task<void> LedgerStore::perform(std::function<QCoro::Task<void>()> work)
{
    std::exception_ptr failure;
    try {
        co_await work();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && !isCancellation(failure))
        setErrorMessage(friendly(failure));
}

QString LedgerStore::segment(const QString &id)
{
    // Anything else could climb out of the intended path ("..", "/") or change its meaning
    // ("?", "#", "%"), so it never reaches a request.
    if (id.isEmpty() || !std::all_of(id.cbegin(), id.cend(), isAsciiIdentifierCharacter))
        throw APIError(0, QStringLiteral("INVALID_ID"));
    return id;
}
