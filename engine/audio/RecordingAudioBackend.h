// A silent sound device that records what it is asked to do; used headless and by tests.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingAudioBackend : public AudioBackend {
public:
    struct Play {
        int id;
        std::string path;
        bool loop;
        float volume;
    };

    bool preload(const std::string& path) override;
    bool play(int id, const std::string& path, bool loop, float volume) override;
    void stop(int id) override { stopped.push_back(id); }
    void pause(int id) override { paused.push_back(id); }
    void resume(int id) override { resumed.push_back(id); }
    void setFinishedHandler(void (*handler)(int id)) override { finished_ = handler; }

    // Makes plays of paths ending in this name fail, as a damaged file would.
    void failOn(const std::string& name) { failing_.insert(name); }
    // Ends a sound as if it had played to its end.
    void finish(int id) const { if (finished_) finished_(id); }

    std::vector<std::string> preloaded;
    std::vector<Play> plays;
    std::vector<int> stopped, paused, resumed;

private:
    bool fails(const std::string& path) const;
    std::set<std::string> failing_;
    void (*finished_)(int) = nullptr;
};

}  // namespace engine
