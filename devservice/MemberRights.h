#pragma once

#include "model/Member.h"

#include <QSet>
#include <QString>

// The rights the service checks on each request, from the member's own record: the same words
// and rules the client uses to decide what to offer. The service decides; the client only hides.
namespace MemberRights {

// Company permission words a member may hold.
const QSet<QString> &knownPermissions();
// Account action words a grant may hold.
const QSet<QString> &knownActions();

// Active, and "manageCompany" in the permission list, or, without a list, the role "owner".
[[nodiscard]] bool canManage(const Member &member);

} // namespace MemberRights
