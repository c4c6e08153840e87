#include "FaultPlan.h"

std::optional<FaultPlan::Fault> FaultPlan::take(const QByteArray &method, const QString &path)
{
    for (qsizetype i = 0; i < m_faults.size(); ++i) {
        if (m_faults[i].method == method && m_faults[i].path == path)
            return m_faults.takeAt(i);
    }
    return std::nullopt;
}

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
