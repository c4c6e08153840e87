/*
 * Ties the workspace pages to a fixed order and to text names that can be read back. Reading back
 * searches allCases(), so a new page needs an entry both in that list and in the switch of
 * rawValue().
 */
#include "shell/WorkspacePage.h"

const QList<WorkspacePage> &WorkspacePages::allCases()
{
    static const QList<WorkspacePage> cases{ WorkspacePage::summary,   WorkspacePage::ledger,
                                             WorkspacePage::reports,   WorkspacePage::accounts,
                                             WorkspacePage::dividends, WorkspacePage::company };
    return cases;
}

QString WorkspacePages::rawValue(WorkspacePage page)
{
    switch (page) {
    case WorkspacePage::summary:
        return QStringLiteral("summary");
    case WorkspacePage::ledger:
        return QStringLiteral("ledger");
    case WorkspacePage::reports:
        return QStringLiteral("reports");
    case WorkspacePage::accounts:
        return QStringLiteral("accounts");
    case WorkspacePage::dividends:
        return QStringLiteral("dividends");
    case WorkspacePage::company:
        return QStringLiteral("company");
    }
    // Reached only by a value outside the enum, for which a null string is returned.
    return {};
}

// The match is exact and case-sensitive: "ledger" gives the ledger page, while "Ledger" or an
// empty string gives nothing.
std::optional<WorkspacePage> WorkspacePages::fromRawValue(const QString &raw)
{
    for (WorkspacePage page : allCases()) {
        if (rawValue(page) == raw)
            return page;
    }
    return std::nullopt;
}
