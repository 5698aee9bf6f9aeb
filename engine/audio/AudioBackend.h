// What the audio engine needs from a sound device: load, play, stop, pause and resume by handle.
#pragma once

#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Loads a file (a full path) ahead of its first play; returns success.
    virtual bool preload(const std::string& path) = 0;
    // Starts the file under the engine's id; returns false when it cannot be loaded or played.
    virtual bool play(int id, const std::string& path, bool loop, float volume) = 0;
    virtual void stop(int id) = 0;
    virtual void pause(int id) = 0;
    virtual void resume(int id) = 0;
    // Called by the engine with its function for "the sound with this id has ended by itself";
    // the backend may call it from any thread.
    virtual void setFinishedHandler(void (*handler)(int id)) { (void)handler; }
};

}  // namespace engine
