/*
 * Turns changes of the application's state into one waiting request, which take() hands out once
 * its conditions all hold.
 */
#include "shell/ForegroundRefresh.h"

void ForegroundRefresh::phaseChanged(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (!active)
        return;
    if (m_started)
        requestOnResume();
    // Set after the check, so a first activation asks for nothing.
    m_started = true;
}

bool ForegroundRefresh::take(const Conditions &conditions)
{
    if (!m_pending || !conditions.active || conditions.restoring || !conditions.hasSnapshot
        || conditions.busy)
        return false;
    m_pending = false;
    return true;
}
