// SDL_mixer device.
#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/Log.h"
#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {

// The SDL_mixer functions the device calls. The program does not link SDL_mixer: it is loaded when
// a device is opened, so a run without sound (headless) never maps it and its codec libraries.
#define AUDIO_MIXER_FUNCTIONS(X)                                                                                  \
    X(Init) X(Quit) X(OpenAudio) X(CloseAudio) X(AllocateChannels) X(ChannelFinished) X(LoadWAV_RW) X(FreeChunk) \
    X(PlayChannelTimed) X(HaltChannel) X(Volume) X(Pause) X(Resume)

struct MixerFunctions {
#define AUDIO_MIXER_SLOT(name) decltype(&::Mix_##name) name = nullptr;
    AUDIO_MIXER_FUNCTIONS(AUDIO_MIXER_SLOT)
#undef AUDIO_MIXER_SLOT
};

// SDL_mixer's functions, loaded by the first open; null when SDL_mixer cannot be loaded.
const MixerFunctions* loadMixer() {
    static const MixerFunctions* loaded = []() -> const MixerFunctions* {
        void* library = openSharedLibrary("libSDL2_mixer-2.0.so.0");
        if (!library) return nullptr;
        static MixerFunctions functions;
        bool found = true;
#define AUDIO_MIXER_FIND(name) found = findFunction(library, "Mix_" #name, functions.name) && found;
        AUDIO_MIXER_FUNCTIONS(AUDIO_MIXER_FIND)
#undef AUDIO_MIXER_FIND
        return found ? &functions : nullptr;
    }();
    return loaded;
}

// The functions of the open device's library, set before the device is made.
const MixerFunctions* mix = nullptr;

// The one open device, for the mixer's channel-finished callback (which has no user pointer).
std::atomic<SdlMixerAudioBackend*> openDevice{nullptr};
}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::open() {
    if (openDevice.load()) {
        logTag("audio", "the audio device is already open");
        return nullptr;
    }
    mix = loadMixer();
    if (!mix) {
        logTag("audio", "no audio: the sound library cannot be loaded");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logTag("audio", "no audio: %s", SDL_GetError());
        return nullptr;
    }
    mix->Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logTag("audio", "cannot open the audio device: %s", Mix_GetError());
        mix->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mix->AllocateChannels(kChannels);
    std::unique_ptr<SdlMixerAudioBackend> device(new SdlMixerAudioBackend());
    for (auto& c : device->channelIds_) c.store(-1);
    openDevice.store(device.get());
    mix->ChannelFinished(&SdlMixerAudioBackend::channelFinished);
    return device;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    finished_.store(nullptr);
    mix->HaltChannel(-1);
    mix->ChannelFinished(nullptr);
    openDevice.store(nullptr);
    for (auto& [path, chunk] : chunks_) mix->FreeChunk(chunk);
    mix->CloseAudio();
    mix->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudioBackend::channelFinished(int channel) {
    SdlMixerAudioBackend* device = openDevice.load();
    if (!device || channel < 0 || channel >= kChannels) return;
    const int id = device->channelIds_[channel].exchange(-1);
    auto handler = device->finished_.load();
    if (id >= 0 && handler) handler(id);
}

Mix_Chunk* SdlMixerAudioBackend::load(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    // The file is closed here, not by the mixer: its own close is skipped when decoding fails.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Chunk* chunk = file ? mix->LoadWAV_RW(file, 0) : nullptr;
    if (file) SDL_RWclose(file);
    if (!chunk) {
        logTag("audio", "cannot decode %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_[path] = chunk;
    return chunk;
}

bool SdlMixerAudioBackend::preload(const std::string& path) { return load(path) != nullptr; }

int SdlMixerAudioBackend::channelOf(int id) const {
    for (int c = 0; c < kChannels; ++c)
        if (channelIds_[c].load() == id) return c;
    return -1;
}

bool SdlMixerAudioBackend::play(int id, const std::string& path, bool loop, float volume) {
    Mix_Chunk* chunk = load(path);
    if (!chunk) return false;
    const int channel = mix->PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    if (channel < 0 || channel >= kChannels) {
        logTag("audio", "no free channel for %s", path.c_str());
        if (channel >= 0) mix->HaltChannel(channel);
        return false;
    }
    channelIds_[channel].store(id);
    mix->Volume(channel, static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
    return true;
}

void SdlMixerAudioBackend::stop(int id) {
    const int channel = channelOf(id);
    if (channel < 0) return;
    channelIds_[channel].store(-1);  // a stop is not an end by itself: no report
    mix->HaltChannel(channel);
}

void SdlMixerAudioBackend::pause(int id) {
    const int channel = channelOf(id);
    if (channel >= 0) mix->Pause(channel);
}

void SdlMixerAudioBackend::resume(int id) {
    const int channel = channelOf(id);
    if (channel >= 0) mix->Resume(channel);
}

}  // namespace engine
