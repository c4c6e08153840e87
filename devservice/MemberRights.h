#pragma once

#include <QSet>
#include <QString>

// The company permission words a member may be given. The rights they open are answered by the
// member record itself (Member::canManage and friends); the service checks them on each request.
namespace MemberRights {

const QSet<QString> &knownPermissions();

} // namespace MemberRights
