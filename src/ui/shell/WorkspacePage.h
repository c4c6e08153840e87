#pragma once

#include <QList>
#include <QString>

#include <optional>

// The six pages of the workspace, in page-list order; the raw value is the case name.
enum class WorkspacePage { summary, ledger, reports, accounts, dividends, company };

namespace WorkspacePages {
[[nodiscard]] const QList<WorkspacePage> &allCases();
[[nodiscard]] QString rawValue(WorkspacePage page);
[[nodiscard]] std::optional<WorkspacePage> fromRawValue(const QString &raw);
} // namespace WorkspacePages
