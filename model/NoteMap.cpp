// The note map's entry count.
#include "model/NoteMap.h"

std::size_t NoteMap::size() const {
    std::size_t n = 0;
    for (uint16_t s : slots_) n += (s & kPresent);
    return n;
}
