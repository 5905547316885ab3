#pragma once
// The heap's freed pages handed back to the system. A board's load frees most of what its reading
// and compile built on the way; the allocator keeps those pages for the process unless told, and
// the resident memory after a load stays that of its busiest moment.

namespace platform {

// Gives the pages that hold no live allocation back to the system (where the C library can);
// live memory is untouched, nothing else changes.
void ReturnFreedMemory();

}  // namespace platform
