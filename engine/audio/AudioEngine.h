// Sound effects and music: play by file with a loop flag and a volume, stop by id, pause and resume all.
#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioBackend;

class AudioEngine {
public:
    static constexpr int kInvalidAudioId = -1;
    enum class State { kNone, kPlaying, kPaused };

    // Loads a file ahead of its first play (missing files are logged).
    static void preload(const std::string& file);
    // Plays a file found through the asset search paths; returns its id, or kInvalidAudioId when it
    // cannot be found or played.
    static int play2d(const std::string& file, bool loop = false, float volume = 1.0f);
    static void stop(int id);
    static void stopAll();
    // Pauses what is playing now.
    static void pauseAll();
    // Resumes what pauseAll paused, and nothing else.
    static void resumeAll();
    // kNone once the sound has ended or been stopped (or for an id never given).
    static State getState(int id);

    // Replaces the sound device; null installs the silent one. Everything playing is stopped first.
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    // The device in use (the silent one until a host installs another).
    static AudioBackend* getBackend();
};

}  // namespace engine
