// Renders named screens headless at 750 x 1334 to PNG files in a folder, in either theme:
//   screens [--theme default|midnight] OUT_DIR NAME...
//   screens [--theme default|midnight] --all OUT_DIR
//   screens --list
// Run from anywhere; the game's assets are found through the built-in asset path, after the
// folders given with --assets DIR (to look at assets not yet in the tree).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/SceneCapture.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "framework/Strings.h"
#include "screens/ScreenHooks.h"
#include "screens/shell/SkinManager.h"
#include "tools/screens/ScreenRegistry.h"
#include "tools/screens/ScreenRun.h"

namespace {

using screens_tool::kScreenHeight;
using screens_tool::kScreenWidth;

const char kUsage[] =
    "usage: screens [--theme default|midnight] [--assets DIR] OUT_DIR NAME...\n"
    "       screens [--theme default|midnight] --all OUT_DIR\n"
    "       screens --list\n"
    "       screens -h | --help\n";

// The usage on stderr, for a command line that cannot be run.
int usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// Whether every pixel has the colour of the first: nothing but a background was drawn.
bool isBlank(const engine::Image& image) {
    const uint32_t first = image.pixelAt(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelAt(x, y) != first) return false;
    return true;
}

// Whether a log line says that a picture, frame, texture or file a screen asked for is not there.
bool namesAMissingAsset(const std::string& line) {
    for (const char* sign : {"not found", "missing", "no picture", "failed to read", "Failed to parse"})
        if (line.find(sign) != std::string::npos) return true;
    return false;
}

// Counts the log lines naming a missing asset while it lives; every line still reaches stderr.
class MissingAssetWatch {
public:
    MissingAssetWatch() {
        previous_ = engine::setLogSink([this](const std::string& line) {
            if (namesAMissingAsset(line)) ++count_;
            std::fprintf(stderr, "%s\n", line.c_str());
        });
    }
    ~MissingAssetWatch() { engine::setLogSink(previous_); }
    MissingAssetWatch(const MissingAssetWatch&) = delete;
    MissingAssetWatch& operator=(const MissingAssetWatch&) = delete;
    int count() const { return count_; }

private:
    engine::LogSink previous_;
    int count_ = 0;
};

// Builds, runs, settles and draws one screen; false when it cannot be built, asks for an asset
// that is not there, draws nothing but one colour, or cannot be written.
bool render(const screens_tool::ScreenEntry& entry, const std::string& path) {
    MissingAssetWatch watch;
    screens_tool::resetDirector();
    engine::Scene* scene = screens_tool::buildAndSettle(entry);
    if (!scene) {
        std::fprintf(stderr, "screens: %s: nothing was built\n", entry.name.c_str());
        return false;
    }
    engine::Image image =
        engine::captureNode(scene, engine::Size(kScreenWidth, kScreenHeight), int(kScreenWidth), int(kScreenHeight));
    if (image.width() == 0) {
        std::fprintf(stderr, "screens: %s: cannot draw without GL\n", entry.name.c_str());
        return false;
    }
    if (watch.count() > 0) {
        std::fprintf(stderr, "screens: %s: %d missing asset(s) logged above\n", entry.name.c_str(), watch.count());
        return false;
    }
    if (isBlank(image)) {
        std::fprintf(stderr, "screens: %s: the picture is one flat colour\n", entry.name.c_str());
        return false;
    }
    if (!image.saveToPNG(path)) return false;
    std::printf("%s\n", path.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string theme = kDefaultSkinName, outDir;
    std::vector<std::string> names;
    bool all = false, list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--theme" && i + 1 < argc) theme = argv[++i];
        else if (arg == "--assets" && i + 1 < argc) engine::FileUtils::shared().addSearchPath(argv[++i], true);
        else if (arg == "--all" && i + 1 < argc) all = true, outDir = argv[++i];
        else if (arg == "--list") list = true;
        else if (arg == "--help" || arg == "-h") return std::fputs(kUsage, stdout), 0;
        else if (!arg.empty() && arg[0] == '-') return usage();
        else if (outDir.empty() && !all) outDir = arg;
        else names.push_back(arg);
    }
    if (list) {
        for (const auto& e : screens_tool::registeredScreens())
            std::printf("%-24s %s\n", e.name.c_str(), e.description.c_str());
        return 0;
    }
    if (outDir.empty() || (all == !names.empty())) return usage();
    if (theme != "default" && theme != "midnight") {
        std::fprintf(stderr, "screens: unknown theme %s\n", theme.c_str());
        return 2;
    }
    std::vector<screens_tool::ScreenEntry> chosen;
    if (all) chosen = screens_tool::registeredScreens();
    for (const std::string& name : names) {
        const screens_tool::ScreenEntry* entry = screens_tool::findScreen(name);
        if (!entry) {
            std::fprintf(stderr, "screens: no screen named %s (see --list)\n", name.c_str());
            return 2;
        }
        chosen.push_back(*entry);
    }
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);

    // Settings and saved files go to a scratch folder, never to the player's own.
    std::string scratch = (std::filesystem::temp_directory_path() / "sudoku-screens-XXXXXX").string();
    if (!::mkdtemp(scratch.data())) scratch = (std::filesystem::temp_directory_path() / "sudoku-screens").string();
    engine::FileUtils::shared().setWritablePath(scratch);

    screens_tool::resetDirector();
    registerScreenHooks();
    vantor::loadStrings();
    SkinManager::shared()->changeSkin(theme);
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("res/common.plist");

    int failures = 0;
    for (const auto& entry : chosen)
        if (!render(entry, (std::filesystem::path(outDir) / (entry.name + "_" + theme + ".png")).string())) ++failures;
    screens_tool::resetDirector();
    std::filesystem::remove_all(scratch, ec);
    return failures ? 1 : 0;
}
