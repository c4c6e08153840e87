// What the service lets go, so that a long run on a machine anyone can reach stays small: sample
// companies past their number, and receipts that no entry ever named.
#include "BookkeepingService.h"

#include "ServiceError.h"

#include <QSet>

#include <algorithm>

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
    qint64 held = bytes;
    for (auto it = company.attachmentUploaders.cbegin(); it != company.attachmentUploaders.cend();
         ++it) {
        if (it.value() == memberID)
            held += company.attachmentData.value(it.key()).size();
    }
    if (held > m_limits.maxUnlinkedReceiptBytes)
        throw ServiceError(429, QStringLiteral("unlinked_receipt_limit"),
                           QStringLiteral("Too many receipts are waiting for an entry; link them "
                                          "or wait until unlinked ones expire."));
}

void BookkeepingService::dropStaleReceipts()
{
    const QDateTime now = m_clock.now();
    for (const auto &company : m_companies) {
        if (company->attachmentUploaders.isEmpty())
            continue;
        QSet<QString> stale;
        for (const Attachment &attachment : std::as_const(company->attachments)) {
            const QDateTime uploaded
                = QDateTime::fromString(attachment.createdAt, Qt::ISODateWithMs);
            if (company->attachmentUploaders.contains(attachment.id)
                && uploaded.secsTo(now) >= m_limits.unlinkedReceiptSeconds)
                stale.insert(attachment.id);
        }
        if (stale.isEmpty())
            continue;
        company->attachments.removeIf(
            [&](const Attachment &attachment) { return stale.contains(attachment.id); });
        for (const QString &id : std::as_const(stale)) {
            company->attachmentData.remove(id);
            company->attachmentUploaders.remove(id);
        }
    }
}
