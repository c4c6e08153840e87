/*
 * Ties a prepared export to an identity, a scope and evidence of what its file shows, then tests
 * later snapshots against all three. validate() settles identity first, then takes the short path
 * when the snapshot still shares the evidence's record list, or else selects again from scratch.
 * Both paths build new evidence under the stored scope and compare it with the kept one.
 */
#include "csv/LedgerExportAuthorization.h"

#include "csv/LedgerExportEvidence.h"
#include "csv/LedgerExportSelection.h"
#include "service/APIError.h"

LedgerExportAuthorization::LedgerExportAuthorization(const LedgerSnapshot &snapshot,
                                                     const LedgerExportScope &scope)
    : LedgerExportAuthorization(snapshot, scope, LedgerExportSelection(snapshot, scope))
{
}

LedgerExportAuthorization::LedgerExportAuthorization(const LedgerSnapshot &snapshot,
                                                     const LedgerExportScope &scope,
                                                     const LedgerExportSelection &selection)
    : m_companyID(snapshot.company.id), m_userID(snapshot.currentMember.userID),
      m_memberID(snapshot.currentMember.id), m_scope(scope),
      m_evidence(std::make_shared<const LedgerExportEvidence>(snapshot, selection, scope))
{
}

bool LedgerExportAuthorization::matchesIdentity(const LedgerSnapshot &snapshot) const
{
    return snapshot.company.id == m_companyID && snapshot.currentMember.userID == m_userID
        && snapshot.currentMember.id == m_memberID;
}

void LedgerExportAuthorization::requireIdentity(const LedgerSnapshot &snapshot) const
{
    if (!matchesIdentity(snapshot))
        throw APIError(0, LedgerExportCode::kScopeChanged, QString());
}

void LedgerExportAuthorization::validate(const LedgerSnapshot &snapshot) const
{
    // Identity first: another member's rights or data must not be compared at all.
    requireIdentity(snapshot);
    // The snapshot the export was prepared from (its record list shared, so unchanged) selects
    // the same records again: only the checks and what lies beside the records are read anew.
    if (m_evidence->readsSameRecords(snapshot)) {
        // sameRecordsOf() repeats the rights and scope checks, so their errors come before the
        // comparison. A renamed chosen account, for example, passes those checks but makes the
        // evidence differ.
        if (m_evidence->sameRecordsOf(snapshot, m_scope) != *m_evidence)
            throw APIError(0, LedgerExportCode::kChanged, QString());
        return;
    }
    // The constructor throws if a right is gone or the scope no longer fits, so kChanged below is
    // reported only for a scope that is still allowed.
    const LedgerExportSelection selection(snapshot, m_scope);
    if (LedgerExportEvidence(snapshot, selection, m_scope) != *m_evidence)
        throw APIError(0, LedgerExportCode::kChanged, QString());
}

bool operator==(const LedgerExportAuthorization &a, const LedgerExportAuthorization &b)
{
    // Copies share one evidence object, so the pointer test spares them a comparison of the
    // records.
    return a.m_companyID == b.m_companyID && a.m_userID == b.m_userID
        && a.m_memberID == b.m_memberID && a.m_scope == b.m_scope
        && (a.m_evidence == b.m_evidence || *a.m_evidence == *b.m_evidence);
}
