#pragma once

#include "shell/WorkspaceAccess.h"
#include "shell/WorkspacePage.h"

#include <QList>
#include <QString>

#include <optional>

// Which pages a member gets, which one the workspace opens on, and where it goes when the shown
// page leaves the list.
namespace WorkspacePageRules {

// The capital page stays listed while it shows one of its action sheets and the member may
// still reach capital, so that a refreshed snapshot switching capital off mid-edit does not
// pull the page out from under the sheet.
[[nodiscard]] bool showsDividends(const WorkspaceAccess &access, WorkspacePage page,
                                  bool capitalActionPresented);

// The member's pages in case order.
[[nodiscard]] QList<WorkspacePage> pages(const WorkspaceAccess &access, bool showsDividends);

// The page a new workspace opens on, from the remembered text (absent when nothing was
// remembered). Only an exact raw value names a page.
[[nodiscard]] WorkspacePage initialPage(const std::optional<QString> &remembered,
                                        const WorkspaceAccess &access);

// `page` while listed, the ledger otherwise.
[[nodiscard]] WorkspacePage fallback(WorkspacePage page, const QList<WorkspacePage> &pages);

// The digit of the page's Ctrl shortcut; not the case order.
[[nodiscard]] int shortcutDigit(WorkspacePage page);
// The symbol drawn on the page's sidebar button.
[[nodiscard]] QString symbol(WorkspacePage page);

// Whether a sidebar button may switch pages: not while an edit on the settings page holds the
// navigation, except the settings button itself.
[[nodiscard]] bool sidebarButtonEnabled(WorkspacePage button, WorkspacePage current,
                                        bool settingsNavigationLocked);

} // namespace WorkspacePageRules
