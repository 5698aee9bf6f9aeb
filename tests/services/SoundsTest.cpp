// Sounds: the effect table, effects gated by the setting "sound", the remembered ids, the music
// played once, and pause and resume of what is playing.
#include "services/Sounds.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/FileUtils.h"
#include "model/Settings.h"
#include "tests/support/SceneHarness.h"

namespace {

// Runs the sound functions against an audio device that records what it is asked to play, stop,
// pause and preload.
class SoundsTest : public testing_support::SceneTest {
protected:
    void SetUp() override {
        // The sound files are the app's assets; empty stand-ins are enough for the silent device.
        auto& files = engine::FileUtils::shared();
        // The search paths belong to the whole process, so they are kept here and put back in
        // TearDown.
        savedPaths = files.getSearchPaths();
        for (int i = 0; i < Sounds::kEffectCount; ++i) touch(Sounds::effectFile(static_cast<Sounds::EffectType>(i)));
        touch("sfx/bg.mp3");
        files.addSearchPath(harness.writablePath(), true);
        // Stores the values directly. Settings::setMusicOn(true) would also start the music and
        // add a play that the tests do not expect.
        Settings::set(Settings::kSoundOn, true);
        Settings::set(Settings::kMusicOn, true);
    }
    void TearDown() override {
        // Music that a test left playing is remembered beyond that test; switching it off stops
        // it, so the next test can start it anew.
        Settings::setMusicOn(false);
        engine::FileUtils::shared().setSearchPaths(savedPaths);
        SceneTest::TearDown();
    }
    void touch(const std::string& name) {
        std::filesystem::create_directories(harness.writablePath() + "sfx");
        ASSERT_TRUE(engine::FileUtils::shared().writeStringToFile("", harness.writablePath() + name));
    }
    std::vector<std::string> playedFiles() const {
        std::vector<std::string> out;
        // Cuts the directory off, which differs between runs. A path without "sfx/" makes substr
        // throw, so a wrong folder does not pass unseen.
        for (const auto& p : audio().plays) out.push_back(p.path.substr(p.path.find("sfx/")));
        return out;
    }
    // The harness hands out its device only when not const, and playedFiles is const, hence the
    // cast.
    engine::RecordingAudioBackend& audio() const { return const_cast<testing_support::SceneHarness&>(harness).audio(); }
    std::vector<std::string> savedPaths;
};

TEST_F(SoundsTest, PreloadsTheTwelveEffectsInIdOrder) {
    Sounds::preloadEffects();
    // The position in this list is the effect's id, so a reordered enum or table entry shows up
    // here even if the same files are loaded.
    const std::vector<std::string> expected = {
        "sfx/click.mp3",   "sfx/Soduku_wrong.mp3", "sfx/fail.mp3",      "sfx/win.mp3",
        "sfx/diamond.mp3", "sfx/hint.mp3",         "sfx/erase.mp3",     "sfx/fill_note.mp3",
        "sfx/fill.mp3",    "sfx/fill_row.mp3",     "sfx/daily_coin.mp3", "sfx/note_on.mp3",
    };
    std::vector<std::string> preloaded;
    for (const auto& p : audio().preloaded) preloaded.push_back(p.substr(p.find("sfx/")));
    EXPECT_EQ(preloaded, expected);
}

TEST_F(SoundsTest, EffectsPlayOnceEachAtFullVolumeWhileSoundIsOn) {
    Sounds::playEffect(Sounds::kEffectFill, false);
    ASSERT_EQ(audio().plays.size(), 1u);
    EXPECT_EQ(playedFiles(), std::vector<std::string>{"sfx/fill.mp3"});
    EXPECT_FALSE(audio().plays[0].loop);
    EXPECT_FLOAT_EQ(audio().plays[0].volume, 1.0f);
}

TEST_F(SoundsTest, SoundOffNeitherPlaysNorChangesTheRememberedId) {
    Sounds::playEffect(Sounds::kEffectClick, false);
    int first = audio().plays.at(0).id;
    Settings::set(Settings::kSoundOn, false);
    Sounds::playEffect(Sounds::kEffectClick, false);
    EXPECT_EQ(audio().plays.size(), 1u);
    // The stop reaches the first play, which proves that the call made with sound off did not
    // overwrite the remembered id.
    Sounds::stopEffect(Sounds::kEffectClick);
    EXPECT_EQ(audio().stopped, std::vector<int>{first});
}

TEST_F(SoundsTest, StopEffectStopsOnlyTheLastPlayAndForgetsIt) {
    Sounds::playEffect(Sounds::kEffectWin, false);
    // One id is remembered per effect, so the second play replaces the first. The first stop ends
    // the second play, the next finds nothing to stop, and the earlier play runs to its end.
    Sounds::playEffect(Sounds::kEffectWin, false);
    ASSERT_EQ(audio().plays.size(), 2u);
    Sounds::stopEffect(Sounds::kEffectWin);
    Sounds::stopEffect(Sounds::kEffectWin);
    EXPECT_EQ(audio().stopped, std::vector<int>{audio().plays[1].id});
    // Nothing remembered for an effect never played.
    Sounds::stopEffect(Sounds::kEffectHint);
    EXPECT_EQ(audio().stopped.size(), 1u);
}

TEST_F(SoundsTest, AnEffectThatCannotPlayIsRememberedAsTheInvalidId) {
    Sounds::playEffect(Sounds::kEffectErase, false);
    ASSERT_EQ(audio().plays.size(), 1u);
    // Makes later plays of this file fail, while the one above has already started.
    audio().failOn("erase.mp3");
    Sounds::playEffect(Sounds::kEffectErase, false);
    // The failed play replaced the remembered id, so the earlier sound is not the one stopped.
    Sounds::stopEffect(Sounds::kEffectErase);
    EXPECT_TRUE(audio().stopped.empty());
}

TEST_F(SoundsTest, MusicStartsOnceAndStopsOnlyWhenStarted) {
    // Nothing has been started, so there is no id to hand to the device.
    Sounds::stopBackgroundMusic();
    EXPECT_TRUE(audio().stopped.empty());
    Sounds::playBackgroundMusic();
    // Repeating the call must not lay a second loop over the first, which could then no longer be
    // stopped by its id.
    Sounds::playBackgroundMusic();
    ASSERT_EQ(audio().plays.size(), 1u);
    EXPECT_EQ(playedFiles(), std::vector<std::string>{"sfx/bg.mp3"});
    EXPECT_TRUE(audio().plays[0].loop);
    Sounds::stopBackgroundMusic();
    EXPECT_EQ(audio().stopped, std::vector<int>{audio().plays[0].id});
}

TEST_F(SoundsTest, MusicSwitchStoresTheSettingAndStartsOrStopsTheMusic) {
    Settings::setMusicOn(false);
    // The argument is the opposite of the expected answer, here and below, so a function that
    // merely returned its argument would fail.
    EXPECT_FALSE(Settings::isMusicOn(true));
    // With the setting off, even a direct request plays nothing; switching it on below starts the
    // music without another call.
    Sounds::playBackgroundMusic();
    EXPECT_TRUE(audio().plays.empty());
    Settings::setMusicOn(true);
    EXPECT_TRUE(Settings::isMusicOn(false));
    ASSERT_EQ(audio().plays.size(), 1u);
    Settings::setMusicOn(false);
    EXPECT_EQ(audio().stopped, std::vector<int>{audio().plays[0].id});
}

TEST_F(SoundsTest, BackgroundPausesWhatPlaysAndForegroundResumesExactlyThose) {
    Sounds::playEffect(Sounds::kEffectFill, false);
    Sounds::playEffect(Sounds::kEffectWin, false);
    int fill = audio().plays[0].id, win = audio().plays[1].id;
    // One effect ends on the device, and a frame is stepped so that its end is handled before the
    // app goes to the background. Just the other effect may be paused, and later resumed.
    audio().finish(fill);
    harness.stepFrame();
    Sounds::onEnterBackground();
    EXPECT_EQ(audio().paused, std::vector<int>{win});
    Sounds::onEnterForeground();
    EXPECT_EQ(audio().resumed, std::vector<int>{win});
}

}  // namespace
