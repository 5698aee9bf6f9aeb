// How many nodes and textures exist right now, so tests can tell a leak from a cache.
#pragma once

#include <cstdint>

namespace engine {

// Nodes (of every kind) constructed and not yet destroyed.
int64_t liveNodeCount();
// Textures constructed and not yet destroyed.
int64_t liveTextureCount();

}  // namespace engine
