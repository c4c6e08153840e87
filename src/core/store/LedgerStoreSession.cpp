// Getting in and out of a session: restoring the saved session, signing in (also together with
// accepting an invitation), signing up, the sample company, refreshing and signing out.
#include "store/LedgerStoreOperation.h"

#include "language/AppLanguage.h"
#include "model/CompanyRegistrationResponse.h"
#include "model/JsonCodec.h"
#include "model/SessionRequests.h"
#include "model/TeamRequests.h"
#include "rules/EmailAddress.h"
#include "service/APICancelled.h"
#include "service/APIError.h"

namespace {

const QString kSnapshotPath = QStringLiteral("v1/snapshot");
const QString kLogoutPath = QStringLiteral("v1/auth/logout");

// Whether a failed accept may still have reached the service: no usable answer came back.
bool mayHaveReachedService(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const APICancelled &) {
        return false;
    } catch (const APIError &error) {
        return error.status() >= 500 || error.code() == APIErrorCode::kInvalidResponse
            || error.code() == APIErrorCode::kNetwork;
    } catch (...) {
        return true;
    }
}

// The snapshot read back after an uncertain accept; the service may answer JSON null.
std::optional<LedgerSnapshot> decodeOptionalSnapshot(const QByteArray &answer)
{
    if (answer.trimmed() == "null")
        return std::nullopt;
    return APIClient::decodeAnswer<LedgerSnapshot>(answer);
}

// Best effort: closes a session the client will not keep. Never fails.
QCoro::Task<void> closeServiceSession(APIClient api, QString token)
{
    const QByteArray body = Json::encode(Empty{});
    try {
        const QByteArray answer = co_await api.bytes(kLogoutPath, HTTPMethod::kPost, token, body);
        (void)APIClient::decodeAnswer<OK>(answer);
    } catch (...) {
    }
}

} // namespace

QCoro::Task<void> LedgerStore::restoreSession()
{
    // Runs once per run of the application, and only from a clean signed-out state.
    if (m_restored || m_isBusy || m_snapshot || m_pendingCompanyRegistration)
        co_return;
    m_restored = true;
    QString server;
    try {
        server = credentialServer();
    } catch (const APIError &) {
        co_return;
    }

    // The task is made outside the await: GCC 12 destroys a lambda temporary of a co_await
    // expression twice.
    QCoro::Task<void> restoring = operation(true, [this, server]() -> QCoro::Task<void> {
        const std::optional<SavedSession> saved = co_await m_credentials->readSession(server);
        if (!saved)
            co_return;
        m_token = saved->token;
        const APIClient api = client();
        QByteArray answer = co_await api.bytes(kSnapshotPath, HTTPMethod::kGet, m_token);
        const AnswerDigest digest = AnswerDigest::of(answer);
        LedgerSnapshot snapshot = APIClient::decodeAnswer<LedgerSnapshot>(std::move(answer));
        checkApproval(snapshot);
        setSnapshot(std::move(snapshot), digest);
        setIsDemo(saved->isDemo);
    });
    std::exception_ptr failure;
    try {
        co_await std::move(restoring);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    // The saved session survives unless the service refused it (the discipline deleted it).
    clearMemory();
    if (isCancellation(failure))
        co_return;
    std::optional<APIError> error = APIError::from(failure);
    if (error && error->code() == SessionCredentialStore::kUnavailableCode)
        failure
            = std::make_exception_ptr(APIError(0, QStringLiteral("KEYCHAIN_RESTORE_UNAVAILABLE")));
    setErrorMessage(friendly(failure));
}

QCoro::Task<void> LedgerStore::login(QString email, QString password)
{
    return operation(true, [this, email, password]() -> QCoro::Task<void> {
        checkAddress(email, EmailAddress::Use::existingAccount);
        // Named before the await: GCC 12 destroys temporaries inside a co_await expression twice.
        const QString path = QStringLiteral("v1/auth/login");
        const QByteArray body = Json::encode(Login{ email, password });
        co_await authenticateBody(path, body, false);
    });
}

QCoro::Task<void> LedgerStore::loginAndAcceptInvitation(QString email, QString password,
                                                        QString code)
{
    return operation(true, [this, email, password, code]() -> QCoro::Task<void> {
        if (m_snapshot)
            throw APIError(0, APIErrorCode::kAlreadyAuthenticated);
        checkAddress(email, EmailAddress::Use::existingAccount);
        setPendingCompanyRegistration(std::nullopt);
        setNoticeMessage(std::nullopt);
        const APIClient api = client();
        const QByteArray loginBody = Json::encode(Login{ email, password });
        const QByteArray acceptBody = Json::encode(InviteResponse{ code });
        const QByteArray loginAnswer = co_await api.bytes(
            QStringLiteral("v1/auth/login"), HTTPMethod::kPost, std::nullopt, loginBody);
        AuthResponse signedIn = APIClient::decodeAnswer<AuthResponse>(loginAnswer);
        checkApproval(signedIn.snapshot);
        const QString token = signedIn.token;
        const QString memberBefore = signedIn.snapshot.currentMember.id;
        const QString userBefore = signedIn.snapshot.currentMember.userID;

        std::exception_ptr acceptFailure;
        std::optional<LedgerSnapshot> joined;
        try {
            const QByteArray answer = co_await api.bytes(QStringLiteral("v1/invites/accept"),
                                                         HTTPMethod::kPost, token, acceptBody);
            joined = APIClient::decodeAnswer<LedgerSnapshot>(answer);
        } catch (...) {
            acceptFailure = std::current_exception();
        }
        if (joined) {
            checkApproval(*joined);
            co_await completeSignIn(token, std::move(*joined), false);
            co_return;
        }

        if (mayHaveReachedService(acceptFailure)) {
            // The answer was lost: a new membership of the same user shows whether the
            // invitation took effect.
            std::optional<LedgerSnapshot> readBack;
            try {
                const QByteArray answer
                    = co_await api.bytes(kSnapshotPath, HTTPMethod::kGet, token);
                readBack = decodeOptionalSnapshot(answer);
            } catch (...) {
            }
            if (readBack && readBack->currentMember.userID == userBefore
                && readBack->currentMember.id != memberBefore) {
                checkApproval(*readBack);
                co_await completeSignIn(token, std::move(*readBack), false);
                co_return;
            }
        }
        // Nothing is kept, so the session just opened is closed on the service too; the
        // operation stays busy until it has been told.
        co_await closeServiceSession(api, token);
        std::rethrow_exception(acceptFailure);
    });
}

QCoro::Task<void> LedgerStore::registerAccount(QString name, QString email, QString password,
                                               QString companyName, QList<QString> countries,
                                               std::optional<QString> invitationCode)
{
    return operation(true, [=, this]() -> QCoro::Task<void> {
        if (m_snapshot)
            throw APIError(0, APIErrorCode::kAlreadyAuthenticated);
        checkAddress(email, EmailAddress::Use::newAddress);
        setPendingCompanyRegistration(std::nullopt);
        setNoticeMessage(std::nullopt);
        const APIClient api = client();
        const Registration registration{ name,        email,     password,
                                         companyName, countries, invitationCode };
        const QByteArray body = Json::encode(registration);
        const QByteArray answer = co_await api.bytes(QStringLiteral("v1/auth/register"),
                                                     HTTPMethod::kPost, std::nullopt, body);
        CompanyRegistrationResponse response
            = APIClient::decodeAnswer<CompanyRegistrationResponse>(answer);
        if (const AuthResponse *session = response.authenticated()) {
            checkApproval(session->snapshot);
            co_await completeSignIn(session->token, session->snapshot, false);
            co_return;
        }
        const PendingCompanyRegistration application = *response.pending();
        // A sign-up with an invitation joins an existing company; an application instead is
        // not what was asked for.
        if (invitationCode && !invitationCode->trimmed().isEmpty())
            throw APIError(0, APIErrorCode::kInvalidResponse);
        clearMemory();
        setPendingCompanyRegistration(application);
    });
}

void LedgerStore::clearPendingCompanyRegistration()
{
    setPendingCompanyRegistration(std::nullopt);
}

QCoro::Task<void> LedgerStore::startDemo(std::optional<QString> locale,
                                         std::optional<QString> profile)
{
    const QString chosen = locale.value_or(this->locale());
    if (!AppLanguage::supportedLocales().contains(chosen))
        throw APIError(0, APIErrorCode::kInvalidInput);
    const QByteArray body = Json::encode(DemoRequest{ chosen, profile });
    co_await authenticate(QStringLiteral("v1/demo"), body, true);
}

QCoro::Task<void> LedgerStore::refreshBody()
{
    const APIClient api = client();
    if (!m_token)
        throw APIError(0, APIErrorCode::kNoSession);
    QByteArray answer = co_await api.bytes(kSnapshotPath, HTTPMethod::kGet, m_token);
    // No approval gate here: a company that became pending is shown as the service says.
    takeSnapshotAnswer(std::move(answer));
}

QCoro::Task<void> LedgerStore::refresh(bool publishError)
{
    return operation(publishError, [this] { return refreshBody(); });
}

QCoro::Task<void> LedgerStore::refreshFromUser()
{
    if (m_isBusy)
        co_return;
    QCoro::Task<void> refreshing = operation(false, [this] { return refreshBody(); });
    std::exception_ptr failure;
    try {
        co_await std::move(refreshing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && !isCancellation(failure))
        setErrorMessage(friendly(failure));
}

QCoro::Task<void> LedgerStore::logout()
{
    if (m_isBusy) {
        setErrorMessage(friendly(std::make_exception_ptr(APIError(0, APIErrorCode::kBusy))));
        co_return;
    }
    setBusy(true);
    const QString language = locale();
    std::exception_ptr failure;

    std::optional<APIClient> api;
    if (m_token) {
        try {
            api = client();
        } catch (const APIError &) {
        }
    }
    if (api) {
        const QByteArray body = Json::encode(Empty{});
        try {
            const QByteArray answer
                = co_await api->bytes(kLogoutPath, HTTPMethod::kPost, m_token, body);
            (void)APIClient::decodeAnswer<OK>(answer);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure && isCancellation(failure))
            failure = nullptr;
    }

    std::optional<QString> server;
    try {
        server = credentialServer();
    } catch (const APIError &) {
    }
    if (server) {
        std::exception_ptr deletion;
        try {
            co_await m_credentials->deleteSession(*server);
        } catch (...) {
            deletion = std::current_exception();
        }
        if (deletion) {
            const std::optional<APIError> error = APIError::from(deletion);
            failure = error && error->code() == SessionCredentialStore::kUnavailableCode
                ? std::make_exception_ptr(
                    APIError(0, QStringLiteral("KEYCHAIN_LOGOUT_UNAVAILABLE")))
                : deletion;
        }
    }

    // Whatever the service and the keychain said, this device forgets the session.
    clearMemory();
    setErrorMessage(failure ? std::optional<QString>(friendly(failure, language)) : std::nullopt);
    setBusy(false);
}
