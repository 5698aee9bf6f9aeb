// The won and failed dialog fixture.
#include "tests/screens/game/GameOutcomeTestSupport.h"

#include "engine/base/Clock.h"
#include "engine/render/SpriteFrameCache.h"

namespace game_test {

// Adds to the base fixture the images the outcome dialogs use. They must be registered before a
// test opens a dialog, because frames are looked up by name.
void OutcomeTest::SetUp() {
    GameSceneTest::SetUp();
    assets.writeSheet("skin/fx_outcome.plist", {{"win/bg_mask.png", 200, 200},
                                                {"win/icon_done_MrQuillo.png", 200, 200},
                                                {"win/light.png", 240, 240},
                                                {"common/ic_statistics_nor.png", 64, 64},
                                                {"common/ic_video_white.png", 64, 64},
                                                {"calendar/calendar_coin.png", 64, 64}});
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("skin/fx_outcome.plist");
}

void OutcomeTest::TearDown() {
    // The listener list is the process's; a dialog left on a scene must not stay in it.
    AdManager::shared()->listeners.clear();
    GameSceneTest::TearDown();
}

// The kinds are "daily", "event" and "both"; any other text gives a plain game. A daily game is
// loaded for the clock's current day and ignores the difficulty. "both" is that daily game with
// the event mark added.
GameState* OutcomeTest::gameOfKind(const std::string& kind, Difficulty d) {
    if (kind == "daily" || kind == "both") {
        GameState* game = PuzzleStore::shared()->loadDaily(engine::now());
        if (kind == "both") game->event = 2;
        return game;
    }
    GameState* game = newGame(d);
    if (kind == "event") game->event = 2;
    return game;
}

// The list in the fixture holds a reference, so the plain pointer returned stays good after the
// local one ends. Events and sounds of the opening are cleared, so a test sees only what it causes
// itself. Null means the screen did not open.
GameState* OutcomeTest::openOfKind(const std::string& kind, Difficulty d) {
    engine::RefPtr<GameState> game(gameOfKind(kind, d));
    games.push_back(game);
    if (!open(game.get())) return nullptr;
    settle();
    clearEvents();
    clearSounds();
    return game.get();
}

// All open cells but the last are filled straight in the game, which is why the screen has to be
// refreshed. The last goes through the pad, so the win takes the player's path. At least one cell
// must be open.
void OutcomeTest::winThroughThePad(GameState* game, IVec2* lastCell) {
    const auto open = openCells(game);
    const IVec2 last = open.back();
    for (IVec2 c : open)
        if (!(c == last)) game->fill(c, game->puzzle->getAnswer(c));
    current()->updateCells();
    enter(last, game->puzzle->getAnswer(last));
    if (lastCell) *lastCell = last;
}

// Enters three different wrong numbers in the first open cell, skipping the answer: for an answer
// of 2 they are 1, 3 and 4.
void OutcomeTest::failThroughThePad(GameState* game) {
    const IVec2 c = openCells(game).front();
    const int answer = game->puzzle->getAnswer(c);
    int entered = 0;
    for (int d = 1; d <= 9 && entered < 3; ++d) {
        if (d == answer) continue;
        enter(c, d);
        ++entered;
    }
}

// A missing label gives a text that names it, so a failed comparison says what was not found.
std::string OutcomeTest::textIn(engine::Node* root, const std::string& id) {
    auto* label = root ? vantor::findChildById<engine::Label>(root, id) : nullptr;
    return label ? label->getString() : "<no label " + id + ">";
}

// Returns false without tapping when the node is missing, so callers should check the result.
bool OutcomeTest::tapIn(engine::Node* root, const std::string& id) {
    engine::Node* n = root ? vantor::findChildById(root, id) : nullptr;
    if (!n) return false;
    const engine::Size size = n->getContentSize();
    harness.tap(n->convertToWorldSpace({size.width / 2, size.height / 2}));
    return true;
}

// Reports a fully watched video by calling the manager's four callbacks in the order of a real
// showing, with completion before closing.
void OutcomeTest::watchVideo() {
    AdManager* ads = AdManager::shared();
    ads->onRewardAdStarted();
    ads->onRewardAdShowing();
    ads->onRewardAdCompleted();
    ads->onRewardAdClosed();
}

}  // namespace game_test
