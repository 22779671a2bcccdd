#pragma once
// How the program's freed memory goes back to the system.

namespace platform::process {

// From now on, blocks of picture size (128 KiB and more) get pages of their own that go back to the
// system as soon as they are freed. Call once, early in main.
void returnLargeBlocksWhenFreed();

} // namespace platform::process
