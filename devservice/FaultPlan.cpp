/*
 * Keeps armed faults in a list and matches them by exact method and path. Taking one removes it,
 * so two faults armed for the same request fire on two successive requests, in arming order.
 */
#include "FaultPlan.h"

#include <algorithm>

std::optional<FaultPlan::Fault> FaultPlan::take(const QByteArray &method, const QString &path)
{
    for (qsizetype i = 0; i < m_faults.size(); ++i) {
        if (m_faults[i].method == method && m_faults[i].path == path)
            return m_faults.takeAt(i);
    }
    return std::nullopt;
}

// Only looks: the fault stays armed until take() removes it.
bool FaultPlan::isArmed(const QByteArray &method, const QString &path) const
{
    return std::any_of(m_faults.cbegin(), m_faults.cend(), [&](const Fault &fault) {
        return fault.method == method && fault.path == path;
    });
}

// Matching is exact and case-sensitive; unknown text, "Drop" included, gives nullopt rather than a
// default mode.
std::optional<FaultPlan::Mode> FaultPlan::modeFromText(const QString &text)
{
    if (text == QLatin1String("drop"))
        return Mode::Drop;
    if (text == QLatin1String("error500"))
        return Mode::ServerError;
    if (text == QLatin1String("garbled"))
        return Mode::Garbled;
    if (text == QLatin1String("delay"))
        return Mode::Delay;
    if (text == QLatin1String("reset"))
        return Mode::Reset;
    if (text == QLatin1String("unavailable"))
        return Mode::Unavailable;
    return std::nullopt;
}
