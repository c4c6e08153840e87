#pragma once

// After a large value goes (a company's snapshot and what the pages prepared from it), the C
// library's allocator keeps the pages it freed for itself: the value was many small blocks among
// blocks still in use, so its free space lies in holes the allocator does not hand back on its
// own. Asking walks the whole heap (tens of milliseconds on a large company), so callers ask only
// when they know that much went.
namespace FreedMemory {

// Hands the allocator's free pages back to the system; nothing where the C library cannot.
void returnToSystem();

} // namespace FreedMemory
