// Big buffers (a decoded sprite sheet is 16 MB) go back to the system when they are freed.
#pragma once

namespace engine {

// Buffers of at least this size get pages of their own from the system.
inline constexpr unsigned long kBigBufferBytes = 1ul << 20;

// Makes the C allocator give every buffer of kBigBufferBytes or more its own pages and return
// them when it is freed. Without it the allocator raises that limit after the first such buffer
// is freed and keeps later ones' pages: a theme switch or a second launch left tens of MB
// resident that nothing used. Does nothing where the allocator has no such setting.
void returnBigBuffersWhenFreed();

}  // namespace engine
