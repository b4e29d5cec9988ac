// How the process keeps memory it has freed.
#pragma once

namespace tw {

// A large class frees and takes tens of megabytes at once when it is closed and another is
// opened; keep that memory in the process instead of giving it back to the system and
// faulting it in again page by page. Call once at start.
void keepfreedmemory();

}  // namespace tw
