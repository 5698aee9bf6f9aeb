// The recording sound device.
#include "engine/audio/RecordingAudioBackend.h"

namespace engine {

// Logs each request in public lists and fails those whose path ends in a registered name.
bool RecordingAudioBackend::fails(const std::string& path) const {
    // The size test comes first because the subtraction would wrap around for a path shorter than
    // the name.
    for (const auto& name : failing_)
        if (path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0) return true;
    return false;
}

bool RecordingAudioBackend::preload(const std::string& path) {
    preloaded.push_back(path);
    return !fails(path);
}

bool RecordingAudioBackend::play(int id, const std::string& path, bool loop, float volume) {
    // Unlike a failed preload, a failed play is not recorded.
    if (fails(path)) return false;
    plays.push_back({id, path, loop, volume});
    return true;
}

}  // namespace engine
