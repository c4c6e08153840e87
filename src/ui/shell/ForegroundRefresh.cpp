#include "shell/ForegroundRefresh.h"

bool ForegroundRefresh::take(const Conditions &conditions)
{
    if (!m_pending || !conditions.active || conditions.restoring || !conditions.hasSnapshot
        || conditions.busy)
        return false;
    m_pending = false;
    return true;
}
