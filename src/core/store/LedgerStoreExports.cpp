// Export files: the ledger, capital and dividend CSV files written into private folders of their
// own, and the check of a report export before the report page writes its file. Every
// asynchronous export decides on a snapshot read afresh from the service, so it never rests on
// data or rights older than the user's request.
#include "store/LedgerStoreOperation.h"

#include "csv/CapitalCSV.h"
#include "csv/DividendCSV.h"
#include "csv/LedgerCSV.h"
#include "service/APIError.h"
#include "store/BackgroundWork.h"
#include "store/PrivateExportFolder.h"

#include <QFileInfo>

using BackgroundWork::Priority;

namespace {

const QString kLedgerPrefix = QStringLiteral("pelloran-");
const QString kCapitalPrefix = QStringLiteral("pelloran-capital-");
const QString kDividendsPrefix = QStringLiteral("pelloran-dividends-");

QByteArray ledgerFile(const LedgerSnapshot &snapshot, const QString &locale)
{
    return LedgerCSV::render(snapshot, locale, LedgerCSVOptions{ false }).toUtf8();
}

} // namespace

QCoro::Task<LedgerSnapshot> LedgerStore::fetchFreshSnapshot()
{
    const APIClient api = client();
    if (!m_token)
        throw APIError(0, APIErrorCode::kNoSession);
    const QString path = QStringLiteral("v1/snapshot");
    const QString method = QStringLiteral("GET");
    const QByteArray answer = co_await api.bytes(path, method, m_token);
    co_return APIClient::decodeAnswer<LedgerSnapshot>(answer);
}

void LedgerStore::recordExportFolder(const QString &filePath)
{
    m_temporaryDirectories.append(QFileInfo(filePath).absolutePath());
}

void LedgerStore::discardExportFile(const QString &filePath)
{
    // Only a folder this store made and still holds: the path came through a page.
    const QString folder = QFileInfo(filePath).absolutePath();
    if (!m_temporaryDirectories.removeOne(folder))
        return;
    PrivateExportFolder::removeFolder(folder);
}

QCoro::Task<QString> LedgerStore::writeExportInBackground(QByteArray bytes, QString filename)
{
    const auto write = [bytes, filename] {
        return PrivateExportFolder::makePrivateFile(bytes, filename);
    };
    const QString path = co_await BackgroundWork::run(Priority::UserInitiated, write);
    // Recorded only once the file is complete; a failed write left no folder behind.
    recordExportFolder(path);
    co_return path;
}

QString LedgerStore::exportCSV()
{
    if (!m_snapshot)
        throw APIError(0, APIErrorCode::kNoSession);
    if (!m_snapshot->currentMember.canExport())
        throw APIError::forbidden();
    const QString path = PrivateExportFolder::makePrivateFile(
        ledgerFile(*m_snapshot, locale()), PrivateExportFolder::uniqueCSVName(kLedgerPrefix));
    recordExportFolder(path);
    return path;
}

QCoro::Task<QString> LedgerStore::exportCSVAsync()
{
    return operation(true, [this]() -> QCoro::Task<QString> {
        LedgerSnapshot fresh = co_await fetchFreshSnapshot();
        setSnapshot(fresh);
        if (!fresh.currentMember.canExport())
            throw APIError::forbidden();
        const QString language = locale();
        const QString filename = PrivateExportFolder::uniqueCSVName(kLedgerPrefix);
        const auto write = [fresh = std::move(fresh), language, filename] {
            return PrivateExportFolder::makePrivateFile(ledgerFile(fresh, language), filename);
        };
        const QString path = co_await BackgroundWork::run(Priority::UserInitiated, write);
        recordExportFolder(path);
        co_return path;
    });
}

QCoro::Task<QString> LedgerStore::exportCSVAsync(LedgerExportRequest request, bool publishError)
{
    return operation(publishError, [this, request]() -> QCoro::Task<QString> {
        if (!m_snapshot)
            throw APIError(0, APIErrorCode::kNoSession);
        const LedgerExportAuthorization &authorization = request.authorization();
        authorization.validate(*m_snapshot);
        LedgerSnapshot fresh = co_await fetchFreshSnapshot();
        // Another company's or member's data is never published by an export.
        authorization.requireIdentity(fresh);
        checkApproval(fresh);
        setSnapshot(fresh);
        authorization.validate(fresh);
        // The name was built from service data; it is reduced to one plain file name so it can
        // only ever land inside the export's own folder.
        const QByteArray bytes = request.fileBytes();
        const QString filename = PrivateExportFolder::safeCSVName(request.filename());
        const QString path = co_await writeExportInBackground(bytes, filename);
        co_return path;
    });
}

QCoro::Task<QString> LedgerStore::exportCapitalCSVAsync()
{
    return operation(true, [this]() -> QCoro::Task<QString> {
        if (!m_snapshot)
            throw APIError(0, APIErrorCode::kNoSession);
        const QString companyID = m_snapshot->company.id;
        const QString memberID = m_snapshot->currentMember.id;
        LedgerSnapshot fresh = co_await fetchFreshSnapshot();
        if (!m_snapshot)
            throw APIError(0, APIErrorCode::kNoSession);
        // The session is still there, so this is not an expiry: the export was asked for
        // another company or member than the one now signed in.
        if (m_snapshot->company.id != companyID || m_snapshot->currentMember.id != memberID)
            throw APIError(0, APIErrorCode::kCapitalExportScopeChanged);
        setSnapshot(fresh);
        if (!fresh.currentMember.canExportCapital() || !fresh.capital)
            throw APIError::forbidden();
        const QString path = PrivateExportFolder::makePrivateFile(
            CapitalCSV::render(*fresh.capital).toUtf8(),
            PrivateExportFolder::uniqueCSVName(kCapitalPrefix));
        recordExportFolder(path);
        co_return path;
    });
}

QCoro::Task<QString> LedgerStore::exportDividendsCSVAsync()
{
    return operation(true, [this]() -> QCoro::Task<QString> {
        LedgerSnapshot fresh = co_await fetchFreshSnapshot();
        setSnapshot(fresh);
        if (!fresh.currentMember.canExportDividends() || !fresh.dividends)
            throw APIError::forbidden();
        const QString language = locale();
        const QString filename = PrivateExportFolder::uniqueCSVName(kDividendsPrefix);
        const auto write = [book = *fresh.dividends, language, filename] {
            return PrivateExportFolder::makePrivateFile(
                DividendCSV::render(book, language).toUtf8(), filename);
        };
        const QString path = co_await BackgroundWork::run(Priority::UserInitiated, write);
        recordExportFolder(path);
        co_return path;
    });
}

QCoro::Task<void> LedgerStore::validateReportExport(ReportExportAuthorization authorization,
                                                    bool publishError)
{
    return operation(publishError, [this, authorization]() -> QCoro::Task<void> {
        if (!m_snapshot)
            throw APIError(0, APIErrorCode::kNoSession);
        authorization.validate(*m_snapshot);
        LedgerSnapshot fresh = co_await fetchFreshSnapshot();
        if (!m_snapshot || !authorization.matchesIdentity(*m_snapshot)
            || !authorization.matchesIdentity(fresh))
            throw APIError(0, ReportExportCode::kScopeChanged);
        checkApproval(fresh);
        setSnapshot(fresh);
        authorization.validate(fresh);
    });
}
