// Sounds: the effect table, the remembered audio ids and the music flag.
#include "services/Sounds.h"

#include <map>

#include "engine/audio/AudioEngine.h"
#include "model/Settings.h"

namespace {

// effectFile indexes this table with the enum value, so the rows must stay in EffectType order: id
// 4 gives "sfx/diamond.mp3". A row inserted in the middle would shift the sound of each effect
// after it.
constexpr const char* kEffectFiles[Sounds::kEffectCount] = {
    "sfx/click.mp3",     "sfx/Soduku_wrong.mp3", "sfx/fail.mp3",     "sfx/win.mp3",
    "sfx/diamond.mp3",   "sfx/hint.mp3",         "sfx/erase.mp3",    "sfx/fill_note.mp3",
    "sfx/fill.mp3",      "sfx/fill_row.mp3",     "sfx/daily_coin.mp3", "sfx/note_on.mp3",
};
constexpr const char* kMusicFile = "sfx/bg.mp3";

// The audio id of the last play of each effect.
std::map<int, int>& effectIds() {
    static std::map<int, int> ids;
    return ids;
}

// The flag says that the music was started and not yet stopped, not that it can be heard: pausing
// leaves it set.
struct Music {
    bool playing = false;
    int id = engine::AudioEngine::kInvalidAudioId;
};

Music& music() {
    static Music m;
    return m;
}

}  // namespace

const char* Sounds::effectFile(EffectType type) {
    int i = static_cast<int>(type);
    return i >= 0 && i < kEffectCount ? kEffectFiles[i] : nullptr;
}

void Sounds::preloadEffects() {
    for (const char* file : kEffectFiles) engine::AudioEngine::preload(file);
}

void Sounds::playEffect(EffectType type, bool loop) {
    if (!Settings::getBool(Settings::kSoundOn, true)) return;
    const char* file = effectFile(type);
    // An id outside the table has no file; playing nothing is the safe answer.
    if (!file) return;
    // A new play overwrites the id of the previous one, so when two plays of an effect overlap,
    // stopEffect reaches only the later one.
    effectIds()[type] = engine::AudioEngine::play2d(file, loop, 1.0f);
}

void Sounds::stopEffect(EffectType type) {
    auto& ids = effectIds();
    auto it = ids.find(type);
    if (it == ids.end()) return;
    engine::AudioEngine::stop(it->second);
    ids.erase(it);
}

void Sounds::playBackgroundMusic() {
    Music& m = music();
    // Without the check of the flag, a second call would start a second loop and overwrite the id
    // needed to stop the first.
    if (!Settings::isMusicOn(true) || m.playing) return;
    m.id = engine::AudioEngine::play2d(kMusicFile, true, 1.0f);
    m.playing = true;
}

void Sounds::stopBackgroundMusic() {
    Music& m = music();
    if (!m.playing) return;
    engine::AudioEngine::stop(m.id);
    // The old id stays behind but is read only while the flag is set.
    m.playing = false;
}

void Sounds::pauseMusic() { engine::AudioEngine::pauseAll(); }

void Sounds::resumeMusic() { engine::AudioEngine::resumeAll(); }

void Sounds::onEnterBackground() { engine::AudioEngine::pauseAll(); }

void Sounds::onEnterForeground() { engine::AudioEngine::resumeAll(); }
