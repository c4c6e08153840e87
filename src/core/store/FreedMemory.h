#pragma once

// After a large value goes (a company's snapshot and what the pages prepared from it), the C
// library's allocator keeps the pages it freed for itself: the value was many small blocks among
// blocks still in use, so its free space lies in holes the allocator does not hand back on its
// own. Asking walks the whole heap (tens of milliseconds on a large company), so callers ask only
// when they know that much went.
namespace FreedMemory {

// Hands the allocator's free pages back to the system; nothing where the C library cannot.
void returnToSystem();

// Gives every block of 4 MB or more a mapping of its own, which goes back to the system as soon
// as the block is freed. By default the C library raises that limit to the size of the last such
// block freed, up to 32 MB, after which large blocks (the record list of a snapshot of 100,000
// transactions is about 30 MB, the lists the pages derive from it several) come from the heap and
// leave free space there that it keeps. Fixing the limit would also fix the heap's own trim limit
// at 128 KB, and then the heap gives back and faults in again the memory that each answer of an
// import, and each read of the network's buffers, takes and frees: that limit is set high, and
// free space inside the heap goes back when the store asks (returnToSystem). Smaller blocks stay
// in the heap for the same reason.
// That high trim limit also holds for the heaps the C library gives threads of their own, and
// asking to hand pages back never shrinks those: each worker that computes page figures would
// keep its heap's free top for good (tens of megabytes after signing out, differing from run to
// run). So every thread allocates from the one heap that returnToSystem() trims; the workers'
// figures were measured no slower for it, each thread keeping its own cache of small blocks.
// Process-wide and idempotent; the store asks once it exists.
void keepLargeBlocksApart();

} // namespace FreedMemory
