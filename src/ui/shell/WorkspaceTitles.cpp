/*
 * Picks a page's title text from the member's rights and looks it up in the copy table that holds
 * it, while everyTitle() runs that same choice over the supported locales, the mixes of rights and
 * the pages, so its list follows any change in title().
 */
#include "shell/WorkspaceTitles.h"

#include "foundation/AccessCopy.h"
#include "foundation/ShellCopy.h"
#include "language/AppLanguage.h"
#include "shared/CapitalCopy.h"
#include "shared/FinancialSettingsCopy.h"
#include "shell/WorkspaceCopy.h"

namespace WorkspaceTitles {

QString title(WorkspacePage page, const WorkspaceAccess &access, const QString &locale)
{
    switch (page) {
    case WorkspacePage::summary:
        return access.memberCanViewCompany ? ShellCopy::text(QStringLiteral("overview"), locale)
                                           : AccessCopy::text(QStringLiteral("myWork"), locale);
    case WorkspacePage::ledger:
        return access.memberCanViewCompany ? ShellCopy::text(QStringLiteral("ledger"), locale)
                                           : AccessCopy::text(QStringLiteral("myLedger"), locale);
    case WorkspacePage::reports:
        return WorkspaceCopy::text(QStringLiteral("reports"), locale);
    case WorkspacePage::accounts:
        return ShellCopy::text(QStringLiteral("accounts"), locale);
    case WorkspacePage::dividends:
        // With both features off the page still takes the general title.
        return access.contributionsEnabled || !access.dividendsEnabled
            ? CapitalCopy::text(QStringLiteral("title"), locale)
            : CapitalCopy::text(QStringLiteral("dividends"), locale);
    case WorkspacePage::company:
        return FinancialSettingsCopy::text(QStringLiteral("settings"), locale);
    }
    return {};
}

QStringList everyTitle()
{
    QStringList titles;
    for (const QString &locale : AppLanguage::supportedLocales()) {
        // One bit for each of the three rights title() reads, so 2 x 2 x 2 = 8 mixes: variant 5
        // (binary 101) may view the company, with contributions off and dividends on. Another
        // right read there needs another bit here.
        for (int variant = 0; variant < 8; ++variant) {
            WorkspaceAccess access;
            access.memberCanViewCompany = variant & 1;
            access.contributionsEnabled = variant & 2;
            access.dividendsEnabled = variant & 4;
            for (WorkspacePage page : WorkspacePages::allCases()) {
                const QString text = title(page, access, locale);
                // Different mixes often give equal texts; each is kept once.
                if (!titles.contains(text))
                    titles.append(text);
            }
        }
    }
    return titles;
}

} // namespace WorkspaceTitles
