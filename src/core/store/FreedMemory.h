#pragma once

#include <chrono>

// After a large value goes (a company's snapshot and what the pages prepared from it), the C
// library's allocator keeps the pages it freed for itself: the value was many small blocks among
// blocks still in use, so its free space lies in holes the allocator does not hand back on its
// own. Asking walks the whole heap (tens of milliseconds on a large company), so callers ask only
// when they know that much went.
namespace FreedMemory {

// Hands the allocator's free pages back to the system; nothing where the C library cannot.
// Blocks the calling thread for as long as the walk takes: a path a member waits on (a page
// switch, a sign-out, a snapshot's answer) asks with returnWhenIdle() instead.
void returnToSystem();

// Asks for returnToSystem() once the application has been idle for idleDelay(): the interface
// thread turning its event loop with no other ask and no input from the member in that time, so
// that the walk (tens of milliseconds on a large company, most of a second on a loaded machine)
// never lands in the middle of what a member does. Any number of asks meanwhile give one return.
// An ask from another thread is handed to the application's thread. Without an application
// object nothing would run a return later, so it runs at once. A pending return goes with the
// application object: it keeps no event loop running and runs nothing after the object is gone.
void returnWhenIdle();
// Whether an asked return has not run yet.
[[nodiscard]] bool returnPending();
// Runs an asked return now, as the application does once idle (for a measurement of what a
// member sees a few seconds later); nothing when none is pending.
void returnPendingNow();
// The quiet the application waits for before a pending return runs: a few seconds, unless a test
// shortens it. A change applies from the next ask on.
[[nodiscard]] std::chrono::milliseconds idleDelay();
void setIdleDelay(std::chrono::milliseconds delay);
// How many returns have run in this process, asked or not.
[[nodiscard]] int returnCount();

// Gives every block of 4 MB or more a mapping of its own, which goes back to the system as soon
// as the block is freed. By default the C library raises that limit to the size of the last such
// block freed, up to 32 MB, after which large blocks (the record list of a snapshot of 100,000
// transactions is about 30 MB, the lists the pages derive from it several) come from the heap and
// leave free space there that it keeps. Fixing the limit would also fix the heap's own trim limit
// at 128 KB, and then the heap gives back and faults in again the memory that each answer of an
// import, and each read of the network's buffers, takes and frees: that limit is set high, and
// free space inside the heap goes back when the client asks (returnWhenIdle). Smaller blocks stay
// in the heap for the same reason.
// That high trim limit also holds for the heaps the C library gives threads of their own, and
// asking to hand pages back never shrinks those: each worker that computes page figures would
// keep its heap's free top for good (tens of megabytes after signing out, differing from run to
// run). So every thread allocates from the one heap that returnToSystem() trims; the workers'
// figures were measured no slower for it, each thread keeping its own cache of small blocks.
// Process-wide and idempotent; the store asks once it exists.
void keepLargeBlocksApart();

} // namespace FreedMemory
