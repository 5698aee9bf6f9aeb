// The desktop sound device on SDL_mixer: loaded files are cached, each sound plays on a mixer channel.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerAudioBackend : public AudioBackend {
public:
    // Opens the audio device; null (with a log line) when there is none.
    static std::unique_ptr<SdlMixerAudioBackend> open();
    ~SdlMixerAudioBackend() override;

    bool preload(const std::string& path) override;
    bool play(int id, const std::string& path, bool loop, float volume) override;
    void stop(int id) override;
    void pause(int id) override;
    void resume(int id) override;
    void setFinishedHandler(void (*handler)(int id)) override { finished_ = handler; }

    static constexpr int kChannels = 16;

private:
    SdlMixerAudioBackend() = default;
    Mix_Chunk* load(const std::string& path);
    int channelOf(int id) const;
    static void channelFinished(int channel);

    std::map<std::string, Mix_Chunk*> chunks_;
    // The id playing on each channel (-1 when idle); read by the mixer's thread when a channel ends.
    std::atomic<int> channelIds_[kChannels];
    std::atomic<void (*)(int)> finished_{nullptr};
};

}  // namespace engine
