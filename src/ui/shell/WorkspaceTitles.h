#pragma once

#include "shell/WorkspaceAccess.h"
#include "shell/WorkspacePage.h"

#include <QString>
#include <QStringList>

// The title of a workspace page in an interface locale: what the sidebar button says and the
// page header shows. A member who may not view the company sees their own bookkeeping and
// ledger; the capital page is called after dividends only when dividends are its one feature.
namespace WorkspaceTitles {

[[nodiscard]] QString title(WorkspacePage page, const WorkspaceAccess &access,
                            const QString &locale);

// Every title a page can carry, for any member in any interface locale: what a column that
// never changes width with the role or the language has to fit.
[[nodiscard]] QStringList everyTitle();

} // namespace WorkspaceTitles
