// Recording transactions: one posting, an import of many rows, and reversals that a retry
// resends unchanged. Also the steps every command that names its company and member shares:
// the identity check and the re-read of the snapshot after a refusal.
#include "store/LedgerStoreOperation.h"

#include "model/JsonCodec.h"
#include "model/LedgerDay.h"
#include "service/APIError.h"

#include <QDateTime>
#include <QSet>
#include <QStringList>
#include <QTimeZone>
#include <QUuid>

#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace {

const QString kTransactionsPath = QStringLiteral("v1/transactions");

// Whether an answer holds a record of the row that the books before it did not: the service
// answers a key it already holds with its current books and records nothing.
bool answerRecordsImportedRow(const LedgerSnapshot &answer, const QSet<QString> &known,
                              const TransactionInput &row)
{
    for (const LedgerTransaction &t : answer.transactions) {
        if (!known.contains(t.id) && t.kind == row.kind && t.date == row.date && t.note == row.note)
            return true;
    }
    return false;
}

// A posting refused for rights or for the bookkeeping start is followed by a fresh read, so the
// page redraws with what the service now holds.
bool postingRereadCode(const APIError &error)
{
    static const QStringList codes{ QStringLiteral("financial_opening_date_mismatch"),
                                    QStringLiteral("financial_opening_exists"),
                                    QStringLiteral("financial_before_start_date") };
    return error.status() == 403 || codes.contains(error.code());
}

// The key of a pending reversal: the same transaction reversed for another reason is another
// request.
QString reversalKey(const QString &id, const QString &reason)
{
    return id + QChar(u'\0') + reason;
}

} // namespace

LedgerStore::SessionIdentity LedgerStore::identityOf(const LedgerSnapshot &snapshot)
{
    return { snapshot.company.id, snapshot.currentMember.id };
}

bool LedgerStore::carries(const LedgerSnapshot &snapshot, const SessionIdentity &identity)
{
    return snapshot.company.id == identity.companyID
        && snapshot.currentMember.id == identity.memberID;
}

bool LedgerStore::stillSignedInAs(const SessionIdentity &identity) const
{
    return m_snapshot && carries(*m_snapshot, identity);
}

QCoro::Task<void> LedgerStore::sendCommand(QString path, QByteArray body, SessionIdentity identity,
                                           std::function<bool(const APIError &)> rereadWhen)
{
    std::exception_ptr failure;
    try {
        const APIClient api = client();
        if (!m_token)
            throw APIError(0, APIErrorCode::kNoSession);
        // Keyed: a resend by Qt is answered as the first.
        const QByteArray answer = co_await api.bytes(path, HTTPMethod::kPost, m_token, body,
                                                     APIClient::Resend::allowed);
        LedgerSnapshot snapshot = APIClient::decodeAnswer<LedgerSnapshot>(answer);
        // The store is compared after the await: the company or member may have changed
        // while the answer was on its way.
        if (!stillSignedInAs(identity) || !carries(snapshot, identity))
            throw APIError(0, APIErrorCode::kInvalidResponse);
        setSnapshot(std::move(snapshot));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    const std::optional<APIError> error = APIError::from(failure);
    if (error && rereadWhen && rereadWhen(*error))
        co_await rereadAfterRefusal(identity);
    std::rethrow_exception(failure);
}

QCoro::Task<void> LedgerStore::rereadAfterRefusal(SessionIdentity identity)
{
    std::exception_ptr failure;
    try {
        const APIClient api = client();
        if (!m_token)
            throw APIError(0, APIErrorCode::kNoSession);
        const QByteArray answer
            = co_await api.bytes(QStringLiteral("v1/snapshot"), QStringLiteral("GET"), m_token);
        LedgerSnapshot snapshot = APIClient::decodeAnswer<LedgerSnapshot>(answer);
        if (stillSignedInAs(identity) && carries(snapshot, identity))
            setSnapshot(std::move(snapshot));
    } catch (...) {
        failure = std::current_exception();
    }
    // The refusal that led here is what the caller hears about; an expired session found on
    // the way still ends the session.
    if (failure)
        co_await clearExpiredSession(failure);
}

QCoro::Task<void> LedgerStore::postTransaction(TransactionInput input, bool publishError)
{
    return operation(publishError, [this, input]() -> QCoro::Task<void> {
        if (!m_snapshot)
            throw APIError(0, APIErrorCode::kNoSession);
        const SessionIdentity identity = identityOf(*m_snapshot);
        const QByteArray body = Json::encode(input);
        co_await sendCommand(kTransactionsPath, body, identity, postingRereadCode);
    });
}

QCoro::Task<void> LedgerStore::importTransactions(QList<TransactionInput> inputs,
                                                  std::function<void(qint64)> progress,
                                                  std::function<void(qsizetype)> replayed)
{
    return operation(false, [this, inputs, progress, replayed]() -> QCoro::Task<void> {
        if (inputs.isEmpty() || !m_snapshot)
            throw APIError(0, APIErrorCode::kInvalidInput);
        const SessionIdentity identity = identityOf(*m_snapshot);
        qint64 done = 0;
        // The first failure ends the import: rows before it stay recorded, the failing row and
        // those after it are not sent.
        for (qsizetype index = 0; index < inputs.size(); ++index) {
            const TransactionInput &input = inputs.at(index);
            const APIClient api = client();
            if (!m_token)
                throw APIError(0, APIErrorCode::kNoSession);
            QSet<QString> known;
            if (m_snapshot) {
                known.reserve(m_snapshot->transactions.size());
                for (const LedgerTransaction &t : m_snapshot->transactions)
                    known.insert(t.id);
            }
            const QByteArray body = Json::encode(input);
            const QByteArray answer = co_await api.bytes(kTransactionsPath, HTTPMethod::kPost,
                                                         m_token, body, APIClient::Resend::allowed);
            LedgerSnapshot snapshot = APIClient::decodeAnswer<LedgerSnapshot>(answer);
            if (!carries(snapshot, identity))
                throw APIError(0, APIErrorCode::kInvalidResponse);
            const bool recorded = answerRecordsImportedRow(snapshot, known, input);
            setSnapshot(std::move(snapshot));
            ++done;
            if (!recorded && replayed)
                replayed(index);
            if (progress)
                progress(done);
        }
    });
}

QCoro::Task<void> LedgerStore::reverseTransaction(QString id, QString reason)
{
    const QString key = reversalKey(id, reason);
    auto pending = m_reversalRequests.constFind(key);
    const Reversal reversal = pending != m_reversalRequests.constEnd()
        ? *pending
        : Reversal{ reason, QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(),
                    LedgerDay::localGregorian(QDateTime::currentDateTime(),
                                              QTimeZone::systemTimeZone()) };
    // Kept from the first attempt until one succeeds, so a retry after an uncertain failure
    // sends the same key and day, even on a later day.
    m_reversalRequests.insert(key, reversal);
    const QString path
        = QStringLiteral("v1/transactions/") + segment(id) + QStringLiteral("/reverse");
    const QByteArray body = Json::encode(reversal);
    co_await mutate(path, HTTPMethod::kPost, body, true, APIClient::Resend::allowed);
    m_reversalRequests.remove(key);
}
