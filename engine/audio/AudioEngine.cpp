// The audio engine: ids and their states live here, the device behind it only makes the sound.
#include "engine/audio/AudioEngine.h"

#include <map>
#include <set>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {

namespace {

// Plays sounds by giving each an id and a state, and passes the work on to a replaceable device.
// The entry points share one state object: play2d adds an id, stop and the end report remove it
// through forget, and the pause and resume calls flip its state. An end report may arrive on
// another thread, so the removal is posted to the main thread's queue. File names are first
// resolved to full paths, and an empty path counts as not found.
struct AudioState {
    std::unique_ptr<AudioBackend> backend;
    std::map<int, AudioEngine::State> sounds;
    std::set<int> pausedByPauseAll;
    int nextId = 0;
    unsigned generation = 0;  // bumped with every backend change, so late "finished" reports are dropped
};

AudioState& state() {
    static AudioState* s = new AudioState();  // never destroyed: a device thread may report late
    return *s;
}

void forget(int id) {
    state().sounds.erase(id);
    state().pausedByPauseAll.erase(id);
}

// May run on the device's thread: the bookkeeping moves to the main thread.
void onFinished(int id) {
    const unsigned generation = state().generation;
    MainThreadQueue::shared().post([id, generation] {
        if (state().generation == generation) forget(id);
    });
}

AudioBackend& backend() {
    AudioState& s = state();
    // Made on first use, and again on the first use after setBackend was given null.
    if (!s.backend) {
        s.backend = std::make_unique<RecordingAudioBackend>();
        s.backend->setFinishedHandler(&onFinished);
    }
    return *s.backend;
}

std::string resolve(const std::string& file) { return FileUtils::shared().fullPathForFilename(file); }

}  // namespace

void AudioEngine::preload(const std::string& file) {
    const std::string path = resolve(file);
    if (path.empty()) {
        logTag("audio", "cannot find %s", file.c_str());
        return;
    }
    if (!backend().preload(path)) logTag("audio", "cannot load %s", file.c_str());
}

int AudioEngine::play2d(const std::string& file, bool loop, float volume) {
    const std::string path = resolve(file);
    if (path.empty()) {
        logTag("audio", "cannot find %s", file.c_str());
        return kInvalidAudioId;
    }
    AudioState& s = state();
    const int id = s.nextId;
    // Wraps to 0 instead of overflowing, so an id is never negative and cannot equal
    // kInvalidAudioId.
    s.nextId = s.nextId == 0x7fffffff ? 0 : s.nextId + 1;
    volume = volume < 0 ? 0 : volume > 1 ? 1 : volume;
    if (!backend().play(id, path, loop, volume)) {
        logTag("audio", "cannot play %s", file.c_str());
        return kInvalidAudioId;
    }
    // Entered only once the device has accepted the sound, so a failed play leaves no entry.
    s.sounds[id] = State::kPlaying;
    return id;
}

void AudioEngine::stop(int id) {
    if (state().sounds.count(id) == 0) return;
    forget(id);
    backend().stop(id);
}

void AudioEngine::stopAll() {
    // A copy, because stop erases from the map that would otherwise be walked here.
    auto sounds = state().sounds;
    for (const auto& [id, st] : sounds) stop(id);
}

void AudioEngine::pauseAll() {
    for (auto& [id, st] : state().sounds)
        if (st == State::kPlaying) {
            st = State::kPaused;
            state().pausedByPauseAll.insert(id);
            backend().pause(id);
        }
}

void AudioEngine::resumeAll() {
    AudioState& s = state();
    std::set<int> ids;
    // Swapping empties the shared set, so a second call resumes nothing. Ids stopped in the
    // meantime were already taken out by forget.
    ids.swap(s.pausedByPauseAll);
    for (int id : ids) {
        auto it = s.sounds.find(id);
        if (it == s.sounds.end() || it->second != State::kPaused) continue;
        it->second = State::kPlaying;
        backend().resume(id);
    }
}

AudioEngine::State AudioEngine::getState(int id) {
    auto it = state().sounds.find(id);
    return it == state().sounds.end() ? State::kNone : it->second;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> newBackend) {
    // Has to come first: the stops must reach the old device while it is still in place.
    stopAll();
    AudioState& s = state();
    ++s.generation;
    s.sounds.clear();
    s.pausedByPauseAll.clear();
    s.backend = std::move(newBackend);
    if (s.backend) s.backend->setFinishedHandler(&onFinished);
}

AudioBackend* AudioEngine::getBackend() { return &backend(); }

}  // namespace engine
