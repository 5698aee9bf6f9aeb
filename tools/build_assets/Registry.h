// Where recipe files register what they draw. Each family of frames (or set of files) lives in
// its own source file under families/ and registers itself with ASSET_FRAMES or ASSET_FILES;
// main.cpp runs them all in name order, so the order files are linked in never changes the output.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/build_assets/Canvas.h"
#include "tools/build_assets/Palette.h"

namespace assets {

// Which sheet a family's frames go to.
enum class Sheet {
    kCommon,  // res/common: loaded at launch for every theme (art that does not change with the theme)
    kUi,      // res/<theme>/ui: the theme's first sheet (board, pad, dialogs, buttons, icons …)
    kPieces,  // res/<theme>/pieces: the theme's jigsaw pieces
};

// One frame: its name in the sheet, its size and how it is drawn. Trimmed frames are stored
// without their transparent border (the sheet records the untrimmed size).
struct Frame {
    std::string name;
    int w = 0, h = 0;
    std::function<void(Canvas&)> draw;
    bool trim = false;
};

using FrameRecipe = std::function<void(const Palette&, std::vector<Frame>&)>;
// Writes files under the assets folder; false when a file could not be written.
using FileRecipe = std::function<bool(const std::string& assetsDir)>;

struct FrameFamily {
    std::string name;
    Sheet sheet;
    FrameRecipe make;  // theme sheets: run once per palette; common: once with the neutral palette
};
struct FileFamily {
    std::string name;
    FileRecipe write;
};

bool registerFrames(FrameFamily family);
bool registerFiles(FileFamily family);
std::vector<FrameFamily> frameFamilies();  // sorted by name
std::vector<FileFamily> fileFamilies();    // sorted by name

}  // namespace assets

// In a recipe file: ASSET_FRAMES(board, assets::Sheet::kUi) { out.push_back({...}); }
// The body sees `const assets::Palette& p` and `std::vector<assets::Frame>& out`.
#define ASSET_FRAMES(id, sheet)                                                                   \
    static void id##_frames(const assets::Palette& p, std::vector<assets::Frame>& out);          \
    [[maybe_unused]] static const bool id##_registered = assets::registerFrames({#id, sheet, id##_frames}); \
    static void id##_frames([[maybe_unused]] const assets::Palette& p, std::vector<assets::Frame>& out)

// In a recipe file: ASSET_FILES(particles) { ...; return ok; } The body sees `const std::string& dir`.
#define ASSET_FILES(id)                                                                        \
    static bool id##_files(const std::string& dir);                                            \
    [[maybe_unused]] static const bool id##_registered = assets::registerFiles({#id, id##_files}); \
    static bool id##_files(const std::string& dir)
