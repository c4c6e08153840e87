#pragma once

#include "model/LedgerSnapshot.h"
#include "model/Member.h"
#include "model/PendingInvitation.h"

#include <QString>
#include <QTimeZone>

#include <optional>

// The texts of the members page's rows: a member's access summary, an invitation's status and
// validity, and which rows offer the permissions button.
namespace MemberRowText {

// The summary of what a member may do: viewing the company, downloading, then per usable grant
// (one with actions, on an account of the snapshot) the account's name with "Bookkeeping
// enabled" or "View only"; "No account action permissions" when nothing applies.
[[nodiscard]] QString scopeLabel(const Member &member,
                                 const std::optional<LedgerSnapshot> &snapshot,
                                 const QString &locale);

// An RFC 3339 date-time ("2026-03-08T09:30:00Z", with or without a fraction of a second, with
// "Z" or an offset) as year, short month, day, hour and minute in the locale's order, seen in
// `zone`. Any other text (a bare date, a time without zone, garbage) comes back unchanged.
[[nodiscard]] QString formattedDate(const QString &text, const QString &locale,
                                    const QTimeZone &zone = QTimeZone::systemTimeZone());

// The role's name, " · ", then "Expired" for the status "expired" and "Awaiting activation"
// for any other.
[[nodiscard]] QString invitationStatus(const PendingInvitation &invitation, const QString &locale);
// "Valid until" and the formatted expiry.
[[nodiscard]] QString invitationValidity(const PendingInvitation &invitation, const QString &locale,
                                         const QTimeZone &zone = QTimeZone::systemTimeZone());

// A manager may open every member except owners other than themselves; without a snapshot an
// owner's row has no button.
[[nodiscard]] bool offersPermissions(const Member &member, bool canManage,
                                     const std::optional<LedgerSnapshot> &snapshot);

} // namespace MemberRowText
