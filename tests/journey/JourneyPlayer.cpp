// The journey's player: finds what is on screen by id, taps it, and reads labels and saved files.
#include "tests/journey/JourneyPlayer.h"

#include "achievements/NewAchvToast.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/render/Label.h"
#include "framework/FlatButton.h"
#include "framework/NodeHelpers.h"
#include "framework/Strings.h"
#include "model/GameState.h"
#include "model/Puzzle.h"
#include "screens/game/GameScene.h"
#include "screens/game/Metrics.h"
#include "screens/shell/HomeScene.h"
#include "screens/shell/MeScene.h"
#include "daily_events/DailyScene.h"
#include "daily_events/EventScene.h"
#include "engine/base/ReleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "screens/shell/AppDelegate.h"
#include "services/AdManager.h"
#include "daily_events/EventTipsDialog.h"

namespace journey {

namespace {

// Whether the node and every parent up to the scene are visible.
bool shownOnScreen(engine::Node* node) {
    for (engine::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// The last visible node with that id in drawing order (children after their parents, later and
// higher siblings after earlier ones), so a dialog's button wins over the screen's below it.
void findTopmost(engine::Node* root, const std::string& id, engine::Node*& found) {
    std::vector<engine::Node*> children = root->getChildren();
    std::stable_sort(children.begin(), children.end(), [](engine::Node* a, engine::Node* b) {
        return a->getLocalZOrder() < b->getLocalZOrder();
    });
    for (engine::Node* child : children) {
        if (child->getName() == id && shownOnScreen(child)) found = child;
        findTopmost(child, id, found);
    }
}

}  // namespace

void JourneyTest::SetUp() {
    ShellTest::SetUp();
    // Every link between the screens, as the program's start-up makes them.
    registerScreenHooks();
}

void JourneyTest::TearDown() {
    app.reset();
    ShellTest::TearDown();
}

void JourneyTest::launch() {
    app = std::make_unique<AppDelegate>();
    app->applicationDidFinishLaunching();
    harness.stepFrame();
}

void JourneyTest::relaunch() {
    app.reset();
    shell_test::settleWrites();
    engine::Director::shared().reset();
    restartProcess();
    SkinManager::shared()->resetForTesting();
    launch();
}

engine::Node* JourneyTest::find(const std::string& id) const {
    engine::Node* scene = engine::Director::shared().getRunningScene();
    engine::Node* found = nullptr;
    if (scene) findTopmost(scene, id, found);
    return found;
}

std::string JourneyTest::textOf(const std::string& id) const {
    engine::Node* node = find(id);
    if (auto* label = dynamic_cast<engine::Label*>(node)) return label->getString();
    if (auto* button = dynamic_cast<vantor::FlatButton*>(node))
        return button->getLabel() ? button->getLabel()->getString() : "";
    return "";
}

void JourneyTest::tap(const std::string& id) {
    engine::Node* node = find(id);
    ASSERT_NE(node, nullptr) << "nothing called \"" << id << "\" is on screen";
    tapAt(node);
}

namespace {

// The string a label, or a button through its title, shows; null when the node shows none.
const std::string* shownText(engine::Node* node) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) return &label->getString();
    return nullptr;
}

// The last visible label reading text in drawing order (see findTopmost).
void findTopmostText(engine::Node* root, const std::string& text, engine::Node*& found) {
    std::vector<engine::Node*> children = root->getChildren();
    std::stable_sort(children.begin(), children.end(), [](engine::Node* a, engine::Node* b) {
        return a->getLocalZOrder() < b->getLocalZOrder();
    });
    for (engine::Node* child : children) {
        const std::string* shown = shownText(child);
        if (shown && *shown == text && shownOnScreen(child)) found = child;
        findTopmostText(child, text, found);
    }
}

void collectTexts(engine::Node* root, std::vector<std::string>& out) {
    for (engine::Node* child : root->getChildren()) {
        if (!child->isVisible()) continue;
        if (const std::string* shown = shownText(child)) out.push_back(*shown);
        collectTexts(child, out);
    }
}

// Taps the middle of a node without waiting for anything first.
void tapMiddle(testing_support::SceneHarness& harness, engine::Node* node) {
    const engine::Size size = node->getContentSize();
    harness.tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    harness.stepFrame();
}

}  // namespace

engine::Node* JourneyTest::findText(const std::string& text) const {
    engine::Node* scene = engine::Director::shared().getRunningScene();
    engine::Node* found = nullptr;
    if (scene) findTopmostText(scene, text, found);
    return found;
}

void JourneyTest::tapText(const std::string& text) {
    engine::Node* node = findText(text);
    ASSERT_NE(node, nullptr) << "nothing on screen reads \"" << text << "\"";
    tapAt(node);
}

std::vector<std::string> JourneyTest::textsIn(engine::Node* node) const {
    std::vector<std::string> texts;
    if (node) collectTexts(node, texts);
    return texts;
}

void JourneyTest::waitOutAchievementToast() {
    for (int i = 0; i < 40 && (NewAchvToast::getCurrent() || NewAchvToast::pendingCount() > 0); ++i) harness.advance(0.25);
}

int JourneyTest::collectGuidedReward() {
    // The guide dims the screen around the tile it holds, above everything else: the topmost
    // diamond marker is that tile's.
    if (!find("icon_hand")) return -1;
    engine::Node* diamond = find("icon_diamond");
    if (!diamond) return -1;
    tapMiddle(harness, diamond);
    harness.advance(0.5);
    engine::Node* collect = find("btn_collect");
    if (!collect) return -1;
    const std::string shown = textOf("label_count");
    tapMiddle(harness, collect);
    // The diamonds fly to the counter and are counted when they land.
    harness.advance(2);
    return shown.empty() ? -1 : std::atoi(shown.c_str());
}

// What a player does first when the achievements ask for attention: waits for the toast of new
// achievements to leave, and on the Me screen collects the reward the guide points at.
void JourneyTest::clearAchievementPrompts() {
    waitOutAchievementToast();
    collectGuidedReward();
}

GameScene* JourneyTest::startNewGame(const std::string& opener, const std::string& level) {
    tap(opener);
    harness.advance(1);
    tap(level);
    GameScene* scene = waitFor<GameScene>(3);
    harness.advance(1);
    return scene;
}

void JourneyTest::tapAt(engine::Node* node) {
    clearAchievementPrompts();
    tapMiddle(harness, node);
}

void JourneyTest::tapCell(IVec2 cell) {
    harness.tap(Metrics::shared()->getCellCenter(cell));
    harness.stepFrame();
}

void JourneyTest::enter(IVec2 cell, int digit) {
    tapCell(cell);
    tap("btn_number_" + std::to_string(digit));
}

GameScene* JourneyTest::game() const { return GameScene::getCurrent(); }

IVec2 JourneyTest::firstOpenCell() const {
    const GameState* state = game()->getGame();
    for (int i = 0; i < 81; ++i)
        if (state->cells[i] == 0) return IVec2(i % 9, i / 9);
    return IVec2(-1, -1);
}

void JourneyTest::playToTheEnd() {
    for (IVec2 cell = firstOpenCell(); cell.x >= 0 && game(); cell = firstOpenCell()) {
        const int answer = game()->getGame()->puzzle->getAnswer(cell);
        enter(cell, answer);
        if (::testing::Test::HasFatalFailure()) return;
        if (!game()) return;
        ASSERT_EQ(game()->getGame()->cells[cell.y * 9 + cell.x], answer) << "the pad did not fill the cell";
    }
}

void JourneyTest::closeEventTips() {
    harness.advance(0.5);
    engine::Node* scene = engine::Director::shared().getRunningScene();
    for (engine::Node* child : scene ? scene->getChildren() : std::vector<engine::Node*>())
        if (dynamic_cast<EventTipsDialog*>(child)) {
            tap("btn_play");
            harness.advance(0.5);
            return;
        }
}

void JourneyTest::closeDialog(const std::string& closeId) {
    if (find(closeId)) {
        tap(closeId);
        harness.advance(0.5);
    }
}

void JourneyTest::roundTrip() {
    ASSERT_NE(waitFor<GameScene>(1), nullptr);
    tap("btn_back");
    ASSERT_NE(waitFor<HomeScene>(2), nullptr);
    closeEventTips();
    tap("btn_me");
    ASSERT_NE(waitFor<MeScene>(2), nullptr);
    harness.advance(0.5);
    // Both pages of the Me screen: the cups, then the achievements again.
    tapText(vantor::L_STR("Cups"));
    harness.advance(0.5);
    tapText(vantor::L_STR("Achievements"));
    harness.advance(0.5);
    tap("btn_daily");
    ASSERT_NE(waitFor<DailyScene>(2), nullptr);
    harness.advance(0.5);
    // The calendar's back takes the scene stack's top record: under a tab that is the splash's
    // own, which opens the game again.
    tap("btn_back");
    ASSERT_NE(waitFor<GameScene>(5), nullptr);
    harness.advance(0.5);
    tap("btn_back");
    ASSERT_NE(waitFor<HomeScene>(2), nullptr);
    closeEventTips();
    tap("btn_event_play");
    ASSERT_NE(waitFor<EventScene>(2), nullptr);
    harness.advance(0.5);
    tap("btn_back");
    ASSERT_NE(waitFor<HomeScene>(2), nullptr);
    closeEventTips();
    tap("btn_setting");
    harness.advance(0.5);
    tap("btn_close");
    harness.advance(0.5);
    tap("btn_continue");
    ASSERT_NE(waitFor<GameScene>(2), nullptr);
    harness.advance(0.5);
    tap("btn_statis");
    harness.advance(0.5);
    tap("btn_close");
    harness.advance(0.5);
    // The statistics button paused the game; a tap on the pause overlay plays on.
    tapCell(IVec2(4, 4));
    harness.advance(0.5);
    // Whatever the screens released is gone before anything is counted.
    shell_test::settleWrites();
    engine::ReleasePool::shared().drain();
}

size_t JourneyTest::liveListenerCount() const {
    return engine::Director::shared().getEventDispatcher()->getListenerCount();
}

long JourneyTest::residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

long JourneyTest::heapInUseKiB() {
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
#else
    return -1;
#endif
}

void JourneyTest::watchTheVideo() {
    AdManager* ads = AdManager::shared();
    ads->onRewardAdStarted();
    ads->onRewardAdShowing();
    ads->onRewardAdCompleted();
    ads->onRewardAdClosed();
    harness.stepFrame();
}

}  // namespace journey
