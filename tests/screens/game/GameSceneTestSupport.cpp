// The game screen test fixture.
#include "tests/screens/game/GameSceneTestSupport.h"

#include "engine/input/Touch.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/StatefulScene.h"
#include "screens/screens.h"
#include "screens/shell/SkinManager.h"

namespace game_test {

// Runs a real game screen without a display and gives tests ways to drive and inspect it. SetUp
// supplies the image frames and resets the shared singletons; open() then makes a scene the
// running one. Taps and node lookups go through that running scene, so they follow a change of
// scene by themselves. Readers turn the recorded platform calls, audio plays and user actions into
// plain lists, and the drafts reader waits for background writes first. TearDown finishes those
// writes before the next test.
std::vector<screens_tests::FixtureFrame> GameSceneTest::layoutFrames() {
    std::vector<screens_tests::FixtureFrame> frames = {
        {"game/btn_pause.png", 56, 56},
        {"game/btn_note_number_bg.png", 72, 106},
        {"game/btn_note_number_bg_click.png", 86, 130},
        {"game/icon_diamond_with_plus.png", 64, 56},
        {"dialog/bg.png", 80, 80},
        {"common/btn_round_blue_nor.png", 80, 80},
        {"common/ic_calendar_white.png", 64, 64},
        {"common/ic_restart_nor.png", 64, 64},
    };
    // Each name gives a normal and a pressed frame: "back" becomes common/ic_back_nor.png and
    // common/ic_back_click.png.
    for (const char* icon : {"back", "new", "statistics", "theme", "settings", "pause", "eraser", "pencil", "hint"}) {
        frames.push_back({std::string("common/ic_") + icon + "_nor.png", 64, 64});
        frames.push_back({std::string("common/ic_") + icon + "_click.png", 64, 64});
    }
    for (const char* bg : {"btn_blue", "btn_white", "btn_flat"})
        for (const char* look : {"_nor.png", "_click.png", "_disable.png"})
            frames.push_back({std::string("common/") + bg + look, 80, 80});
    return frames;
}

void GameSceneTest::SetUp() {
    registerScreenHooks();
    SkinManager::shared()->load("default");
    // The sheet has to be written before the frame cache can load it on the next line.
    assets.writeSheet("skin/fx_game.plist", layoutFrames());
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("skin/fx_game.plist");
    // These singletons outlive a single test, so they are reset here to keep one test's progress,
    // coins and actions out of the next.
    PuzzleStore::shared()->reloadForTesting();
    CoinManager::shared()->reloadForTesting();
    AchvHelper::shared()->reloadForTesting();
    UserBehaviorStore::shared()->cleanData();
    vantor::SceneStack::globalStack.clear();
}

void GameSceneTest::TearDown() {
    vantor::SceneStack::globalStack.clear();
    UserBehaviorStore::shared()->cleanData();
    // Waiting comes before draining, so main-thread work queued by a finishing write is run as
    // well.
    engine::AsyncWriter::shared().waitIdle();
    engine::MainThreadQueue::shared().drain();
    ThemeTest::TearDown();
    // Leaving the stage saved the game: let that write land before the directory goes.
    engine::AsyncWriter::shared().waitIdle();
    engine::MainThreadQueue::shared().drain();
}

// Returns null if the scene cannot be created. Otherwise one frame is stepped, but a transition
// may still be running, so callers settle() before tapping.
GameScene* GameSceneTest::open(GameState* game) {
    GameScene* scene = vantor::createScene<GameScene>(game, false);
    if (!scene) return nullptr;
    harness.runScene(scene);
    harness.stepFrame();
    return scene;
}

void GameSceneTest::tapCell(IVec2 cell) { harness.tap(Metrics::shared()->getCellCenter(cell)); }

engine::Node* GameSceneTest::node(const std::string& id) const {
    engine::Node* found = vantor::findChildById(engine::Director::shared().getRunningScene(), id);
    if (found) return found;
    // A missing node fails the test without ending the program.
    ADD_FAILURE() << "no node \"" << id << "\" on the running scene";
    // Being static, the reference keeps one placeholder alive across calls, and callers can chain
    // on the result without a null check. nodeAs() still gives null when the placeholder is not of
    // the requested type.
    static engine::RefPtr<engine::Node> placeholder(engine::Node::create());
    return placeholder.get();
}

// True means only that a tap was sent to the node's centre, not that the node was visible or
// reacted.
bool GameSceneTest::tapNode(const std::string& id) {
    engine::Node* n = vantor::findChildById(engine::Director::shared().getRunningScene(), id);
    if (!n) return false;
    const engine::Size size = n->getContentSize();
    harness.tap(n->convertToWorldSpace({size.width / 2, size.height / 2}));
    return true;
}

std::string GameSceneTest::text(const std::string& id) const {
    auto* label = dynamic_cast<engine::Label*>(vantor::findChildById(engine::Director::shared().getRunningScene(), id));
    // A missing label yields a marker containing its id, so a failed text comparison names the
    // node.
    return label ? label->getString() : "<no label " + id + ">";
}

// The cell goes first because the pad acts on the selected cell. The result of the pad tap is
// dropped, so callers check the game for the effect.
void GameSceneTest::enter(IVec2 cell, int digit) {
    tapCell(cell);
    tapNode("btn_number_" + std::to_string(digit));
}

// Looks at the puzzle's givens and not at the current cells, so the result stays the same as the
// game is filled, in index order.
std::vector<IVec2> GameSceneTest::openCells(GameState* game) {
    std::vector<IVec2> out;
    for (int i = 0; i < kCellCount; ++i)
        if (game->puzzle->numbers[i] == 0) out.push_back(cellAt(i));
    return out;
}

// Returns the first match in cell order, then digit order. If there is none, it returns false and
// leaves both outputs untouched.
bool GameSceneTest::wrongDigitWithoutClash(GameState* game, IVec2& cell, int& digit) {
    for (IVec2 c : openCells(game)) {
        for (int d = 1; d <= 9; ++d) {
            if (d != game->puzzle->getAnswer(c) && game->canFill(c, d)) {
                cell = c;
                digit = d;
                return true;
            }
        }
    }
    return false;
}

std::vector<std::string> GameSceneTest::events() {
    std::vector<std::string> out;
    for (const auto& call : side->callsTo("onEvent")) out.push_back(std::get<std::string>(call.args[0]));
    return out;
}

int GameSceneTest::countEvent(const std::string& name) {
    int n = 0;
    for (const auto& e : events()) n += e == name;
    return n;
}

// Later matches overwrite earlier ones, so the last report wins. The result is null if the event
// was never sent and an empty object if it was sent without parameters.
json GameSceneTest::paramsOf(const std::string& name) {
    json found;
    for (const auto& call : side->callsTo("onEvent")) {
        if (std::get<std::string>(call.args[0]) != name) continue;
        found = call.args.size() > 1 ? json::parse(std::get<std::string>(call.args[1])) : json::object();
    }
    return found;
}

std::vector<std::string> GameSceneTest::sounds() {
    std::vector<std::string> out;
    for (const auto& play : harness.audio().plays) {
        // Cuts the path at its last "sfx/", so res/sfx/win.mp3 becomes sfx/win.mp3; a path without
        // it is kept whole.
        const size_t at = play.path.rfind("sfx/");
        out.push_back(at == std::string::npos ? play.path : play.path.substr(at));
    }
    return out;
}

// Without an open session there is no pack and the list is empty, so callers check for that before
// using back().
std::vector<std::pair<int, json>> GameSceneTest::actions() const {
    std::vector<std::pair<int, json>> out;
    if (UserBehvPack* pack = UserBehaviorStore::shared()->getPack())
        for (const auto& b : pack->userBehavior) out.push_back({static_cast<int>(b.action), b.params});
    return out;
}

json GameSceneTest::draftsFile() {
    engine::AsyncWriter::shared().waitIdle();
    engine::MainThreadQueue::shared().drain();
    auto data = engine::FileUtils::shared().getDataFromFile(engine::FileUtils::shared().getWritablePath() + "drafts");
    json out;
    // A missing, empty or undecodable file gives a null json, which callers can tell from a real
    // object with is_object().
    if (!data.isPresent() || !msgpack::decode(data.getBytes(), data.getSize(), out)) return nullptr;
    return out;
}

}  // namespace game_test
