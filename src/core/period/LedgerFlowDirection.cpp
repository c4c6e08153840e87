/*
 * Keeps the flow directions and their raw texts in step both ways: fromRawValue() searches
 * allCases() through rawValue(), so a new direction needs an entry in the list and in the switch
 * before its text can be read back.
 */
#include "period/LedgerFlowDirection.h"

const QList<LedgerFlowDirection> &LedgerFlowDirections::allCases()
{
    // Built on the first call and shared by later ones, so the reference handed out outlives the
    // call.
    static const QList<LedgerFlowDirection> cases{ LedgerFlowDirection::all,
                                                   LedgerFlowDirection::inflow,
                                                   LedgerFlowDirection::outflow };
    return cases;
}

QString LedgerFlowDirections::rawValue(LedgerFlowDirection direction)
{
    switch (direction) {
    case LedgerFlowDirection::all:
        return QStringLiteral("all");
    case LedgerFlowDirection::inflow:
        return QStringLiteral("inflow");
    case LedgerFlowDirection::outflow:
        return QStringLiteral("outflow");
    }
    return {};
}

std::optional<LedgerFlowDirection> LedgerFlowDirections::fromRawValue(const QString &raw)
{
    for (LedgerFlowDirection direction : allCases()) {
        if (rawValue(direction) == raw)
            return direction;
    }
    return std::nullopt;
}
