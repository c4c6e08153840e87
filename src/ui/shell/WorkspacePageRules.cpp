/*
 * Turns a member's access flags into page decisions and keeps no state between calls. The result
 * of showsDividends is meant as the flag that pages takes, while initialPage chooses a start page
 * without seeing the resulting list. A page that a list lacks is mapped to the ledger by fallback,
 * and pages keeps the ledger for every member.
 */
#include "shell/WorkspacePageRules.h"

namespace WorkspacePageRules {

bool showsDividends(const WorkspaceAccess &access, WorkspacePage page, bool capitalActionPresented)
{
    if (access.showsCapitalNavigation)
        return true;
    // All three must hold: on the ledger page the result is false even with an action presented
    // and capital within reach.
    return page == WorkspacePage::dividends && capitalActionPresented && access.canAccessCapital;
}

QList<WorkspacePage> pages(const WorkspaceAccess &access, bool showsDividends)
{
    QList<WorkspacePage> result;
    for (WorkspacePage page : WorkspacePages::allCases()) {
        bool kept = false;
        switch (page) {
        case WorkspacePage::summary:
            // Summary and reports test the same flag in opposite ways, so a member never gets
            // both.
            kept = !access.memberCanViewCompany;
            break;
        case WorkspacePage::ledger:
        case WorkspacePage::company:
            kept = true;
            break;
        case WorkspacePage::reports:
            kept = access.memberCanViewCompany;
            break;
        case WorkspacePage::accounts:
            // The roles are compared exactly, including case, and matter only when neither flag
            // already grants the page.
            kept = access.memberCanViewCompany || access.canManage
                || access.memberRole == QLatin1String("finance")
                || access.memberRole == QLatin1String("partner");
            break;
        case WorkspacePage::dividends:
            kept = showsDividends;
            break;
        }
        if (kept)
            result.append(page);
    }
    return result;
}

WorkspacePage initialPage(const std::optional<QString> &remembered, const WorkspaceAccess &access)
{
    std::optional<WorkspacePage> stored;
    if (remembered)
        stored = WorkspacePages::fromRawValue(*remembered);
    // A company viewer has the reports page in place of the summary.
    if (stored == WorkspacePage::summary && access.memberCanViewCompany)
        stored = WorkspacePage::reports;

    WorkspacePage defaultPage
        = access.memberCanViewCompany ? WorkspacePage::reports : WorkspacePage::summary;
    // This applies only when nothing usable was remembered. With capital navigation on, no
    // accounts in the snapshot and neither right held, the start page is dividends; a single
    // account brings back the summary.
    if (access.snapshotShowsCapitalNavigation && !access.memberCanViewCompany
        && !access.memberCanManage && !access.snapshotHasAccounts)
        defaultPage = WorkspacePage::dividends;

    if (!stored)
        return defaultPage;
    // The accounts page reached only through a finance or partner role is not a start page.
    if (*stored == WorkspacePage::accounts && !access.memberCanViewCompany
        && !access.memberCanManage)
        return defaultPage;
    // Not checked against the listed pages here, so a remembered dividends page comes back even if
    // pages would leave it out; fallback settles that.
    return *stored;
}

WorkspacePage fallback(WorkspacePage page, const QList<WorkspacePage> &pages)
{
    return pages.contains(page) ? page : WorkspacePage::ledger;
}

int shortcutDigit(WorkspacePage page)
{
    // The sidebar button adds this digit to Qt::Key_0, so the digits must stay distinct and within
    // 0 to 9.
    switch (page) {
    case WorkspacePage::summary:
        return 1;
    case WorkspacePage::ledger:
        return 2;
    case WorkspacePage::reports:
        return 6;
    case WorkspacePage::accounts:
        return 3;
    case WorkspacePage::dividends:
        return 5;
    case WorkspacePage::company:
        return 4;
    }
    return 0;
}

QString symbol(WorkspacePage page)
{
    switch (page) {
    case WorkspacePage::summary:
        return QStringLiteral("chart.bar");
    case WorkspacePage::ledger:
        return QStringLiteral("list.bullet");
    case WorkspacePage::reports:
        return QStringLiteral("chart.xyaxis.line");
    case WorkspacePage::accounts:
        return QStringLiteral("wallet.bifold");
    case WorkspacePage::dividends:
        return QStringLiteral("chart.pie");
    case WorkspacePage::company:
        return QStringLiteral("gearshape");
    }
    return {};
}

bool sidebarButtonEnabled(WorkspacePage button, WorkspacePage current,
                          bool settingsNavigationLocked)
{
    if (button == WorkspacePage::company)
        return true;
    // The lock counts only while the company page is the current one; on any other page it
    // disables nothing.
    return !(current == WorkspacePage::company && settingsNavigationLocked);
}

} // namespace WorkspacePageRules
