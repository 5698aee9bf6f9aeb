// Switching the theme and rebuilding the board: SkinManager::changeSkin (the theme file, its
// sheets swapped in the frame cache, the setting flushed) followed by 81 new cells styled as the
// game screen styles them; and building the 81 cells alone. The game's own theme files are used
// when they are in the asset tree, else two small themes written for the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "framework/NodeHelpers.h"
#include "screens/game/CellSprite.h"
#include "screens/game/Metrics.h"
#include "screens/shell/SkinManager.h"

namespace {

// A sheet of the board's frames, each a white square, with its plist beside it.
void writeSheet(const std::string& dir, const std::string& base) {
    const char* names[] = {"cell_white.png", "game/highlight.png", "hint/intro_dot_white.png"};
    engine::Image image(3 * 81 + 1, 82);
    std::string xml = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>\n";
    for (int i = 0; i < 3; ++i) {
        for (int y = 1; y <= 80; ++y)
            for (int x = 1 + 81 * i; x <= 80 + 81 * i; ++x) image.setPixel(x, y, 255, 255, 255, 255);
        xml += std::string("<key>") + names[i] + "</key><dict><key>frame</key><string>{{" + std::to_string(1 + 81 * i) +
               ",1},{80,80}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
               "<key>sourceColorRect</key><string>{{0,0},{80,80}}</string><key>sourceSize</key><string>{80,80}</string></dict>\n";
    }
    xml += "</dict></dict></plist>\n";
    std::ofstream(dir + "skin/" + base + ".plist") << xml;
    image.saveToPNG(dir + "skin/" + base + ".png");
}

// Sets up a headless director and, when the asset tree has no themes, a folder of small ones.
class ThemeSetup {
public:
    ThemeSetup() {
        // Dark-mode calls without a Java side would log; the previous sink comes back after.
        previousSink_ = engine::setLogSink([](const std::string&) {});
        auto& director = engine::Director::shared();
        director.reset();
        director.setFrameSize(engine::Size(750, 1334));
        director.setDesignResolutionSize(engine::Size(750, 1334));
        std::string scratch = (std::filesystem::temp_directory_path() / "sudoku-skin-bench-XXXXXX").string();
        dir_ = std::string(::mkdtemp(scratch.data()) ? scratch : scratch) + "/";
        engine::FileUtils::shared().setWritablePath(dir_ + "writable");
        if (!engine::FileUtils::shared().isFileExist("skin/skin_default.json")) {
            std::filesystem::create_directories(dir_ + "skin");
            writeSheet(dir_, "light");
            writeSheet(dir_, "dark");
            const char* themes[][2] = {{"skin_default.json", "light"}, {"skin_midnight.json", "dark"}};
            for (auto& t : themes)
                std::ofstream(dir_ + "skin/" + t[0])
                    << "{\"plistFiles\": [\"skin/" << t[1] << ".plist\"], \"cellBgColorNormal\": \"#FFFFFF\", "
                    << "\"cellTxtColorFix\": \"#202020\", \"cellTxtColorFill\": \"#3050F0\"}";
            engine::FileUtils::shared().addSearchPath(dir_, true);
        }
        SkinManager::shared()->changeSkin("default");
    }
    ~ThemeSetup() {
        engine::setLogSink(previousSink_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::string dir_;
    engine::LogSink previousSink_;
};

ThemeSetup& setup() {
    static ThemeSetup s;
    return s;
}

// 81 cells as the game screen makes them, with the styles of a game in progress: givens, entries,
// the selection's highlights and notes in a few empty cells.
void buildBoard(engine::Node* content) {
    Skin* skin = SkinManager::shared()->getSkin();
    Metrics* m = Metrics::shared();
    for (int i = 0; i < 81; ++i) {
        const IVec2 c = cellAt(i);
        CellSprite* cell = vantor::make<CellSprite>(content, skin);
        if (!cell) return;
        cell->setPosition(m->getCellCenter(c));
        const int answer = (3 * (c.y % 3) + c.y / 3 + c.x) % 9 + 1;
        if (i % 3 == 0) cell->setFix(answer);
        else if (i % 5 == 0) cell->setNumber(answer);
        cell->setBackground(c.y == 4 || c.x == 4 ? CellSprite::kBgSecSelected : CellSprite::kBgNormal);
        if (i % 7 == 1) cell->showNotes({1, 4, answer}, answer);
    }
}

void BM_BuildBoardCells(benchmark::State& state) {
    setup();
    engine::Node* content = engine::Node::create();
    content->retain();
    buildBoard(content);  // first labels load the fonts
    for (auto _ : state) {
        state.PauseTiming();
        content->removeAllChildren();
        engine::ReleasePool::shared().drain();
        state.ResumeTiming();
        buildBoard(content);
    }
    content->release();
    engine::ReleasePool::shared().drain();
}
BENCHMARK(BM_BuildBoardCells)->Unit(benchmark::kMillisecond);

void BM_ChangeSkinAndRebuildBoard(benchmark::State& state) {
    setup();
    engine::Node* content = engine::Node::create();
    content->retain();
    // Both themes once, so the first timed switch is like every later one: the theme switched
    // away lets go of its sheets, so each switch reads the new theme's sheet files again.
    SkinManager::shared()->changeSkin("midnight");
    SkinManager::shared()->changeSkin("default");
    buildBoard(content);
    bool dark = false;
    for (auto _ : state) {
        state.PauseTiming();
        content->removeAllChildren();
        engine::ReleasePool::shared().drain();
        state.ResumeTiming();
        dark = !dark;
        SkinManager::shared()->changeSkin(dark ? "midnight" : "default");
        buildBoard(content);
    }
    content->release();
    SkinManager::shared()->changeSkin("default");
    engine::ReleasePool::shared().drain();
}
BENCHMARK(BM_ChangeSkinAndRebuildBoard)->Unit(benchmark::kMillisecond);

}  // namespace
