// The allocator setting for big buffers, where the C library has one.
#include "engine/platform/BigBuffers.h"

// Any C library header says which C library this is.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void returnBigBuffersWhenFreed() {
#if defined(__GLIBC__)
    // A fixed threshold also stops the allocator from moving it.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kBigBufferBytes));
#endif
}

}  // namespace engine
