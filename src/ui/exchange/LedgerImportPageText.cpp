/*
 * Composes the import page's longer messages from the keyed texts: the start date rule, the capped
 * issue list and the result of a run. Each function depends only on its arguments, so they can be
 * called in any order.
 */
#include "exchange/LedgerImportPageText.h"

#include "exchange/LedgerImportCopy.h"

namespace LedgerImportPageText {

QString startRule(const std::optional<LedgerSnapshot> &snapshot, const QString &locale)
{
    // The tests run left to right, so nothing empty is dereferenced; a missing snapshot, settings
    // or date gives the open wording.
    if (snapshot && snapshot->financialSettings
        && snapshot->financialSettings->bookkeepingStartDate)
        return LedgerImportCopy::text(QStringLiteral("lockedStart"), locale,
                                      { *snapshot->financialSettings->bookkeepingStartDate });
    return LedgerImportCopy::text(QStringLiteral("openStart"), locale);
}

QStringList issueLines(const LedgerImportPlan &plan, const QString &locale)
{
    QStringList lines;
    const qsizetype shown = std::min<qsizetype>(plan.issues.size(), kShownIssues);
    for (qsizetype i = 0; i < shown; ++i) {
        const LedgerImportIssue &issue = plan.issues.at(i);
        lines.append(
            LedgerImportCopy::text(QStringLiteral("line"), locale, { QString::number(issue.line) })
            + LedgerImportCopy::text(issue.message(), locale));
    }
    // Counts only what was cut off: three issues beyond the cap add "3 more issues", while exactly
    // the cap adds nothing.
    if (plan.issues.size() > kShownIssues)
        lines.append(
            LedgerImportCopy::text(QStringLiteral("more"), locale,
                                   { QString::number(plan.issues.size() - kShownIssues) }));
    return lines;
}

QString runOutcome(qint64 recorded, const QList<int> &replayedLines,
                   const std::optional<QString> &failure, const QString &locale)
{
    const QString count = QString::number(recorded);
    // The failure is appended after formatting, so a "%d" inside it stays literal.
    QString text = failure
        ? LedgerImportCopy::text(QStringLiteral("interrupted"), locale, { count }) + u' ' + *failure
        : LedgerImportCopy::text(QStringLiteral("done"), locale, { count });
    if (!replayedLines.isEmpty()) {
        QStringList numbers;
        for (int line : replayedLines)
            numbers.append(QString::number(line));
        const QString separator = LedgerImportCopy::text(QStringLiteral("lineSeparator"), locale);
        text += u' '
            + LedgerImportCopy::text(QStringLiteral("replayed"), locale,
                                     { numbers.join(separator) });
    }
    return text;
}

} // namespace LedgerImportPageText
