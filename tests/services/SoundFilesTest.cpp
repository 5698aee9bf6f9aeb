// The sound assets: every effect file of the sound table and the music track are in the asset tree,
// decode through SDL_mixer, and hold audible sound of a sensible length; the looping music is quiet
// at its seam, so the silence a decoder adds there is not heard as a thump.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SdlMixerAudioBackend.h"
#include "services/Sounds.h"

namespace {

struct SoundFile {
    std::string name;
    double minSeconds;
    double maxSeconds;
    bool loops = false;
};

std::vector<SoundFile> soundFiles() {
    std::vector<SoundFile> files;
    for (int i = 0; i < Sounds::kEffectCount; ++i) {
        const char* name = Sounds::effectFile(static_cast<Sounds::EffectType>(i));
        files.push_back({name ? name : "", 0.03, 3.0, false});
    }
    // The looping music track is long enough not to be heard repeating every few seconds.
    files.push_back({"sfx/bg.mp3", 20.0, 40.0, true});
    return files;
}

std::string assetPath(const std::string& name) { return std::string(SUDOKU_ASSET_DIR) + "/" + name; }

class SoundFilesTest : public testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        device = engine::SdlMixerAudioBackend::open();
        ASSERT_NE(device, nullptr);
    }
    std::unique_ptr<engine::SdlMixerAudioBackend> device;
};

TEST_F(SoundFilesTest, EveryNamedFileExistsAndDecodesToAudibleSound) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
    ASSERT_EQ(SDL_AUDIO_BITSIZE(format), 16);
    const double bytesPerSecond = rate * channels * 2.0;

    for (const SoundFile& file : soundFiles()) {
        SCOPED_TRACE(file.name);
        ASSERT_FALSE(file.name.empty());
        const std::string path = assetPath(file.name);
        ASSERT_TRUE(std::filesystem::is_regular_file(path));
        // The game's own loading path.
        EXPECT_TRUE(device->preload(path));

        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        const double seconds = chunk->alen / bytesPerSecond;
        EXPECT_GE(seconds, file.minSeconds);
        EXPECT_LE(seconds, file.maxSeconds);
        int peak = 0;
        const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
        for (Uint32 i = 0; i < chunk->alen / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        EXPECT_GT(peak, 3000) << "no audible sound";
        EXPECT_LT(peak, 32767) << "clipped";
        if (file.loops) {
            // 10 ms at each end of the decoded stream.
            const Uint32 edge = static_cast<Uint32>(rate / 100 * channels);
            const Uint32 count = chunk->alen / 2;
            int seam = 0;
            for (Uint32 i = 0; i < edge && i < count; ++i)
                seam = std::max({seam, std::abs(static_cast<int>(samples[i])),
                                 std::abs(static_cast<int>(samples[count - 1 - i]))});
            EXPECT_LT(seam, 500) << "the loop seam is not quiet";
        }
        Mix_FreeChunk(chunk);
    }
}

}  // namespace
