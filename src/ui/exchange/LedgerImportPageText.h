#pragma once

#include "csv/LedgerImportPlan.h"
#include "model/LedgerSnapshot.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The texts of the import page that follow from its state, apart from any widget.
namespace LedgerImportPageText {

// The plan card lists at most this many issues.
inline constexpr int kShownIssues = 12;

// The last sentence of the introduction: the locked start date exactly as stored, or the advice
// for a company without one.
[[nodiscard]] QString startRule(const std::optional<LedgerSnapshot> &snapshot,
                                const QString &locale);

// The plan card's issue lines: up to twelve "line N: text" lines in the plan's order, then the
// count of the rest when there are more.
[[nodiscard]] QStringList issueLines(const LedgerImportPlan &plan, const QString &locale);

// The status line after a run: how many rows this run recorded, the failure when it stopped,
// and the file lines the service already held (recorded before, not again).
[[nodiscard]] QString runOutcome(qint64 recorded, const QList<int> &replayedLines,
                                 const std::optional<QString> &failure, const QString &locale);

} // namespace LedgerImportPageText
