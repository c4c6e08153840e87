/*
 * Turns members and pending invitations into the strings of the members page, and decides which
 * rows get a permissions button. The functions keep no state that changes: the locale, snapshot
 * and zone come from the caller. Wording is fetched by key from the copy tables, and input that
 * cannot be formatted or matched is returned as it came or left out.
 */
#include "members/MemberRowText.h"

#include "foundation/AccessCopy.h"
#include "foundation/MemberAccessCopy.h"
#include "period/IcuDateFormat.h"
#include "shared/CompanyIdentityCopy.h"
#include "shared/SnapshotAccount.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Joins the parts of a summary as well as an account's name and its access, so one grant fills two
// segments.
const QString kRowSeparator = QStringLiteral(" · ");

} // namespace

namespace MemberRowText {

QString scopeLabel(const Member &member, const std::optional<LedgerSnapshot> &snapshot,
                   const QString &locale)
{
    QStringList parts;
    if (member.canViewCompany())
        parts.append(AccessCopy::text(QStringLiteral("viewCompany"), locale));
    if (member.canExport())
        parts.append(AccessCopy::text(QStringLiteral("exportData"), locale));
    // Absent grants count as an empty list. A grant without actions, or on an account that is not
    // found, adds nothing to the summary.
    for (const AccountGrant &grant : member.accountGrants.value_or(QList<AccountGrant>{})) {
        if (grant.actions.isEmpty())
            continue;
        const Account *account = snapshotAccount(snapshot, grant.accountID);
        if (!account)
            continue;
        // One action besides "view" is enough: {"view", "expense"} gives "record", {"view"} alone
        // gives "readOnly".
        const bool records = std::any_of(grant.actions.cbegin(), grant.actions.cend(),
                                         [](const QString &a) { return a != u"view"; });
        parts.append(account->name + kRowSeparator
                     + MemberAccessCopy::text(
                         records ? QStringLiteral("record") : QStringLiteral("readOnly"), locale));
    }
    if (parts.isEmpty())
        return AccessCopy::text(QStringLiteral("noActions"), locale);
    return parts.join(kRowSeparator);
}

QString formattedDate(const QString &text, const QString &locale, const QTimeZone &zone)
{
    // Qt's own ISO reading also takes bare dates and times without a zone, which name no
    // instant; only the internet date-time shape is read, to the very end (no line break).
    static const QRegularExpression shape(
        QStringLiteral(R"(^(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2})(\.\d+)?(Z|[+-]\d{2}:\d{2})\z)"));
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch())
        return text;
    // The fraction never changes the minute shown, and Qt reads only a few of its digits.
    const QDateTime moment
        = QDateTime::fromString(match.captured(1) + match.captured(3), Qt::ISODate);
    // The pattern checks digits, not the calendar: "2026-02-30T09:30:00Z" passes it but is no
    // valid date, and comes back as it was.
    if (!moment.isValid())
        return text;
    return IcuDateFormat::instant(moment, locale, QStringLiteral("yMMMdjm"), zone);
}

QString invitationStatus(const PendingInvitation &invitation, const QString &locale)
{
    const QString state
        = invitation.status == u"expired" ? QStringLiteral("expired") : QStringLiteral("pending");
    return AccessCopy::role(invitation.role, locale) + kRowSeparator
        + CompanyIdentityCopy::text(state, locale);
}

// An expiry that formattedDate cannot read still appears after the label, in its raw form.
QString invitationValidity(const PendingInvitation &invitation, const QString &locale,
                           const QTimeZone &zone)
{
    return CompanyIdentityCopy::text(QStringLiteral("expires"), locale) + QLatin1Char(' ')
        + formattedDate(invitation.expiresAt, locale, zone);
}

bool offersPermissions(const Member &member, bool canManage,
                       const std::optional<LedgerSnapshot> &snapshot)
{
    if (!canManage)
        return false;
    // The snapshot matters for owners alone; any other role is open to a manager even without one.
    if (member.role != u"owner")
        return true;
    return snapshot && snapshot->currentMember.id == member.id;
}

} // namespace MemberRowText
