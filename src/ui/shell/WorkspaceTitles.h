#pragma once

#include "shell/WorkspaceAccess.h"
#include "shell/WorkspacePage.h"

#include <QString>

// The title of a workspace page in an interface locale: what the sidebar button says and the
// page header shows. A member who may not view the company sees their own bookkeeping and
// ledger; the capital page is called after dividends only when dividends are its one feature.
namespace WorkspaceTitles {

[[nodiscard]] QString title(WorkspacePage page, const WorkspaceAccess &access,
                            const QString &locale);

} // namespace WorkspaceTitles
