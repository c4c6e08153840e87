// What the service lets go, so that a long run on a machine anyone can reach stays small: sample
// companies past their number, and receipts that no entry ever named.
#include "BookkeepingService.h"

#include "ServiceError.h"

#include <QSet>

#include <algorithm>

bool BookkeepingService::isSampleCompany(const QString &companyID)
{
    const CompanyState *company = companyByID(companyID);
    return company && company->company.demo.has_value();
}

void BookkeepingService::makeRoomForSample()
{
    const auto isSample = [](const auto &company) {
        return company->company.demo.has_value();
    };
    while (std::count_if(m_companies.cbegin(), m_companies.cend(), isSample)
           >= m_limits.maxSampleCompanies) {
        auto oldest = m_companies.end();
        for (auto it = m_companies.begin(); it != m_companies.end(); ++it) {
            if (isSample(*it)
                && (oldest == m_companies.end() || (*it)->lastUse < (*oldest)->lastUse))
                oldest = it;
        }
        // Its sessions end (their calls answer 401 like any expired session), and so do the
        // sample people, unless they joined a company of their own meanwhile.
        const std::unique_ptr<CompanyState> dropped = std::move(*oldest);
        m_companies.erase(oldest);
        m_sessions.revokeCompany(dropped->company.id);
        for (const Member &member : dropped->members) {
            const bool elsewhere
                = std::any_of(m_companies.cbegin(), m_companies.cend(), [&](const auto &company) {
                      return company->memberOfUser(member.userID) != nullptr;
                  });
            if (!elsewhere)
                m_users.remove(member.userID);
        }
    }
}

void BookkeepingService::checkUnlinkedRoom(const CompanyState &company, const QString &memberID,
                                           qint64 bytes) const
{
    const UnlinkedReceipts::Share held = company.unlinkedReceipts.heldBy(memberID);
    if (held.receipts >= m_limits.maxUnlinkedReceipts
        || held.bytes + bytes > m_limits.maxUnlinkedReceiptBytes)
        throw ServiceError(429, QStringLiteral("unlinked_receipt_limit"),
                           QStringLiteral("Too many receipts are waiting for an entry; link them "
                                          "or wait until unlinked ones expire."));
}

void BookkeepingService::dropStaleReceipts()
{
    const qint64 now = m_clock.now().toMSecsSinceEpoch();
    // Whole seconds since the upload, counted towards zero as QDateTime::secsTo counts them.
    const auto expired = [&](qint64 uploadedMs) {
        return (now - uploadedMs) / 1000 >= m_limits.unlinkedReceiptSeconds;
    };
    for (const auto &company : m_companies) {
        if (company->unlinkedReceipts.isEmpty())
            continue;
        const QList<QString> stale = company->unlinkedReceipts.takeExpired(expired);
        if (stale.isEmpty())
            continue;
        const QSet<QString> dropped(stale.cbegin(), stale.cend());
        company->attachments.removeIf([&](const Attachment &attachment) {
            return !attachment.transactionID && dropped.contains(attachment.id);
        });
        for (const QString &id : stale)
            company->attachmentData.remove(id);
    }
}
