#pragma once

#include "model/LedgerSnapshot.h"

// The approved company "Mai Trading" and its active owner Mai (no permission list), as a scripted
// service answers a sign-in; each test adds the accounts, records or settings its point needs.
inline LedgerSnapshot scriptedOwnerSnapshot()
{
    LedgerSnapshot s;
    s.company.id = QStringLiteral("cmp_1");
    s.company.name = QStringLiteral("Mai Trading");
    s.company.createdAt = QStringLiteral("2026-01-01T00:00:00Z");
    s.currentMember.id = QStringLiteral("mem_1");
    s.currentMember.userID = QStringLiteral("usr_1");
    s.currentMember.name = QStringLiteral("Mai");
    s.currentMember.role = QStringLiteral("owner");
    s.currentMember.locale = QStringLiteral("en-US");
    s.currentMember.active = true;
    s.members = { s.currentMember };
    return s;
}
