#pragma once
// The program's process as a whole.

namespace platform {

// The program's memory holds the decrypted records and the database
// password: no core file may carry them off, and no other process of the
// user may read them. Switches core dumps off for the process for good.
// True when both steps took effect.
bool disableCoreDumps();

} // namespace platform
