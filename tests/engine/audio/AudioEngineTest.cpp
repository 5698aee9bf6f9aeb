// Audio ids, failures, stop, pause-all and resume-all, and the SDL_mixer device on the dummy driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/engine.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using testing_support::SceneTest;

namespace {

// A short silent 16-bit mono WAV file.
void writeWav(const std::string& path, int samples) {
    std::vector<char> b;
    // Both helpers push the low byte first, because WAV numbers are little-endian. u32(44100),
    // which is 0xAC44, gives the bytes 44 AC 00 00 whatever the byte order of the host.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { b.push_back(static_cast<char>(v)); b.push_back(static_cast<char>(v >> 8)); };
    // Two bytes a sample: 100 samples give 200 data bytes. The RIFF size is then 36 + 200 = 236,
    // the whole 244-byte file less its first 8 bytes.
    const uint32_t dataSize = static_cast<uint32_t>(samples) * 2;
    b.insert(b.end(), {'R', 'I', 'F', 'F'}); u32(36 + dataSize);
    // The format chunk in order: 16 bytes long, PCM, one channel, 22050 frames a second, 44100
    // bytes a second (22050 * 2), 2 bytes a frame, 16 bits a sample.
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '}); u32(16); u16(1); u16(1); u32(22050); u32(44100); u16(2); u16(16);
    b.insert(b.end(), {'d', 'a', 't', 'a'}); u32(dataSize);
    b.resize(b.size() + dataSize, 0);
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before anyone plays it.
    std::ofstream(path, std::ios::binary).write(b.data(), static_cast<std::streamsize>(b.size()));
}

class AudioEngineTest : public SceneTest {
protected:
    void SetUp() override {
        click = harness.writablePath() + "click.wav";
        win = harness.writablePath() + "win.wav";
        writeWav(click, 100);
        writeWav(win, 100);
    }
    std::string click, win;
};

TEST_F(AudioEngineTest, PlayGivesDistinctIdsAndRecordsTheCall) {
    const int a = AudioEngine::play2d(click);
    const int b = AudioEngine::play2d(click, true, 0.5f);
    EXPECT_NE(a, AudioEngine::kInvalidAudioId);
    EXPECT_NE(a, b);
    ASSERT_EQ(harness.audio().plays.size(), 2u);
    EXPECT_TRUE(harness.audio().plays[1].loop);
    EXPECT_FLOAT_EQ(harness.audio().plays[1].volume, 0.5f);
    EXPECT_EQ(AudioEngine::getState(a), AudioEngine::State::kPlaying);
}

TEST_F(AudioEngineTest, MissingOrBrokenFilesGiveTheInvalidId) {
    EXPECT_EQ(AudioEngine::play2d("sfx/not_there.mp3"), AudioEngine::kInvalidAudioId);
    EXPECT_TRUE(logs.contains("not_there.mp3"));
    // win.wav does exist on disk, so the invalid id here comes from the backend's refusal and not
    // from a failed file lookup as above.
    harness.audio().failOn("win.wav");
    EXPECT_EQ(AudioEngine::play2d(win), AudioEngine::kInvalidAudioId);
    AudioEngine::stop(AudioEngine::kInvalidAudioId);  // harmless
    AudioEngine::preload("sfx/not_there.mp3");
    // The preload of a missing file has to stop in the engine; nothing may reach the backend.
    EXPECT_TRUE(harness.audio().preloaded.empty());
}

TEST_F(AudioEngineTest, StopEndsOneSound) {
    const int a = AudioEngine::play2d(click);
    const int b = AudioEngine::play2d(click);
    AudioEngine::stop(b);
    EXPECT_EQ(AudioEngine::getState(a), AudioEngine::State::kPlaying);
    EXPECT_EQ(AudioEngine::getState(b), AudioEngine::State::kNone);
    // Comparing the whole list shows that the backend was told about b alone and not about a,
    // though both play the same file.
    EXPECT_EQ(harness.audio().stopped, std::vector<int>{b});
    AudioEngine::stop(b);  // twice: nothing more
    EXPECT_EQ(harness.audio().stopped.size(), 1u);
}

TEST_F(AudioEngineTest, ResumeAllResumesOnlyWhatPauseAllPaused) {
    const int playing = AudioEngine::play2d(click, true);
    const int ended = AudioEngine::play2d(win);
    // This sound is over before pauseAll, so it must turn up in neither the paused nor the resumed
    // list below.
    harness.audio().finish(ended);
    harness.stepFrame();  // the end is reported through the main-thread queue
    EXPECT_EQ(AudioEngine::getState(ended), AudioEngine::State::kNone);

    AudioEngine::pauseAll();
    EXPECT_EQ(AudioEngine::getState(playing), AudioEngine::State::kPaused);
    // Started after pauseAll, this sound was never paused, so resumeAll must not pass its id to
    // the backend even though it is playing.
    const int startedWhilePaused = AudioEngine::play2d(win);
    AudioEngine::resumeAll();
    EXPECT_EQ(harness.audio().paused, std::vector<int>{playing});
    EXPECT_EQ(harness.audio().resumed, std::vector<int>{playing});
    EXPECT_EQ(AudioEngine::getState(playing), AudioEngine::State::kPlaying);
    EXPECT_EQ(AudioEngine::getState(startedWhilePaused), AudioEngine::State::kPlaying);
    AudioEngine::resumeAll();  // nothing paused any more
    EXPECT_EQ(harness.audio().resumed.size(), 1u);
}

TEST_F(AudioEngineTest, SdlMixerDeviceOnTheDummyDriver) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The driver variable has to be set before the device is opened, since SDL reads it when audio
    // starts. The dummy driver needs no sound hardware.
    auto device = SdlMixerAudioBackend::open();
    ASSERT_NE(device, nullptr);
    // The engine now owns the device and the recording backend is out of use, so the rest of this
    // test can only look at ids.
    AudioEngine::setBackend(std::move(device));
    const int id = AudioEngine::play2d(click, true);
    EXPECT_NE(id, AudioEngine::kInvalidAudioId);
    AudioEngine::pauseAll();
    AudioEngine::resumeAll();
    AudioEngine::stop(id);
    const std::string broken = harness.writablePath() + "broken.mp3";
    // The file exists but holds plain text, so the invalid id must come from the failed decoding.
    std::ofstream(broken) << "not a sound";
    EXPECT_EQ(AudioEngine::play2d(broken), AudioEngine::kInvalidAudioId);
    AudioEngine::setBackend(nullptr);  // closes the device
}

}  // namespace
