#pragma once

#include "csv/LedgerExportScope.h"
#include "model/LedgerSnapshot.h"

#include <QList>
#include <QString>

#include <memory>

class LedgerExportEvidence;
class LedgerExportSelection;

// Who prepared a ledger export, for which scope, and evidence of everything the file shows.
// The store validates it against its current snapshot and again against a freshly fetched one
// before it writes the prepared file, so a file never leaves the client built from data or
// rights that changed in between.
class LedgerExportAuthorization
{
public:
    // Throws the APIError of the selection (see LedgerExportSelection).
    LedgerExportAuthorization(const LedgerSnapshot &snapshot, const LedgerExportScope &scope);

    [[nodiscard]] const QString &companyID() const { return m_companyID; }
    [[nodiscard]] const QString &userID() const { return m_userID; }
    [[nodiscard]] const QString &memberID() const { return m_memberID; }
    [[nodiscard]] const LedgerExportScope &scope() const { return m_scope; }

    // Whether the snapshot belongs to the same company, user and member. Reads nothing else.
    [[nodiscard]] bool matchesIdentity(const LedgerSnapshot &snapshot) const;
    // Throws status 0 "LEDGER_EXPORT_SCOPE_CHANGED" unless matchesIdentity(); the store checks a
    // fresh snapshot with it before it adopts that snapshot.
    void requireIdentity(const LedgerSnapshot &snapshot) const;

    // Returns when the snapshot still supports the export; otherwise throws APIError, the first
    // failing check deciding: another company, user or member gives status 0
    // "LEDGER_EXPORT_SCOPE_CHANGED"; then the selection's own checks (403 "forbidden" for a lost
    // right, "LEDGER_EXPORT_SCOPE_CHANGED" for a scope that no longer fits); then any difference
    // in what the file shows gives status 0 "LEDGER_EXPORT_CHANGED". Data outside the scope may
    // change freely.
    void validate(const LedgerSnapshot &snapshot) const;

    // Equal when prepared by the same identity for the same scope over what shows the same file.
    friend bool operator==(const LedgerExportAuthorization &, const LedgerExportAuthorization &);

private:
    friend class LedgerExportRequest;

    LedgerExportAuthorization(const LedgerSnapshot &snapshot, const LedgerExportScope &scope,
                              const LedgerExportSelection &selection);

    QString m_companyID;
    QString m_userID;
    QString m_memberID;
    LedgerExportScope m_scope;
    // What the file shows (see LedgerExportEvidence); never changed once made, so copies of a
    // prepared request share it.
    std::shared_ptr<const LedgerExportEvidence> m_evidence;
};
