#pragma once

#include "model/Account.h"
#include "model/Category.h"
#include "model/LedgerSnapshot.h"
#include "model/LedgerTransaction.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// Who prepared a report export, which currency and accounts it covers, and a copy of everything
// the report's figures rest on. The store validates it against its current snapshot and a
// freshly fetched one before the report page writes the file, so a report never leaves the
// client built from data or rights that changed in between. A plain value; no input or output.
class ReportExportAuthorization
{
public:
    // What the figures rest on; every list sorted by id so the service's order never matters.
    struct Evidence
    {
        QString companyName;
        QList<Account> accounts; // the covered accounts, whole records
        QList<LedgerTransaction> transactions; // with a leg on a covered account in the currency
        QList<Category> categories; // all of them, archived ones included
        std::optional<QString> bookkeepingStartDate;
        std::optional<QString> initializationMode;

        Evidence(const LedgerSnapshot &snapshot, const QSet<QString> &accountIDs,
                 const QString &currency);
        friend bool operator==(const Evidence &, const Evidence &) = default;
    };

    // Throws APIError: status 0 "REPORT_EXPORT_SCOPE_CHANGED" for an empty currency or account
    // set (before anything else) and for an all-visible claim that does not hold; 403
    // "forbidden" when the access check fails.
    ReportExportAuthorization(const LedgerSnapshot &snapshot, const QSet<QString> &accountIDs,
                              const QString &currency, bool includesAllVisibleAccounts);

    [[nodiscard]] const QString &companyID() const { return m_companyID; }
    [[nodiscard]] const QString &userID() const { return m_userID; }
    [[nodiscard]] const QString &memberID() const { return m_memberID; }
    [[nodiscard]] const QString &currency() const { return m_currency; }
    [[nodiscard]] const QSet<QString> &accountIDs() const { return m_accountIDs; }
    [[nodiscard]] bool includesAllVisibleAccounts() const { return m_includesAllVisibleAccounts; }
    [[nodiscard]] const Evidence &evidence() const { return m_evidence; }

    // Same company, member and user.
    [[nodiscard]] bool matchesIdentity(const LedgerSnapshot &snapshot) const;

    // Returns when the snapshot still supports the export; otherwise throws APIError, the first
    // failing step deciding: another company, member or user gives status 0
    // "REPORT_EXPORT_SCOPE_CHANGED"; a failed access check 403 "forbidden"; a changed visible
    // set (with the all-visible claim) or any change in the evidence status 0
    // "REPORT_EXPORT_CHANGED".
    void validate(const LedgerSnapshot &snapshot) const;

    // The accounts holding `currency` that the snapshot's member may view.
    [[nodiscard]] static QSet<QString> visibleIDs(const LedgerSnapshot &snapshot,
                                                  const QString &currency);
    // Approved company, active member, "viewCompany" and "exportData" (or, without a permission
    // list, the role "owner" or "admin"), every account visible; else 403 "forbidden".
    static void requireAccess(const LedgerSnapshot &snapshot, const QSet<QString> &accountIDs,
                              const QString &currency);

    friend bool operator==(const ReportExportAuthorization &, const ReportExportAuthorization &)
        = default;

private:
    QString m_companyID;
    QString m_userID;
    QString m_memberID;
    QString m_currency;
    QSet<QString> m_accountIDs;
    bool m_includesAllVisibleAccounts = false;
    Evidence m_evidence;
};

// The client's own codes of a refused report export (status 0, empty message).
namespace ReportExportCode {
inline const QString kScopeChanged = QStringLiteral("REPORT_EXPORT_SCOPE_CHANGED");
inline const QString kChanged = QStringLiteral("REPORT_EXPORT_CHANGED");
} // namespace ReportExportCode
