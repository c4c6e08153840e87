// Recording transactions: one posting, an import of many rows, and reversals that a retry
// resends unchanged. Also the steps every command that names its company and member shares:
// the identity check and the re-read of the snapshot after a refusal.
#include "store/LedgerStoreOperation.h"

#include "model/JsonCodec.h"
#include "model/LedgerDay.h"
#include "model/SnapshotHead.h"
#include "service/APIError.h"
#include "service/ShortBalance.h"
#include "store/BackgroundWork.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QSet>
#include <QStringList>
#include <QTimeZone>
#include <QUuid>

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace {

const QString kTransactionsPath = QStringLiteral("v1/transactions");

// Whether an answer holds a record of the row that the books before it did not: the service
// answers a key it already holds with its current books and records nothing.
bool answerRecordsImportedRow(const SnapshotHead &answer, const TransactionInput &row)
{
    for (const SnapshotHead::Entry &t : answer.unseen) {
        if (t.kind == row.kind && t.date == row.date && t.note == row.note)
            return true;
    }
    return false;
}

// The task out of its slot, which is left empty whatever the task's outcome.
template <class T> QCoro::Task<T> takeTask(std::optional<QCoro::Task<T>> &slot)
{
    QCoro::Task<T> task = std::move(*slot);
    slot.reset();
    return task;
}

// While rows are still going out, the import installs a snapshot at most every 400 ms, and
// waits at least four times as long as the last install took from the start of its decode:
// decoding a large company's snapshot and redrawing every page that reads it costs more than
// several rows, and should take no more than a fifth of the run. The count of confirmed rows
// moves with each row.
constexpr qint64 kImportInstallIntervalMs = 400;
constexpr qint64 kImportInstallShare = 4;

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
        // Keyed: a resend after a connection closed unanswered is answered as the first.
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
    // A short balance is told for the account the entry draws on.
    auto wording = [this, input](const std::exception_ptr &failure, const QString &locale) {
        const Account *drawn
            = m_snapshot ? ShortBalance::drawnAccount(input, *m_snapshot) : nullptr;
        return ShortBalance::ordinaryAccountMessage(failure, drawn, locale);
    };
    return operation(
        publishError,
        [this, input]() -> QCoro::Task<void> {
            if (!m_snapshot)
                throw APIError(0, APIErrorCode::kNoSession);
            const SessionIdentity identity = identityOf(*m_snapshot);
            const QByteArray body = Json::encode(input);
            co_await sendCommand(kTransactionsPath, body, identity, postingRereadCode);
        },
        wording);
}

QCoro::Task<void> LedgerStore::importTransactions(QList<TransactionInput> inputs,
                                                  std::function<void(qint64)> progress,
                                                  std::function<void(qsizetype)> replayed)
{
    return operation(false, [this, inputs, progress, replayed]() -> QCoro::Task<void> {
        if (inputs.isEmpty() || !m_snapshot)
            throw APIError(0, APIErrorCode::kInvalidInput);
        const SessionIdentity identity = identityOf(*m_snapshot);
        // Each answer is checked by its head only, read off this thread (a large company's
        // answer takes a good part of a second to pass over); the last accepted one waits in
        // `latest` until it is decoded off this thread too and installed (see
        // kImportInstallIntervalMs). The reads share the reader and the ids seen so far, which
        // only one read at a time touches.
        std::shared_ptr<SnapshotHead::Reader> heads;
        {
            // Named and scoped: the work is let go (with its share of the records) once it ran,
            // and GCC 12 mishandles a lambda with captures that is a temporary of a co_await.
            const auto readerKnowing = [known = m_snapshot->transactions] {
                QSet<QByteArray> ids;
                ids.reserve(known.size());
                for (const LedgerTransaction &t : known)
                    ids.insert(t.id.toUtf8());
                return std::make_shared<SnapshotHead::Reader>(std::move(ids));
            };
            heads = co_await BackgroundWork::run(BackgroundWork::Priority::UserInitiated,
                                                 readerKnowing);
        }
        const auto readHead = [heads](QByteArray answer) {
            return BackgroundWork::run(BackgroundWork::Priority::UserInitiated,
                                       [heads, answer] { return heads->read(answer); });
        };
        std::optional<QByteArray> latest;
        QByteArray spare; // an answer no longer needed, whose memory takes the next one
        // When no answer's memory is free for the next one (after the first row, and when the
        // last answer goes to be decoded), memory is made ready off this thread: faulting in
        // tens of megabytes here would stall the page.
        std::optional<QCoro::Task<QByteArray>> preparing;
        const auto prepareMemory = [](qsizetype size) {
            return BackgroundWork::run(BackgroundWork::Priority::UserInitiated, [size] {
                QByteArray memory(size, '\0');
                memory.resize(0); // keeps the allocation
                return memory;
            });
        };
        std::optional<QCoro::Task<LedgerSnapshot>> decoding;
        QElapsedTimer sinceInstall;
        sinceInstall.start();
        QElapsedTimer sinceDecodeStart;
        sinceDecodeStart.start();
        qint64 installInterval = kImportInstallIntervalMs;
        const auto install = [this, &identity, &sinceInstall, &sinceDecodeStart,
                              &installInterval](LedgerSnapshot snapshot) {
            // The store's own session may have ended while the rows went out.
            if (stillSignedInAs(identity))
                setSnapshot(std::move(snapshot));
            installInterval = std::max(kImportInstallIntervalMs,
                                       kImportInstallShare * sinceDecodeStart.elapsed());
            sinceInstall.restart();
        };
        const auto decodeLater = [](QByteArray answer) {
            return BackgroundWork::run(BackgroundWork::Priority::UserInitiated, [answer] {
                return APIClient::decodeAnswer<LedgerSnapshot>(answer);
            });
        };

        std::exception_ptr failure;
        qint64 done = 0;
        // The first failure ends the import: rows before it stay recorded, the failing row and
        // those after it are not sent.
        try {
            for (qsizetype index = 0; index < inputs.size(); ++index) {
                const TransactionInput &input = inputs.at(index);
                const APIClient api = client();
                if (!m_token)
                    throw APIError(0, APIErrorCode::kNoSession);
                const QByteArray body = Json::encode(input);
                // Waiting for prepared memory keeps the page answering; faulting it in here
                // would not.
                if (preparing && (preparing->isReady() || spare.capacity() == 0)) {
                    QByteArray memory = co_await takeTask(preparing);
                    if (spare.capacity() < memory.capacity())
                        spare = std::move(memory);
                }
                QByteArray answer
                    = co_await api.bytes(kTransactionsPath, HTTPMethod::kPost, m_token, body,
                                         APIClient::Resend::allowed, std::exchange(spare, {}));
                SnapshotHead head;
                try {
                    head = co_await readHead(answer);
                } catch (const Json::DecodeError &) {
                    throw APIError(0, APIErrorCode::kInvalidResponse);
                }
                if (head.companyID != identity.companyID || head.memberID != identity.memberID)
                    throw APIError(0, APIErrorCode::kInvalidResponse);
                const bool recorded = answerRecordsImportedRow(head, input);
                const qsizetype room = answer.capacity();
                if (latest)
                    spare = std::exchange(*latest, std::move(answer));
                else
                    latest = std::move(answer);
                ++done;
                if (!recorded && replayed)
                    replayed(index);
                if (progress)
                    progress(done);
                if (decoding && decoding->isReady())
                    install(co_await takeTask(decoding));
                if (!decoding && sinceInstall.elapsed() >= installInterval) {
                    sinceDecodeStart.restart();
                    decoding.emplace(decodeLater(std::move(*latest)));
                    latest.reset();
                }
                if (spare.capacity() == 0 && !preparing && index + 1 < inputs.size())
                    preparing.emplace(prepareMemory(room));
            }
        } catch (...) {
            failure = std::current_exception();
        }
        // Whatever ended the run, the store shows the books of the last accepted row before
        // the caller hears of it.
        try {
            if (decoding)
                install(co_await takeTask(decoding));
            if (latest)
                install(co_await decodeLater(std::move(*latest)));
            if (preparing)
                (void)co_await takeTask(preparing); // no work is left running after the run
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
        if (failure)
            std::rethrow_exception(failure);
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
