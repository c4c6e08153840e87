#pragma once

#include "store/FreedMemory.h"

#include <chrono>

// For the life of a test: no memory return pending at its start, and any the test asks for waits
// (an hour of quiet) until the test runs it with FreedMemory::returnPendingNow(). The delay the
// test found is put back, and whatever is still pending runs, when it ends.
class HeldMemoryReturn
{
public:
    HeldMemoryReturn() : m_delay(FreedMemory::idleDelay())
    {
        FreedMemory::returnPendingNow();
        FreedMemory::setIdleDelay(std::chrono::hours(1));
    }
    ~HeldMemoryReturn()
    {
        FreedMemory::setIdleDelay(m_delay);
        FreedMemory::returnPendingNow();
    }
    HeldMemoryReturn(const HeldMemoryReturn &) = delete;
    HeldMemoryReturn &operator=(const HeldMemoryReturn &) = delete;

private:
    std::chrono::milliseconds m_delay;
};
