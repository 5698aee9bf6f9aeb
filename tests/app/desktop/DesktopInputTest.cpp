// The desktop host's input mapping with real SDL events under the offscreen video driver: the
// mouse as touches on the game screen, Escape and Backspace as the back keys, minimising and
// restoring the window as the trips to the background and back, closing it as the quit that saves.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/AppConnection.h"
#include "app/desktop/DesktopHost.h"
#include "engine/input/EventListener.h"
#include "engine/render/GLContext.h"
#include "engine/scene/Scene.h"
#include "framework/NodeHelpers.h"
#include "model/GameState.h"
#include "model/Puzzle.h"
#include "screens/game/GameScene.h"
#include "screens/game/Metrics.h"
#include "screens/shell/AppDelegate.h"
#include "screens/shell/BackConfirmDialog.h"
#include "services/AccountStore.h"
#include "tests/screens/shell/ShellTestSupport.h"

namespace {

// A script of steps run once a frame from the director's scheduler while the host's loop runs:
// each step pushes SDL events or waits, and returns true when it is done. A step that is not done
// within its frame budget ends the run through a pushed SDL_QUIT and records a failure.
class FrameScript {
public:
    using Step = std::function<bool()>;

    void add(std::string name, Step step) { steps_.push_back({std::move(name), std::move(step)}); }
    void start() {
        engine::Director::shared().getScheduler()->schedule([this](float) { tick(); }, this, 0, false, "script");
    }
    void stop() { engine::Director::shared().getScheduler()->unschedule("script", this); }
    // The name of the step that ran out of frames, or empty.
    const std::string& stuckAt() const { return stuck_; }
    size_t stepsDone() const { return next_; }

private:
    static constexpr int kFrameBudget = 60 * 30;

    void tick() {
        if (next_ >= steps_.size()) return;
        if (steps_[next_].second()) {
            ++next_;
            frames_ = 0;
        } else if (++frames_ > kFrameBudget) {
            stuck_ = steps_[next_].first;
            next_ = steps_.size();
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }

    std::vector<std::pair<std::string, Step>> steps_;
    size_t next_ = 0;
    int frames_ = 0;
    std::string stuck_;
};

void pushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void pushKey(SDL_Keycode key) {
    for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
}

void pushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// Whether a quit dialog stands on the running scene.
bool quitDialogShown() {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    if (!scene) return false;
    for (engine::Node* child : scene->getChildren())
        if (dynamic_cast<BackConfirmDialog*>(child)) return true;
    return false;
}

class DesktopInputTest : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        java->setResult("getVersion", std::string("1.0.3"));
        AccountStore::shared()->loadData();
        // A later run: the splash opens a new game rather than the tutorial.
        Settings::set(Settings::kFirstUse, false);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }

    // Opens the host as a window on the offscreen driver: the window scale, text input and the
    // real-time loop are those of a desktop window.
    std::unique_ptr<desktop::DesktopHost> openHost() {
        // The shared context keeps the GL driver loaded after the host's window closes, so what
        // the driver keeps until the process ends is not taken for this program's leaks.
        if (!engine::GLContext::sharedHeadless()) return nullptr;
        desktop::HostOptions o;
        o.headless = false;
        auto host = std::make_unique<desktop::DesktopHost>(o);
        if (!host->start()) return nullptr;
        return host;
    }

    // A point in design points as the window's pixel under it, as SDL reports the mouse.
    static SDL_Point windowPoint(const desktop::DesktopHost& host, engine::Vec2 design) {
        auto& director = engine::Director::shared();
        const engine::Rect vp = director.getViewportInPixels();
        const float scale = vp.size.width / director.getDesignResolutionSize().width;
        const float frameX = design.x * scale + vp.origin.x;
        const float frameY = director.getFrameSize().height - (design.y * scale + vp.origin.y);
        return {int(frameX * host.windowScale() + 0.5f), int(frameY * host.windowScale() + 0.5f)};
    }

    void tapAt(const desktop::DesktopHost& host, engine::Vec2 design) {
        SDL_Point p = windowPoint(host, design);
        pushMouse(SDL_MOUSEBUTTONDOWN, p.x, p.y);
        pushMouse(SDL_MOUSEMOTION, p.x, p.y);
        pushMouse(SDL_MOUSEBUTTONUP, p.x, p.y);
    }
};

// The game screen as the running scene, once any transition into it has finished.
GameScene* settledGameScreen() {
    GameScene* screen = GameScene::getCurrent();
    return screen && engine::Director::shared().getRunningScene() == screen ? screen : nullptr;
}

TEST_F(DesktopInputTest, MouseKeysAndWindowEventsReachTheGameAndClosingSavesIt) {
    auto host = openHost();
    if (!host) GTEST_SKIP() << "no GL window on the offscreen driver";
    auto app = std::make_unique<AppDelegate>();
    desktop::connectApp(*host, *app);
    app->applicationDidFinishLaunching();

    IVec2 cell(-1, -1);
    int digit = 0;
    bool selected = false, filled = false, dialogOpened = false, dialogClosed = false;
    int waited = 0;
    FrameScript script;
    script.add("the game screen", [&] {
        GameScene* screen = settledGameScreen();
        if (!screen) return false;
        // An empty cell other than the one selected at the start.
        GameState* game = screen->getGame();
        for (int i = 0; i < kCellCount && cell.x < 0; ++i) {
            IVec2 c = cellAt(i);
            if (game->cells[i] == 0 && !(c == game->getSelectedCell())) cell = c;
        }
        digit = game->puzzle->getAnswer(cell);
        tapAt(*host, Metrics::shared()->getCellCenter(cell));
        return true;
    });
    script.add("the cell selected by the mouse", [&] {
        GameScene* screen = settledGameScreen();
        selected = screen && screen->getGame()->getSelectedCell() == cell;
        engine::Node* button = vantor::findChildById(screen, "btn_number_" + std::to_string(digit));
        if (!button) return true;
        engine::Size s = button->getContentSize();
        tapAt(*host, button->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2)));
        return true;
    });
    script.add("the digit entered by the mouse", [&] {
        GameScene* screen = settledGameScreen();
        filled = screen && screen->getGame()->cells[cellIndex(cell)] == digit;
        pushKey(SDLK_ESCAPE);
        return true;
    });
    script.add("the quit dialog opened by Escape", [&] {
        if (!quitDialogShown()) return false;
        dialogOpened = true;
        pushKey(SDLK_BACKSPACE);
        return true;
    });
    script.add("the quit dialog closed by Backspace", [&] {
        if (quitDialogShown()) return false;
        dialogClosed = true;
        // Both in one frame: while in the background the director runs no timers, this script's
        // included.
        pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
        return true;
    });
    script.add("a few frames after the return", [&] { return ++waited >= 3; });
    script.add("closing the window", [&] {
        pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
        return true;
    });
    script.start();
    const int code = host->run();
    script.stop();

    EXPECT_EQ(script.stuckAt(), "");
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(selected) << "cell " << cell.x << "," << cell.y;
    EXPECT_TRUE(filled) << "digit " << digit;
    EXPECT_TRUE(dialogOpened);
    EXPECT_TRUE(dialogClosed);
    EXPECT_EQ(reporter.backgrounds, 1);
    EXPECT_EQ(reporter.foregrounds, 1);

    // The quit saved the game with the digit the mouse entered.
    host.reset();
    app.reset();
    restartProcess();
    GameState* saved = PuzzleStore::shared()->loadDraftGame();
    ASSERT_NE(saved, nullptr);
    ASSERT_GE(cell.x, 0);
    EXPECT_EQ(saved->cells[cellIndex(cell)], digit);
}

// Keys while an edit box takes text, and SDL_QUIT (the window manager's quit) as a quit.
TEST_F(DesktopInputTest, BackKeysReachTheSceneAsTheirCodesAndSdlQuitRunsTheQuitHook) {
    auto host = openHost();
    if (!host) GTEST_SKIP() << "no GL window on the offscreen driver";
    auto* scene = engine::Scene::create();
    std::vector<std::pair<engine::KeyCode, bool>> keys;
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [&](engine::KeyCode k, engine::Event*) { keys.push_back({k, true}); };
    listener->onKeyReleased = [&](engine::KeyCode k, engine::Event*) { keys.push_back({k, false}); };
    engine::Director::shared().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    engine::Director::shared().runWithScene(scene);
    int quits = 0, backgrounds = 0;
    host->setQuitHook([&] { ++quits; });
    host->setBackgroundHooks([&] { ++backgrounds; }, [] {});
    FrameScript script;
    script.add("the scene running", [&] { return engine::Director::shared().getRunningScene() == scene; });
    script.add("the keys", [&] {
        pushKey(SDLK_ESCAPE);
        pushKey(SDLK_BACKSPACE);
        pushKey(SDLK_a);  // not mapped
        // A second minimise without a restore between is no second trip to the background.
        pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        return true;
    });
    script.start();
    EXPECT_EQ(host->run(), 0);
    script.stop();
    EXPECT_EQ(script.stuckAt(), "");
    const std::vector<std::pair<engine::KeyCode, bool>> expected = {
        {engine::KeyCode::kBack, true},
        {engine::KeyCode::kBack, false},
        {engine::KeyCode::kBackspace, true},
        {engine::KeyCode::kBackspace, false},
    };
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(backgrounds, 1);
    EXPECT_EQ(quits, 1);
}

}  // namespace
